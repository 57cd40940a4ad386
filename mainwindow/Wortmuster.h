#pragma once

#include "analysis/Alphabet.h"

#include <QWidget>

#include <functional>
#include <string>

class PatternWordList;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

// The word-pattern window beside the main window: a code word, and the
// words of the language with its pattern of repeated letters that agree
// with the code-text row, the most frequent first. Not modal. Choosing a
// word hands its letters to `chosen`.
class TWortmuster : public QWidget
{
public:
    using Chosen = std::function<void(const Text &codeWord, const std::string &word)>;

    TWortmuster(Chosen chosen, QWidget *parent = nullptr);

    // The language's words and the row the list follows; lists anew.
    void follow(const PatternWordList &words, const Cells &row);
    void setCodeWord(const QString &word);

    QLineEdit *Codewort;
    QLabel *Anzahl;
    QListWidget *PassendeWoerter;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void list();
    void choose(QListWidgetItem *item);

    Chosen m_chosen;
    const PatternWordList *m_words = nullptr;
    Cells m_row;
};
