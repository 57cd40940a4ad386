/*
 * Joins file access to the text format in two inline calls: reading parses the bytes, and writing
 * formats the text before saving.
 */
#pragma once

#include "FileAccess.h"
#include "FileError.h"
#include "TextFileFormat.h"

inline LoadedText readTextFile(const std::string &path, std::size_t limit = maxTextFileBytes)
{
    return parseTextFile(readTextFileBytes(path, limit));
}

inline void writeTextFile(const std::string &path, TextView text, TextEncoding preferred,
                          const SaveOptions &options = {})
{
    saveFileSafely(path, formatTextFile(text, preferred), options);
}
