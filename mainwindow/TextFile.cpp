#include "TextFile.h"

#include "platform/Cp1252.h"
#include "platform/PlatformError.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

std::string describeFile(const std::string &path, const char *what)
{
    return "Datei " + path + " kann nicht " + what + " werden";
}

std::string readAll(const std::string &path)
{
    const auto fail = [&] { return PlatformError(describeFile(path, "geöffnet")); };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw fail();
    struct stat info{};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        throw fail();
    }
    std::string bytes;
    if (S_ISREG(info.st_mode))
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            throw fail();
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return bytes;
}

bool writeFully(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string folderOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

LoadedText parseTextFile(std::string_view bytes)
{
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
    bool utf8 = preferred == TextEncoding::Utf8;
    for (std::size_t i = 0; !utf8 && i < text.size(); ++i)
        utf8 = text[i] >= 0x80 && !toCp1252(text[i]);

    std::string bytes;
    bytes.reserve(text.size() + text.size() / 32 + 8);
    // Reading drops a leading byte-order mark, so a text that itself begins
    // with U+FEFF needs one in front to survive the round trip.
    if (utf8 && !text.empty() && text.front() == 0xFEFF)
        bytes += "\xEF\xBB\xBF";
    // A break right at the end starts no further line: "a\n" is the one line "a".
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        std::size_t lineEnd = text.find(u'\n', lineStart);
        if (lineEnd == TextView::npos)
            lineEnd = text.size();
        const TextView line = text.substr(lineStart, lineEnd - lineStart);
        if (utf8) {
            appendUtf8(bytes, line);
        } else {
            for (char16_t c : line)
                bytes += static_cast<char>(c < 0x80 ? c : *toCp1252(c));
        }
        bytes += "\r\n";
        lineStart = lineEnd + 1;
    }
    return bytes;
}

LoadedText readTextFile(const std::string &path)
{
    return parseTextFile(readAll(path));
}

void writeTextFile(const std::string &path, TextView text, TextEncoding preferred)
{
    const auto fail = [&] { return PlatformError(describeFile(path, "erstellt")); };

    // An existing target keeps its permissions; one marked read-only is
    // refused even where root could replace it.
    mode_t mode = newFileMode();
    struct stat target{};
    if (::stat(path.c_str(), &target) == 0) {
        if (!S_ISREG(target.st_mode) || (target.st_mode & 0222) == 0
            || ::access(path.c_str(), W_OK) != 0)
            throw fail();
        mode = target.st_mode & 07777;
    }

    const std::string bytes = formatTextFile(text, preferred);
    std::string temporary = folderOf(path) + "/.glyphomat-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        throw fail();
    const bool written = writeFully(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        throw fail();
    }
}
