#pragma once

#include <functional>

class QPlainTextEdit;

// Calls `changed` whenever the box's cursor moves or the box gains or loses
// the focus: for what a box shows about where its cursor stands.
void followCursorAndFocus(QPlainTextEdit &box, std::function<void()> changed);
