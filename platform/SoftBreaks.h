#pragma once

#include <QString>

#include <vector>

class QPlainTextEdit;
class QTextBlock;
class QTextCursor;
class QTextDocument;

// Qt lays out a whole block again for every key typed or cursor moved in
// it: in a line of a megabyte a key takes a second. A box therefore holds a
// line longer than `longestBlock` as several blocks, each after the first
// marked as continuing the line before (a "soft" break). What is read out of
// the box never holds a soft break; what is typed, pasted or undone keeps
// them where they belong.
inline constexpr int longestBlock = 1'000;

bool isSoftBlock(const QTextBlock &block);
// False for a document that never held a soft break: Qt's own ways serve it.
bool mayHoldSoftBreaksIn(const QTextDocument &document);

// `raw` (the box's raw string: blocks end at U+2029) with a soft break put
// in wherever a line is longer than `longestBlock`; `softBlocks` gets the
// numbers of the blocks that continue a line. Without a long line the string
// is handed back as it came.
QString breakLongLines(QString &&raw, std::vector<int> &softBlocks);

// Marks the blocks of a document just filled from breakLongLines' string.
void markSoftBlocks(QTextDocument &document, const std::vector<int> &softBlocks);

// The document's raw text from `from` to `to` without its soft breaks.
QString rawWithoutSoftBreaks(const QTextDocument &document, int from, int to);
QString rawWithoutSoftBreaks(const QTextDocument &document);

// The selected text as QTextCursor::selectedText gives it, without the soft
// breaks.
QString selectedWithoutSoftBreaks(const QTextCursor &cursor);

// Return in a box: a line break of its own, also in a soft block (whose
// mark Qt would copy to the new block).
void insertHardBreak(QTextCursor &cursor);

// Inserts plain text at the cursor as the box would, with a hard break for
// each of its line breaks and a soft one within a long line.
void insertWithSoftBreaks(QTextCursor &cursor, const QString &text);
