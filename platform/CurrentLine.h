#pragma once

class QPlainTextEdit;

// A read-only list in a text box (the count) shows its current line while
// it has the focus: the whole line in dark blue with white letters, as a
// list shows its current row.
void showCurrentLine(QPlainTextEdit &box);
