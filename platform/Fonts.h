#pragma once

#include <QFont>

// The window's fonts by the names they were designed with, each followed by
// the nearest families that ./run and ./test install. Sizes are pixel heights.
QFont sansFont(int pixelSize, bool bold = true);
QFont monoFont(int pixelSize, bool bold = true);
QFont kidsFont(int pixelSize, bool bold = true);
