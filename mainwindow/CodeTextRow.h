#pragma once

#include "analysis/Alphabet.h"

#include <QObject>

#include <array>
#include <optional>

class QMenu;
class QTableWidget;
class QTableWidgetItem;
class QUndoStack;

// The cells of the code-text row, which of them the user fixed, which of
// them the key search is unsure of, and the undo history of the first two.
// Typing a character into a cell fixes it, emptying it frees it; a fixed
// cell is bold on a light background and tells screen readers "fest". The
// key search fills only the free cells.
//
// Every change is one step of the undo stack: a hand edit, a freeing or
// fixing, and each command that writes the row. A command that writes the
// row more than once holds a Step for its whole run, so it stays one step.
class CodeTextRow : public QObject
{
    Q_OBJECT

public:
    using Fixed = std::array<bool, 26>;
    struct State
    {
        Cells cells;
        Fixed fixed{};
        bool operator==(const State &) const = default;
    };

    explicit CodeTextRow(QTableWidget &row);

    Cells cells() const { return m_state.cells; }
    const Fixed &fixed() const { return m_state.fixed; }
    QUndoStack &undoStack() { return *m_undo; }

    // Writes every cell and frees them all, as a count or an encoding does.
    void rewrite(const Cells &cells);
    // Writes the free cells only; fixed ones keep their text.
    void fillFree(const Cells &cells);
    // Writes one cell and fixes it.
    void fixCell(std::size_t column, const Text &text);
    void setFixed(std::size_t column, bool fixed);
    void freeAll();
    // Drops every unsure mark, as a new text does.
    void clearUnsure();

    // Changes made while a Step lives become one undo step.
    class Step
    {
    public:
        explicit Step(CodeTextRow &row);
        ~Step();
        Step(const Step &) = delete;
        Step &operator=(const Step &) = delete;

    private:
        CodeTextRow &m_row;
    };

    // Takes an edit still open in a cell, as its editor would on leaving it:
    // every command starts from the row as the user sees it.
    void commitEdit();

    // Where Tab and Shift+Tab go from an open cell editor, which they close,
    // keeping what was typed.
    void setTabNeighbours(QWidget *previous, QWidget *next);

    // "Festhalten" and "Freigeben" for one cell.
    QMenu *contextMenu(std::size_t column, QWidget *parent);

    // Shows a state without recording it; for the undo commands, which
    // drop every unsure mark.
    void show(const State &state);
    void restore(const State &state);

    // Marks free, filled cells the key search is unsure of, in orange, with the code
    // characters that could stand there instead ("auch möglich: K, W"). A
    // mark is not part of the state: any change to its cell drops it, and so
    // does every rewrite and every undo or redo.
    void markUnsure(const std::array<bool, 26> &unsure, const Cells &alternatives);
    bool isUnsure(std::size_t column) const { return m_unsure[column]; }
    int unsureCount() const;

signals:
    // After every change the row shows, for the windows that follow it.
    void shown();

private:
    void change(const State &next);
    void record(const State &before);
    void typed(QTableWidgetItem *item);
    void showLook(std::size_t column);
    std::optional<std::size_t> conflictOf(std::size_t column) const;
    void showContextMenu(const QPoint &position);

    QTableWidget &m_row;
    QUndoStack *m_undo;
    State m_state;
    int m_openSteps = 0;
    State m_stepStart;
    bool m_writing = false;
    std::array<bool, 26> m_unsure{};
    Cells m_alternatives;
};
