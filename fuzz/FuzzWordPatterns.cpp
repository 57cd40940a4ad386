// Every word listed for a code word has its pattern of repeated characters,
// agrees with the row, and is counted in the total.
#include "FuzzInput.h"
#include "analysis/language/LinkedLanguages.h"
#include "analysis/language/WordPatterns.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    static LinkedLanguages languages;
    const LanguageResources &language =
        languages.get(data[0] & 1 ? Language::Englisch : Language::Deutsch);
    // The second byte puts a few code characters into the row, each in one
    // cell at most, as the row holds them.
    Cells row;
    const Text codeWord = textFromBytes({reinterpret_cast<const char *>(data) + 2, size - 2});
    const std::vector<Text> code = codeCharacters(codeWord);
    for (std::size_t i = 0; i < code.size() && i < 8; ++i) {
        if (!(data[1] >> i & 1) || std::find(row.begin(), row.end(), code[i]) != row.end())
            continue;
        row[(data[1] + i * 7) % 26] = code[i];
    }
    const WordPatternMatches matches = matchWordPattern(language.patternWords(), codeWord, row, 50);
    if (matches.words.size() > 50 || matches.total < matches.words.size())
        std::abort();
    for (const std::string &word : matches.words) {
        if (word.size() != code.size())
            std::abort();
        for (std::size_t i = 0; i < word.size(); ++i) {
            const auto letter = static_cast<std::size_t>(word[i] - 'a');
            if (letter >= 26)
                std::abort();
            for (std::size_t j = 0; j < i; ++j) {
                if ((code[i] == code[j]) != (word[i] == word[j]))
                    std::abort();
            }
            // A filled cell names its code character; a code character in
            // the row names its cell.
            if (!row[letter].empty() && row[letter].find(code[i]) == Text::npos)
                std::abort();
            for (std::size_t other = 0; other < 26; ++other) {
                if (other != letter && !row[other].empty() && row[other] == code[i])
                    std::abort();
            }
        }
    }
    return 0;
}
