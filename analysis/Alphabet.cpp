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
