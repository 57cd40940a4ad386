#include "FileFixture.h"

#include "platform/SoftBreaks.h"
#include "platform/TextBox.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>

namespace {

// A line of `length` letters A..Z and no blank: broken softly every longestBlock.
QString letterLine(int length)
{
    QString line(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i)
        line[i] = QChar(u'A' + i % 26);
    return line;
}

int longestBlockOf(const QTextDocument &document)
{
    int longest = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        longest = std::max(longest, block.length() - 1);
    return longest;
}

class LongLineBox : public FileFixture
{
protected:
    void SetUp() override
    {
        FileFixture::SetUp();
        activateMainWindow();
        writeBoxText(*ui().CodeBox, QString(line));
        ui().CodeBox->setFocus();
    }
    QPlainTextEdit &box() { return *ui().CodeBox; }
    // The cursor at a place of the document (soft breaks count there).
    void placeAt(int documentPosition, int anchor = -1)
    {
        QTextCursor cursor(box().document());
        cursor.setPosition(anchor < 0 ? documentPosition : anchor);
        if (anchor >= 0)
            cursor.setPosition(documentPosition, QTextCursor::KeepAnchor);
        box().setTextCursor(cursor);
    }
    QString text() { return readBoxString(box()); }

    // Two and a half blocks of letters; the second block's first letter
    // stands at L + 1 in the document and at L in the text.
    static constexpr int L = longestBlock;
    static constexpr int secondBlock = L + 1;
    const QString line = letterLine(2 * L + L / 2);
};

TEST_F(LongLineBox, ALongLineIsHeldAsShortBlocksAndReadAsOneLine)
{
    EXPECT_EQ(box().document()->blockCount(), 3);
    EXPECT_FALSE(isSoftBlock(box().document()->firstBlock()));
    EXPECT_TRUE(isSoftBlock(box().document()->findBlockByNumber(1)));
    EXPECT_EQ(text(), line);
}

// Each key edits the line as the user sees it: a soft break is no character.
TEST_F(LongLineBox, KeysTreatASoftBreakAsNoCharacter)
{
    struct Case
    {
        const char *what;
        int position;
        std::function<void(QWidget &)> keys;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"Backspace at a soft block's start", secondBlock,
         [](QWidget &b) { QTest::keyClick(&b, Qt::Key_Backspace); },
         line.left(L - 1) + line.mid(L)},
        {"Delete before a soft break", longestBlock,
         [](QWidget &b) { QTest::keyClick(&b, Qt::Key_Delete); },
         line.left(L) + line.mid(L + 1)},
        {"Return inside a soft block", secondBlock + 5,
         [](QWidget &b) { QTest::keyClick(&b, Qt::Key_Return); },
         line.left(L + 5) + u'\n' + line.mid(L + 5)},
        {"Return at a soft block's start", secondBlock,
         [](QWidget &b) { QTest::keyClick(&b, Qt::Key_Return); },
         line.left(L) + u'\n' + line.mid(L)},
        {"Return over a selection in a soft block", secondBlock + 5,
         [this](QWidget &b) {
             placeAt(secondBlock + 8, secondBlock + 5);
             QTest::keyClick(&b, Qt::Key_Return);
         },
         line.left(L + 5) + u'\n' + line.mid(L + 8)},
        {"a letter typed", secondBlock + 1,
         [](QWidget &b) { QTest::keyClicks(&b, QStringLiteral("x")); },
         line.left(L + 1) + u'x' + line.mid(L + 1)},
    };
    for (const Case &c : cases) {
        placeAt(c.position);
        c.keys(box());
        EXPECT_EQ(text(), c.expected) << c.what;
        box().undo();
        EXPECT_EQ(text(), line) << c.what << ", undone";
    }
}

TEST_F(LongLineBox, ASelectionAcrossASoftBreakIsCopiedAndDeletedAsText)
{
    placeAt(secondBlock + 5, L - 5);
    box().copy();
    EXPECT_EQ(QApplication::clipboard()->text(), line.mid(L - 5, 10));
    QTest::keyClick(&box(), Qt::Key_Delete);
    EXPECT_EQ(text(), line.left(L - 5) + line.mid(L + 5));
    box().undo();
    EXPECT_EQ(text(), line);
}

// A pasted long line is broken softly too; a pasted line break stays one.
TEST_F(LongLineBox, APasteKeepsBlocksShortAndLineBreaksHard)
{
    const QString pasted = letterLine(12 * L).toLower();
    QApplication::clipboard()->setText(pasted);
    placeAt(5);
    box().paste();
    EXPECT_EQ(text(), line.left(5) + pasted + line.mid(5));
    EXPECT_LE(longestBlockOf(*box().document()), 2 * longestBlock);
    box().undo();
    EXPECT_EQ(text(), line);

    QApplication::clipboard()->setText(QStringLiteral("x\ny\r\nz"));
    placeAt(secondBlock + 2);
    box().paste();
    EXPECT_EQ(text(), line.left(L + 2) + QStringLiteral("x\ny\nz") + line.mid(L + 2));
}

using LongLineFiles = FileFixture;

// A file with a line of a million characters: loaded in short blocks,
// decoded line for line, saved byte for byte.
TEST_F(LongLineFiles, ALongLineIsLoadedDecodedAndSavedWhole)
{
    std::string longLine;
    for (int i = 0; i < 1'000'000; ++i)
        longLine += i % 7 == 6 ? ' ' : static_cast<char>('A' + i % 26);
    longLine += "\xa0" "B"; // a no-break space survives as well
    put("lang.txt", "KURZ\r\n" + longLine + "\r\nENDE\r\n");
    dialogs.fileAnswers = {path("lang.txt"), path("aus.txt")};
    ui().Laden->trigger();
    ASSERT_TRUE(dialogs.errorBoxes.empty());
    EXPECT_LE(longestBlockOf(*ui().CodeBox->document()), longestBlock);
    EXPECT_GT(ui().CodeBox->document()->blockCount(), 100);
    const QString expectedCode = QStringLiteral("KURZ\n") + QString::fromLatin1(longLine)
                                 + QStringLiteral("\nENDE");
    // Compared as a whole, shown in part: a million characters would flood the log.
    EXPECT_TRUE(readBoxString(*ui().CodeBox) == expectedCode)
        << readBoxString(*ui().CodeBox).left(40).toStdString();

    rewriteRow(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    ui().Start->trigger();
    EXPECT_TRUE(readBoxString(*ui().Original) == expectedCode.toLower())
        << readBoxString(*ui().Original).left(40).toStdString();
    EXPECT_LE(longestBlockOf(*ui().Original->document()), longestBlock);

    ui().Speichern->trigger();
    std::string lower = longLine;
    for (char &c : lower)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    const std::string saved = get("aus.txt");
    EXPECT_TRUE(saved == "kurz\r\n" + lower + "\r\nende\r\n") << saved.substr(0, 40);
}

} // namespace
