#include "SearchSample.h"

#include "CodeTextEvents.h"

#include <array>

namespace {

// Characters of context on each side of a symbol the beginning lacks.
constexpr std::size_t context = 48;

bool isGap(char16_t c, AlphabetSetting alphabet)
{
    return !isCodeSymbol(c, alphabet);
}

// Moves a cut back to just after a gap, so that no word is cut in two,
// unless no gap is near (a text without gaps).
std::size_t backToGap(TextView text, std::size_t at, std::size_t lowest, AlphabetSetting alphabet)
{
    for (std::size_t i = at; i > lowest; --i) {
        if (isGap(text[i - 1], alphabet))
            return i;
    }
    return at;
}

std::size_t onToGap(TextView text, std::size_t at, std::size_t highest, AlphabetSetting alphabet)
{
    for (std::size_t i = at; i < highest; ++i) {
        if (isGap(text[i], alphabet))
            return i;
    }
    return at;
}

} // namespace

TextView searchSample(TextView text, AlphabetSetting alphabet, Text &storage, std::size_t limit)
{
    if (text.size() <= limit)
        return text;
    const std::size_t cut = backToGap(text, limit, limit / 2, alphabet);
    storage.assign(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(cut));

    // Code symbols are ASCII (see isCodeSymbol), so a table tells which are seen.
    std::array<bool, 128> seen{};
    std::size_t missing = 0;
    std::array<bool, 128> possible{};
    for (char16_t c = 0; c < 128; ++c) {
        possible[c] = isCodeSymbol(c, alphabet);
        missing += possible[c];
    }
    const auto see = [&](TextView part) {
        for (const char16_t c : part) {
            if (c < 128 && possible[c] && !seen[c]) {
                seen[c] = true;
                --missing;
            }
        }
    };
    see(storage);
    for (std::size_t i = cut; i < text.size() && missing > 0; ++i) {
        const char16_t c = text[i];
        if (c >= 128 || !possible[c] || seen[c])
            continue;
        const std::size_t from = backToGap(text, i > context ? i - context : 0,
                                           i > 2 * context ? i - 2 * context : 0, alphabet);
        const std::size_t to = onToGap(text, std::min(text.size(), i + context),
                                       std::min(text.size(), i + 2 * context), alphabet);
        const TextView part = text.substr(std::max(from, cut), to - std::max(from, cut));
        storage += u'\n'; // a gap, so that the pieces do not run together
        storage.append(part.begin(), part.end());
        see(part);
        i = to > i ? to - 1 : i;
    }
    return storage;
}
