/*
 * A window that lists the words fitting a code word and hands the chosen one to a callback.
 * follow() supplies the word list and the code-text row, while typing or setCodeWord() supplies
 * the code word. Each of these changes ends in list(), which rebuilds the result and its heading
 * from scratch. The window keeps only a pointer to the word list, which must therefore stay alive
 * until follow() replaces it, but it holds its own copy of the row.
 */
#include "Wortmuster.h"

#include "analysis/language/WordPatterns.h"
#include "platform/Fonts.h"
#include "platform/QtText.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

// Limits the words shown, not those counted: with 250 matches the heading gives 250 and the list
// holds 100.
constexpr std::size_t mostWords = 100;

} // namespace

TWortmuster::TWortmuster(Chosen chosen, QWidget *parent)
    : QWidget(parent, Qt::Window), m_chosen(std::move(chosen))
{
    setObjectName(QStringLiteral("Wortmuster"));
    setWindowTitle(QStringLiteral("Wortmuster"));
    resize(320, 420);

    auto *layout = new QVBoxLayout(this);
    auto *prompt = new QLabel(QStringLiteral("&Codewort:"), this);
    layout->addWidget(prompt);
    Codewort = new QLineEdit(this);
    Codewort->setObjectName(QStringLiteral("Codewort"));
    Codewort->setAccessibleName(QStringLiteral("Codewort"));
    Codewort->setFont(monoFont(14));
    Codewort->setMaxLength(31);
    prompt->setBuddy(Codewort);
    layout->addWidget(Codewort);
    Anzahl = new QLabel(this);
    Anzahl->setObjectName(QStringLiteral("Anzahl"));
    layout->addWidget(Anzahl);
    PassendeWoerter = new QListWidget(this);
    PassendeWoerter->setObjectName(QStringLiteral("PassendeWoerter"));
    PassendeWoerter->setAccessibleName(QStringLiteral("Passende Wörter"));
    PassendeWoerter->setFont(monoFont(14, false));
    Anzahl->setBuddy(PassendeWoerter);
    layout->addWidget(PassendeWoerter, 1);

    // Letters are taken as capitals, as decoding reads the code text.
    connect(Codewort, &QLineEdit::textEdited, this, [this](const QString &text) {
        // setText() puts the cursor at the end, so its place is restored: "b" typed between A and
        // C gives "ABC" with the cursor still after B. textEdited reports only the user's edits,
        // so setText() doesn't start this handler again.
        const QString capitals = toQString(toUpper(toText(text)));
        if (capitals != text) {
            const int cursor = Codewort->cursorPosition();
            Codewort->setText(capitals);
            Codewort->setCursorPosition(cursor);
        }
        list();
    });
    connect(PassendeWoerter, &QListWidget::itemActivated, this, &TWortmuster::choose);
    // Return or Down in the code word goes on to the words that fit.
    Codewort->installEventFilter(this);
    list();
}

bool TWortmuster::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Codewort && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // With an empty list the key is left to the line edit. Otherwise it is consumed here, and
        // a current row is made sure of, so that the next Return has a word to act on.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down)
            && PassendeWoerter->count() > 0) {
            PassendeWoerter->setFocus(Qt::OtherFocusReason);
            if (!PassendeWoerter->currentItem())
                PassendeWoerter->setCurrentRow(0);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TWortmuster::follow(const PatternWordList &words, const Cells &row)
{
    m_words = &words;
    m_row = row;
    list();
}

void TWortmuster::setCodeWord(const QString &word)
{
    // setText() doesn't emit textEdited, so the capitals and the new listing have to be done here
    // as well.
    Codewort->setText(toQString(toUpper(toText(word.trimmed()))));
    list();
}

void TWortmuster::list()
{
    PassendeWoerter->clear();
    // Spaces are dropped for the search only, and the box keeps them: "AB C" is looked up as
    // "ABC".
    const Text codeWord = toText(Codewort->text().remove(QLatin1Char(' ')));
    if (codeWord.empty()) {
        Anzahl->setText(QStringLiteral("Gib ein Codewort ein."));
        return;
    }
    // Until the first follow() there are no words to match against.
    if (!m_words)
        return;
    const WordPatternMatches matches = matchWordPattern(*m_words, codeWord, m_row, mostWords);
    if (matches.total == 0)
        Anzahl->setText(QStringLiteral("Kein Wort passt."));
    else if (matches.total == 1)
        Anzahl->setText(QStringLiteral("1 Wort passt:"));
    else if (matches.total <= mostWords)
        Anzahl->setText(QStringLiteral("%1 Wörter passen:").arg(matches.total));
    else
        Anzahl->setText(QStringLiteral("%1 Wörter passen, die %2 häufigsten:")
                            .arg(matches.total)
                            .arg(mostWords));
    for (const std::string &word : matches.words)
        PassendeWoerter->addItem(
            QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size())));
}

void TWortmuster::choose(QListWidgetItem *item)
{
    if (!item || !m_chosen)
        return;
    // The code word is cleaned of spaces as in list(), so the callback gets the same text that was
    // matched.
    m_chosen(toText(Codewort->text().remove(QLatin1Char(' '))), item->text().toStdString());
}
