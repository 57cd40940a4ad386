#pragma once

#include <cstddef>
#include <optional>

// How many more bytes this process may take: the smaller of what the system
// has available (MemAvailable) and what the address-space limit (ulimit -v)
// leaves; empty when neither can be told. Qt's text document does not throw
// when memory runs out, it crashes, so a box is written only with room to
// spare.
std::optional<std::size_t> availableMemoryBytes();

// Whether a text of `units` UTF-16 units in `lines` lines fits into a text
// box, by what a box measured per unit and per line.
bool textBoxHasRoom(std::size_t units, std::size_t lines);
