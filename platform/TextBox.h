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

// Takes the text so that its memory is gone before the box builds its
// document: on a large text that is the difference in peak memory. Should
// the memory run out, the box keeps what it held and works on, and the
// failure is raised.
void writeBoxText(QPlainTextEdit &box, Text &&text);
void writeBoxText(QPlainTextEdit &box, QString &&text);

// Replaces a box's document that an exception left half-built.
void giveFreshDocument(QPlainTextEdit &box);
