/*
 * Checks that runCommand turns an escaping exception into one error box, and that errorBoxText
 * ends a message with exactly one full stop.
 */
#include "FakeDialogs.h"

#include "platform/BusyCursor.h"
#include "platform/CommandGuard.h"
#include "text/PlatformError.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

TEST(CommandGuard, EscapingFailureIsShownAndTheCursorRestored)
{
    FakeDialogs dialogs;
    bool after = false;
    runCommand(dialogs, [&] {
        // Its destructor runs while the exception leaves the command, so the cursor is back by the
        // time of the check below.
        BusyCursor busy;
        throw PlatformError("Fehler bei Bereichsprüfung");
        after = true;
    });
    EXPECT_FALSE(after);
    EXPECT_EQ(dialogs.errorBoxes, std::vector<QString>{"Fehler bei Bereichsprüfung."});
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // A command that succeeds must add no box.
    runCommand(dialogs, [] {});
    EXPECT_EQ(dialogs.errorBoxes.size(), 1u);
}

TEST(CommandGuard, FullStopOnlyWhenMissing)
{
    EXPECT_EQ(errorBoxText("Datei x kann nicht geöffnet werden"),
              QStringLiteral("Datei x kann nicht geöffnet werden."));
    EXPECT_EQ(errorBoxText("Schon fertig."), QStringLiteral("Schon fertig."));
    EXPECT_EQ(errorBoxText(""), QStringLiteral("."));
}

} // namespace
