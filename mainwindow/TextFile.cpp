#include "TextFile.h"

#include "platform/Cp1252.h"
#include "platform/PlatformError.h"
#include "platform/Utf8.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Decodes one UTF-8 sequence at i; false for anything malformed, overlong,
// a surrogate or beyond U+10FFFF.
bool decodeUtf8At(std::string_view bytes, std::size_t &i, char32_t &out)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = byte(i);
    std::size_t length;
    char32_t c;
    char32_t minimum;
    if (lead < 0x80) {
        out = lead;
        ++i;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, minimum = 0x10000;
    } else {
        return false;
    }
    if (i + length > bytes.size())
        return false;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return false;
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return false;
    out = c;
    i += length;
    return true;
}

// Splits decoded characters into lines as they come.
class LineSplitter
{
public:
    void add(char32_t c)
    {
        if (m_afterCr && c == U'\n') {
            m_afterCr = false;
            return;
        }
        m_afterCr = c == U'\r';
        if (c == U'\r' || c == U'\n') {
            m_lines.push_back(std::move(m_current));
            m_current.clear();
            m_atLineStart = true;
        } else {
            m_current += c;
            m_atLineStart = false;
        }
    }

    Lines finish()
    {
        if (!m_atLineStart)
            m_lines.push_back(std::move(m_current));
        return std::move(m_lines);
    }

private:
    Lines m_lines;
    Line m_current;
    bool m_afterCr = false;
    bool m_atLineStart = true;
};

bool isUtf8WithMultiByte(std::string_view bytes)
{
    bool multiByte = false;
    for (std::size_t i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        char32_t c;
        if (!decodeUtf8At(bytes, i, c))
            return false;
        multiByte = true;
    }
    return multiByte;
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

LoadedText decodeText(std::string_view bytes)
{
    if (const auto zero = bytes.find('\0'); zero != std::string_view::npos)
        bytes = bytes.substr(0, zero);

    LoadedText text;
    LineSplitter splitter;
    if (isUtf8WithMultiByte(bytes)) {
        text.encoding = TextEncoding::Utf8;
        if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
            bytes.remove_prefix(3);
        for (std::size_t i = 0; i < bytes.size();) {
            char32_t c = 0;
            decodeUtf8At(bytes, i, c);
            splitter.add(c);
        }
    } else {
        for (char byte : bytes)
            splitter.add(fromCp1252(static_cast<unsigned char>(byte)));
    }
    text.lines = splitter.finish();
    return text;
}

std::string encodeText(const Lines &lines, TextEncoding preferred)
{
    bool utf8 = preferred == TextEncoding::Utf8;
    std::size_t size = 0;
    for (const Line &line : lines) {
        size += line.size() + 2;
        for (std::size_t i = 0; !utf8 && i < line.size(); ++i)
            utf8 = !toCp1252(line[i]);
    }

    std::string bytes;
    bytes.reserve(size + 3);
    // Reading drops a leading byte-order mark, so a text that itself begins
    // with U+FEFF needs one in front to survive the round trip.
    if (utf8 && !lines.empty() && !lines.front().empty() && lines.front().front() == 0xFEFF)
        bytes += "\xEF\xBB\xBF";
    for (const Line &line : lines) {
        for (char32_t c : line) {
            if (utf8)
                appendUtf8(bytes, c);
            else
                bytes += static_cast<char>(*toCp1252(c));
        }
        bytes += "\r\n";
    }
    return bytes;
}

LoadedText readTextFile(const std::string &path)
{
    return decodeText(readAll(path));
}

void writeTextFile(const std::string &path, const Lines &lines, TextEncoding preferred)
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

    const std::string bytes = encodeText(lines, preferred);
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
