#pragma once

#include "analysis/FrequencyCount.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

#include <vector>

class QPagedPaintDevice;

// What a pupil gets on paper: the code text with an empty box under each
// code letter for the solution, its frequency count with a box for each
// letter's guess, and the two alphabet rows with the cells the teacher fixed.
struct WorksheetContent
{
    Text codeText; // in capitals, lines separated by '\n'
    AlphabetSetting alphabet = AlphabetSetting::Standard; // which characters get a box
    std::vector<CharacterCount> counts; // most frequent first
    Cells plainRow;   // "a" to "z"
    Cells fixedCells; // the fixed cells of the code-text row; the others empty
    // An answer sheet: the same pages, marked "Lösung", with each code
    // letter's plain letter in its box and the whole key in the alphabet rows.
    struct Solution
    {
        Cells key;        // the code character of each plain letter a–z
        QString chosenBy; // "Schlüsselwort „Kryptologie“", "Verschiebung um 3", or empty
    };
    std::optional<Solution> solution;
};

// The resolution of the PDF pages: the printers' usual one.
inline constexpr int pdfDotsPerInch = 300;

// The most pages a worksheet may have: 300 pages take a few seconds and
// some hundred MB to draw (5 MB of text would be some 9,000 pages and took
// 44 s and 3.8 GB), and no class works through more.
inline constexpr int maxWorksheetPages = 300;
// Raised by the count when a sheet would have more pages.
struct TooManyPages
{
};
// Told each page drawn and the whole count; false stops the drawing, which
// then raises WorksheetCancelled.
using WorksheetProgress = std::function<bool(int pagesDone, int pageCount)>;
struct WorksheetCancelled
{
};

// The number of A4 pages the worksheet takes; TooManyPages past the most.
int worksheetPageCount(QPagedPaintDevice &device, const WorksheetContent &content);

// Draws the worksheet on A4 pages of the device: on each page the title and
// a line for name and date; the code text letter by letter, each in a
// column with its box, rows broken at word gaps; the count and the alphabet
// table together, going on to further pages as needed, each with its
// number. Returns the number of pages.
int paintWorksheet(QPagedPaintDevice &device, const WorksheetContent &content,
                   const WorksheetProgress &progress = {});

// The same pages as a PDF file's bytes.
QByteArray worksheetPdf(const WorksheetContent &content, const WorksheetProgress &progress = {});
