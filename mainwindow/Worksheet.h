#pragma once

#include "analysis/FrequencyCount.h"

#include <QByteArray>

#include <vector>

class QPagedPaintDevice;

// What a pupil gets on paper: the code text with a ruled line under each of
// its lines for the solution, its frequency count, and the two alphabet
// rows with the cells the teacher fixed.
struct WorksheetContent
{
    Text codeText; // in capitals, lines separated by '\n'
    std::vector<CharacterCount> counts; // most frequent first
    Cells plainRow;   // "a" to "z"
    Cells fixedCells; // the fixed cells of the code-text row; the others empty
};

// Draws the worksheet on A4 pages of the device: a title, the code text in a
// fixed-pitch font wrapped at word gaps, the count and the alphabet table,
// going on to further pages as needed, each with its number. Returns the
// number of pages.
int paintWorksheet(QPagedPaintDevice &device, const WorksheetContent &content);

// The same pages as a PDF file's bytes.
QByteArray worksheetPdf(const WorksheetContent &content);
