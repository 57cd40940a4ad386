#pragma once

#include "analysis/Alphabet.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// What a session file holds: the puzzle as the window shows it, in plain
// values. Read and written by SessionFile; made from and shown by the
// window's PuzzleSession.
struct SessionRecord
{
    enum class Mode { Decodieren, Codieren };
    // What the right box shows.
    enum class RightBox { Nothing, Decoding, Encoding };

    // The last encoding this session made: its code alphabet, how it was
    // chosen ("Schlüsselwort „Kryptologie“", "Verschiebung um 3", "Startzahl 17")
    // and a fingerprint of its plain text, which is the left box's text, in
    // either case, as long as it is unchanged (textFingerprint).
    struct Encoding
    {
        QString codeAlphabet;
        QString chosenBy;
        std::uint64_t plainFingerprint = 0;
        bool operator==(const Encoding &) const = default;
    };

    struct Cell
    {
        QString code; // at most one code character
        bool fixed = false;
        bool unsure = false;
        QString alternatives; // what could stand there instead, when unsure
        bool operator==(const Cell &) const = default;
    };

    QString codeText;  // the left box
    QString result;    // the right box
    QString report;    // the count under "Häufigkeiten"
    RightBox rightBox = RightBox::Nothing;
    Mode mode = Mode::Decodieren;
    bool encodingCaptions = false; // the boxes' captions swapped, as after encoding
    AlphabetSetting alphabet = AlphabetSetting::Standard;
    QString language = QStringLiteral("de");
    QString frequencyOrder;
    std::array<Cell, 26> row;
    std::optional<Encoding> lastEncoding;

    bool operator==(const SessionRecord &) const = default;
};

// FNV-1a over the UTF-16 units of a text, in capitals and with its line
// breaks as '\n' whether a box holds them raw (U+2029) or not: the same for
// the plain text as encoding leaves it and as decoding writes it back.
std::uint64_t textFingerprint(TextView text);
