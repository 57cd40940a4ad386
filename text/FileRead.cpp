#include "FileAccess.h"

#include "FileError.h"

#include <cerrno>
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

} // namespace

std::string readRegularFile(const std::string &path)
{
    const auto fail = [&](int code) {
        return FileError(FileError::Operation::Open, path, code);
    };
    // O_NONBLOCK: opening a pipe without a writer would wait for one for good.
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0)
        throw fail(errno);
    struct stat info{};
    if (::fstat(file.fd, &info) != 0)
        throw fail(errno);
    // A device such as /dev/zero never ends, a pipe or socket may never answer.
    if (!S_ISREG(info.st_mode))
        throw fail(S_ISDIR(info.st_mode) ? EISDIR : EINVAL);

    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw fail(errno);
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}
