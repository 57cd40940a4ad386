#pragma once

#include "text/Text.h"

class QPlainTextEdit;

// A text box's whole text, exactly as typed or loaded: no-break spaces and
// paragraph separators survive the round trip through the box's document.
Text readBoxText(const QPlainTextEdit &box);

// Takes the text so that its memory is gone before the box builds its
// document: on a large text that is the difference in peak memory. Should
// the memory run out, the box keeps what it held and works on, and the
// failure is raised.
void writeBoxText(QPlainTextEdit &box, Text &&text);

// Replaces a box's document that an exception left half-built.
void giveFreshDocument(QPlainTextEdit &box);
