// Decoding with arbitrary cells: every character becomes the letter of the
// leftmost cell holding its capital form, or stays that capital.
#include "FuzzInput.h"
#include "analysis/Decoding.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A text's characters: a surrogate pair is one character, every other unit
// (a lone surrogate too) is one of its own.
std::vector<std::u16string> characters(TextView text)
{
    std::vector<std::u16string> out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool pair = i + 1 < text.size() && (text[i] & 0xFC00) == 0xD800
                          && (text[i + 1] & 0xFC00) == 0xDC00;
        out.emplace_back(text.substr(i, pair ? 2 : 1));
        i += pair;
    }
    return out;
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

    std::u16string expected;
    for (const std::u16string &capital : characters(text)) {
        std::u16string plain = capital;
        for (std::size_t column = 0; column < 26; ++column) {
            const auto inCell = characters(cells[column]);
            if (std::find(inCell.begin(), inCell.end(), capital) != inCell.end()) {
                plain = std::u16string(1, plainLetter(column));
                break;
            }
        }
        expected += plain;
    }
    if (decoded != TextView(expected))
        std::abort();
    return 0;
}
