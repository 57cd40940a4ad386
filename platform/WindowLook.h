#pragma once

class QWidget;

// The look all our windows share: a fixed size, the green background and
// a place in the middle of the screen.
void paintBackground(QWidget &widget, int red, int green, int blue);
void centreOnScreen(QWidget &window);
