// Encoding with any start number, then decoding with the drawn alphabet,
// gives back every lower-cased letter a to z.
#include "FuzzInput.h"
#include "analysis/Decoding.h"
#include "analysis/Encoding.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// The first four bytes give the start number, bit 0 of the fifth picks the alphabet, and the rest
// is the text. A failed check aborts, which the fuzzer records as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 5)
        return 0;
    std::int32_t start;
    // Copied bytewise because the input need not be aligned for an int32; negative start numbers
    // occur too.
    std::memcpy(&start, data, sizeof start);
    const AlphabetSetting setting = data[4] & 1 ? AlphabetSetting::Erweitert
                                                : AlphabetSetting::Standard;
    const Text pool = letterPool(setting);
    const Text alphabet = drawCodeAlphabet(start, pool);
    if (!std::is_permutation(alphabet.begin(), alphabet.end(), pool.begin(), pool.end()))
        std::abort();

    const Text original = textFromBytes({reinterpret_cast<const char *>(data) + 5, size - 5});
    const Encoding encoded = encodeWithAlphabet(original, alphabet);
    Cells cells;
    // Only the first 26 characters of the alphabet become cells, so further ones decode to no
    // letter.
    for (std::size_t c = 0; c < 26; ++c)
        cells[c] = Text(1, alphabet[c]);
    const Text decoded = decodeWithCells(encoded.coded, cells).decoded;

    const Text lower = toLower(original);
    // The equal length also lets the loop below compare both texts by the same index.
    if (encoded.lowerCase.has_value() != (lower != original)
        || encoded.lowerCase.value_or(original) != lower || decoded.size() != lower.size())
        std::abort();
    for (std::size_t k = 0; k < lower.size(); ++k) {
        const char16_t c = lower[k];
        const bool letter = c >= u'a' && c <= u'z';
        if (letter && decoded[k] != c)
            std::abort();
        // A non-letter that is itself in the code alphabet may decode to a letter, so only
        // characters outside it must come back as their capitals.
        const bool codeSymbol = alphabet.find(toUpperChar(c)) != Text::npos;
        if (!letter && !codeSymbol && decoded[k] != toUpperChar(c))
            std::abort();
    }
    return 0;
}
