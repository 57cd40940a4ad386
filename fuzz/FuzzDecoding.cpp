// Decoding with arbitrary cells: every character becomes the letter of the
// leftmost cell holding its capital form, or stays that capital.
#include "FuzzInput.h"
#include "analysis/Decoding.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The first 26 lines are the cells, the rest is the text.
    Lines lines = linesFromBytes({reinterpret_cast<const char *>(data), size});
    Cells cells;
    std::size_t used = 0;
    for (; used < 26 && used < lines.size(); ++used)
        cells[used] = lines[used];
    Lines text(lines.begin() + static_cast<std::ptrdiff_t>(used), lines.end());
    const Lines original = text;

    const Lines decoded = decodeLines(text, cells);
    if (decoded.size() != original.size() || text.size() != original.size())
        std::abort();
    for (std::size_t i = 0; i < original.size(); ++i) {
        if (text[i] != toUpper(original[i]) || decoded[i].size() != text[i].size())
            std::abort();
        for (std::size_t k = 0; k < text[i].size(); ++k) {
            const char32_t capital = text[i][k];
            char32_t expected = capital;
            for (std::size_t column = 0; column < 26; ++column) {
                if (cells[column].find(capital) != Line::npos) {
                    expected = plainLetter(column);
                    break;
                }
            }
            if (decoded[i][k] != expected)
                std::abort();
        }
    }
    return 0;
}
