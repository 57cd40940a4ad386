// Counts the 5-grams of a training corpus for the key search's language model.
//
//   make_language_tables OUTPUT FILE...
//
// Each FILE is UTF-8 text (bytes that are not UTF-8 are read as Latin-1;
// the overstriking of old fortune files, "x\b", is undone). OUTPUT gets two
// sections, the model with word gaps and the model over a–z alone, each the
// sorted list of the 5-grams seen with their counts. Only counts leave this
// program; the text itself is not kept.

#include "analysis/LetterClass.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int order = 5;

// Turns bytes into code points. The lead byte tells how many bytes follow: C3 A4 gives (3 << 6) |
// 0x24 = E4, "ä". Where a following byte is missing or has the wrong top bits, only the lead byte
// is used up, as Latin-1, and the next round starts at the byte after it.
std::vector<char32_t> decode(const std::string &bytes)
{
    std::vector<char32_t> out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        char32_t c = extra == 3 ? b & 0x07 : extra == 2 ? b & 0x0F : extra == 1 ? b & 0x1F : b;
        // A byte from 80 to BF cannot start a sequence, so it too is read as Latin-1.
        bool valid = b < 0x80 || extra > 0;
        for (int k = 1; valid && k <= extra; ++k) {
            if (i + k >= bytes.size()) {
                valid = false;
                break;
            }
            const auto cont = static_cast<unsigned char>(bytes[i + k]);
            valid = (cont & 0xC0) == 0x80;
            c = (c << 6) | (cont & 0x3F);
        }
        if (!valid) {
            c = b;
            extra = 0;
        }
        if (c == 0x08) {
            if (!out.empty())
                out.pop_back();
        } else {
            out.push_back(c);
        }
        i += 1 + extra;
    }
    return out;
}

// Counts in one flat array with a cell for each possible 5-gram, so its memory grows with the
// fifth power of the alphabet: 26 symbols need 11,881,376 counts of four bytes.
class Counter
{
public:
    explicit Counter(int alphabet) : m_alphabet(alphabet)
    {
        std::size_t size = 1;
        for (int k = 0; k < order; ++k)
            size *= static_cast<std::size_t>(alphabet);
        m_counts.assign(size, 0);
    }

    void add(int symbol)
    {
        // The window is a number of five digits in base m_alphabet; the remainder drops the
        // oldest. In base 10, 12345 followed by 6 gives 123456 % 100000 = 23456. The product must
        // fit 32 bits, which limits the alphabet: 26 to the sixth is about 309 million.
        m_window = (m_window * m_alphabet + static_cast<std::uint32_t>(symbol)) % m_counts.size();
        // The first four symbols only fill the window; the fifth completes the first 5-gram.
        if (++m_seen >= order)
            ++m_counts[m_window];
    }

    // Writes alphabet, order and number of entries, then pairs of code and count, as 32-bit
    // numbers in the machine's byte order. Walking the array upwards is what sorts the codes.
    void write(std::ostream &out) const
    {
        std::vector<std::uint32_t> entries;
        for (std::size_t code = 0; code < m_counts.size(); ++code) {
            if (m_counts[code] != 0) {
                entries.push_back(static_cast<std::uint32_t>(code));
                entries.push_back(m_counts[code]);
            }
        }
        const std::uint32_t header[] = {m_alphabet, order,
                                        static_cast<std::uint32_t>(entries.size() / 2)};
        out.write(reinterpret_cast<const char *>(header), sizeof header);
        out.write(reinterpret_cast<const char *>(entries.data()),
                  static_cast<std::streamsize>(entries.size() * sizeof(std::uint32_t)));
    }

    std::uint64_t letters() const { return m_seen; }

private:
    std::uint32_t m_alphabet;
    std::vector<std::uint32_t> m_counts;
    std::uint32_t m_window = 0;
    std::uint64_t m_seen = 0;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::cerr << "usage: make_language_tables OUTPUT FILE...\n";
        return 2;
    }
    Counter withGaps(letterclass::gapAlphabet);
    Counter lettersOnly(letterclass::plainAlphabet);
    // The text starts as if after a gap, so its first word gets a leading one like the others. A
    // run of gaps counts once, also across the end of a file, as previous is not reset.
    int previous = letterclass::gap;
    withGaps.add(letterclass::gap);
    for (int a = 2; a < argc; ++a) {
        std::ifstream in(argv[a], std::ios::binary);
        if (!in) {
            std::cerr << "make_language_tables: cannot read " << argv[a] << '\n';
            return 1;
        }
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        for (const char32_t c : decode(bytes)) {
            const int symbol = letterclass::classify(c);
            if (symbol != letterclass::gap || previous != letterclass::gap)
                withGaps.add(symbol);
            previous = symbol;
            for (const char letter : letterclass::spellOut(c))
                lettersOnly.add(letter - 'a');
        }
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write("GLM1", 4);
    withGaps.write(out);
    lettersOnly.write(out);
    if (!out) {
        std::cerr << "make_language_tables: cannot write " << argv[1] << '\n';
        return 1;
    }
    std::cout << argv[1] << ": " << lettersOnly.letters() << " letters\n";
    return 0;
}
