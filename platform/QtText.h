#pragma once

#include "Text.h"

#include <QString>

// Qt and our text share UTF-16, so crossing is one copy each way.
inline Text toText(const QString &text)
{
    return Text(reinterpret_cast<const char16_t *>(text.utf16()),
                static_cast<std::size_t>(text.size()));
}

inline QString toQString(TextView text)
{
    return QString(reinterpret_cast<const QChar *>(text.data()),
                   static_cast<qsizetype>(text.size()));
}
