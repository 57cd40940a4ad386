#pragma once

#include "text/Text.h"

class QPlainTextEdit;
class QString;

// A text box's whole text, exactly as typed or loaded: no-break spaces and
// paragraph separators survive the round trip through the box's document.
Text readBoxText(const QPlainTextEdit &box);
// The same as the box's own kind of string, for a command that works on it
// in place.
QString readBoxString(const QPlainTextEdit &box);
// The box's string as its document holds it, for a command that maps it
// character by character and writes it back with writeBoxRaw: line breaks
// are U+2029 there, and the text's own paragraph separators a stand-in.
// Saves readBoxString's pass over the text, so neither character may be
// mapped (isRawBreak).
QString readBoxRaw(const QPlainTextEdit &box);
bool isRawBreak(char16_t c);
// A raw string made the box's string readBoxString gives.
QString fromBoxRaw(QString &&raw);
// A text in capitals as a box's raw string, in one pass: what Laden shows.
QString capitalsForBox(TextView text);

// Takes the text so that its memory is gone before the box builds its
// document: on a large text that is the difference in peak memory. Should
// the memory run out, the box keeps what it held and works on, and the
// failure is raised.
void writeBoxText(QPlainTextEdit &box, Text &&text);
void writeBoxText(QPlainTextEdit &box, QString &&text);
void writeBoxRaw(QPlainTextEdit &box, QString &&raw);

// Replaces a box's document that an exception left half-built.
void giveFreshDocument(QPlainTextEdit &box);
