#pragma once

#include "text/Text.h"

#include <cstddef>
#include <string>

// Deterministic German-like text: words drawn with German letter
// frequencies, blanks between them, a line break every 60 to 70 characters.
// In capitals, as a coded text arrives after loading.
std::string germanLikeBytes(std::size_t size);
