#include "PlainTexts.h"
#include "TestFiles.h"
#include "WindowFixture.h"

#include <QTest>
#include <QTimer>
#include <QUndoStack>

namespace {

class WhileSearching : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        activateMainWindow();
        ui().CodeBox->setPlainText(codedGermanOpening());
        ui().Zaehlen->trigger();
    }
    // Key presses as held keys send them: queued before the first is handled.
    void queueKeys(int count, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        for (int i = 0; i < count; ++i)
            QTimer::singleShot(0, &w(), [this, key, modifiers] {
                QTest::keyClick(&w(), key, modifiers);
            });
    }
};

// Thirty presses of Ctrl+T queued while the first hint is searched: one
// letter revealed, the rest dropped, not one search a press with the window
// frozen until the last.
TEST_F(WhileSearching, RepeatedKeysDoNotQueue)
{
    queueKeys(30, Qt::Key_T, Qt::ControlModifier);
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(fixedCount(), 1);
    EXPECT_TRUE(dialogs.messages.empty());

    // Afterwards the keys work again.
    QTest::keyClick(&w(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(fixedCount(), 2);
}

// Esc during Lösen cancels the search and leaves the row as it was.
TEST_F(WhileSearching, EscCancelsTheSearch)
{
    const QStringList before = cells(*ui().CTA);
    const int steps = w().codeTextRow().undoStack().count();
    const QString decoded = ui().Original->toPlainText();
    queueKeys(1, Qt::Key_Escape, Qt::NoModifier);
    ui().Loesen->trigger();
    EXPECT_EQ(cells(*ui().CTA), before);
    EXPECT_EQ(w().codeTextRow().undoStack().count(), steps);
    EXPECT_EQ(ui().Original->toPlainText(), decoded);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.errorBoxes.empty());

    ui().Loesen->trigger(); // and the next search runs to its end
    EXPECT_NE(cells(*ui().CTA), before);
    EXPECT_TRUE(ui().Original->toPlainText().startsWith(QStringLiteral("am abend")))
        << ui().Original->toPlainText().left(40).toStdString();
}

} // namespace
