#include "CodeTextRow.h"

#include "AlphabetRow.h"
#include "platform/QtText.h"

#include <QKeyEvent>
#include <QStringList>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QUndoStack>

#include <algorithm>
#include <optional>

namespace {

// Light enough for black text, and apart from both the white cells and the
// green window.
const QColor fixedBackground(255, 236, 150);
// Orange, dark enough to read on the white cells beside the black letters.
const QColor unsureText(196, 78, 0);
// Red: a code character in two cells, which no key can be.
const QColor conflictText(200, 0, 0);

class RowChange : public QUndoCommand
{
public:
    RowChange(CodeTextRow &row, CodeTextRow::State before, CodeTextRow::State after)
        : m_row(row), m_before(std::move(before)), m_after(std::move(after))
    {
    }
    // The row already shows the new state when the change is pushed.
    void redo() override
    {
        if (m_done)
            m_row.restore(m_after);
        m_done = true;
    }
    void undo() override { m_row.restore(m_before); }

private:
    CodeTextRow &m_row;
    CodeTextRow::State m_before;
    CodeTextRow::State m_after;
    bool m_done = false;
};

constexpr const char *keptProperty = "glyphomatKept";

// A cell holds one character: what was typed replaces it, and of a paste
// the first character stays. `before` is the editor's text before the
// edit, `text` after it, with the cursor behind what came in.
QString keptCharacter(const QString &before, const QString &text, int cursor)
{
    const qsizetype added = text.size() - before.size();
    const QString in = added > 0 ? text.mid(std::max<qsizetype>(0, cursor - added), added) : text;
    const std::vector<Text> characters = codeCharacters(toText(in));
    return characters.empty() ? QString() : toQString(characters.front());
}

// Tab in a cell editor leaves the row, as the focus order says, instead of
// opening the next cell.
class CellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QPointer<QWidget> previous;
    QPointer<QWidget> next;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            // The editor holds one character between edits: the text before
            // an edit that brought more is the last one it held so.
            connect(line, &QLineEdit::textChanged, line, [line](const QString &text) {
                if (codeCharacters(toText(text)).size() <= 1)
                    line->setProperty(keptProperty, text);
            });
            connect(line, &QLineEdit::textEdited, line, [line](const QString &text) {
                if (codeCharacters(toText(text)).size() > 1)
                    line->setText(keptCharacter(line->property(keptProperty).toString(), text,
                                                line->cursorPosition()));
            });
        }
        return editor;
    }

    // Takes what the open editor holds into its cell and closes it.
    void finish(QWidget *editor)
    {
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *editor = qobject_cast<QWidget *>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                if (QWidget *target = key == Qt::Key_Tab ? next : previous)
                    target->setFocus(key == Qt::Key_Tab ? Qt::TabFocusReason
                                                        : Qt::BacktabFocusReason);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }
};

} // namespace

CodeTextRow::CodeTextRow(QTableWidget &row)
    : QObject(&row), m_row(row), m_undo(new QUndoStack(this))
{
    m_state.cells = readCells(m_row);
    m_row.setItemDelegate(new CellDelegate(&m_row));
    connect(&m_row, &QTableWidget::itemChanged, this, &CodeTextRow::typed);
    // The current cell is highlighted only while the row has the focus, so
    // that elsewhere the fixed cells' look shows through.
    QPalette palette = m_row.palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, Qt::transparent);
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Inactive, QPalette::Text));
    m_row.setPalette(palette);
    m_row.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&m_row, &QWidget::customContextMenuRequested, this,
            &CodeTextRow::showContextMenu);
    for (std::size_t c = 0; c < 26; ++c)
        showLook(c);
}

void CodeTextRow::rewrite(const Cells &cells)
{
    m_unsure.fill(false);
    change({cells, Fixed{}});
}

void CodeTextRow::fixCell(std::size_t column, const Text &text)
{
    State next = m_state;
    next.cells[column] = text;
    next.fixed[column] = true;
    change(next);
}

void CodeTextRow::restore(const State &state)
{
    m_unsure.fill(false);
    show(state);
}

void CodeTextRow::markUnsure(const std::array<bool, 26> &unsure, const Cells &alternatives)
{
    for (std::size_t c = 0; c < 26; ++c) {
        m_unsure[c] = unsure[c] && !m_state.fixed[c] && !m_state.cells[c].empty();
        m_alternatives[c] = alternatives[c];
        showLook(c);
    }
}

void CodeTextRow::fillFree(const Cells &cells)
{
    State next = m_state;
    for (std::size_t c = 0; c < 26; ++c) {
        if (!next.fixed[c])
            next.cells[c] = cells[c];
    }
    change(next);
}

void CodeTextRow::setFixed(std::size_t column, bool fixed)
{
    State next = m_state;
    next.fixed[column] = fixed;
    change(next);
}

void CodeTextRow::freeAll()
{
    change({m_state.cells, Fixed{}});
}

void CodeTextRow::clearUnsure()
{
    m_unsure.fill(false);
    for (std::size_t c = 0; c < 26; ++c)
        showLook(c);
}

CodeTextRow::Step::Step(CodeTextRow &row) : m_row(row)
{
    if (m_row.m_openSteps++ == 0)
        m_row.m_stepStart = m_row.m_state;
}

CodeTextRow::Step::~Step()
{
    if (--m_row.m_openSteps == 0)
        m_row.record(m_row.m_stepStart);
}

void CodeTextRow::change(const State &next)
{
    const State before = m_state;
    show(next);
    if (m_openSteps == 0)
        record(before);
}

void CodeTextRow::record(const State &before)
{
    if (before != m_state)
        m_undo->push(new RowChange(*this, before, m_state));
}

void CodeTextRow::show(const State &state)
{
    // A cell whose text or mark changes loses its unsure mark.
    for (std::size_t c = 0; c < 26; ++c) {
        if (state.cells[c] != m_state.cells[c] || state.fixed[c] != m_state.fixed[c])
            m_unsure[c] = false;
    }
    m_writing = true;
    writeCells(m_row, state.cells); // an item ignores a text it already holds
    m_writing = false;
    m_state = state;
    for (std::size_t c = 0; c < 26; ++c)
        showLook(c);
    emit shown();
}

// A hand edit: the cell already holds the new text.
void CodeTextRow::typed(QTableWidgetItem *item)
{
    if (m_writing || item->row() != 0)
        return;
    const auto column = static_cast<std::size_t>(item->column());
    State next = m_state;
    // One character a cell (an emoji is one), in capitals: decoding reads the
    // code text so, and a typed j could never match. An empty cell is free.
    const std::vector<Text> typedCharacters = codeCharacters(toUpper(toText(item->text())));
    next.cells[column] = typedCharacters.empty() ? Text() : typedCharacters.front();
    next.fixed[column] = !next.cells[column].empty();
    change(next); // shows the cell's one character
}

// The other cell that holds the same code character, if any: a key gives a
// code character to one letter only.
std::optional<std::size_t> CodeTextRow::conflictOf(std::size_t column) const
{
    const Text &own = m_state.cells[column];
    if (own.empty())
        return std::nullopt;
    for (std::size_t other = 0; other < 26; ++other) {
        if (other != column && m_state.cells[other] == own)
            return other;
    }
    return std::nullopt;
}

void CodeTextRow::showLook(std::size_t column)
{
    QTableWidgetItem *item = m_row.item(0, static_cast<int>(column));
    if (!item)
        return;
    const bool fixed = m_state.fixed[column];
    const bool unsure = m_unsure[column];
    const std::optional<std::size_t> conflict = conflictOf(column);
    // What the cell says, to the mouse and to screen readers alike.
    QString conflictSaid;
    if (conflict) {
        conflictSaid = QStringLiteral("%1 steht auch in Zelle %2")
                           .arg(toQString(m_state.cells[column]))
                           .arg(QChar(plainLetter(*conflict)));
    }
    QString unsureSaid;
    if (unsure) {
        QStringList others;
        for (const char16_t c : m_alternatives[column])
            others << QString(QChar(c));
        unsureSaid = others.isEmpty()
                         ? QString()
                         : QStringLiteral("auch möglich: ") + others.join(QStringLiteral(", "));
    }
    QStringList said;
    if (fixed)
        said << QStringLiteral("fest");
    if (conflict)
        said << conflictSaid;
    if (unsure)
        said << (unsureSaid.isEmpty() ? QStringLiteral("unsicher")
                                      : QStringLiteral("unsicher, ") + unsureSaid);
    const QString description = said.join(QStringLiteral("; "));
    const QString tip = conflict ? conflictSaid
                        : unsure ? (unsureSaid.isEmpty() ? QStringLiteral("unsicher") : unsureSaid)
                                 : QString();
    const QBrush foreground = conflict ? QBrush(conflictText)
                              : unsure ? QBrush(unsureText)
                                       : QBrush();
    // The row's own font is bold; every cell is given its weight, so that
    // bold shows the fixed cells and nothing else.
    if (item->data(Qt::FontRole).isValid() && item->font().bold() == fixed
        && (item->background().style() != Qt::NoBrush) == fixed
        && item->foreground() == foreground
        && item->data(Qt::AccessibleDescriptionRole).toString() == description
        && item->toolTip() == tip)
        return;
    m_writing = true;
    QFont font = m_row.font();
    font.setBold(fixed);
    item->setFont(font);
    item->setBackground(fixed ? QBrush(fixedBackground) : QBrush());
    item->setForeground(foreground);
    item->setData(Qt::AccessibleDescriptionRole, description);
    item->setToolTip(tip);
    m_writing = false;
}

int CodeTextRow::unsureCount() const
{
    return static_cast<int>(std::count(m_unsure.begin(), m_unsure.end(), true));
}

void CodeTextRow::commitEdit()
{
    // The view hands out the editor of the cell being edited, if any.
    if (QWidget *editor = m_row.indexWidget(m_row.currentIndex()))
        static_cast<CellDelegate *>(m_row.itemDelegate())->finish(editor);
}

void CodeTextRow::setTabNeighbours(QWidget *previous, QWidget *next)
{
    auto *delegate = static_cast<CellDelegate *>(m_row.itemDelegate());
    delegate->previous = previous;
    delegate->next = next;
}

QMenu *CodeTextRow::contextMenu(std::size_t column, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("CTAMenu"));
    QAction *hold = menu->addAction(QStringLiteral("Festhalten"),
                                    [this, column] { setFixed(column, true); });
    hold->setObjectName(QStringLiteral("Festhalten"));
    hold->setEnabled(!m_state.fixed[column]);
    QAction *release = menu->addAction(QStringLiteral("Freigeben"),
                                       [this, column] { setFixed(column, false); });
    release->setObjectName(QStringLiteral("Zellefreigeben"));
    release->setEnabled(m_state.fixed[column]);
    // An unsure cell offers what could stand there instead; each choice
    // writes and fixes it, one undo step.
    if (m_unsure[column] && !m_alternatives[column].empty()) {
        menu->addSeparator();
        for (const char16_t c : m_alternatives[column]) {
            const Text code(1, c);
            QAction *instead = menu->addAction(QStringLiteral("Stattdessen %1").arg(QChar(c)),
                                               [this, column, code] { fixCell(column, code); });
            instead->setObjectName(QStringLiteral("Stattdessen%1").arg(QChar(c)));
        }
    }
    return menu;
}

void CodeTextRow::showContextMenu(const QPoint &position)
{
    const QModelIndex index = m_row.indexAt(position);
    if (!index.isValid())
        return;
    QMenu *menu = contextMenu(static_cast<std::size_t>(index.column()), &m_row);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(m_row.viewport()->mapToGlobal(position));
}
