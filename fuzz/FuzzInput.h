#pragma once

#include "platform/Text.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Turns fuzzer bytes into text: mostly single bytes as characters, with an
// escape byte for characters beyond Latin-1 so case pairs like Š/š and
// surrogates get exercised too.
inline Lines linesFromBytes(std::string_view bytes)
{
    Lines lines(1);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == '\n') {
            lines.emplace_back();
        } else if (byte == 0xFE && i + 2 < bytes.size()) {
            const char32_t wide = (static_cast<unsigned char>(bytes[i + 1]) << 8)
                                  | static_cast<unsigned char>(bytes[i + 2]);
            lines.back() += wide;
            i += 2;
        } else {
            lines.back() += byte;
        }
    }
    return lines;
}
