// The integer conversion agrees with a plain reference parser on every input.
#include "FuzzInput.h"
#include "text/IntegerParse.h"
#include "text/PlatformError.h"

#include <cstdlib>
#include <optional>

namespace {

int digitValue(char32_t c)
{
    if (c >= U'0' && c <= U'9')
        return static_cast<int>(c - U'0');
    if (c >= U'a' && c <= U'f')
        return static_cast<int>(c - U'a' + 10);
    if (c >= U'A' && c <= U'F')
        return static_cast<int>(c - U'A' + 10);
    // Not a digit: 99 is above both bases, so the caller's single test against the base refuses
    // it.
    return 99;
}

// Written from the rules, independently of the program's parser.
std::optional<std::int32_t> reference(std::u16string_view typed)
{
    std::u16string text(typed);
    // Only leading spaces are dropped; one further on counts as a bad digit and refuses the input.
    const auto first = text.find_first_not_of(u' ');
    text.erase(0, first == std::u16string::npos ? text.size() : first);
    bool negative = false;
    if (!text.empty() && (text[0] == u'-' || text[0] == u'+')) {
        negative = text[0] == u'-';
        text.erase(0, 1);
    }
    int base = 10;
    // The prefix is looked for after the sign and removed once: "-$1F" gives -31, while "$-1F" is
    // refused at the minus.
    for (std::u16string prefix : {u"0x", u"0X", u"$", u"x", u"X"}) {
        if (text.rfind(prefix, 0) == 0) {
            base = 16;
            text.erase(0, prefix.size());
            break;
        }
    }
    // A sign or prefix with nothing after it is no number.
    if (text.empty())
        return std::nullopt;
    __int128 value = 0;
    for (char16_t c : text) {
        const int digit = digitValue(c);
        if (digit >= base)
            return std::nullopt;
        value = value * base + digit;
        // Stopping here keeps long digit strings from overflowing the value; the bound of 2^40
        // lies far outside the int32 range, so no valid number is lost.
        if (value > (__int128(1) << 40))
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // Checked after the sign is applied, so -2147483648 passes and 2147483648 does not.
    // Hexadecimal does not wrap either: "$FFFFFFFF" is refused, not read as -1.
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const Text text = textFromBytes({reinterpret_cast<const char *>(data), size});
    const auto parsed = parseInteger(text);
    if (parsed != reference(text))
        std::abort();
    try {
        if (strToInt(text) != *parsed)
            std::abort();
    } catch (const PlatformError &) {
        // A throw is strToInt's way of refusing, so it is right only where parseInteger gave no
        // value.
        if (parsed)
            std::abort();
    }
    return 0;
}
