/*
 * Writes a session record as JSON and reads it back, checking each field on the way. read() goes
 * from the outside in: size, JSON syntax, format, version, and only then the fields through
 * readRecord. Helpers below it throw Bad at the first thing that is wrong, and read() turns that
 * into a Refusal, so its callers get a value and not a Bad. The names that write() uses must match
 * those the reading side accepts. textFingerprint stands apart: it gives the number that a
 * record's last encoding carries.
 */
#include "SessionFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>

namespace session {
namespace {

const QString formatName = QStringLiteral("glyphomat-session");

// These names and their order go with the list that readRecord hands to choice(); a new box needs
// an entry in both.
QString rightBoxName(SessionRecord::RightBox box)
{
    switch (box) {
    case SessionRecord::RightBox::Decoding: return QStringLiteral("decoding");
    case SessionRecord::RightBox::Encoding: return QStringLiteral("encoding");
    case SessionRecord::RightBox::Nothing: break;
    }
    return QStringLiteral("nothing");
}

// Serves both "mode" and "captions", which use the same two names.
QString modeName(bool encoding)
{
    return encoding ? QStringLiteral("encode") : QStringLiteral("decode");
}

// Thrown while reading fields and caught in read(); detail is the sentence the user sees.
struct Bad
{
    QString detail;
};

// Typed access to the fields of one JSON object. It keeps a reference, so the object must outlive
// it: callers hold the result of toObject() in a variable of its own and don't pass the temporary.
class Reader
{
public:
    explicit Reader(const QJsonObject &object) : m_object(object) {}

    // Only a missing key is refused here. A JSON null is returned like other values, which
    // "lastEncoding" relies on.
    QJsonValue value(const char *key) const
    {
        const QJsonValue found = m_object.value(QLatin1String(key));
        if (found.isUndefined())
            throw Bad{QStringLiteral("Es fehlt „%1“.").arg(QLatin1String(key))};
        return found;
    }
    // The limit counts UTF-16 units, not characters.
    QString string(const char *key, qsizetype maxUnits) const
    {
        const QJsonValue found = value(key);
        if (!found.isString())
            throw Bad{QStringLiteral("„%1“ ist kein Text.").arg(QLatin1String(key))};
        QString text = found.toString();
        if (text.size() > maxUnits)
            throw Bad{QStringLiteral("„%1“ ist zu lang.").arg(QLatin1String(key))};
        return text;
    }
    bool boolean(const char *key) const
    {
        const QJsonValue found = value(key);
        if (!found.isBool())
            throw Bad{QStringLiteral("„%1“ ist weder true noch false.").arg(QLatin1String(key))};
        return found.toBool();
    }
    // One of the names, by its index.
    int choice(const char *key, std::initializer_list<const char *> names) const
    {
        // The comparison is exact, so "Decode" is not "decode".
        const QString found = string(key, 64);
        int index = 0;
        for (const char *name : names) {
            if (found == QLatin1String(name))
                return index;
            ++index;
        }
        throw Bad{QStringLiteral("„%1“ ist unbekannt: %2").arg(QLatin1String(key), found)};
    }

private:
    const QJsonObject &m_object;
};

// An empty code passes. The size of a QString won't do for this test, as it counts UTF-16 units
// and a character may take two.
bool atMostOneCharacter(const QString &code)
{
    return codeCharacters(TextView(reinterpret_cast<const char16_t *>(code.utf16()),
                                   static_cast<std::size_t>(code.size())))
               .size()
           <= 1;
}

SessionRecord::Cell readCell(const QJsonValue &value)
{
    if (!value.isObject())
        throw Bad{QStringLiteral("Eine Zelle der Zeile ist kein Objekt.")};
    const QJsonObject object = value.toObject();
    const Reader cell(object);
    SessionRecord::Cell read;
    read.code = cell.string("code", 16);
    if (!atMostOneCharacter(read.code))
        throw Bad{QStringLiteral("Eine Zelle hält mehr als ein Zeichen.")};
    read.fixed = cell.boolean("fixed");
    read.unsure = cell.boolean("unsure");
    read.alternatives = cell.string("alternatives", 26);
    // What the row can hold: a mark on a filled, free cell, and what could
    // stand there instead only beside the mark.
    if (read.unsure && (read.fixed || read.code.isEmpty()))
        throw Bad{QStringLiteral("Eine feste oder leere Zelle ist als unsicher markiert.")};
    if (!read.unsure && !read.alternatives.isEmpty())
        throw Bad{QStringLiteral("Eine sichere Zelle hat Alternativen.")};
    return read;
}

SessionRecord readRecord(const QJsonObject &object)
{
    // Fields are read one after another and the first bad one ends the reading, so a refusal names
    // a single fault. Keys that nobody asks for are ignored.
    const Reader file(object);
    SessionRecord record;
    record.codeText = file.string("codeText", maxTextUnits);
    record.result = file.string("result", maxTextUnits);
    record.report = file.string("report", maxTextUnits);
    // The index is cast straight to the enum, so the names must stand in the order of RightBox:
    // "encoding" is at index 2, the value of RightBox::Encoding.
    record.rightBox =
        static_cast<SessionRecord::RightBox>(file.choice("rightBox", {"nothing", "decoding", "encoding"}));
    record.mode = file.choice("mode", {"decode", "encode"}) == 0 ? SessionRecord::Mode::Decodieren
                                                                 : SessionRecord::Mode::Codieren;
    record.encodingCaptions = file.choice("captions", {"decode", "encode"}) == 1;
    record.alphabet = file.choice("alphabet", {"standard", "extended"}) == 0
                          ? AlphabetSetting::Standard
                          : AlphabetSetting::Erweitert;
    record.language = file.string("language", 8);
    record.frequencyOrder = file.string("frequencyOrder", 26);

    // The record's row is an array of exactly 26 cells; the count is checked before the loop
    // indexes both.
    const QJsonValue row = file.value("row");
    if (!row.isArray() || row.toArray().size() != 26)
        throw Bad{QStringLiteral("Die Zeile hat nicht 26 Zellen.")};
    const QJsonArray cells = row.toArray();
    for (int c = 0; c < 26; ++c)
        record.row[static_cast<std::size_t>(c)] = readCell(cells[c]);

    // An object is an encoding, null means there was none; a missing key or another type is
    // refused.
    const QJsonValue encoding = file.value("lastEncoding");
    if (encoding.isObject()) {
        const QJsonObject encodingObject = encoding.toObject();
        const Reader last(encodingObject);
        SessionRecord::Encoding read;
        read.codeAlphabet = last.string("codeAlphabet", 64);
        read.chosenBy = last.string("chosenBy", 300);
        const QString fingerprint = last.string("plainFingerprint", 16);
        bool ok = fingerprint.size() == 16;
        // The conversion alone would take shorter digits and capitals: "FF" parses as 255. The
        // length and lower case are therefore tested as well, which leaves the one spelling that
        // write() produces.
        read.plainFingerprint = fingerprint.toULongLong(&ok, 16);
        if (!ok || fingerprint.size() != 16 || fingerprint != fingerprint.toLower())
            throw Bad{QStringLiteral("„plainFingerprint“ sind keine 16 Hexadezimalziffern.")};
        record.lastEncoding = read;
    } else if (!encoding.isNull()) {
        throw Bad{QStringLiteral("„lastEncoding“ ist weder ein Objekt noch null.")};
    }
    return record;
}

} // namespace

QByteArray write(const SessionRecord &record)
{
    QJsonArray row;
    for (const SessionRecord::Cell &cell : record.row) {
        row.append(QJsonObject{{QStringLiteral("code"), cell.code},
                               {QStringLiteral("fixed"), cell.fixed},
                               {QStringLiteral("unsure"), cell.unsure},
                               {QStringLiteral("alternatives"), cell.alternatives}});
    }
    QJsonValue lastEncoding = QJsonValue::Null;
    if (record.lastEncoding) {
        // Sixteen hexadecimal digits, filled with zeros on the left: 255 becomes
        // "00000000000000ff". As a JSON number, which is read as a double, a 64-bit value could
        // lose its last digits.
        lastEncoding = QJsonObject{
            {QStringLiteral("codeAlphabet"), record.lastEncoding->codeAlphabet},
            {QStringLiteral("chosenBy"), record.lastEncoding->chosenBy},
            {QStringLiteral("plainFingerprint"),
             QStringLiteral("%1").arg(record.lastEncoding->plainFingerprint, 16, 16,
                                      QLatin1Char('0'))}};
    }
    // QJsonObject sorts its keys, so the order here is not the order in the file.
    const QJsonObject object{
        {QStringLiteral("format"), formatName},
        {QStringLiteral("version"), formatVersion},
        {QStringLiteral("codeText"), record.codeText},
        {QStringLiteral("result"), record.result},
        {QStringLiteral("report"), record.report},
        {QStringLiteral("rightBox"), rightBoxName(record.rightBox)},
        {QStringLiteral("mode"), modeName(record.mode == SessionRecord::Mode::Codieren)},
        {QStringLiteral("captions"), modeName(record.encodingCaptions)},
        {QStringLiteral("alphabet"), record.alphabet == AlphabetSetting::Erweitert
                                         ? QStringLiteral("extended")
                                         : QStringLiteral("standard")},
        {QStringLiteral("language"), record.language},
        {QStringLiteral("frequencyOrder"), record.frequencyOrder},
        {QStringLiteral("row"), row},
        {QStringLiteral("lastEncoding"), lastEncoding},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

std::variant<SessionRecord, Refusal> read(const QByteArray &bytes)
{
    // Tested before parsing, so an oversized file costs no parse.
    if (bytes.size() > maxFileBytes)
        return Refusal{Refusal::Kind::TooLarge, QString()};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return Refusal{Refusal::Kind::NotASession,
                       QStringLiteral("Kein gültiges JSON (Byte %1: %2).")
                           .arg(error.offset)
                           .arg(error.errorString())};
    if (!document.isObject())
        return Refusal{Refusal::Kind::NotASession, QStringLiteral("Kein JSON-Objekt.")};
    const QJsonObject object = document.object();
    // A missing format, or one that is no string, gives an empty string here and is refused too.
    if (object.value(QStringLiteral("format")).toString() != formatName)
        return Refusal{Refusal::Kind::NotASession, QStringLiteral("Das Format fehlt.")};
    const QJsonValue version = object.value(QStringLiteral("version"));
    // The version must be a whole number from 1 up: 1.0 passes, 1.5 fails on floor, and a missing
    // one becomes -1. It stays a double, as a huge value would not fit an int.
    const double number = version.toDouble(-1);
    if (!version.isDouble() || !(number >= 1) || std::floor(number) != number)
        return Refusal{Refusal::Kind::NotASession, QStringLiteral("Die Version fehlt.")};
    // Compared before any field is read, so that a newer file is reported as newer and not as
    // damaged because its fields differ.
    if (number > formatVersion)
        return Refusal{Refusal::Kind::Newer,
                       QStringLiteral("Version %1, gelesen wird bis Version %2.")
                           .arg(QString::number(number, 'g', 16))
                           .arg(formatVersion)};
    try {
        return readRecord(object);
    } catch (const Bad &bad) {
        return Refusal{Refusal::Kind::NotASession, bad.detail};
    }
}

} // namespace session

// Each unit is mixed in by XOR and then a multiplication that wraps at 64 bits; an empty text
// gives the starting value. Results are stored in session files, so a change to the constants or
// to the mapping of units would stop saved fingerprints from matching.
std::uint64_t textFingerprint(TextView text)
{
    const char16_t *upper = upperCaseTable();
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (const char16_t unit : text) {
        // The unit itself is the index, so the table must reach over the whole range of char16_t.
        hash ^= unit == u'\u2029' ? u'\n' : upper[unit];
        hash *= 0x100000001B3ull;
    }
    return hash;
}
