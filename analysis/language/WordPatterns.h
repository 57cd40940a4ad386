#pragma once

#include "analysis/Alphabet.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The words of a language that a code word may stand for: the same pattern
// of repeated letters ("XQZZX": "tippt"), and in agreement with the row as
// it stands: a code character already in a cell decodes to that cell's
// letter, and a letter whose cell holds another code character is taken.
struct WordPatternMatches
{
    std::vector<std::string> words; // the most frequent first, at most the number asked for
    std::size_t total = 0;          // all that match
};

// A known word spelt in a–z, with how often the training text wrote it,
// a frequency list's words weighed in (0: only a word list knows it).
struct PatternWord
{
    std::string_view spelling;
    double count = 0;
};

// Whether a known word (spelt in a–z) can stand for a code word of its
// length: the same code character the same letter, another another; where
// `required(i)` gives a letter (0–25) that one, else a letter `open` allows.
template <typename Code, typename Required, typename Open>
bool fitsCodeWord(const Code &code, std::string_view word, Required required, Open open)
{
    for (std::size_t i = 0; i < word.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if ((code[i] == code[j]) != (word[i] == word[j]))
                return false;
        }
        const int letter = word[i] - 'a';
        const int wanted = required(i);
        if (wanted >= 0 ? wanted != letter : !open(letter))
            return false;
    }
    return true;
}

// A language's known words by length, each in the order of its table: the
// most frequent first. Views into the table, "word count" a line.
class PatternWordList
{
public:
    explicit PatternWordList(std::string_view table);

    // The known words of `length` letters, the most frequent first.
    std::span<const PatternWord> ofLength(std::size_t length) const
    {
        return length < m_byLength.size() ? std::span<const PatternWord>(m_byLength[length])
                                          : std::span<const PatternWord>();
    }
    // How many words the training text wrote in all, the lists' weighed in.
    double total() const { return m_total; }
    // Longer code words have no known word.
    static constexpr std::size_t longest = 31;

    // Whether some known word begins with the letters `hash` was stepped
    // over (letterclass::wordHashStep from wordHashStart, a–z as 0–25), or
    // may: a reading that finds none stops lengthening its word there.
    bool mayBeginAWord(std::uint64_t hash) const
    {
        const std::size_t bit = beginningBit(hash);
        return m_beginnings[bit / 64] >> (bit % 64) & 1;
    }

private:
    static constexpr int beginningBits = 24;
    static std::size_t beginningBit(std::uint64_t hash)
    {
        return static_cast<std::size_t>(hash >> 24) & ((std::size_t{1} << beginningBits) - 1);
    }

    std::array<std::vector<PatternWord>, longest + 1> m_byLength;
    double m_total = 0;
    std::vector<std::uint64_t> m_beginnings; // a bit for each beginning of a word, by hash
};

WordPatternMatches matchWordPattern(const PatternWordList &words, TextView codeWord,
                                    const Cells &row, std::size_t most);
