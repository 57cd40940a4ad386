/*
 * Draws a code alphabet from a 26-character pool and codes texts with it. A text already in lower
 * case is mapped in its own buffer; any other goes through a loop that writes the coding and the
 * lower-cased plain text together. Both ways build the same kind of table over all UTF-16 units
 * first, so that each character then costs one lookup.
 */
#include "Encoding.h"

#include "RandomGenerator.h"
#include "TableMap.h"

#include <array>
#include <stdexcept>
#include <vector>

Text letterPool(AlphabetSetting alphabet)
{
    const std::string_view pool = alphabet == AlphabetSetting::Standard
                                      ? "QWERTZUIOPASDFGHJKLYXCVBNM"
                                      : "!#$%&()*+-/0123456789<=>?@";
    return Text(pool.begin(), pool.end());
}

Text drawCodeAlphabet(std::int32_t startNumber, TextView pool)
{
    RandomGenerator generator(startNumber);
    std::array<bool, 26> taken{};
    Text alphabet;
    alphabet.reserve(26);
    for (int i = 0; i < 26; ++i) {
        // Repeated draws use up generator steps too, so a start number gives the same alphabet
        // only while this order of drawing and retrying stays as it is.
        std::uint32_t slot = generator.below(26);
        while (taken[slot])
            slot = generator.below(26);
        taken[slot] = true;
        alphabet += pool[slot];
    }
    return alphabet;
}

namespace {

// One table from every UTF-16 unit to its coded form; only a–z and A–Z have
// a small letter a–z.
std::vector<char16_t> unitTable(TextView codeAlphabet)
{
    const char16_t *lower = lowerCaseTable();
    std::vector<char16_t> encodes(lower, lower + 0x10000);
    for (char16_t letter = u'a'; letter <= u'z'; ++letter) {
        // Reads places 0 to 25, so the code alphabet must have at least 26 characters. The capital
        // lies 32 below its small letter: 'a' is 97, 'A' is 65.
        encodes[letter] = codeAlphabet[letter - u'a'];
        encodes[letter - 32] = codeAlphabet[letter - u'a'];
    }
    return encodes;
}

} // namespace

bool encodeLowerCaseInPlace(std::span<char16_t> text, TextView codeAlphabet)
{
    if (!isLowerCase(TextView(text.data(), text.size())))
        return false;
    mapInPlace(text.data(), text.size(), unitTable(codeAlphabet).data());
    return true;
}

void encodeLowerCasing(std::span<char16_t> plainText, std::span<char16_t> coded,
                       TextView codeAlphabet)
{
    if (coded.size() != plainText.size())
        throw std::invalid_argument("encodeLowerCasing: the buffers differ in size");
    mapThroughTables(plainText.data(), coded.data(), plainText.size(),
                     unitTable(codeAlphabet).data(), lowerCaseTable());
}

Encoding encodeWithAlphabet(Text plainText, TextView codeAlphabet)
{
    if (encodeLowerCaseInPlace(plainText, codeAlphabet))
        return {std::move(plainText), std::nullopt};
    Text coded(plainText.size(), u'\0');
    encodeLowerCasing(plainText, coded, codeAlphabet);
    return {std::move(coded), std::move(plainText)};
}
