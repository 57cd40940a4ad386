#pragma once

#include "TestFiles.h"
#include "WindowFixture.h"

#include <QTemporaryDir>

// The window with a folder of its own for the files a test loads and saves.
class FileFixture : public WindowFixture
{
protected:
    QString path(const char *name) const { return folder.filePath(QLatin1String(name)); }
    void put(const char *name, const std::string &bytes) const
    {
        testsupport::putFile(path(name).toStdString(), bytes);
    }
    std::string get(const char *name) const
    {
        return testsupport::fileBytes(path(name).toStdString());
    }

    QTemporaryDir folder;
};
