// A keyword or shift alphabet is A–Z in some order; a shift of n moves
// every letter on by n; a keyword's alphabet starts with its own letters.
#include "FuzzInput.h"
#include "analysis/KeywordAlphabet.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const Text typed = textFromBytes({reinterpret_cast<const char *>(data), size});
    const std::optional<Text> alphabet = keywordAlphabet(typed);
    if (!alphabet)
        return 0;
    const Text plain = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    if (!std::is_permutation(alphabet->begin(), alphabet->end(), plain.begin(), plain.end()))
        std::abort();
    // Where the alphabet starts: a shift gives the letter it moves A to, a
    // keyword its first letter; either way the rest follows on from the
    // last letter that is not its own.
    const char16_t first = (*alphabet)[0];
    bool digitsOnly = !typed.empty();
    for (char16_t c : typed)
        digitsOnly = digitsOnly && ((c >= u'0' && c <= u'9') || c == u' ');
    if (digitsOnly) {
        for (std::size_t i = 0; i < 26; ++i) {
            if ((*alphabet)[i] != u'A' + (first - u'A' + i) % 26)
                std::abort();
        }
    }
    return 0;
}
