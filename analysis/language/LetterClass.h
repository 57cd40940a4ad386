#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// How the language model sees a character. Shared by the table generator and
// the key search, so that training text and code text are read alike.
namespace letterclass {

// Symbols of the model that keeps word gaps: a–z, any other letter (ä, ß, é,
// which our ciphers leave as they are) and the gap, one for every run of
// non-letters.
inline constexpr int gapAlphabet = 28;
inline constexpr int otherLetter = 26;
inline constexpr int gap = 27;
// The model without gaps knows a–z only.
inline constexpr int plainAlphabet = 26;

inline constexpr bool isOtherLetter(char32_t c)
{
    if (c >= 0xC0 && c <= 0xFF)
        return c != 0xD7 && c != 0xF7;
    switch (c) {
    case 0x152: case 0x153: case 0x160: case 0x161: case 0x178: case 0x17D: case 0x17E:
        return true;
    default:
        return false;
    }
}

// 0–25 for a–z and A–Z, otherLetter, or gap.
inline constexpr int classify(char32_t c)
{
    if (c >= U'a' && c <= U'z')
        return static_cast<int>(c - U'a');
    if (c >= U'A' && c <= U'Z')
        return static_cast<int>(c - U'A');
    return isOtherLetter(c) ? otherLetter : gap;
}

// Words are known by a 64-bit hash (FNV-1a) of their symbols in the gap
// model's alphabet. Words longer than this are not looked up.
inline constexpr int longestWord = 24;
inline constexpr std::uint64_t fnv1aStart = 0xCBF29CE484222325ull;
inline constexpr std::uint64_t fnv1aStep(std::uint64_t hash, std::uint64_t value)
{
    return (hash ^ value) * 0x100000001B3ull;
}
inline constexpr std::uint64_t wordHashStart = fnv1aStart;
inline constexpr std::uint64_t wordHashStep(std::uint64_t hash, int symbol)
{
    return fnv1aStep(hash, static_cast<std::uint64_t>(symbol + 1));
}

// A pair of neighbouring words, the first of them 0 at the start of a text.
inline constexpr std::uint64_t wordPairHash(std::uint64_t previous, std::uint64_t word)
{
    std::uint64_t h = previous * 0x9E3779B97F4A7C15ull ^ word;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    return h == 0 ? 1 : h;
}

// Three neighbouring words: the hash of the first two as a pair, and the third.
inline constexpr std::uint64_t wordTrigramHash(std::uint64_t pair, std::uint64_t word)
{
    return wordPairHash(pair ^ 0xD6E8FEB86659FD93ull, word);
}

// The training text leaves out every tenth entry of each fortune file (the
// tenth, the twentieth, ...), counted from 0 in the order of the file; the
// benchmark's quotes are those entries, alternately for tuning (dev) and
// for the final measurement (test).
inline constexpr bool heldOutEntry(std::size_t index) { return index % 10 == 9; }

// A letter spelt in a–z, as classical ciphers write it: ä as "ae", ß as "ss",
// é as "e". Empty for anything that is not a letter.
inline constexpr std::string_view spellOut(char32_t c)
{
    constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyz";
    if (c >= U'A' && c <= U'Z')
        c += 0x20;
    if (c >= U'a' && c <= U'z')
        return letters.substr(c - U'a', 1);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        c += 0x20; // the Latin-1 capitals sit 0x20 below their small letters
    switch (c) {
    case 0xE0: case 0xE1: case 0xE2: case 0xE3: case 0xE5: return "a";
    case 0xE4: case 0xE6: return "ae";
    case 0xE7: return "c";
    case 0xE8: case 0xE9: case 0xEA: case 0xEB: return "e";
    case 0xEC: case 0xED: case 0xEE: case 0xEF: return "i";
    case 0xF0: return "d";
    case 0xF1: return "n";
    case 0xF2: case 0xF3: case 0xF4: case 0xF5: case 0xF8: return "o";
    case 0xF6: case 0x152: case 0x153: return "oe";
    case 0xF9: case 0xFA: case 0xFB: return "u";
    case 0xFC: return "ue";
    case 0xFD: case 0xFF: case 0x178: return "y";
    case 0xFE: return "th";
    case 0xDF: return "ss";
    case 0x160: case 0x161: return "s";
    case 0x17D: case 0x17E: return "z";
    default: return {};
    }
}

// A letter with an accent or mark as a language that folds them reads it
// (French, Spanish, Polish …): its base letter, or two for æ, œ and ß;
// empty for a character that is no such letter. Capitals fold as their
// small letters do.
inline constexpr std::string_view foldedLetters(char32_t c)
{
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        c += 0x20;
    switch (c) {
    case 0xE0: case 0xE1: case 0xE2: case 0xE3: case 0xE4: case 0xE5:
    case 0x101: case 0x103: case 0x105: case 0x100: case 0x102: case 0x104: return "a";
    case 0xE6: return "ae";
    case 0xE7: case 0x107: case 0x10D: case 0x106: case 0x10C: return "c";
    case 0x10F: case 0x10E: case 0xF0: return "d";
    case 0xE8: case 0xE9: case 0xEA: case 0xEB:
    case 0x119: case 0x11B: case 0x118: case 0x11A: return "e";
    case 0xEC: case 0xED: case 0xEE: case 0xEF: return "i";
    case 0x142: case 0x141: return "l";
    case 0xF1: case 0x144: case 0x148: case 0x143: case 0x147: return "n";
    case 0xF2: case 0xF3: case 0xF4: case 0xF5: case 0xF6: case 0xF8: return "o";
    case 0x153: case 0x152: return "oe";
    case 0x159: case 0x158: return "r";
    case 0x15B: case 0x161: case 0x15A: case 0x160: return "s";
    case 0xDF: return "ss";
    case 0x165: case 0x164: return "t";
    case 0xF9: case 0xFA: case 0xFB: case 0xFC: case 0x16F: case 0x16E: return "u";
    case 0xFD: case 0xFF: case 0x178: return "y";
    case 0x17A: case 0x17C: case 0x17E: case 0x179: case 0x17B: case 0x17D: return "z";
    default: return {};
    }
}

} // namespace letterclass
