/*
 * Embeds the generated table files in the program's read-only data and cuts each file into the
 * spans of 32-bit numbers that the models read. LanguageList.inc is included twice with a
 * different GLYPHOMAT_LANGUAGE each time: first to embed four files per language and declare their
 * start and end labels, then to collect those labels into one array. The linked functions pick a
 * file's bytes from that array by language. The section functions take any such bytes, linked or
 * not, check the mark and return views, so the bytes must outlive the spans.
 */
#include "LanguageTables.h"

#include <stdexcept>

// The generated files are linked in as they are; the paths come from CMake.
#define GLYPHOMAT_INCBIN(name, file)                                                        \
    asm(".section .rodata\n.balign 16\n.global " #name "\n" #name ":\n.incbin \"" file      \
        "\"\n.global " #name "_end\n" #name "_end:\n.byte 0\n.previous\n")

// The end label stands before the trailing zero byte, so the views made from the two labels hold
// exactly the file's bytes.
#define GLYPHOMAT_LANGUAGE(id, name, dative, order, oneLetter, folds, tables, words, model, ngrams) \
    GLYPHOMAT_INCBIN(glyphomat_tables_##id, tables);                                            \
    GLYPHOMAT_INCBIN(glyphomat_words_##id, words);                                              \
    GLYPHOMAT_INCBIN(glyphomat_word_model_##id, model);                                         \
    GLYPHOMAT_INCBIN(glyphomat_word_ngrams_##id, ngrams);                                     \
    extern "C" const char glyphomat_word_ngrams_##id[], glyphomat_word_ngrams_##id##_end[];  \
    extern "C" const char glyphomat_tables_##id[], glyphomat_tables_##id##_end[];                \
    extern "C" const char glyphomat_words_##id[], glyphomat_words_##id##_end[];                  \
    extern "C" const char glyphomat_word_model_##id[], glyphomat_word_model_##id##_end[];
#include "LanguageList.inc"
#undef GLYPHOMAT_LANGUAGE

namespace {

std::string_view view(const char *begin, const char *end)
{
    return {begin, static_cast<std::size_t>(end - begin)};
}

} // namespace

// File layout: "GLM1"; for the gap model and the letter model each
// alphabet, order, number of pairs and the pairs; then the number of known
// words and their hashes, each as low and high half.
std::span<const std::uint32_t> ngramTableSection(std::string_view file, int index)
{
    // The numbers start after the four mark bytes, and a remainder of fewer than four bytes at the
    // end is ignored.
    if (file.size() < 4 || file.substr(0, 4) != "GLM1")
        throw std::runtime_error("language tables damaged");
    const auto *words = reinterpret_cast<const std::uint32_t *>(file.data() + 4);
    const auto *last = words + (file.size() - 4) / sizeof(std::uint32_t);
    for (int i = 0;; ++i) {
        const std::size_t header = i < 2 ? 3 : 1;
        // Lengths are compared rather than pointers moved, so no pointer beyond the file is ever
        // formed. The header must fit before its last number, the count, may be read.
        if (static_cast<std::size_t>(last - words) < header)
            throw std::runtime_error("language tables damaged");
        // Each entry takes two numbers. A first section with 10 pairs has size 20, so the next
        // header begins 3 + 20 = 23 numbers further on. The 64-bit factor keeps a large count from
        // wrapping.
        const std::size_t size = 2ull * words[header - 1];
        if (static_cast<std::size_t>(last - words) - header < size)
            throw std::runtime_error("language tables damaged");
        if (i == index)
            return {words + header, size};
        words += header + size;
    }
}

std::span<const std::uint32_t> wordModelCounts(std::string_view file)
{
    if (file.size() < 4 || file.substr(0, 4) != "GWM2")
        throw std::runtime_error("word model damaged");
    return {reinterpret_cast<const std::uint32_t *>(file.data() + 4),
            (file.size() - 4) / sizeof(std::uint32_t)};
}

std::span<const std::uint32_t> wordNgramCounts(std::string_view file)
{
    // Unlike the other files this one may be absent: an empty span makes WordNgrams fall back on
    // the word model alone.
    if (file.empty())
        return {};
    if (file.size() < 4 || file.substr(0, 4) != "GWN1")
        throw std::runtime_error("word n-grams damaged");
    return {reinterpret_cast<const std::uint32_t *>(file.data() + 4),
            (file.size() - 4) / sizeof(std::uint32_t)};
}

namespace {

struct LinkedFiles
{
    // The initialisers below follow this order; as all four have the same type, a swap would still
    // compile.
    std::string_view tables, words, model, ngrams;
};

const LinkedFiles &linkedFiles(Language language)
{
    // Built on the first call, in the order of LanguageList.inc, so language.index has to be a
    // position in that list.
    static const LinkedFiles files[] = {
#define GLYPHOMAT_LANGUAGE(id, name, dative, order, oneLetter, folds, tables, words, model, ngrams) \
    {view(glyphomat_tables_##id, glyphomat_tables_##id##_end),                                  \
     view(glyphomat_words_##id, glyphomat_words_##id##_end),                                    \
     view(glyphomat_word_model_##id, glyphomat_word_model_##id##_end),                          \
     view(glyphomat_word_ngrams_##id, glyphomat_word_ngrams_##id##_end)},
#include "LanguageList.inc"
#undef GLYPHOMAT_LANGUAGE
    };
    return files[language.index];
}

} // namespace

std::string_view linkedNgramTables(Language language)
{
    return linkedFiles(language).tables;
}

std::string_view linkedPatternWords(Language language)
{
    return linkedFiles(language).words;
}

std::string_view linkedWordModel(Language language)
{
    return linkedFiles(language).model;
}

std::string_view linkedWordNgrams(Language language)
{
    return linkedFiles(language).ngrams;
}
