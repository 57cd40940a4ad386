// Decoding with arbitrary cells: every character becomes the letter of the
// leftmost cell holding its capital form, or stays that capital.
#include "FuzzInput.h"
#include "analysis/Decoding.h"

#include <cstdlib>

namespace {

// Code points of a UTF-16 text, a lone surrogate as itself.
std::u32string codePoints(TextView text)
{
    std::u32string points;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00
            && text[i + 1] <= 0xDFFF) {
            points += 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else {
            points += unit;
        }
    }
    return points;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The first 26 lines are the cells, the rest is the text.
    const Text input = textFromBytes({reinterpret_cast<const char *>(data), size});
    Cells cells;
    std::size_t start = 0;
    for (std::size_t column = 0; column < 26 && start <= input.size(); ++column) {
        std::size_t end = input.find(u'\n', start);
        if (end == Text::npos)
            end = input.size();
        cells[column] = input.substr(start, end - start);
        start = end + 1;
    }
    const Text original = start < input.size() ? input.substr(start) : Text();

    const Decoding result = decodeWithCells(original, cells);
    const Text text = toUpper(original);
    if (result.capitals.has_value() != (text != original)
        || result.capitals.value_or(original) != text)
        std::abort();
    const Text &decoded = result.decoded;

    std::u32string expected;
    for (char32_t capital : codePoints(text)) {
        char32_t result = capital;
        for (std::size_t column = 0; column < 26; ++column) {
            if (codePoints(cells[column]).find(capital) != std::u32string::npos) {
                result = plainLetter(column);
                break;
            }
        }
        expected += result;
    }
    if (codePoints(decoded) != expected)
        std::abort();
    return 0;
}
