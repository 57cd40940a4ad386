#pragma once

class QPlainTextEdit;

// Qt lays out a whole line again for every blink of the cursor: in a line
// of a megabyte that keeps a core busy while the window idles. While the
// cursor of the box stands in a line longer than `longLine`, it does not
// blink (the blink time is the application's; it comes back with the
// cursor in a short line).
inline constexpr int longLine = 20'000;
void stillCursorInLongLines(QPlainTextEdit &box);
