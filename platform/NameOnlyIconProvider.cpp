#include "NameOnlyIconProvider.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace {

// A folder, a link or anything else that is not a regular file is told by
// what stat() says, which never blocks; only regular files get a type from
// their name.
QMimeType typeByName(const QFileInfo &info)
{
    return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
}

} // namespace

NameOnlyIconProvider::NameOnlyIconProvider()
{
    // Custom folder icons are read from a file inside each folder.
    setOptions(DontUseCustomDirectoryIcons);
}

QIcon NameOnlyIconProvider::icon(IconType type) const
{
    return QFileIconProvider::icon(type);
}

QIcon NameOnlyIconProvider::icon(const QFileInfo &info) const
{
    if (info.isDir())
        return QFileIconProvider::icon(Folder);
    if (info.isFile()) {
        const QIcon themed = QIcon::fromTheme(typeByName(info).iconName());
        return themed.isNull() ? QFileIconProvider::icon(File) : themed;
    }
    return QFileIconProvider::icon(File);
}

QString NameOnlyIconProvider::type(const QFileInfo &info) const
{
    if (info.isDir())
        return QStringLiteral("Ordner");
    if (!info.isFile())
        return QStringLiteral("Datei");
    const QMimeType mime = typeByName(info);
    return mime.isDefault() ? QStringLiteral("Datei") : mime.comment();
}
