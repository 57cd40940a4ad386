#include "SoftBreaks.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

constexpr int softProperty = QTextFormat::UserProperty + 1;
// Set on a document once it holds a soft break: a document without one is
// read as it is, without a walk over its blocks.
constexpr const char *mayHoldSoftBreaks = "glyphomatSoftBreaks";

constexpr char16_t blockEnd = 0x2029;

QTextBlockFormat withSoft(QTextBlockFormat format, bool soft)
{
    if (soft)
        format.setProperty(softProperty, true);
    else
        format.clearProperty(softProperty);
    return format;
}

bool isHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c < 0xDC00;
}

// Where the document would end a block, as QTextCursor::insertText does: a
// '\r' before '\n' goes with it.
bool endsBlock(const QString &raw, qsizetype i)
{
    switch (raw.at(i).unicode()) {
    case u'\n':
    case blockEnd:
    case 0xFDD0: // the document's frame marks
    case 0xFDD1:
        return true;
    case u'\r':
        return i + 1 == raw.size() || raw.at(i + 1) != QLatin1Char('\n');
    default:
        return false;
    }
}

// Where a piece of at most longestBlock units ending before `limit` should
// end: after a blank near its end if there is one, never inside a pair.
qsizetype pieceEnd(const QString &raw, qsizetype start, qsizetype limit)
{
    qsizetype end = start + longestBlock;
    if (end >= limit)
        return limit;
    for (qsizetype i = end; i > end - 200; --i) {
        if (raw.at(i - 1) == QLatin1Char(' '))
            return i;
    }
    // Neither half of a pair nor a '\r' from its '\n'.
    if (isHighSurrogate(raw.at(end - 1).unicode()) || raw.at(end - 1) == QLatin1Char('\r'))
        --end;
    return end;
}

void noteSoftBreaks(QTextDocument &document)
{
    document.setProperty(mayHoldSoftBreaks, true);
}

bool isSoft(const QTextBlock &block)
{
    return block.blockFormat().boolProperty(softProperty);
}

// `raw` is the document's raw text from `from` on. A soft block's break is
// the unit before its first character.
QString dropSoftBreaks(const QTextDocument &document, QString &&raw, int from)
{
    if (!document.property(mayHoldSoftBreaks).toBool())
        return std::move(raw);
    const qsizetype to = from + raw.size();
    QTextBlock block = document.findBlock(from);
    if (block.isValid())
        block = block.next();
    qsizetype next = raw.size();
    const auto findNext = [&] {
        while (block.isValid() && block.position() - 1 < to && !isSoft(block))
            block = block.next();
        next = block.isValid() && block.position() - 1 < to ? block.position() - 1 - from
                                                            : raw.size();
    };
    findNext();
    if (next == raw.size())
        return std::move(raw);
    QString text = std::move(raw);
    qsizetype kept = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i == next) {
            block = block.next();
            findNext();
            continue;
        }
        text[kept++] = text.at(i);
    }
    text.truncate(kept);
    return text;
}

} // namespace

bool isSoftBlock(const QTextBlock &block)
{
    return isSoft(block);
}

bool mayHoldSoftBreaksIn(const QTextDocument &document)
{
    return document.property(mayHoldSoftBreaks).toBool();
}

QString breakLongLines(QString &&raw, std::vector<int> &softBlocks)
{
    softBlocks.clear();
    // Most texts have no long line: found in one pass, nothing copied.
    qsizetype lineStart = 0;
    bool longLine = false;
    for (qsizetype i = 0; i <= raw.size() && !longLine; ++i) {
        if (i == raw.size() || endsBlock(raw, i)) {
            longLine = i - lineStart > longestBlock;
            lineStart = i + 1;
        }
    }
    if (!longLine)
        return std::move(raw);

    QString broken;
    broken.reserve(raw.size() + raw.size() / longestBlock + 1);
    int block = 0;
    lineStart = 0;
    for (qsizetype i = 0; i <= raw.size(); ++i) {
        if (i < raw.size() && !endsBlock(raw, i))
            continue;
        for (qsizetype start = lineStart; start < i || start == lineStart;) {
            if (start > lineStart) {
                broken.append(QChar(blockEnd));
                softBlocks.push_back(++block);
            }
            const qsizetype end = pieceEnd(raw, start, i);
            broken.append(QStringView(raw).sliced(start, end - start));
            if (end == start)
                break;
            start = end;
        }
        if (i < raw.size()) {
            broken.append(raw.at(i));
            ++block;
        }
        lineStart = i + 1;
    }
    raw = QString();
    return broken;
}

void markSoftBlocks(QTextDocument &document, const std::vector<int> &softBlocks)
{
    if (softBlocks.empty())
        return;
    noteSoftBreaks(document);
    // Not an edit the user could undo: the marks belong to the text as written.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    QTextBlock block = document.findBlockByNumber(softBlocks.front());
    int number = softBlocks.front();
    for (const int wanted : softBlocks) {
        while (block.isValid() && number < wanted) {
            block = block.next();
            ++number;
        }
        if (!block.isValid())
            break;
        QTextCursor(block).setBlockFormat(withSoft(block.blockFormat(), true));
    }
    document.setUndoRedoEnabled(undo);
}

QString rawWithoutSoftBreaks(const QTextDocument &document)
{
    QString raw = document.toRawText();
    return dropSoftBreaks(document, std::move(raw), 0);
}

// Block by block, so that a small range of a large document costs little.
QString rawWithoutSoftBreaks(const QTextDocument &document, int from, int to)
{
    QString raw;
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        const int start = block.position();
        if (start > from && start <= to && !isSoft(block))
            raw += QChar(blockEnd);
        const QString text = block.text();
        const int begin = std::max(from - start, 0);
        const int end = std::min(to - start, static_cast<int>(text.size()));
        if (end > begin)
            raw += QStringView(text).sliced(begin, end - begin);
    }
    return raw;
}

QString selectedWithoutSoftBreaks(const QTextCursor &cursor)
{
    const QTextDocument *document = cursor.document();
    if (!document || !mayHoldSoftBreaksIn(*document))
        return cursor.selectedText();
    return rawWithoutSoftBreaks(*document, cursor.selectionStart(), cursor.selectionEnd());
}

void insertHardBreak(QTextCursor &cursor)
{
    cursor.insertBlock(withSoft(cursor.blockFormat(), false));
}

void insertWithSoftBreaks(QTextCursor &cursor, const QString &text)
{
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const QChar c = i < text.size() ? text.at(i) : QChar(blockEnd);
        const bool lineBreak = c == QLatin1Char('\n') || c == QLatin1Char('\r')
                               || c.unicode() == blockEnd;
        if (!lineBreak)
            continue;
        for (qsizetype start = lineStart; start < i;) {
            if (start > lineStart) {
                cursor.insertBlock(withSoft(cursor.blockFormat(), true));
                if (QTextDocument *document = cursor.document())
                    noteSoftBreaks(*document);
            }
            const qsizetype end = pieceEnd(text, start, i);
            cursor.insertText(text.sliced(start, end - start));
            start = end;
        }
        if (i == text.size())
            break;
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        insertHardBreak(cursor);
        lineStart = i + 1;
    }
    cursor.endEditBlock();
}
