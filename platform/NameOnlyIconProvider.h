#pragma once

#include <QFileIconProvider>

// The file dialogs' icons and type names, told by the file's name alone.
// Qt's own provider looks into each listed file to tell its type, and a
// file that never answers a read (/proc/kmsg, a FUSE mount that hangs)
// would freeze the dialog and the window behind it for good.
class NameOnlyIconProvider : public QFileIconProvider
{
public:
    NameOnlyIconProvider();

    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo &info) const override;
    QString type(const QFileInfo &info) const override;
};
