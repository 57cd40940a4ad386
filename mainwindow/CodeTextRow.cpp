#include "CodeTextRow.h"

#include "AlphabetRow.h"
#include "platform/QtText.h"

#include <QMenu>
#include <QTableWidget>

namespace {

// Light enough for black text, and apart from both the white cells and the
// green window.
const QColor fixedBackground(255, 236, 150);

} // namespace

CodeTextRow::CodeTextRow(QTableWidget &row) : QObject(&row), m_row(row)
{
    connect(&m_row, &QTableWidget::itemChanged, this, &CodeTextRow::typed);
    m_row.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&m_row, &QWidget::customContextMenuRequested, this,
            &CodeTextRow::showContextMenu);
    for (std::size_t c = 0; c < 26; ++c)
        showLook(c);
}

Cells CodeTextRow::cells() const
{
    return readCells(m_row);
}

void CodeTextRow::rewrite(const Cells &cells)
{
    m_writing = true;
    writeCells(m_row, cells);
    m_writing = false;
    m_fixed.fill(false);
    for (std::size_t c = 0; c < 26; ++c)
        showLook(c);
}

void CodeTextRow::fillFree(const Cells &cells)
{
    m_writing = true;
    for (std::size_t c = 0; c < 26; ++c) {
        if (!m_fixed[c])
            m_row.item(0, static_cast<int>(c))->setText(toQString(cells[c]));
    }
    m_writing = false;
}

void CodeTextRow::setFixed(std::size_t column, bool fixed)
{
    m_fixed[column] = fixed;
    showLook(column);
}

void CodeTextRow::freeAll()
{
    for (std::size_t c = 0; c < 26; ++c)
        setFixed(c, false);
}

void CodeTextRow::typed(QTableWidgetItem *item)
{
    if (m_writing || item->row() != 0)
        return;
    setFixed(static_cast<std::size_t>(item->column()), !item->text().isEmpty());
}

void CodeTextRow::showLook(std::size_t column)
{
    QTableWidgetItem *item = m_row.item(0, static_cast<int>(column));
    if (!item)
        return;
    m_writing = true;
    QFont font = m_row.font();
    font.setBold(m_fixed[column]);
    item->setFont(font);
    item->setBackground(m_fixed[column] ? QBrush(fixedBackground) : QBrush());
    item->setData(Qt::AccessibleDescriptionRole,
                  m_fixed[column] ? QStringLiteral("fest") : QString());
    m_writing = false;
}

QMenu *CodeTextRow::contextMenu(std::size_t column, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("CTAMenu"));
    QAction *hold = menu->addAction(QStringLiteral("Festhalten"),
                                    [this, column] { setFixed(column, true); });
    hold->setObjectName(QStringLiteral("Festhalten"));
    hold->setEnabled(!m_fixed[column]);
    QAction *release = menu->addAction(QStringLiteral("Freigeben"),
                                       [this, column] { setFixed(column, false); });
    release->setObjectName(QStringLiteral("Zellefreigeben"));
    release->setEnabled(m_fixed[column]);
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
