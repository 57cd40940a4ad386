#pragma once

#include "text/Text.h"

#include <QString>

#include <span>

// Qt and our text share UTF-16, so crossing is one copy each way, or none
// where a view will do.
inline TextView viewOf(const QString &text)
{
    return TextView(reinterpret_cast<const char16_t *>(text.utf16()),
                    static_cast<std::size_t>(text.size()));
}

inline Text toText(const QString &text)
{
    return Text(viewOf(text));
}

// A string's units to work on in place (it must not be shared).
inline std::span<char16_t> unitsOf(QString &text)
{
    return {reinterpret_cast<char16_t *>(text.data()), static_cast<std::size_t>(text.size())};
}

inline QString toQString(TextView text)
{
    return QString(reinterpret_cast<const QChar *>(text.data()),
                   static_cast<qsizetype>(text.size()));
}
