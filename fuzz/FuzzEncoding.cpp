// Encoding with any start number, then decoding with the drawn alphabet,
// gives back every lower-cased letter a to z.
#include "FuzzInput.h"
#include "analysis/Decoding.h"
#include "analysis/Encoding.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 5)
        return 0;
    std::int32_t start;
    std::memcpy(&start, data, sizeof start);
    const AlphabetSetting setting = data[4] & 1 ? AlphabetSetting::Erweitert
                                                : AlphabetSetting::Standard;
    const Line pool = letterPool(setting);
    const Line alphabet = drawCodeAlphabet(start, pool);
    if (!std::is_permutation(alphabet.begin(), alphabet.end(), pool.begin(), pool.end()))
        std::abort();

    Lines text = linesFromBytes({reinterpret_cast<const char *>(data) + 5, size - 5});
    const Lines original = text;
    Lines coded = encodeLines(text, alphabet);
    Cells cells;
    for (std::size_t c = 0; c < 26; ++c)
        cells[c] = Line(1, alphabet[c]);
    const Lines decoded = decodeLines(coded, cells);

    for (std::size_t i = 0; i < original.size(); ++i) {
        const Line lower = toLower(original[i]);
        if (text[i] != lower)
            std::abort();
        for (std::size_t k = 0; k < lower.size(); ++k) {
            const char32_t c = lower[k];
            if (c >= U'a' && c <= U'z' && decoded[i][k] != c)
                std::abort();
            const bool codeSymbol = alphabet.find(toUpperChar(c)) != Line::npos;
            if ((c < U'a' || c > U'z') && !codeSymbol && decoded[i][k] != toUpperChar(c))
                std::abort();
        }
    }
    return 0;
}
