#pragma once

#include "FileAccess.h"
#include "FileError.h"
#include "TextFileFormat.h"

inline LoadedText readTextFile(const std::string &path)
{
    return parseTextFile(readRegularFile(path));
}

inline void writeTextFile(const std::string &path, TextView text, TextEncoding preferred)
{
    saveFileSafely(path, formatTextFile(text, preferred));
}
