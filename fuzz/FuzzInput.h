#pragma once

#include "text/Text.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Turns fuzzer bytes into text: mostly single bytes as characters, with an
// escape byte for any UTF-16 unit, so case pairs like Š/š, surrogate pairs
// and lone surrogates get exercised too.
inline Text textFromBytes(std::string_view bytes)
{
    Text text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == 0xFE && i + 2 < bytes.size()) {
            text += static_cast<char16_t>((static_cast<unsigned char>(bytes[i + 1]) << 8)
                                          | static_cast<unsigned char>(bytes[i + 2]));
            i += 2;
        } else {
            text += byte;
        }
    }
    return text;
}
