/*
 * Spells out German umlauts and ß, looking for the first one before it copies anything, so that a
 * text without them costs only a scan.
 */
#include "UmlautSpelling.h"

#include <algorithm>

std::u16string_view umlautSpelling(char16_t c)
{
    switch (c) {
    case u'ä': return u"ae";
    case u'ö': return u"oe";
    case u'ü': return u"ue";
    case u'ß': return u"ss";
    case u'Ä': return u"AE";
    case u'Ö': return u"OE";
    case u'Ü': return u"UE";
    case u'\u1E9E': return u"SS";
    default: return {};
    }
}

std::optional<Text> spellOutUmlauts(TextView text)
{
    const auto spelt = [](char16_t c) { return !umlautSpelling(c).empty(); };
    const auto first = std::find_if(text.begin(), text.end(), spelt);
    if (first == text.end())
        return std::nullopt;
    Text out;
    // Each spelling adds one unit, so this leaves room for one in 16 characters; with more of them
    // the string grows as needed.
    out.reserve(text.size() + text.size() / 16);
    out.append(text.begin(), first);
    for (auto it = first; it != text.end(); ++it) {
        const std::u16string_view spelling = umlautSpelling(*it);
        if (spelling.empty())
            out += *it;
        else
            out += spelling;
    }
    return out;
}
