#pragma once

#include "Text.h"

#include <string>
#include <string_view>

enum class TextEncoding { Windows1252, Utf8 };

struct LoadedText
{
    Text text;
    TextEncoding encoding = TextEncoding::Windows1252;
};

// A byte 0 ends the text; lines end at CR LF, LF or CR and become '\n'; a
// final break adds no empty line. Valid UTF-8 holding at least one multi-byte
// sequence is read as UTF-8 (a leading byte-order mark dropped), anything
// else as Windows-1252.
LoadedText parseTextFile(std::string_view bytes);

// Every line followed by CR LF. Windows-1252 unless UTF-8 is asked for or
// the text holds a character Windows-1252 lacks, so nothing is ever replaced.
std::string formatTextFile(TextView text, TextEncoding preferred);

// Raise "Datei %s kann nicht geöffnet werden" / "... erstellt werden".
// Saving follows symbolic links and writes a temporary file beside the
// target, renamed over it, so a failed save leaves the old file as it was.
// A file with other hard links, an owner or group a new file could not get,
// or in a folder we may not write, is written in place instead.
LoadedText readTextFile(const std::string &path);
void writeTextFile(const std::string &path, TextView text, TextEncoding preferred);
