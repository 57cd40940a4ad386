/*
 * Parses a word table into lists by length plus a hashed bitmap of word beginnings, then looks up
 * which words fit a code word. Table order is kept throughout, so a match list cut short holds the
 * words listed earliest. The stored spellings are views, so the table's characters must outlive
 * the list.
 */
#include "WordPatterns.h"

#include "LetterClass.h"

#include <array>
#include <charconv>
#include <string_view>

PatternWordList::PatternWordList(std::string_view table)
    : m_beginnings((std::size_t{1} << beginningBits) / 64, 0)
{
    while (!table.empty()) {
        const std::size_t end = table.find('\n');
        const std::string_view line = table.substr(0, end);
        table.remove_prefix(end == std::string_view::npos ? table.size() : end + 1);
        const std::size_t blank = line.find(' ');
        const std::string_view word = line.substr(0, blank);
        double count = 0;
        if (blank != std::string_view::npos)
            std::from_chars(line.data() + blank + 1, line.data() + line.size(), count);
        // The negated test also catches NaN, which from_chars accepts and which would spoil the
        // total for good.
        if (!(count >= 0))
            count = 0;
        // Words too long to be stored still count here, and their beginnings are still marked
        // below.
        m_total += count;
        if (!word.empty() && word.size() < m_byLength.size())
            m_byLength[word.size()].push_back({word, count});
        std::uint64_t hash = letterclass::wordHashStart;
        for (const char letter : word) {
            if (letter < 'a' || letter > 'z')
                break;
            hash = letterclass::wordHashStep(hash, letter - 'a');
            // Different beginnings may share a bit, so a set bit means "perhaps" but a clear one
            // means "no word". Bit 130 is bit 2 of element 2.
            const std::size_t bit = beginningBit(hash);
            m_beginnings[bit / 64] |= std::uint64_t{1} << (bit % 64);
        }
    }
}

WordPatternMatches matchWordPattern(const PatternWordList &words, TextView codeWord,
                                    const Cells &row, std::size_t most)
{
    WordPatternMatches matches;
    const std::vector<Text> code = codeCharacters(codeWord);
    if (code.empty() || code.size() > PatternWordList::longest)
        return matches;

    // What the row already says: the letter of each code character in it,
    // and the code character each filled cell holds.
    const auto letterOf = [&row](const Text &character) -> int {
        for (std::size_t letter = 0; letter < 26; ++letter) {
            if (row[letter].find(character) != Text::npos)
                return static_cast<int>(letter);
        }
        return -1;
    };
    // Worked out once, as the answers depend on the row and not on the word tried.
    std::vector<int> required(code.size());
    for (std::size_t i = 0; i < code.size(); ++i)
        required[i] = letterOf(code[i]);

    for (const PatternWord &known : words.ofLength(code.size())) {
        const std::string_view word = known.spelling;
        // A code character not in the row gets -1 and may only take a letter whose cell is empty.
        if (!fitsCodeWord(
                code, word, [&required](std::size_t i) { return required[i]; },
                [&row](int letter) { return row[static_cast<std::size_t>(letter)].empty(); }))
            continue;
        if (matches.words.size() < most)
            matches.words.emplace_back(word);
        // Counted past the limit too, so with `most` 0 only the total is filled.
        ++matches.total;
    }
    return matches;
}
