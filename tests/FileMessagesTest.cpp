/*
 * Builds file errors from an operation, a name, an errno value and sometimes an explicit reason,
 * and compares the German text made of them. The operation picks the first line, opened or
 * created, and the cause picks the line beneath it.
 */
#include "platform/FileMessages.h"
#include "text/FileError.h"

#include <cerrno>

#include <gtest/gtest.h>

namespace {

// Beneath the message, the reason in German, from the error the file access raised.
TEST(FileMessages, NameTheReason)
{
    using Op = FileError::Operation;
    using Reason = FileError::Reason;
    // EINVAL stands in two rows: with NotRegularFile it gets a second line, alone it gets none. An
    // explicit reason thus decides over the errno value.
    const struct
    {
        FileError error;
        const char *reason; // nullptr: none beneath
    } cases[] = {
        {{Op::Create, "f", ENOSPC}, "Auf dem Datenträger ist nicht genug Platz."},
        {{Op::Create, "f", EACCES}, "Keine Berechtigung."},
        {{Op::Open, "f", EPERM}, "Keine Berechtigung."},
        {{Op::Open, "f", ENOENT}, "Datei oder Ordner gibt es nicht."},
        {{Op::Create, "f", ELOOP}, "Zu viele symbolische Verknüpfungen."},
        {{Op::Create, "f", EROFS}, "Der Datenträger ist schreibgeschützt."},
        {{Op::Open, "f", EINVAL, Reason::NotRegularFile}, "Das ist keine gewöhnliche Datei."},
        {{Op::Open, "f", EFBIG, Reason::TooLarge}, "Die Datei ist zu groß."},
        {{Op::Open, "f", EINVAL}, nullptr},
    };
    for (const auto &c : cases) {
        // The error itself carries "f", yet the text must show the path passed here.
        const QString message = fileErrorMessage(c.error, QStringLiteral("/x/f.txt"));
        const QString head = c.error.operation() == Op::Open
                                 ? QStringLiteral("Datei /x/f.txt kann nicht geöffnet werden.")
                                 : QStringLiteral("Datei /x/f.txt kann nicht erstellt werden.");
        // Without a reason the text ends after the head, with no line break left over.
        EXPECT_EQ(message, c.reason ? head + '\n' + QString::fromUtf8(c.reason) : head)
            << c.error.what();
    }
}

} // namespace
