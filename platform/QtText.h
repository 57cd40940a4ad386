#pragma once

#include "Text.h"

#include <QString>

// The one place where Qt's UTF-16 meets our lines: one pass each way.
Line toLine(const QString &text);
QString toQString(const Line &line);

// A text ending in a line break has no extra empty last line, and a list
// whose last line is empty is written so that it reads back the same.
Lines splitLines(const QString &text);
QString joinLines(const Lines &lines);
