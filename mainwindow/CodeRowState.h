#pragma once

#include "analysis/Alphabet.h"

#include <QObject>

#include <array>
#include <optional>

class QUndoStack;

// The code-text row as data: its cells, which of them the user fixed, which
// of them the key search is unsure of (with what could stand there instead),
// and the undo history of cells and fixed marks. No widgets: the table that
// shows it is CodeTextRow.
//
// Typing a character into a cell fixes it, the one it already holds too;
// emptying it frees it. The key search fills only the free cells.
//
// Every change is one step of the undo stack: a hand edit, a freeing or
// fixing, and each command that writes the row. A command that writes the
// row more than once holds a Step for its whole run, so it stays one step.
class CodeRowState : public QObject
{
    Q_OBJECT

public:
    using Fixed = std::array<bool, 26>;
    using Marks = std::array<bool, 26>;
    struct State
    {
        Cells cells;
        Fixed fixed{};
        bool operator==(const State &) const = default;
    };

    explicit CodeRowState(QObject *parent = nullptr);

    const Cells &cells() const { return m_state.cells; }
    const Fixed &fixed() const { return m_state.fixed; }
    const State &state() const { return m_state; }
    QUndoStack &undoStack() { return *m_undo; }
    // Counts the changes of cells and fixed marks: a decoding made at one
    // revision shows the row of that revision.
    unsigned revision() const { return m_revision; }

    // Writes every cell and frees them all, as a count or an encoding does.
    void rewrite(const Cells &cells);
    // Writes the free cells only; fixed ones keep their text.
    void fillFree(const Cells &cells);
    // Writes one cell and fixes it.
    void fixCell(std::size_t column, const Text &text);
    // What the user typed into a cell: its first character, in capitals,
    // fixed; nothing frees the cell.
    void type(std::size_t column, const Text &typed);
    // "Stattdessen K": the cell takes K, fixed, and the cell that held K
    // takes this cell's old character, so no conflict is left behind.
    void chooseInstead(std::size_t column, const Text &code);
    void setFixed(std::size_t column, bool fixed);
    void freeAll();
    // Drops every unsure mark, as a new text does.
    void clearUnsure();

    // Changes made while a Step lives become one undo step.
    class Step
    {
    public:
        explicit Step(CodeRowState &row);
        ~Step();
        Step(const Step &) = delete;
        Step &operator=(const Step &) = delete;

    private:
        CodeRowState &m_row;
    };

    // Undo and redo drop every unsure mark.
    void restore(const State &state);
    // A whole state with its marks, as a session file holds it: no undo step.
    void load(const State &state, const Marks &unsure, const Cells &alternatives);

    // Marks free, filled cells the key search is unsure of, with the code
    // characters that could stand there instead ("auch möglich: K, W"). A
    // mark is not part of the undo state: any change to its cell drops it,
    // and so does every rewrite and every undo or redo.
    void markUnsure(const Marks &unsure, const Cells &alternatives);
    bool isUnsure(std::size_t column) const { return m_unsure[column]; }
    const Marks &unsure() const { return m_unsure; }
    const Cells &alternatives() const { return m_alternatives; }
    int unsureCount() const;

    // The other cell that holds the same code character, if any: a key
    // gives a code character to one letter only.
    std::optional<std::size_t> conflictOf(std::size_t column) const;

signals:
    // After every change of cells, fixed or unsure marks, for the views.
    void shown();
    // After a change is complete: outside a Step, or when the last Step
    // ends, and after undo and redo. A decoding follows the row on this.
    void settled();

private:
    void change(const State &next);
    void show(const State &state);
    void record(const State &before);
    void dropMarks();

    QUndoStack *m_undo;
    State m_state;
    int m_openSteps = 0;
    State m_stepStart;
    Marks m_unsure{};
    Cells m_alternatives;
    unsigned m_revision = 0;
};
