#include "LanguageTables.h"

#include <cstring>
#include <stdexcept>

// The generated files are linked in as they are; the paths come from CMake.
#define GLYPHOMAT_INCBIN(name, file)                                                        \
    asm(".section .rodata\n.balign 16\n.global " #name "\n" #name ":\n.incbin \"" file      \
        "\"\n.global " #name "_end\n" #name "_end:\n.byte 0\n.previous\n")

GLYPHOMAT_INCBIN(glyphomat_tables_de, GLYPHOMAT_TABLES_DE);
GLYPHOMAT_INCBIN(glyphomat_tables_en, GLYPHOMAT_TABLES_EN);

extern "C" const char glyphomat_tables_de[], glyphomat_tables_de_end[];
extern "C" const char glyphomat_tables_en[], glyphomat_tables_en_end[];

namespace {

// File layout: "GLM1", then for the gap model and the letter model each
// alphabet, order, number of pairs, and the pairs.
std::span<const std::uint32_t> section(const char *begin, const char *end, int index)
{
    if (end - begin < 4 || std::memcmp(begin, "GLM1", 4) != 0)
        throw std::runtime_error("language tables damaged");
    const auto *words = reinterpret_cast<const std::uint32_t *>(begin + 4);
    const auto *last = reinterpret_cast<const std::uint32_t *>(end);
    for (int i = 0;; ++i) {
        if (last - words < 3)
            throw std::runtime_error("language tables damaged");
        const std::uint32_t pairs = words[2];
        if (static_cast<std::size_t>(last - words - 3) < 2ull * pairs)
            throw std::runtime_error("language tables damaged");
        if (i == index)
            return {words + 3, 2ull * pairs};
        words += 3 + 2ull * pairs;
    }
}

} // namespace

std::span<const std::uint32_t> languageTable(Language language, bool withGaps)
{
    return language == Language::Deutsch
               ? section(glyphomat_tables_de, glyphomat_tables_de_end, withGaps ? 0 : 1)
               : section(glyphomat_tables_en, glyphomat_tables_en_end, withGaps ? 0 : 1);
}
