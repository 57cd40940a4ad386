#pragma once

#include "analysis/Alphabet.h"

#include <QObject>

#include <array>

class QMenu;
class QTableWidget;
class QTableWidgetItem;

// The cells of the code-text row and which of them the user fixed. Typing
// a character into a cell fixes it, emptying it frees it; a fixed cell is
// bold on a light background and tells screen readers "fest". The key
// search fills only the free cells.
class CodeTextRow : public QObject
{
public:
    using Fixed = std::array<bool, 26>;

    explicit CodeTextRow(QTableWidget &row);

    Cells cells() const;
    const Fixed &fixed() const { return m_fixed; }

    // Writes every cell and frees them all, as a count or an encoding does.
    void rewrite(const Cells &cells);
    // Writes the free cells only; fixed ones keep their text.
    void fillFree(const Cells &cells);
    void setFixed(std::size_t column, bool fixed);
    void freeAll();

    // "Festhalten" and "Freigeben" for one cell.
    QMenu *contextMenu(std::size_t column, QWidget *parent);

private:
    void typed(QTableWidgetItem *item);
    void showLook(std::size_t column);
    void showContextMenu(const QPoint &position);

    QTableWidget &m_row;
    Fixed m_fixed{};
    bool m_writing = false;
};
