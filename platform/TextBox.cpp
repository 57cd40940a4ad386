#include "TextBox.h"

#include "QtText.h"
#include "SoftBreaks.h"
#include "text/MemoryRoom.h"

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocument>

#include <algorithm>
#include <new>
#include <vector>

namespace {

// A document breaks its blocks at U+2029, so a paragraph separator of the
// text itself is held in the box as this private-use stand-in and turned back
// on the way out. U+2028 stays in its block as it is.
constexpr char16_t paragraphStandIn = 0xF029;

void fillBox(QPlainTextEdit &box, QString &&raw)
{
    std::vector<int> softBlocks;
    box.setPlainText(breakLongLines(std::move(raw), softBlocks));
    markSoftBlocks(*box.document(), softBlocks);
}

} // namespace

// The document's raw text, not toPlainText(), which turns every no-break
// space into a blank. Block separators become '\n'.
QString readBoxString(const QPlainTextEdit &box)
{
    return fromBoxRaw(readBoxRaw(box));
}

QString fromBoxRaw(QString &&raw)
{
    QString text = std::move(raw);
    for (QChar &c : text) {
        if (c == QChar(0x2029))
            c = QLatin1Char('\n');
        else if (c == QChar(paragraphStandIn))
            c = QChar(0x2029);
    }
    return text;
}

QString readBoxRaw(const QPlainTextEdit &box)
{
    return rawWithoutSoftBreaks(*box.document());
}

bool isRawBreak(char16_t c)
{
    return c == 0x2029 || c == paragraphStandIn;
}

QString capitalsForBox(TextView text)
{
    std::vector<char16_t> table(upperCaseTable(), upperCaseTable() + 0x10000);
    table[0x2029] = paragraphStandIn;
    QString raw(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    char16_t *out = unitsOf(raw).data();
    for (std::size_t i = 0; i < text.size(); ++i)
        out[i] = table[text[i]];
    return raw;
}

Text readBoxText(const QPlainTextEdit &box)
{
    return toText(readBoxString(box));
}

// A document that ran out of memory while it was filled is left inside an
// edit that never ended: it no longer lays out or takes typing. The box gets
// a fresh document instead.
void giveFreshDocument(QPlainTextEdit &box)
{
    // The box's first document belongs to its text control, which deletes
    // it on the change; one given here before belongs to the box.
    QPointer<QTextDocument> broken = box.document();
    const bool ours = broken->parent() == &box;
    auto *fresh = new QTextDocument(&box);
    fresh->setDocumentLayout(new QPlainTextDocumentLayout(fresh));
    fresh->setDefaultFont(box.font());
    box.setDocument(fresh);
    if (ours && broken)
        broken->deleteLater();
}

void writeBoxText(QPlainTextEdit &box, Text &&text)
{
    QString copy = toQString(text);
    text = Text();
    writeBoxText(box, std::move(copy));
}

void writeBoxText(QPlainTextEdit &box, QString &&copy)
{
    if (copy.contains(QChar(0x2029)))
        copy.replace(QChar(0x2029), QChar(paragraphStandIn));
    writeBoxRaw(box, std::move(copy));
}

void writeBoxRaw(QPlainTextEdit &box, QString &&copy)
{
    // Qt's document crashes where memory runs out: refused before it is tried.
    // The lines are counted only where a text of nothing but line breaks
    // might not fit: usually the room is there whatever the lines.
    const auto units = static_cast<std::size_t>(copy.size());
    if (!textBoxHasRoom(units, units + 1)) {
        const auto lines = static_cast<std::size_t>(std::count_if(
            copy.cbegin(), copy.cend(),
            [](QChar c) { return c == QLatin1Char('\n') || c == QChar(0x2029); }));
        if (!textBoxHasRoom(units, lines + 1))
            throw std::bad_alloc();
    }
    // What the box held, to put back should the new text not fit.
    QString previous = box.document()->isEmpty() ? QString() : readBoxRaw(box);
    try {
        fillBox(box, std::move(copy));
    } catch (const std::bad_alloc &) {
        copy = QString();
        giveFreshDocument(box);
        try {
            fillBox(box, std::move(previous));
        } catch (const std::bad_alloc &) {
            giveFreshDocument(box);
        }
        throw;
    }
}
