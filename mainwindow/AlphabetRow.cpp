/*
 * Builds a table of one row and 26 columns and carries its texts to and from a Cells array, where
 * table column c is array index c. createAlphabetRow gives every column an item; writeCells
 * depends on that, while readCells copes with a gap.
 */
#include "AlphabetRow.h"

#include "platform/QtText.h"

#include <QHeaderView>
#include <QTableWidget>

namespace {

// A cell is 16 by 18 pixels; Qt counts the grid line into the section.
constexpr int cellWidth = 16;
constexpr int cellHeight = 18;
constexpr int gridLine = 1;

} // namespace

QTableWidget *createAlphabetRow(QWidget *parent, bool editable)
{
    auto *row = new QTableWidget(1, 26, parent);
    row->horizontalHeader()->hide();
    row->verticalHeader()->hide();
    // Lowers the floor first, as the default one comes from style and font and may be wider than a
    // cell.
    row->horizontalHeader()->setMinimumSectionSize(1);
    // 16 + 1 = 17 pixels a column; the rows get 18 + 1 = 19 in the same way.
    row->horizontalHeader()->setDefaultSectionSize(cellWidth + gridLine);
    row->verticalHeader()->setMinimumSectionSize(1);
    row->verticalHeader()->setDefaultSectionSize(cellHeight + gridLine);
    row->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    row->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    row->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    row->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    row->setShowGrid(true);
    row->setWordWrap(false);
    row->setTabKeyNavigation(false);
    row->setSelectionMode(QAbstractItemView::SingleSelection);
    // Click a cell and type: the key starts the editor. Tabbing into the row
    // does not open one, so Tab still moves on.
    row->setEditTriggers(editable ? QAbstractItemView::AnyKeyPressed
                                        | QAbstractItemView::EditKeyPressed
                                        | QAbstractItemView::SelectedClicked
                                        | QAbstractItemView::DoubleClicked
                                  : QAbstractItemView::NoEditTriggers);
    for (int column = 0; column < 26; ++column) {
        auto *item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignCenter);
        // The triggers govern only the view; without this flag the item itself refuses an editor,
        // even one opened from code.
        if (!editable)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        row->setItem(0, column, item);
    }
    return row;
}

Cells readCells(const QTableWidget &row)
{
    Cells cells;
    for (int column = 0; column < 26; ++column) {
        // A column without an item leaves its cell empty.
        if (const QTableWidgetItem *item = row.item(0, column))
            cells[static_cast<std::size_t>(column)] = toText(item->text());
    }
    return cells;
}

// Setting a text can emit the table's change signals, so a listener for user edits sees these
// writes too.
void writeCells(QTableWidget &row, const Cells &cells)
{
    for (int column = 0; column < 26; ++column)
        row.item(0, column)->setText(toQString(cells[static_cast<std::size_t>(column)]));
}
