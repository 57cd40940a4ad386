#pragma once

#include "analysis/Alphabet.h"
#include "analysis/LanguageDescription.h"

#include <optional>
#include <span>
#include <string_view>

// The languages the program is built with, in the menu's order (Deutsch and
// Englisch first): one glyphomat_add_language call each in this folder's
// CMakeLists.txt.
std::span<const LanguageDescription> linkedLanguageList();

// One of them.
inline const LanguageDescription &linkedLanguage(Language language)
{
    return linkedLanguageList()[language.index];
}

// The language of a list with this id ("fr"), if the list has it.
std::optional<Language> languageById(std::span<const LanguageDescription> list,
                                     std::string_view id);
