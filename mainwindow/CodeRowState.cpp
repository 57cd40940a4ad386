/*
 * Treats the row as a value: an edit copies the state, alters the copy and passes it to change(),
 * which shows it and, outside a Step, records an undo command and emits settled(). Within a Step
 * changes emit only shown(), and the outermost Step records the whole run against the state it
 * began with. Undo and redo come back through restore(), which records nothing.
 */
#include "CodeRowState.h"

#include <QUndoStack>

#include <algorithm>

namespace {

class RowChange : public QUndoCommand
{
public:
    RowChange(CodeRowState &row, CodeRowState::State before, CodeRowState::State after)
        : m_row(row), m_before(std::move(before)), m_after(std::move(after))
    {
    }
    // The row already holds the new state when the change is pushed.
    void redo() override
    {
        // QUndoStack::push calls redo() at once; restoring then would emit settled() twice and
        // drop the unsure marks.
        if (m_done)
            m_row.restore(m_after);
        m_done = true;
    }
    void undo() override { m_row.restore(m_before); }

private:
    CodeRowState &m_row;
    CodeRowState::State m_before;
    CodeRowState::State m_after;
    bool m_done = false;
};

} // namespace

CodeRowState::CodeRowState(QObject *parent) : QObject(parent), m_undo(new QUndoStack(this)) {}

void CodeRowState::rewrite(const Cells &cells)
{
    // show() clears marks only on cells that differ, so a rewrite with the same letters would keep
    // them.
    dropMarks();
    change({cells, Fixed{}});
}

void CodeRowState::fillFree(const Cells &cells)
{
    State next = m_state;
    for (std::size_t c = 0; c < 26; ++c) {
        if (!next.fixed[c])
            next.cells[c] = cells[c];
    }
    change(next);
}

void CodeRowState::fixCell(std::size_t column, const Text &text)
{
    State next = m_state;
    next.cells[column] = text;
    next.fixed[column] = true;
    change(next);
}

void CodeRowState::type(std::size_t column, const Text &typed)
{
    // One character a cell (an emoji is one), in capitals: decoding reads the
    // code text so, and a typed j could never match. An empty cell is free.
    const std::vector<Text> characters = codeCharacters(toUpper(typed));
    // Typing "kx" stores K and fixes the cell; an empty string clears and frees it.
    State next = m_state;
    next.cells[column] = characters.empty() ? Text() : characters.front();
    next.fixed[column] = !next.cells[column].empty();
    change(next);
}

void CodeRowState::chooseInstead(std::size_t column, const Text &code)
{
    State next = m_state;
    for (std::size_t other = 0; other < 26; ++other) {
        // With K here and W in another cell, choosing W leaves K over there. The old text is read
        // from m_state, and the other cell keeps its fixed mark.
        if (other != column && next.cells[other] == code)
            next.cells[other] = m_state.cells[column];
    }
    next.cells[column] = code;
    next.fixed[column] = true;
    change(next);
}

void CodeRowState::setFixed(std::size_t column, bool fixed)
{
    State next = m_state;
    next.fixed[column] = fixed;
    change(next);
}

void CodeRowState::freeAll()
{
    change({m_state.cells, Fixed{}});
}

void CodeRowState::clearUnsure()
{
    if (std::find(m_unsure.begin(), m_unsure.end(), true) == m_unsure.end())
        return;
    dropMarks();
    emit shown();
}

CodeRowState::Step::Step(CodeRowState &row) : m_row(row)
{
    // Steps may nest; only the outermost one saves the starting state.
    if (m_row.m_openSteps++ == 0)
        m_row.m_stepStart = m_row.m_state;
}

CodeRowState::Step::~Step()
{
    // settled() goes out even when the run changed nothing, whereas record() pushes only a real
    // difference.
    if (--m_row.m_openSteps == 0) {
        m_row.record(m_row.m_stepStart);
        emit m_row.settled();
    }
}

void CodeRowState::change(const State &next)
{
    // Copied first, because show() overwrites m_state.
    const State before = m_state;
    show(next);
    if (m_openSteps == 0) {
        record(before);
        emit settled();
    }
}

void CodeRowState::record(const State &before)
{
    // Retyping the letter a fixed cell already holds adds no step, so the redo history survives as
    // well.
    if (before != m_state)
        m_undo->push(new RowChange(*this, before, m_state));
}

void CodeRowState::restore(const State &state)
{
    dropMarks();
    show(state);
    if (m_openSteps == 0)
        emit settled();
}

void CodeRowState::load(const State &state, const Marks &unsure, const Cells &alternatives)
{
    dropMarks();
    show(state);
    // Has to follow show(), since the marks are checked against the cells and fixed flags now in
    // m_state.
    markUnsure(unsure, alternatives);
    emit settled();
}

void CodeRowState::show(const State &state)
{
    // A cell whose text or mark changes loses its unsure mark.
    for (std::size_t c = 0; c < 26; ++c) {
        if (state.cells[c] != m_state.cells[c] || state.fixed[c] != m_state.fixed[c]) {
            m_unsure[c] = false;
            m_alternatives[c].clear();
        }
    }
    // Fixing or freeing alone leaves the revision as it is: decoding reads only the cells.
    if (state.cells != m_state.cells)
        ++m_revision;
    m_state = state;
    emit shown();
}

void CodeRowState::markUnsure(const Marks &unsure, const Cells &alternatives)
{
    for (std::size_t c = 0; c < 26; ++c) {
        // A mark for a fixed or empty cell is ignored, and a cell without a mark has no
        // alternatives.
        m_unsure[c] = unsure[c] && !m_state.fixed[c] && !m_state.cells[c].empty();
        m_alternatives[c] = m_unsure[c] ? alternatives[c] : Text();
    }
    emit shown();
}

void CodeRowState::dropMarks()
{
    m_unsure.fill(false);
    for (Text &others : m_alternatives)
        others.clear();
}

int CodeRowState::unsureCount() const
{
    return static_cast<int>(std::count(m_unsure.begin(), m_unsure.end(), true));
}

std::optional<std::size_t> CodeRowState::conflictOf(std::size_t column) const
{
    const Text &own = m_state.cells[column];
    if (own.empty())
        return std::nullopt;
    for (std::size_t other = 0; other < 26; ++other) {
        // The lowest matching column wins: with K in columns 2, 5 and 9, column 2 reports 5 and
        // column 9 reports 2.
        if (other != column && m_state.cells[other] == own)
            return other;
    }
    return std::nullopt;
}
