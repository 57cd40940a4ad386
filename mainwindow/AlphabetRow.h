#pragma once

#include "analysis/Alphabet.h"

class QTableWidget;
class QWidget;

// A row of 26 one-character cells without headers or scroll bars.
QTableWidget *createAlphabetRow(QWidget *parent, bool editable);

Cells readCells(const QTableWidget &row);
void writeCells(QTableWidget &row, const Cells &cells);
