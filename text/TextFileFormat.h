#pragma once

#include "Text.h"

#include <string>
#include <string_view>

enum class TextEncoding { Windows1252, Utf8, Utf16LittleEndian, Utf16BigEndian };

struct LoadedText
{
    Text text;
    TextEncoding encoding = TextEncoding::Windows1252;
};

// Lines end at CR LF, LF or CR and become '\n'; a final break adds no empty
// line. Bytes that start with a UTF-16 byte-order mark are UTF-16 of that
// order, and a U+0000 ends their text. Otherwise a byte 0 ends the text, and
// valid UTF-8 holding at least one multi-byte sequence is read as UTF-8 (a
// leading byte-order mark dropped), anything else as Windows-1252.
LoadedText parseTextFile(std::string_view bytes);

// Every line followed by CR LF; UTF-16 with its byte-order mark in front.
// Windows-1252 becomes UTF-8 where it would lose or change the text: a
// character Windows-1252 lacks, or a start that would read back as a
// UTF-16 byte-order mark.
std::string formatTextFile(TextView text, TextEncoding preferred);
