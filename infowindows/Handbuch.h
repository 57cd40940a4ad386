#pragma once

#include <QImage>
#include <QWidget>

#include <vector>

class QLineEdit;
class QListWidget;
class QTextBrowser;

// Hilfe → Handbuch (F1): the German handbook, one page per task, with its
// table of contents beside the page and a search over all pages. A window of
// its own beside the main one; Esc closes it.
class THandbuch : public QWidget
{
public:
    // `rowLooks`: a picture of the code-text row's looks, for the colours page.
    explicit THandbuch(const QImage &rowLooks, QWidget *parent = nullptr);

    QLineEdit *Suche;
    QListWidget *Inhalt;
    QTextBrowser *Seite;

    // Shows the page of this title.
    void showPage(const QString &title);

private:
    void search(const QString &text);
    void showRow(int row);
    struct Page
    {
        QString title;
        QString html;
        QString plain; // for the search
    };
    std::vector<Page> m_pages;
};
