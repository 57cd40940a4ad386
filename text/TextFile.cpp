#include "TextFile.h"

#include "Cp1252.h"
#include "PlatformError.h"
#include "Utf8.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <vector>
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

// A save lands on the file a symbolic link points to, so the link stays a
// link; a dangling link gets its target created.
std::string followLinks(const std::string &path)
{
    std::string current = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info{};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        std::string target(4096, '\0');
        const ssize_t size = ::readlink(current.c_str(), target.data(), target.size());
        if (size <= 0 || static_cast<std::size_t>(size) >= target.size())
            return current;
        target.resize(static_cast<std::size_t>(size));
        current = target.front() == '/' ? target : folderOf(current) + "/" + target;
    }
    return current; // a loop: opening it fails as it should
}

// Whether a new file in the folder could take over the old one's owner and
// group; only then may it replace the old one.
bool canGiveOwnership(const struct stat &old)
{
    if (::geteuid() == 0)
        return true;
    if (old.st_uid != ::geteuid())
        return false;
    if (old.st_gid == ::getegid())
        return true;
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
    const int count = ::getgroups(static_cast<int>(groups.size()), groups.data());
    return std::find(groups.begin(), groups.begin() + std::max(count, 0), old.st_gid)
           != groups.begin() + std::max(count, 0);
}

// Writing over the old bytes keeps everything else of the file: its links,
// owner, group and permissions. Only a complete, synced write succeeds.
bool writeInPlace(const std::string &path, std::string_view bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = writeFully(fd, bytes) && ::fsync(fd) == 0;
    return ::close(fd) == 0 && written;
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
    const std::string target = followLinks(path);

    // An existing target keeps its permissions; one marked read-only is
    // refused even where root could replace it.
    mode_t mode = newFileMode();
    struct stat old{};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists) {
        if (!S_ISREG(old.st_mode) || (old.st_mode & 0222) == 0
            || ::access(target.c_str(), W_OK) != 0)
            throw fail();
        mode = old.st_mode & 07777;
    }
    const std::string bytes = formatTextFile(text, preferred);
    const std::string folder = folderOf(target);

    // Replacing the file would cut its other hard links off the new text,
    // hand it to us, or cannot happen in a folder we may not write.
    if (exists && (old.st_nlink > 1 || !canGiveOwnership(old)
                   || ::access(folder.c_str(), W_OK) != 0)) {
        if (!writeInPlace(target, bytes))
            throw fail();
        return;
    }

    // Otherwise a new file beside the old one, renamed over it once it is
    // complete: a failed save never damages the old file.
    std::string temporary = folder + "/.glyphomat-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        throw fail();
    const bool owned = !exists || (old.st_uid == ::geteuid() && old.st_gid == ::getegid())
                       || ::fchown(fd, old.st_uid, old.st_gid) == 0;
    const bool written =
        owned && writeFully(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        throw fail();
    }
}
