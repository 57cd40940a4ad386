/*
 * Shows HTML pages from the program's resources beside a searchable list of their titles. The
 * constructor loads the pages once into m_pages and adds a list row for each, so a row number is
 * also the index of its page. Choosing a row, by hand, by title or through the search, leads to
 * showRow, which displays the page and marks the search text in it. The search hides rows rather
 * than removing them, which keeps the numbering intact.
 */
#include "Handbuch.h"

#include "platform/Fonts.h"
#include "platform/WindowPlacement.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

constexpr const char *pagesFolder = ":/glyphomat/handbuch";

QString titleOf(const QString &html)
{
    // The lazy match stops at the first closing tag. A dot does not match a line break, so the
    // heading must stand on one line; otherwise the title is empty.
    const QRegularExpression heading(QStringLiteral("<h1>(.*?)</h1>"));
    const QRegularExpressionMatch found = heading.match(html);
    return found.hasMatch() ? found.captured(1) : QString();
}

} // namespace

THandbuch::THandbuch(const QImage &rowLooks, QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Handbuch"));
    setWindowTitle(QStringLiteral("Handbuch"));
    setFont(sansFont(10, false));
    resize(720, 480);

    Suche = new QLineEdit(this);
    Suche->setObjectName(QStringLiteral("Suche"));
    Suche->setPlaceholderText(QStringLiteral("Suchen"));
    Suche->setClearButtonEnabled(true);
    Suche->setAccessibleName(QStringLiteral("Im Handbuch suchen"));
    Inhalt = new QListWidget(this);
    Inhalt->setObjectName(QStringLiteral("Inhalt"));
    Inhalt->setAccessibleName(QStringLiteral("Inhalt"));
    Inhalt->setMaximumWidth(180);
    Suche->setMaximumWidth(180);
    Seite = new QTextBrowser(this);
    Seite->setObjectName(QStringLiteral("Seite"));
    Seite->setAccessibleName(QStringLiteral("Seite"));
    // A click on a link does not make the browser load another page by itself.
    Seite->setOpenLinks(false);
    // A page that uses this address as an image source gets the picture passed in, with no file
    // behind it.
    Seite->document()->addResource(QTextDocument::ImageResource,
                                   QUrl(QStringLiteral("bild:farben")), rowLooks);

    auto *side = new QVBoxLayout;
    side->addWidget(Suche);
    side->addWidget(Inhalt);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(side);
    layout->addWidget(Seite, 1);

    const QDir folder{QString::fromLatin1(pagesFolder)};
    // Sorted by file name, which therefore sets the order of the contents.
    for (const QString &name : folder.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        Page page;
        page.html = QString::fromUtf8(file.readAll());
        page.title = titleOf(page.html);
        // The search runs over the rendered text, so a word that occurs only inside a tag is not
        // found.
        QTextDocument reading;
        reading.setHtml(page.html);
        page.plain = reading.toPlainText();
        // Row and page must be added together: a file skipped above adds neither, and the two stay
        // in step.
        Inhalt->addItem(page.title);
        m_pages.push_back(std::move(page));
    }
    connect(Inhalt, &QListWidget::currentRowChanged, this, &THandbuch::showRow);
    connect(Suche, &QLineEdit::textChanged, this, &THandbuch::search);
    // Return in the search goes to the first page found.
    connect(Suche, &QLineEdit::returnPressed, this, [this] { Inhalt->setFocus(); });
    // Done after the signals are connected, so that this selection displays the first page.
    if (!m_pages.empty())
        Inhalt->setCurrentRow(0);
    closeOnEscape(*this);
}

void THandbuch::showPage(const QString &title)
{
    for (int row = 0; row < Inhalt->count(); ++row) {
        if (Inhalt->item(row)->text() == title) {
            // An earlier search may have hidden this row.
            Inhalt->item(row)->setHidden(false);
            Inhalt->setCurrentRow(row);
            return;
        }
    }
}

// Only the pages that hold the text stay in the table of contents; the
// first of them is shown with the text found.
void THandbuch::search(const QString &text)
{
    const QString wanted = text.trimmed();
    int first = -1;
    for (int row = 0; row < Inhalt->count(); ++row) {
        const bool holds = wanted.isEmpty()
                           || m_pages[static_cast<std::size_t>(row)].plain.contains(
                               wanted, Qt::CaseInsensitive)
                           || m_pages[static_cast<std::size_t>(row)].title.contains(
                               wanted, Qt::CaseInsensitive);
        Inhalt->item(row)->setHidden(!holds);
        if (holds && first < 0)
            first = row;
    }
    // With no match the list is empty to the eye, but the page shown stays.
    if (first < 0)
        return;
    const QListWidgetItem *current = Inhalt->currentItem();
    // Selecting the row that is already current would emit no signal, so the page is shown again
    // directly to mark the new text.
    if (current && !current->isHidden())
        showRow(Inhalt->currentRow()); // found again on the page shown
    else
        Inhalt->setCurrentRow(first);
}

void THandbuch::showRow(int row)
{
    // The row is -1 when the list has no current item.
    if (row < 0 || static_cast<std::size_t>(row) >= m_pages.size())
        return;
    // Setting the page anew puts the cursor at its start, so find marks the first match from the
    // top.
    Seite->setHtml(m_pages[static_cast<std::size_t>(row)].html);
    const QString wanted = Suche->text().trimmed();
    if (!wanted.isEmpty())
        Seite->find(wanted);
}

