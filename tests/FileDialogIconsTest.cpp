#include "TestFiles.h"

#include "platform/NameOnlyIconProvider.h"
#include "platform/QtDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The file dialogs tell a file's type by its name: Qt's own provider reads
// the file, and one that never answers (/proc/kmsg as root) froze the
// dialog and the window for good. A picture named like a text, and one
// with no name to go by, show that nothing is read.
TEST(FileDialogIcons, TellTypesByTheNameAlone)
{
    QTemporaryDir folder;
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    testsupport::putFile(folder.filePath(QStringLiteral("bild")).toStdString(), png);
    testsupport::putFile(folder.filePath(QStringLiteral("bild.txt")).toStdString(), png);
    const NameOnlyIconProvider icons;
    EXPECT_EQ(icons.type(QFileInfo(folder.filePath(QStringLiteral("bild")))),
              QStringLiteral("Datei"));
    EXPECT_FALSE(icons.type(QFileInfo(folder.filePath(QStringLiteral("bild.txt"))))
                     .contains(QStringLiteral("PNG")));
    EXPECT_EQ(icons.type(QFileInfo(folder.path())), QStringLiteral("Ordner"));
    EXPECT_FALSE(icons.icon(QFileInfo(folder.filePath(QStringLiteral("bild")))).isNull());
    EXPECT_TRUE(icons.options().testFlag(QAbstractFileIconProvider::DontUseCustomDirectoryIcons));
}

// Both file dialogs use it, and offer every file beside the text files.
TEST(FileDialogIcons, TheDialogsUseThem)
{
    QFileDialog dialog;
    configureFileDialog(dialog, {{QStringLiteral("Textdateien (*.txt)"),
                                  QStringLiteral("Alle Dateien (*)")},
                                 QString(),
                                 false});
    EXPECT_NE(dynamic_cast<const NameOnlyIconProvider *>(dialog.iconProvider()), nullptr);
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseCustomDirectoryIcons));
    EXPECT_EQ(dialog.nameFilters().size(), 2);
    EXPECT_TRUE(dialog.defaultSuffix().isEmpty());
}

} // namespace
