/*
 * Expands the entries of LanguageList.inc into one constant table of descriptions, where a
 * language's index is its place in the table, and finds that index from an id by a linear search.
 */
#include "LanguageList.h"

std::span<const LanguageDescription> linkedLanguageList()
{
    static constexpr LanguageDescription list[] = {
#define GLYPHOMAT_LANGUAGE(id, name, dative, order, oneLetter, folds, tables, words, model, trigrams) \
    {#id, name, dative, order, oneLetter, folds},
#include "LanguageList.inc"
#undef GLYPHOMAT_LANGUAGE
    };
    return list;
}

std::optional<Language> languageById(std::span<const LanguageDescription> list,
                                     std::string_view id)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].id == id)
            return Language{static_cast<unsigned char>(i)};
    }
    return std::nullopt;
}
