#pragma once

#include "text/Text.h"

#include <string_view>

// Plain texts the key-search tests encode and solve.
namespace testsupport {

inline Text text(std::u16string_view s)
{
    return Text(s.begin(), s.end());
}

// German prose of about 200 letters, with its word gaps.
inline const Text germanOpening = text(
    u"am abend zog ein kalter wind ueber die felder, und die bauern trieben ihr vieh in die "
    u"staelle. der alte mueller stand lange am fenster und sah den wolken nach, die schwer und "
    u"grau ueber den huegeln hingen.");

} // namespace testsupport
