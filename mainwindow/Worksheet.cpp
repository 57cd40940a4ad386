#include "Worksheet.h"

#include "platform/Fonts.h"
#include "platform/QtText.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <functional>
#include <map>

namespace {

constexpr double marginSide = 20;   // mm
constexpr double marginTop = 18;    // mm
constexpr double marginBottom = 22; // mm, the page number sits in it
constexpr double mmPerInch = 25.4;
constexpr double pageNumberDrop = 8;   // mm below the text, inside the bottom margin
constexpr double pageNumberHeight = 6; // mm
constexpr double titleGap = 4;      // mm below the title and the name line
constexpr double sectionGap = 5;    // mm above the count and the alphabet table
constexpr double rowGap = 2.5;      // mm between two rows of code letters with their boxes
constexpr double boxLineWidth = 0.25; // mm, thin: a guide for the hand, not a frame
constexpr double boxHeight = 8;     // mm, room for a handwritten capital
constexpr double boxWidth = 7;      // mm, a code letter and its box a column
constexpr double alphabetBox = 6.5; // mm, the 26 boxes of a row across the page
// Headings stand apart from what follows them, by a share of their height.
constexpr double headingSpacing = 1.6;


QFont printFont(QFont font, double points)
{
    font.setPointSizeF(points);
    return font;
}

// A code line broken at word gaps into rows of at most `width` characters;
// a word longer than a row is cut. An empty line stays empty.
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

// The plain letters of an answer sheet: dark blue, apart from the black
// code letters above them.
const QColor solutionInk(0, 40, 150);

// The page cursor: hands out room for blocks, turns the page when one is
// full, puts the header on each page and its number under it. Without a
// painter it only counts the pages, with the same metrics.
class Pages
{
public:
    using Header = std::function<double(QPainter *, double left, double top, double width)>;

    // Past `pageLimit` pages, the count stops (TooManyPages); a page drawn
    // is told to `progress`, which may stop the drawing (Cancelled).
    Pages(QPagedPaintDevice &device, QPainter *painter, int pageCount, const QFont &footFont,
          Header header, int pageLimit = 0, const WorksheetProgress *progress = nullptr)
        : m_device(device), m_painter(painter), m_pageCount(pageCount), m_footFont(footFont),
          m_header(std::move(header)), m_mm(device.logicalDpiY() / mmPerInch),
          m_width(device.width()), m_height(device.height()), m_pageLimit(pageLimit),
          m_progress(progress)
    {
        startPage();
    }

    double mm(double millimetres) const { return millimetres * m_mm; }
    double left() const { return mm(marginSide); }
    double width() const { return m_width - 2 * mm(marginSide); }
    double top() const { return mm(marginTop); }
    double bottom() const { return m_height - mm(marginBottom); }
    // Room on a page below its header.
    double pageRoom() const { return bottom() - m_bodyTop; }
    QPainter *painter() const { return m_painter; }
    int page() const { return m_page; }

    // The top of a block of this height, on a new page if this one is full.
    double take(double height)
    {
        if (m_y + height > bottom() && m_y > m_bodyTop) {
            finishPage();
            ++m_page;
            if (m_pageLimit > 0 && m_page > m_pageLimit)
                throw TooManyPages{};
            if (m_progress && *m_progress && !(*m_progress)(m_page - 1, m_pageCount))
                throw WorksheetCancelled{};
            if (m_painter)
                m_device.newPage();
            startPage();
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
        m_painter->setPen(QPen(Qt::black));
        m_painter->setFont(m_footFont);
        m_painter->drawText(
            QRectF(left(), bottom() + mm(pageNumberDrop), width(), mm(pageNumberHeight)),
            Qt::AlignHCenter | Qt::AlignTop,
            QStringLiteral("Seite %1 von %2").arg(m_page).arg(m_pageCount));
    }

private:
    void startPage()
    {
        m_bodyTop = top() + m_header(m_painter, left(), top(), width());
        m_y = m_bodyTop;
    }

    QPagedPaintDevice &m_device;
    QPainter *m_painter;
    int m_pageCount;
    QFont m_footFont;
    Header m_header;
    double m_mm;
    double m_width;
    double m_height;
    double m_bodyTop = 0;
    double m_y = 0;
    int m_page = 1;
    int m_pageLimit;
    const WorksheetProgress *m_progress;
};

class Layout
{
public:
    Layout(const WorksheetContent &content, QPaintDevice &device)
        : m_content(content), m_title(printFont(sansFont(16), 18)),
          m_heading(printFont(sansFont(13), 12)), m_mono(printFont(monoFont(13, false), 13)),
          m_small(printFont(sansFont(11, false), 10)), m_device(device)
    {
        if (m_content.solution) {
            for (std::size_t letter = 0; letter < 26; ++letter) {
                const Text &code = m_content.solution->key[letter];
                if (code.size() == 1)
                    m_plainOf.emplace(QChar(code[0]), QChar(plainLetter(letter)));
            }
        }
    }

    QFont footFont() const { return m_small; }

    // The title and a line for name and date, on every page; their height.
    Pages::Header header() const
    {
        return [this](QPainter *p, double left, double top, double width) {
            const QFontMetricsF title(m_title, &m_device);
            const QFontMetricsF small(m_small, &m_device);
            const double mmHere = m_device.logicalDpiY() / mmPerInch;
            if (p) {
                p->setPen(QPen(Qt::black));
                p->setFont(m_title);
                p->drawText(QRectF(left, top, width, title.height()), Qt::AlignLeft,
                            m_content.solution ? QStringLiteral("Geheimtext – Lösung")
                                               : QStringLiteral("Geheimtext"));
                p->setFont(m_small);
                p->drawText(QRectF(left, top, width, title.height()),
                            Qt::AlignRight | Qt::AlignBottom,
                            QStringLiteral("Name: ____________________   Datum: ____________"));
            }
            return title.height() + small.height() * 0.2 + titleGap * mmHere;
        };
    }

    // Draws every page, or only counts them when `pages` has no painter.
    int run(Pages &pages) const
    {
        QPainter *p = pages.painter();
        const double width = pages.width();
        const double left = pages.left();
        const double cell = pages.mm(boxWidth);
        const double box = pages.mm(boxHeight);
        const QFontMetricsF mono(m_mono, &m_device);
        const double letterHeight = mono.height();

        // The code text: each code letter with an empty box under it for
        // its plain letter, rows broken at word gaps only.
        const int columns = std::max(1, static_cast<int>(width / cell));
        const double rowHeight = letterHeight + box + pages.mm(rowGap);
        for (const QString &line : toQString(m_content.codeText).split(QLatin1Char('\n'))) {
            for (const QString &row : wrapped(line, columns)) {
                if (row.isEmpty()) {
                    pages.take(rowHeight / 2);
                    continue;
                }
                const double y = pages.take(rowHeight);
                if (!p)
                    continue;
                for (int k = 0; k < row.size(); ++k) {
                    const QChar c = row[k];
                    if (c == QLatin1Char(' '))
                        continue;
                    const QRectF letter(left + k * cell, y, cell, letterHeight);
                    p->setFont(m_mono);
                    p->setPen(QPen(Qt::black));
                    p->drawText(letter, Qt::AlignCenter, QString(c));
                    if (!isCodeSymbol(c.unicode(), m_content.alphabet))
                        continue;
                    p->setPen(QPen(Qt::gray, pages.mm(boxLineWidth)));
                    const QRectF under(left + k * cell + pages.mm(0.5), y + letterHeight,
                                       cell - pages.mm(1), box);
                    p->drawRect(under);
                    if (const auto plain = m_plainOf.find(c); plain != m_plainOf.end()) {
                        p->setPen(QPen(solutionInk));
                        p->drawText(under, Qt::AlignCenter, QString(plain->second));
                    }
                }
            }
        }

        // The count and the alphabet table, kept together: the table never
        // stands alone on a page.
        const QFontMetricsF heading(m_heading, &m_device);
        const double headingHeight = heading.height() * headingSpacing;
        const QFontMetricsF small(m_small, &m_device);
        const double entry = small.horizontalAdvance(QStringLiteral("X: 00000 ")) + cell
                             + pages.mm(3);
        const auto perRow = static_cast<std::size_t>(std::max(1, static_cast<int>(width / entry)));
        const std::size_t countRows = (m_content.counts.size() + perRow - 1) / perRow;
        const double countRowHeight = box + pages.mm(2);
        const double alphabetCell = std::min(pages.mm(alphabetBox), width / 26);
        const double block = pages.mm(sectionGap) + headingHeight
                             + static_cast<double>(countRows) * countRowHeight
                             + pages.mm(sectionGap) + headingHeight + 2 * alphabetCell;
        double y = pages.take(std::min(block, pages.pageRoom())) + pages.mm(sectionGap);
        const auto drawHeading = [&](double at, const QString &text) {
            p->setPen(QPen(Qt::black));
            p->setFont(m_heading);
            p->drawText(QRectF(left, at, width, heading.height()), Qt::AlignLeft, text);
        };
        if (p)
            drawHeading(y, QStringLiteral("Häufigkeiten"));
        y += headingHeight;
        for (std::size_t r = 0; r < countRows; ++r, y += countRowHeight) {
            if (!p)
                continue;
            for (std::size_t k = 0; k < perRow && r * perRow + k < m_content.counts.size(); ++k) {
                const CharacterCount &c = m_content.counts[r * perRow + k];
                const double x = left + static_cast<double>(k) * entry;
                const double labelWidth = entry - cell - pages.mm(3);
                p->setPen(QPen(Qt::black));
                p->setFont(m_small);
                p->drawText(QRectF(x, y, labelWidth, box), Qt::AlignLeft | Qt::AlignVCenter,
                            QStringLiteral("%1: %2").arg(QChar(c.character)).arg(c.count));
                p->setPen(QPen(Qt::gray, pages.mm(boxLineWidth)));
                p->drawRect(QRectF(x + labelWidth, y, cell - pages.mm(1), box));
            }
        }
        y += pages.mm(sectionGap);
        if (p) {
            const QString chosenBy = m_content.solution ? m_content.solution->chosenBy : QString();
            drawHeading(y, chosenBy.isEmpty()
                               ? QStringLiteral("Klartextalfabet und Codetextalfabet")
                               : QStringLiteral("Klartextalfabet und Codetextalfabet (%1)")
                                     .arg(chosenBy));
            p->setFont(m_mono);
            p->setPen(QPen(Qt::black, pages.mm(boxLineWidth)));
            for (int row = 0; row < 2; ++row) {
                const Cells &cells = row == 0                 ? m_content.plainRow
                                     : m_content.solution ? m_content.solution->key
                                                          : m_content.fixedCells;
                for (std::size_t c = 0; c < 26; ++c) {
                    const QRectF rect(left + static_cast<double>(c) * alphabetCell,
                                      y + headingHeight + row * alphabetCell, alphabetCell,
                                      alphabetCell);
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
    std::map<QChar, QChar> m_plainOf; // an answer sheet's plain letter of each code letter
};

} // namespace

int worksheetPageCount(QPagedPaintDevice &device, const WorksheetContent &content)
{
    device.setPageSize(QPageSize(QPageSize::A4));
    const Layout layout(content, device);
    Pages counting(device, nullptr, 0, layout.footFont(), layout.header(), maxWorksheetPages);
    return layout.run(counting);
}

int paintWorksheet(QPagedPaintDevice &device, const WorksheetContent &content,
                   const WorksheetProgress &progress)
{
    const int pageCount = worksheetPageCount(device, content);
    const Layout layout(content, device);
    QPainter painter(&device);
    Pages pages(device, &painter, pageCount, layout.footFont(), layout.header(), 0, &progress);
    layout.run(pages);
    return pageCount;
}

QByteArray worksheetPdf(const WorksheetContent &content, const WorksheetProgress &progress)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(pdfDotsPerInch);
        writer.setTitle(QStringLiteral("Geheimtext"));
        writer.setCreator(QStringLiteral("Glyphomat"));
        paintWorksheet(writer, content, progress);
    }
    return bytes;
}
