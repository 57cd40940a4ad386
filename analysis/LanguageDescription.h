#pragma once

#include <string_view>

// A language as the windows and the search know it: everything but its
// tables, as data. The program's list of them (analysis/language/
// LanguageList.h) is made by the build from one CMake call each.
struct LanguageDescription
{
    std::string_view id;             // its two-letter code: "de", "fr"
    std::u16string_view name;        // "Französisch": the menu and the chart
    std::u16string_view dative;      // "Französischen": "Häufigkeit im Französischen"
    std::string_view frequencyOrder; // the capitals A–Z, most frequent first, for Zählen
    std::string_view oneLetterWords; // in lower case, "ay"; German has none
    bool foldsMarks = false;         // é, ñ, å, ł are read as e, n, a, l
};
