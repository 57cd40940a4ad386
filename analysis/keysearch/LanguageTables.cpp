/*
 * Embeds the generated table files in the program's read-only data and hands out views of them by
 * language. Two parsers turn such bytes, linked or read from elsewhere, into spans of 32-bit
 * numbers without copying, so a span is valid only as long as the bytes behind it. Both check the
 * leading mark first and throw std::runtime_error when it does not match.
 */
#include "LanguageTables.h"

#include <stdexcept>

// The generated files are linked in as they are; the paths come from CMake.
#define GLYPHOMAT_INCBIN(name, file)                                                        \
    asm(".section .rodata\n.balign 16\n.global " #name "\n" #name ":\n.incbin \"" file      \
        "\"\n.global " #name "_end\n" #name "_end:\n.byte 0\n.previous\n")

// The 16-byte alignment also puts the numbers after the four-byte mark on a multiple of 4, as
// reading them as uint32_t needs.
GLYPHOMAT_INCBIN(glyphomat_tables_de, GLYPHOMAT_TABLES_DE);
GLYPHOMAT_INCBIN(glyphomat_tables_en, GLYPHOMAT_TABLES_EN);
GLYPHOMAT_INCBIN(glyphomat_words_de, GLYPHOMAT_WORDS_DE);
GLYPHOMAT_INCBIN(glyphomat_words_en, GLYPHOMAT_WORDS_EN);
GLYPHOMAT_INCBIN(glyphomat_word_model_de, GLYPHOMAT_WORD_MODEL_DE);
GLYPHOMAT_INCBIN(glyphomat_word_model_en, GLYPHOMAT_WORD_MODEL_EN);

// Declared as arrays so that each name stands for its label's address; as pointers they would take
// the file's first bytes for an address.
extern "C" const char glyphomat_tables_de[], glyphomat_tables_de_end[];
extern "C" const char glyphomat_tables_en[], glyphomat_tables_en_end[];
extern "C" const char glyphomat_words_de[], glyphomat_words_de_end[];
extern "C" const char glyphomat_words_en[], glyphomat_words_en_end[];
extern "C" const char glyphomat_word_model_de[], glyphomat_word_model_de_end[];
extern "C" const char glyphomat_word_model_en[], glyphomat_word_model_en_end[];

namespace {

std::string_view view(const char *begin, const char *end)
{
    // The end label sits right behind the file's last byte, so the zero byte the macro adds is not
    // counted.
    return {begin, static_cast<std::size_t>(end - begin)};
}

} // namespace

// File layout: "GLM1"; for the gap model and the letter model each
// alphabet, order, number of pairs and the pairs; then the number of known
// words and their hashes, each as low and high half.
std::span<const std::uint32_t> ngramTableSection(std::string_view file, int index)
{
    if (file.size() < 4 || file.substr(0, 4) != "GLM1")
        throw std::runtime_error("language tables damaged");
    const auto *words = reinterpret_cast<const std::uint32_t *>(file.data() + 4);
    // Rounds down: one to three bytes left over at the end are ignored.
    const auto *last = words + (file.size() - 4) / sizeof(std::uint32_t);
    for (int i = 0;; ++i) {
        // Both models have three numbers ahead of their pairs, the hash list only its count. In
        // each case the last one counts the pairs.
        const std::size_t header = i < 2 ? 3 : 1;
        if (static_cast<std::size_t>(last - words) < header)
            throw std::runtime_error("language tables damaged");
        // Multiplied in 64 bits, since twice a large count would wrap in 32. With 2 pairs in the
        // gap model, size is 4: section 0 is words 3 to 6, and the letter model's header starts at
        // word 7.
        const std::size_t size = 2ull * words[header - 1];
        // The header check above keeps this subtraction from going below zero.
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
    // Only the mark is checked here; the counts inside are not compared with the length of the
    // span.
    return {reinterpret_cast<const std::uint32_t *>(file.data() + 4),
            (file.size() - 4) / sizeof(std::uint32_t)};
}

std::string_view linkedNgramTables(Language language)
{
    // Any language other than Deutsch gets the English tables, here and in the two functions
    // below.
    return language == Language::Deutsch ? view(glyphomat_tables_de, glyphomat_tables_de_end)
                                         : view(glyphomat_tables_en, glyphomat_tables_en_end);
}

std::string_view linkedPatternWords(Language language)
{
    return language == Language::Deutsch ? view(glyphomat_words_de, glyphomat_words_de_end)
                                         : view(glyphomat_words_en, glyphomat_words_en_end);
}

std::string_view linkedWordModel(Language language)
{
    return language == Language::Deutsch
               ? view(glyphomat_word_model_de, glyphomat_word_model_de_end)
               : view(glyphomat_word_model_en, glyphomat_word_model_en_end);
}
