#pragma once

#include <QObject>

#include <cstddef>

class CodeRowState;
class QFont;
class QImage;
class QMenu;
class QPoint;
class QTableWidget;
class QTableWidgetItem;
class QWidget;

// The view of the code-text row (CodeRowState): the table's cells, their
// editor, their look and the context menu. A fixed cell is bold on a light
// background and tells screen readers "fest", an unsure one is orange, a
// code character in two cells red in both; the current cell of the focused
// row has a dark frame, which leaves these looks visible under it.
class CodeTextRow : public QObject
{
    Q_OBJECT

public:
    CodeTextRow(QTableWidget &row, CodeRowState &state);

    // Takes an edit still open in a cell, as its editor would on leaving it:
    // every command starts from the row as the user sees it.
    void commitEdit();

    // Where Tab and Shift+Tab go from an open cell editor, which they close,
    // keeping what was typed.
    void setTabNeighbours(QWidget *previous, QWidget *next);

    // "Festhalten", "Freigeben" and, for an unsure cell, "Stattdessen K".
    QMenu *contextMenu(std::size_t column, QWidget *parent);

    // The row's looks as a picture, for the handbook: a fixed cell, two
    // unsure ones and a conflict, drawn by the row itself in `font`.
    static QImage looksPicture(const QFont &font);

private:
    void showState();
    void typed(QTableWidgetItem *item);
    void showLook(std::size_t column);
    void showContextMenu(const QPoint &position);

    QTableWidget &m_row;
    CodeRowState &m_state;
    bool m_writing = false;
};
