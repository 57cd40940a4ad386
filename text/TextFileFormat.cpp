#include "TextFileFormat.h"

#include "Cp1252.h"
#include "Utf8.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

// A final break adds no empty line, except where it ends an empty last
// line: "a\n" is the one line "a", "a\n\n" is "a" and "".
void dropFinalBreak(Text &text)
{
    const std::size_t size = text.size();
    if (size >= 2 && text[size - 1] == u'\n' && text[size - 2] != u'\n')
        text.pop_back();
}

// Windows-1252 bytes to text in one pass, CR LF, LF and CR becoming '\n'.
Text fromWindows1252(std::string_view bytes)
{
    std::array<char16_t, 256> table{};
    for (std::size_t b = 0; b < table.size(); ++b)
        table[b] = static_cast<char16_t>(fromCp1252(static_cast<unsigned char>(b)));
    table['\r'] = u'\n';

    Text text(bytes.size(), u'\0');
    char16_t *out = text.data();
    std::size_t length = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        out[length++] = table[byte];
        if (byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
    }
    text.resize(length);
    return text;
}

// UTF-8 to text in one pass, line breaks as above, a leading byte-order
// mark dropped. Empty unless the bytes are valid UTF-8 holding at least one
// multi-byte sequence, that is at least one byte beyond ASCII.
std::optional<Text> fromUtf8(std::string_view bytes)
{
    // Plain ASCII reads the same either way; the byte table is the faster road.
    if (std::none_of(bytes.begin(), bytes.end(), [](char b) { return b & 0x80; }))
        return std::nullopt;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    Text text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t c = 0;
        if (!decodeUtf8At(bytes, i, c))
            return std::nullopt;
        if (c == U'\r') {
            c = U'\n';
            if (i < bytes.size() && bytes[i] == '\n')
                ++i;
        }
        appendUtf16(text, c);
    }
    return text;
}

std::optional<TextEncoding> utf16Mark(std::string_view bytes)
{
    if (bytes.substr(0, 2) == "\xFF\xFE")
        return TextEncoding::Utf16LittleEndian;
    if (bytes.substr(0, 2) == "\xFE\xFF")
        return TextEncoding::Utf16BigEndian;
    return std::nullopt;
}

// UTF-16 after its byte-order mark, line breaks as above. Surrogates are
// kept as they stand, paired or not, since the text is UTF-16 too; an odd
// last byte becomes a character of its own rather than going missing.
Text fromUtf16(std::string_view bytes, TextEncoding order)
{
    const bool little = order == TextEncoding::Utf16LittleEndian;
    bytes.remove_prefix(2);
    Text text;
    text.reserve(bytes.size() / 2 + 1);
    bool afterCr = false;
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        const auto unit = static_cast<char16_t>(
            i + 1 == bytes.size() ? first : little ? first | second << 8 : first << 8 | second);
        if (unit == 0)
            break;
        if (unit == u'\n' && afterCr) {
            afterCr = false;
            continue;
        }
        afterCr = unit == u'\r';
        text.push_back(afterCr ? u'\n' : unit);
    }
    return text;
}

void appendUtf16Unit(std::string &bytes, char16_t unit, bool little)
{
    const auto low = static_cast<char>(unit & 0xFF);
    const auto high = static_cast<char>(unit >> 8);
    bytes += little ? low : high;
    bytes += little ? high : low;
}

std::string toUtf16File(TextView text, bool little)
{
    std::string bytes;
    bytes.reserve(2 * text.size() + text.size() / 16 + 8);
    appendUtf16Unit(bytes, 0xFEFF, little);
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        std::size_t lineEnd = text.find(u'\n', lineStart);
        if (lineEnd == TextView::npos)
            lineEnd = text.size();
        for (std::size_t i = lineStart; i < lineEnd; ++i)
            appendUtf16Unit(bytes, text[i], little);
        appendUtf16Unit(bytes, u'\r', little);
        appendUtf16Unit(bytes, u'\n', little);
        lineStart = lineEnd + 1;
    }
    return bytes;
}

} // namespace

LoadedText parseTextFile(std::string_view bytes)
{
    if (const auto order = utf16Mark(bytes)) {
        LoadedText loaded{fromUtf16(bytes, *order), *order};
        dropFinalBreak(loaded.text);
        return loaded;
    }
    if (const auto zero = bytes.find('\0'); zero != std::string_view::npos)
        bytes = bytes.substr(0, zero);

    LoadedText loaded;
    if (auto utf8 = fromUtf8(bytes)) {
        loaded.encoding = TextEncoding::Utf8;
        loaded.text = std::move(*utf8);
    } else {
        loaded.text = fromWindows1252(bytes);
    }
    dropFinalBreak(loaded.text);
    return loaded;
}

std::string formatTextFile(TextView text, TextEncoding preferred)
{
    if (preferred == TextEncoding::Utf16LittleEndian || preferred == TextEncoding::Utf16BigEndian)
        return toUtf16File(text, preferred == TextEncoding::Utf16LittleEndian);

    bool utf8 = preferred == TextEncoding::Utf8 || text.starts_with(u"\u00FF\u00FE")
                || text.starts_with(u"\u00FE\u00FF");
    for (std::size_t i = 0; !utf8 && i < text.size(); ++i)
        utf8 = text[i] >= 0x80 && !toCp1252(text[i]);

    const auto encode = [text](bool asUtf8) {
        std::string bytes;
        bytes.reserve(text.size() + text.size() / 32 + 8);
        // Reading drops a leading byte-order mark, so a text that itself begins
        // with U+FEFF needs one in front to survive the round trip.
        if (asUtf8 && !text.empty() && text.front() == 0xFEFF)
            bytes += "\xEF\xBB\xBF";
        // A break right at the end starts no further line: "a\n" is the one line "a".
        std::size_t lineStart = 0;
        while (lineStart < text.size()) {
            std::size_t lineEnd = text.find(u'\n', lineStart);
            if (lineEnd == TextView::npos)
                lineEnd = text.size();
            const TextView line = text.substr(lineStart, lineEnd - lineStart);
            if (asUtf8) {
                appendUtf8(bytes, line);
            } else {
                for (char16_t c : line)
                    bytes += static_cast<char>(c < 0x80 ? c : *toCp1252(c));
            }
            bytes += "\r\n";
            lineStart = lineEnd + 1;
        }
        return bytes;
    };
    if (utf8)
        return encode(true);
    std::string bytes = encode(false);
    // Windows-1252 bytes that happen to be valid UTF-8 ("Ã¤" is C3 A4) would
    // read back as other characters: such a text is kept as UTF-8.
    if (fromUtf8(bytes))
        return encode(true);
    return bytes;
}
