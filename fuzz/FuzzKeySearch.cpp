// The key search on a small text with fixed cells: fixed cells stay as
// they are, no other cell takes a fixed cell's code character, and no code
// character stands in two cells. Some inputs fix every cell but one or two,
// where the search has almost nothing left to place.
#include "FuzzInput.h"
#include "analysis/keysearch/KeySearch.h"
#include "analysis/language/LinkedLanguages.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 5 || size > 300)
        return 0;
    static LinkedLanguages languages;
    KeySearchRequest request;
    request.resources = &languages.get(data[0] & 1 ? Language::Englisch : Language::Deutsch);
    request.alphabet = data[0] & 2 ? AlphabetSetting::Erweitert : AlphabetSetting::Standard;
    request.threads = 1;
    const Text text = toUpper(textFromBytes({reinterpret_cast<const char *>(data) + 4, size - 4}));
    request.codeText = text;
    // Bytes 1 to 3 fix up to three cells to characters of the text. With
    // bit 2 of byte 0, every cell is fixed empty instead but those that
    // bytes 1 and 2 name, and byte 3 alone fixes one to a character.
    std::size_t firstFixing = 1;
    if (data[0] & 4) {
        request.fixed.fill(true);
        request.fixed[data[1] % 26] = false;
        request.fixed[data[2] % 26] = false;
        firstFixing = 3;
    }
    for (std::size_t k = firstFixing; k <= 3; ++k) {
        const std::size_t letter = data[k] % 32;
        if (letter < 26 && !text.empty()) {
            request.cells[letter] = Text(1, text[(data[k] * 7u) % text.size()]);
            request.fixed[letter] = true;
        }
    }
    const KeySearchResult found = searchKey(request);
    for (std::size_t letter = 0; letter < 26; ++letter) {
        if (request.fixed[letter] && found.cells[letter] != request.cells[letter])
            std::abort();
        if (found.cells[letter].size() > 2)
            std::abort();
        for (std::size_t other = 0; other < letter; ++other) {
            if (!found.cells[letter].empty() && found.cells[letter] == found.cells[other]
                && !(request.fixed[letter] && request.fixed[other]))
                std::abort();
        }
    }
    return 0;
}
