#include "FileAccess.h"

#include "FileError.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <optional>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Thrown inside this file with the reason, turned into a FileError for the path.
struct Failure
{
    int code;
};

[[noreturn]] void failWith(int code)
{
    throw Failure{code};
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

// The file a chain of symbolic links ends at, so that a save lands there and
// the link stays a link; a dangling link gets its target created. A chain
// that never ends is a loop.
std::string followLinks(const std::string &path)
{
    constexpr int mostHops = 40; // as the kernel allows
    std::string current = path;
    for (int hop = 0; hop <= mostHops; ++hop) {
        struct stat info{};
        if (::lstat(current.c_str(), &info) != 0) {
            if (errno == ENOENT)
                return current;
            failWith(errno);
        }
        if (!S_ISLNK(info.st_mode))
            return current;
        std::string target(4096, '\0');
        const ssize_t size = ::readlink(current.c_str(), target.data(), target.size());
        if (size < 0)
            failWith(errno);
        if (size == 0 || static_cast<std::size_t>(size) >= target.size())
            failWith(ENAMETOOLONG);
        target.resize(static_cast<std::size_t>(size));
        current = target.front() == '/' ? target : folderOf(current) + "/" + target;
    }
    failWith(ELOOP);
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
    const int count = std::max(::getgroups(static_cast<int>(groups.size()), groups.data()), 0);
    return std::find(groups.begin(), groups.begin() + count, old.st_gid) != groups.begin() + count;
}

// Writing over the old bytes keeps everything else of the file: its links,
// owner, group and permissions. The space is reserved first, so a full disk
// is found before a byte of the old text is overwritten; only a complete,
// synced write succeeds.
void writeInPlace(const std::string &path, std::string_view bytes, off_t oldSize)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        failWith(errno);
    const auto newSize = static_cast<off_t>(bytes.size());
    if (newSize > 0) {
        int reserved = 0;
        do
            reserved = ::posix_fallocate(fd, 0, newSize);
        while (reserved == EINTR);
        if (reserved != 0) {
            // A reservation that failed part way may have grown the file.
            [[maybe_unused]] const int restored = ::ftruncate(fd, oldSize);
            ::close(fd);
            failWith(reserved);
        }
    }
    const bool written =
        writeFully(fd, bytes) && ::ftruncate(fd, newSize) == 0 && ::fsync(fd) == 0;
    const int code = errno;
    if (::close(fd) != 0 && written)
        failWith(errno);
    if (!written)
        failWith(code);
}

// The process's umask, read without setting it: umask() would change it for
// every thread while it is read.
mode_t currentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8) & 0777);
    }
    return 022; // kernels before 4.7 do not tell; the usual one
}

void replaceByRename(const std::string &target, const std::string &folder,
                     std::string_view bytes, const std::optional<struct stat> &old)
{
    const mode_t mode = old ? old->st_mode & 07777 : 0666 & ~currentUmask();
    std::string temporary = folder + "/.glyphomat-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        failWith(errno);
    const bool owned = !old || (old->st_uid == ::geteuid() && old->st_gid == ::getegid())
                       || ::fchown(fd, old->st_uid, old->st_gid) == 0;
    const bool written =
        owned && writeFully(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    int code = errno;
    const bool closed = ::close(fd) == 0;
    if (written && !closed)
        code = errno;
    const bool renamed = written && closed && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (written && closed && !renamed)
        code = errno;
    if (!renamed) {
        ::unlink(temporary.c_str());
        failWith(code);
    }
}

void save(const std::string &path, std::string_view bytes)
{
    const std::string target = followLinks(path);

    // An existing target keeps its permissions; one marked read-only is
    // refused even where root could replace it.
    std::optional<struct stat> old;
    struct stat info{};
    if (::stat(target.c_str(), &info) == 0)
        old = info;
    else if (errno != ENOENT)
        failWith(errno);
    if (old) {
        if (S_ISDIR(old->st_mode))
            failWith(EISDIR);
        if (!S_ISREG(old->st_mode))
            failWith(EINVAL);
        if ((old->st_mode & 0222) == 0)
            failWith(EACCES);
        if (::access(target.c_str(), W_OK) != 0)
            failWith(errno);
    }
    const std::string folder = folderOf(target);

    // Replacing the file would cut its other hard links off the new text,
    // hand it to us, or cannot happen in a folder we may not write.
    if (old && (old->st_nlink > 1 || !canGiveOwnership(*old)
                || ::access(folder.c_str(), W_OK) != 0)) {
        writeInPlace(target, bytes, old->st_size);
        return;
    }
    replaceByRename(target, folder, bytes, old);
}

} // namespace

void saveFileSafely(const std::string &path, std::string_view bytes)
{
    try {
        save(path, bytes);
    } catch (const Failure &failure) {
        throw FileError(FileError::Operation::Create, path, failure.code);
    }
}
