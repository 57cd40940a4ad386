#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

TEST(GermanQt, StandardDialogsSpeakGerman)
{
    // Installed once for the whole test program, as main() does for the program.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"),
              QStringLiteral("Datei&name:"));
}

} // namespace
