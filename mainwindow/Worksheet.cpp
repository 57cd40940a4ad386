#include "Worksheet.h"

#include "platform/Fonts.h"
#include "platform/QtText.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace {

constexpr double marginSide = 20;   // mm
constexpr double marginTop = 18;    // mm
constexpr double marginBottom = 22; // mm, the page number sits in it
constexpr double mmPerInch = 25.4;
constexpr double pageNumberDrop = 8;   // mm below the text, inside the bottom margin
constexpr double pageNumberHeight = 6; // mm
constexpr double titleGap = 6;      // mm below the title
constexpr double sectionGap = 4;    // mm above the count and the alphabet table
constexpr double ruleAboveRow = 1;  // mm: the solution's rule sits just above the next code row
constexpr double ruleWidth = 0.2;   // mm, thin and grey: a guide, not a box
constexpr double boxLineWidth = 0.3; // mm, the alphabet table's boxes
constexpr double boxHeight = 9;     // mm, room for a handwritten capital
// Line spacing as a share of the font's height: the code rows leave room
// to read, the headings stand apart from what follows them.
constexpr double rowSpacing = 1.35;
constexpr double headingSpacing = 1.6;
constexpr int pdfDotsPerInch = 300; // the printers' usual resolution

QFont printFont(QFont font, double points)
{
    font.setPointSizeF(points);
    return font;
}

// The code lines broken at word gaps into rows of at most `width`
// characters; a word longer than a row is cut. An empty line stays empty.
std::vector<QString> wrapped(const QString &line, int width)
{
    std::vector<QString> rows;
    QString row;
    for (const QString &word : line.split(QLatin1Char(' '))) {
        QString rest = word;
        while (!rest.isEmpty() || word.isEmpty()) {
            const int room = row.isEmpty() ? width : width - static_cast<int>(row.size()) - 1;
            if (rest.size() <= room) {
                row += (row.isEmpty() ? QString() : QStringLiteral(" ")) + rest;
                break;
            }
            if (!row.isEmpty()) {
                rows.push_back(row);
                row.clear();
                continue;
            }
            rows.push_back(rest.left(width));
            rest = rest.mid(width);
        }
    }
    rows.push_back(row);
    return rows;
}

// The page cursor: hands out room for blocks, turns the page when one is
// full, and numbers each page as it leaves it. Without a painter it only
// counts the pages, with the same metrics.
class Pages
{
public:
    Pages(QPagedPaintDevice &device, QPainter *painter, int pageCount, const QFont &footFont)
        : m_device(device), m_painter(painter), m_pageCount(pageCount), m_footFont(footFont),
          m_mm(device.logicalDpiY() / mmPerInch), m_width(device.width()),
          m_height(device.height()),
          m_y(top())
    {
    }

    double mm(double millimetres) const { return millimetres * m_mm; }
    double left() const { return mm(marginSide); }
    double width() const { return m_width - 2 * mm(marginSide); }
    double top() const { return mm(marginTop); }
    double bottom() const { return m_height - mm(marginBottom); }
    QPainter *painter() const { return m_painter; }
    int page() const { return m_page; }

    // The top of a block of this height, on a new page if this one is full.
    double take(double height)
    {
        if (m_y + height > bottom() && m_y > top()) {
            finishPage();
            ++m_page;
            if (m_painter)
                m_device.newPage();
            m_y = top();
        }
        const double at = m_y;
        m_y += height;
        return at;
    }
    void skip(double height) { m_y += height; }

    void finishPage()
    {
        if (!m_painter)
            return;
        m_painter->setFont(m_footFont);
        m_painter->drawText(
            QRectF(left(), bottom() + mm(pageNumberDrop), width(), mm(pageNumberHeight)),
                            Qt::AlignHCenter | Qt::AlignTop,
                            QStringLiteral("Seite %1 von %2").arg(m_page).arg(m_pageCount));
    }

private:
    QPagedPaintDevice &m_device;
    QPainter *m_painter;
    int m_pageCount;
    QFont m_footFont;
    double m_mm;
    double m_width;
    double m_height;
    double m_y;
    int m_page = 1;
};

class Layout
{
public:
    Layout(const WorksheetContent &content, QPaintDevice &device)
        : m_content(content), m_title(printFont(sansFont(16), 18)),
          m_heading(printFont(sansFont(13), 12)), m_mono(printFont(monoFont(13, false), 12)),
          m_small(printFont(sansFont(11, false), 9)), m_device(device)
    {
    }

    QFont footFont() const { return m_small; }

    // Draws every page, or only counts them when `pages` has no painter.
    int run(Pages &pages) const
    {
        QPainter *p = pages.painter();
        const double width = pages.width();
        const double left = pages.left();

        const QFontMetricsF title(m_title, &m_device);
        double y = pages.take(title.height() + pages.mm(titleGap));
        if (p) {
            p->setFont(m_title);
            p->drawText(QRectF(left, y, width, title.height()), Qt::AlignLeft,
                        QStringLiteral("Geheimtext"));
        }

        // The code text, each row followed by a ruled row for the solution.
        const QFontMetricsF mono(m_mono, &m_device);
        const int columns =
            std::max(1, static_cast<int>(width / mono.horizontalAdvance(QLatin1Char('M'))));
        const double rowHeight = mono.height() * rowSpacing;
        for (const QString &line : toQString(m_content.codeText).split(QLatin1Char('\n'))) {
            for (const QString &row : wrapped(line, columns)) {
                y = pages.take(2 * rowHeight);
                if (!p)
                    continue;
                p->setFont(m_mono);
                p->drawText(QRectF(left, y, width, rowHeight), Qt::AlignLeft | Qt::AlignBottom,
                            row);
                if (row.isEmpty())
                    continue;
                const double rule = y + 2 * rowHeight - pages.mm(ruleAboveRow);
                p->setPen(QPen(Qt::gray, pages.mm(ruleWidth)));
                p->drawLine(QPointF(left, rule), QPointF(left + width, rule));
                p->setPen(QPen(Qt::black));
            }
        }

        // The count, most frequent first, in columns under its heading.
        const QFontMetricsF heading(m_heading, &m_device);
        const double headingHeight = heading.height() * headingSpacing;
        const double cell = mono.horizontalAdvance(QStringLiteral("X: 000000  "));
        const auto perRow = static_cast<std::size_t>(std::max(1, static_cast<int>(width / cell)));
        const std::size_t countRows = (m_content.counts.size() + perRow - 1) / perRow;
        pages.skip(pages.mm(sectionGap));
        // The heading keeps at least one row of its table with it.
        y = pages.take(headingHeight + rowHeight);
        pages.skip(-rowHeight);
        if (p) {
            p->setFont(m_heading);
            p->drawText(QRectF(left, y, width, heading.height()), Qt::AlignLeft,
                        QStringLiteral("Häufigkeiten"));
        }
        for (std::size_t r = 0; r < countRows; ++r) {
            y = pages.take(rowHeight);
            if (!p)
                continue;
            p->setFont(m_mono);
            for (std::size_t k = 0; k < perRow && r * perRow + k < m_content.counts.size(); ++k) {
                const CharacterCount &c = m_content.counts[r * perRow + k];
                p->drawText(QRectF(left + static_cast<double>(k) * cell, y, cell, rowHeight),
                            Qt::AlignLeft | Qt::AlignVCenter,
                            QStringLiteral("%1: %2").arg(QChar(c.character)).arg(c.count));
            }
        }

        // The two alphabet rows as a table of 26 boxes, kept together.
        const double box = width / 26;
        const double boxSide = pages.mm(boxHeight);
        pages.skip(pages.mm(sectionGap));
        y = pages.take(headingHeight + 2 * boxSide);
        if (p) {
            p->setFont(m_heading);
            p->drawText(QRectF(left, y, width, heading.height()), Qt::AlignLeft,
                        QStringLiteral("Klartextalfabet und Codetextalfabet"));
            p->setFont(m_mono);
            p->setPen(QPen(Qt::black, pages.mm(boxLineWidth)));
            for (int row = 0; row < 2; ++row) {
                const Cells &cells = row == 0 ? m_content.plainRow : m_content.fixedCells;
                for (std::size_t c = 0; c < 26; ++c) {
                    const QRectF rect(left + static_cast<double>(c) * box,
                                      y + headingHeight + row * boxSide, box, boxSide);
                    p->drawRect(rect);
                    p->drawText(rect, Qt::AlignCenter, toQString(cells[c]));
                }
            }
        }
        pages.finishPage();
        return pages.page();
    }

private:
    const WorksheetContent &m_content;
    QFont m_title;
    QFont m_heading;
    QFont m_mono;
    QFont m_small;
    QPaintDevice &m_device;
};

} // namespace

int paintWorksheet(QPagedPaintDevice &device, const WorksheetContent &content)
{
    device.setPageSize(QPageSize(QPageSize::A4));
    const Layout layout(content, device);
    Pages counting(device, nullptr, 0, layout.footFont());
    const int pageCount = layout.run(counting);
    QPainter painter(&device);
    Pages pages(device, &painter, pageCount, layout.footFont());
    layout.run(pages);
    return pageCount;
}

QByteArray worksheetPdf(const WorksheetContent &content)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(pdfDotsPerInch);
        writer.setTitle(QStringLiteral("Geheimtext"));
        writer.setCreator(QStringLiteral("Glyphomat"));
        paintWorksheet(writer, content);
    }
    return bytes;
}
