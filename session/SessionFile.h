#pragma once

#include "SessionRecord.h"

#include <QByteArray>
#include <QString>

#include <variant>

// The session file, NAME.glyphomat: a JSON object in UTF-8, versioned.
//
//   {"format": "glyphomat-session", "version": 1,
//    "codeText": "...", "result": "...", "report": "...",
//    "rightBox": "nothing" | "decoding" | "encoding",
//    "mode": "decode" | "encode", "captions": "decode" | "encode",
//    "alphabet": "standard" | "extended", "language": "de",
//    "frequencyOrder": "ENISRATDHULCGMOBWFKZPVJYXQ",
//    "row": [{"code": "Q", "fixed": true, "unsure": false, "alternatives": ""}, ... 26],
//    "lastEncoding": null | {"codeAlphabet": "...", "chosenBy": "...",
//                            "plainFingerprint": "16 hex digits"}}
//
// A reader of version N reads every file of version N or older and refuses a
// newer one. Anything else a reader refuses with a message for the user.
namespace session {

inline constexpr int formatVersion = 1;
// Two texts of the largest file Laden reads, with room for JSON's escapes.
inline constexpr qint64 maxFileBytes = 512LL * 1024 * 1024;
inline constexpr qsizetype maxTextUnits = 128LL * 1024 * 1024;

QByteArray write(const SessionRecord &record);

// The record, or why the bytes are no session ("ist keine Glyphomat-Sitzung"
// is said by the caller, with the file's name, for `notASession`).
struct Refusal
{
    enum class Kind { NotASession, Newer, TooLarge } kind;
    QString detail; // what is wrong, for the line beneath the message
};
std::variant<SessionRecord, Refusal> read(const QByteArray &bytes);

} // namespace session
