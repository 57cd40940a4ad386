#include "CodeTextRow.h"

#include "AlphabetRow.h"
#include "CodeRowState.h"
#include "platform/QtText.h"

#include <QKeyEvent>
#include <QStringList>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QImage>
#include <QTableWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace {

// Light enough for black text, and apart from both the white cells and the
// green window.
const QColor fixedBackground(255, 236, 150);
// Orange, dark enough to read on the white cells beside the black letters.
const QColor unsureText(196, 78, 0);
// Red: a code character in two cells, which no key can be.
const QColor conflictText(200, 0, 0);
// The current cell's frame: dark blue, at least 8:1 against the white cells
// and the fixed cells' background alike.
const QColor focusFrame(0, 40, 150);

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
    // A typed character the cell already holds changes no item, so the
    // table says nothing of it: the row hears of it here.
    std::function<void(int column, const QString &text)> retyped;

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

    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        auto *line = qobject_cast<QLineEdit *>(editor);
        if (line && retyped && line->text() == index.data(Qt::EditRole).toString()) {
            retyped(index.column(), line->text());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

    // The highlight would paint over the cell's look: the cell is drawn as
    // it is, and the current cell of the focused row gets a frame.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem plain(option);
        const bool marked = option.state & (QStyle::State_HasFocus | QStyle::State_Selected);
        const bool rowFocused = option.widget && option.widget->hasFocus();
        plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        QStyledItemDelegate::paint(painter, plain, index);
        if (marked && rowFocused) {
            painter->save();
            painter->setPen(QPen(focusFrame, 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
            painter->restore();
        }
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

CodeTextRow::CodeTextRow(QTableWidget &row, CodeRowState &state)
    : QObject(&row), m_row(row), m_state(state)
{
    auto *delegate = new CellDelegate(&m_row);
    delegate->retyped = [this](int column, const QString &text) {
        m_state.type(static_cast<std::size_t>(column), toText(text));
    };
    m_row.setItemDelegate(delegate);
    connect(&m_row, &QTableWidget::itemChanged, this, &CodeTextRow::typed);
    connect(&m_state, &CodeRowState::shown, this, &CodeTextRow::showState);
    m_row.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&m_row, &QWidget::customContextMenuRequested, this,
            &CodeTextRow::showContextMenu);
    showState();
}

void CodeTextRow::showState()
{
    m_writing = true;
    writeCells(m_row, m_state.cells()); // an item ignores a text it already holds
    m_writing = false;
    for (std::size_t c = 0; c < 26; ++c)
        showLook(c);
}

// A hand edit: the cell already holds the new text.
void CodeTextRow::typed(QTableWidgetItem *item)
{
    if (m_writing || item->row() != 0)
        return;
    const unsigned revision = m_state.revision();
    const CodeRowState::Fixed fixed = m_state.fixed();
    m_state.type(static_cast<std::size_t>(item->column()), toText(item->text()));
    // A state that kept what the cell held ("ab" into a cell holding A) told
    // no view: the cell shows it again.
    if (m_state.revision() == revision && m_state.fixed() == fixed)
        showState();
}

void CodeTextRow::showLook(std::size_t column)
{
    QTableWidgetItem *item = m_row.item(0, static_cast<int>(column));
    if (!item)
        return;
    const bool fixed = m_state.fixed()[column];
    const bool unsure = m_state.isUnsure(column);
    const std::optional<std::size_t> conflict = m_state.conflictOf(column);
    // What the cell says, to the mouse and to screen readers alike.
    QString conflictSaid;
    if (conflict) {
        conflictSaid = QStringLiteral("%1 steht auch in Zelle %2")
                           .arg(toQString(m_state.cells()[column]))
                           .arg(QChar(plainLetter(*conflict)));
    }
    QString unsureSaid;
    if (unsure) {
        QStringList others;
        for (const char16_t c : m_state.alternatives()[column])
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
                                    [this, column] { m_state.setFixed(column, true); });
    hold->setObjectName(QStringLiteral("Festhalten"));
    hold->setEnabled(!m_state.fixed()[column]);
    QAction *release = menu->addAction(QStringLiteral("Freigeben"),
                                       [this, column] { m_state.setFixed(column, false); });
    release->setObjectName(QStringLiteral("Zellefreigeben"));
    release->setEnabled(m_state.fixed()[column]);
    // An unsure cell offers what could stand there instead; each choice
    // swaps it in and fixes it, one undo step.
    if (m_state.isUnsure(column) && !m_state.alternatives()[column].empty()) {
        menu->addSeparator();
        for (const char16_t c : m_state.alternatives()[column]) {
            const Text code(1, c);
            QAction *instead =
                menu->addAction(QStringLiteral("Stattdessen %1").arg(QChar(c)),
                                [this, column, code] { m_state.chooseInstead(column, code); });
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

QImage CodeTextRow::looksPicture(const QFont &font)
{
    CodeRowState state;
    const std::unique_ptr<QTableWidget> row(createAlphabetRow(nullptr, true));
    row->setFont(font);
    row->resize(449, 22);
    new CodeTextRow(*row, state); // the row owns its view
    state.rewrite(alphabetCells(u"QWERTZUIOPASDFGHJKLYXCVBNM"));
    state.fixCell(4, u"T");
    state.markUnsure({false, false, true, false, false, false, false, false, true},
                     {});
    state.fixCell(21, u"Q"); // Q in a and in v
    return row->grab().toImage();
}
