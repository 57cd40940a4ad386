#include "FileAccess.h"

#include "FileError.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor on every way out.
struct Descriptor
{
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Where in `bytes`, read from the start of the file, its text ends: the
// first 0 byte, or the first U+0000 unit after a UTF-16 byte-order mark.
std::size_t textEnd(std::string_view bytes, std::size_t from)
{
    const bool utf16 = bytes.size() >= 2
                       && (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF");
    if (!utf16)
        return std::min(bytes.find('\0', from), bytes.size());
    for (std::size_t i = std::max<std::size_t>(2, from & ~std::size_t{1}); i + 1 < bytes.size();
         i += 2) {
        if (bytes[i] == 0 && bytes[i + 1] == 0)
            return i;
    }
    return bytes.size();
}

} // namespace

std::string readTextFileBytes(const std::string &path, std::size_t limit)
{
    const auto fail = [&](int code, FileError::Reason reason = FileError::Reason::System) {
        return FileError(FileError::Operation::Open, path, code, reason);
    };
    // O_NONBLOCK: opening a pipe without a writer would wait for one for good.
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0)
        throw fail(errno);
    struct stat info{};
    if (::fstat(file.fd, &info) != 0)
        throw fail(errno);
    // A device such as /dev/zero never ends, a pipe or socket may never answer.
    if (S_ISDIR(info.st_mode))
        throw fail(EISDIR);
    if (!S_ISREG(info.st_mode))
        throw fail(EINVAL, FileError::Reason::NotRegularFile);

    const auto size = static_cast<std::size_t>(std::max<off_t>(info.st_size, 0));
    if (size > limit) {
        // A hole reads as zeros, so a sparse file's text ends at its first
        // hole at the latest; a large file without one is too large at once.
        const off_t hole = ::lseek(file.fd, 0, SEEK_HOLE);
        if (hole < 0 || static_cast<std::size_t>(hole) > limit)
            throw fail(EFBIG, FileError::Reason::TooLarge);
        if (::lseek(file.fd, 0, SEEK_SET) != 0)
            throw fail(errno);
    }

    constexpr std::size_t chunk = std::size_t{1} << 16;
    std::string bytes;
    if (size <= limit)
        bytes.reserve(size + chunk);
    for (;;) {
        const std::size_t start = bytes.size();
        bytes.resize(start + chunk);
        const ssize_t got = ::read(file.fd, bytes.data() + start, chunk);
        if (got < 0) {
            bytes.resize(start);
            if (errno == EINTR)
                continue;
            throw fail(errno);
        }
        bytes.resize(start + static_cast<std::size_t>(got));
        // One byte back: a UTF-16 unit may straddle two reads.
        const std::size_t end = textEnd(bytes, start > 0 ? start - 1 : 0);
        if (end < bytes.size() || got == 0) {
            bytes.resize(end);
            break;
        }
        if (bytes.size() > limit)
            throw fail(EFBIG, FileError::Reason::TooLarge);
    }
    if (bytes.size() > limit)
        throw fail(EFBIG, FileError::Reason::TooLarge);
    return bytes;
}
