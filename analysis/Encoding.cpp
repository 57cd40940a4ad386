#include "Encoding.h"

#include "RandomGenerator.h"

#include <array>

Line letterPool(AlphabetSetting alphabet)
{
    const std::string_view pool = alphabet == AlphabetSetting::Standard
                                      ? "QWERTZUIOPASDFGHJKLYXCVBNM"
                                      : "!#$%&()*+-/0123456789<=>?@";
    return Line(pool.begin(), pool.end());
}

Line drawCodeAlphabet(std::int32_t startNumber, const Line &pool)
{
    RandomGenerator generator(startNumber);
    std::array<bool, 26> taken{};
    Line alphabet;
    alphabet.reserve(26);
    for (int i = 0; i < 26; ++i) {
        std::uint32_t slot = generator.below(26);
        while (taken[slot])
            slot = generator.below(26);
        taken[slot] = true;
        alphabet += pool[slot];
    }
    return alphabet;
}

Lines encodeLines(Lines &plainText, const Line &codeAlphabet)
{
    Lines coded;
    coded.reserve(plainText.size());
    for (Line &line : plainText) {
        line = toLower(std::move(line));
        Line out(line);
        for (char32_t &c : out) {
            if (c >= U'a' && c <= U'z')
                c = codeAlphabet[c - U'a'];
        }
        coded.push_back(std::move(out));
    }
    return coded;
}
