/*
 * Builds rows of 26 cells, from a to z or from a given alphabet, and cuts a text into the
 * characters a cell can hold.
 */
#include "Alphabet.h"

Cells plainAlphabetCells()
{
    Cells cells;
    for (std::size_t c = 0; c < cells.size(); ++c)
        cells[c] = Text(1, plainLetter(c));
    return cells;
}

Cells alphabetCells(TextView alphabet)
{
    Cells cells;
    for (std::size_t c = 0; c < cells.size() && c < alphabet.size(); ++c)
        cells[c] = Text(1, alphabet[c]);
    return cells;
}

std::vector<Text> codeCharacters(TextView text)
{
    std::vector<Text> characters;
    characters.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool pair = text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size()
                          && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        characters.emplace_back(text.substr(i, pair ? 2 : 1));
        // Steps over the low surrogate just taken, so that the loop's own increment lands on the
        // next character.
        i += pair ? 1 : 0;
    }
    return characters;
}
