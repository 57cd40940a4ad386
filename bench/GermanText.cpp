/*
 * Builds the benchmark text from a table of letters and a small pseudo-random generator. A letter
 * fills as many table slots as its frequency says, so an even draw among the slots gives weighted
 * letters. The generator starts from the same state on every call, so equal sizes give equal
 * bytes.
 */
#include "GermanText.h"

#include <array>
#include <cstdint>

namespace {

// Per mille frequencies of A to Z in German text.
constexpr std::array<int, 26> frequencies = {65, 19, 31, 51, 174, 17, 30, 48, 76, 3, 12, 34, 25,
                                             98, 25, 8,  1,  70, 73, 62, 44, 7,  19, 1, 1, 11};

// The state must not be 0, since shifts and XOR would then yield 0 for ever.
class Xorshift
{
public:
    std::uint32_t next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }

private:
    std::uint32_t m_state = 2463534242u;
};

} // namespace

std::string germanLikeBytes(std::size_t size)
{
    std::array<char, 1000> table{};
    std::size_t filled = 0;
    for (int letter = 0; letter < 26; ++letter) {
        // The frequencies add up to 1005, so the bound on the table cuts Z from 11 slots to 6.
        for (int k = 0; k < frequencies[letter] && filled < table.size(); ++k)
            table[filled++] = static_cast<char>('A' + letter);
    }
    Xorshift random;
    std::string text;
    text.reserve(size);
    std::size_t lineLength = 0;
    std::size_t lineLimit = 60 + random.next() % 11;
    while (text.size() < size) {
        const std::size_t word = 2 + random.next() % 9;
        for (std::size_t i = 0; i < word && text.size() < size; ++i)
            text += table[random.next() % filled];
        lineLength += word;
        if (text.size() >= size)
            break;
        if (lineLength >= lineLimit) {
            text += '\n';
            lineLength = 0;
            lineLimit = 60 + random.next() % 11;
        } else {
            text += ' ';
            ++lineLength;
        }
    }
    return text;
}
