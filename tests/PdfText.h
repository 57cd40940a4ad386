#pragma once

#include <QProcess>
#include <QString>

namespace testsupport {

// What pdftotext reads in a PDF, pages separated by form feeds.
inline QString pdfText(const QString &path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return QStringLiteral("pdftotext failed: ") + pdftotext.readAllStandardError();
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// The letters stand in columns of their own: without the blanks between
// them, each row reads as its code text does without its gaps.
inline QString squeezed(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\f') || !c.isSpace())
            out += c;
    }
    return out;
}

} // namespace testsupport
