/*
 * Converts between QString's UTF-16 and lines that hold one char32_t per character. Reading goes
 * through nextChar, which joins surrogate pairs; writing goes through appendChar, which splits
 * them again. Splitting takes the line breaks out and joining puts them back between the lines.
 */
#include "QtText.h"

namespace {

// Decodes UTF-16 from position i, keeping a lone surrogate as it is.
char32_t nextChar(const char16_t *data, qsizetype size, qsizetype &i)
{
    const char16_t unit = data[i++];
    // The bounds test precedes the read, so a high surrogate ending the text is returned alone.
    if (QChar::isHighSurrogate(unit) && i < size && QChar::isLowSurrogate(data[i]))
        return QChar::surrogateToUcs4(unit, data[i++]);
    return unit;
}

void appendChar(QString &out, char32_t c)
{
    // U+1F600 goes out as D83D DE00; a lone surrogate takes the next branch and survives the round
    // trip.
    if (c >= 0x10000 && c <= 0x10FFFF) {
        out += QChar(QChar::highSurrogate(c));
        out += QChar(QChar::lowSurrogate(c));
    } else if (c < 0x10000) {
        out += QChar(static_cast<char16_t>(c));
    } else {
        out += QChar(QChar::ReplacementCharacter);
    }
}

} // namespace

Line toLine(const QString &text)
{
    Line line;
    line.reserve(static_cast<std::size_t>(text.size()));
    const auto *data = reinterpret_cast<const char16_t *>(text.utf16());
    for (qsizetype i = 0; i < text.size();)
        line += nextChar(data, text.size(), i);
    return line;
}

QString toQString(const Line &line)
{
    QString out;
    out.reserve(static_cast<qsizetype>(line.size()));
    for (char32_t c : line)
        appendChar(out, c);
    return out;
}

Lines splitLines(const QString &text)
{
    Lines lines;
    if (text.isEmpty())
        return lines;
    const auto *data = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype size = text.size();
    Line current;
    for (qsizetype i = 0; i < size;) {
        const char32_t c = nextChar(data, size, i);
        if (c == U'\n') {
            lines.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    // A final break starts no new line: "a\n" gives one line, "a\n\n" two.
    if (data[size - 1] != u'\n')
        lines.push_back(std::move(current));
    return lines;
}

QString joinLines(const Lines &lines)
{
    std::size_t total = 0;
    for (const Line &line : lines)
        total += line.size() + 1;
    QString out;
    out.reserve(static_cast<qsizetype>(total));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += QLatin1Char('\n');
        for (char32_t c : lines[i])
            appendChar(out, c);
    }
    // A last empty line needs a break of its own, or splitLines would lose it: "a" and "" become
    // "a\n\n". A last line with characters gets none, so "a\n" comes back as "a".
    if (!lines.empty() && lines.back().empty())
        out += QLatin1Char('\n');
    return out;
}
