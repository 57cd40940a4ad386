#include "FileAccess.h"

#include "FileError.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Thrown inside this file with the reason, turned into a FileError for the path.
struct Failure
{
    int code;
    FileError::Reason reason = FileError::Reason::System;
};

[[noreturn]] void failWith(int code, FileError::Reason reason = FileError::Reason::System)
{
    throw Failure{code, reason};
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

// The kernel's rule for following a link (fs.protected_symlinks, on by
// default in Debian), which a save that resolves links itself must keep:
// in a sticky folder anyone may write to (/tmp), another user's link is
// followed only when it belongs to the folder's owner. Kept also where the
// setting is off: no save needs another user's link in /tmp.
void mayFollow(const std::string &link, const struct stat &linkInfo)
{
    struct stat folder{};
    if (::stat(folderOf(link).c_str(), &folder) != 0)
        failWith(errno);
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    if (shared && linkInfo.st_uid != ::geteuid() && linkInfo.st_uid != folder.st_uid)
        failWith(EACCES);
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
        mayFollow(current, info);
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

// A temporary file of ours, created in `folder` and locked for as long as
// it is open: a save that finds one unlocked knows its owner was killed.
struct Temporary
{
    int fd = -1;
    std::string path;
};

constexpr std::string_view temporaryPrefix = ".glyphomat-";
constexpr std::size_t temporarySuffixLength = 6; // mkostemp's XXXXXX

Temporary createTemporary(const std::string &folder)
{
    // Another save may take a fresh file for a left one and remove it between
    // our creating and locking it; then we start again.
    constexpr int attempts = 8;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        Temporary temporary{-1, folder + "/" + std::string(temporaryPrefix) + "XXXXXX"};
        temporary.fd = ::mkostemp(temporary.path.data(), O_CLOEXEC);
        if (temporary.fd < 0)
            failWith(errno);
        struct stat own{};
        struct stat named{};
        if (::flock(temporary.fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(temporary.fd, &own) == 0
            && ::stat(temporary.path.c_str(), &named) == 0 && own.st_ino == named.st_ino
            && own.st_dev == named.st_dev)
            return temporary;
        ::close(temporary.fd);
    }
    failWith(EAGAIN);
}

// Removes the temporary files that saves into `folder` left when they were
// killed: our own that no living save holds locked; another user's are
// theirs to clean. Best effort: a file we may not remove stays.
void removeLeftTemporaries(const std::string &folder)
{
    DIR *listing = ::opendir(folder.c_str());
    if (!listing)
        return;
    const int folderFd = ::dirfd(listing);
    while (const dirent *entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name.size() != temporaryPrefix.size() + temporarySuffixLength
            || !name.starts_with(temporaryPrefix))
            continue;
        const int fd = ::openat(folderFd, entry->d_name,
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat own{};
        struct stat named{};
        if (::fstat(fd, &own) == 0 && S_ISREG(own.st_mode) && own.st_uid == ::geteuid()
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0
            && ::fstatat(folderFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0
            && named.st_ino == own.st_ino && named.st_dev == own.st_dev)
            ::unlinkat(folderFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(listing);
}

std::string baseNameOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool syncFolder(const std::string &folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Copies `length` bytes from the start of `from` to the start of `to`.
bool copyBytes(int from, int to, off_t length)
{
    std::vector<char> buffer(std::size_t{1} << 16);
    for (off_t offset = 0; offset < length;) {
        const auto wanted =
            static_cast<std::size_t>(std::min<off_t>(length - offset, off_t(buffer.size())));
        const ssize_t got = ::pread(from, buffer.data(), wanted, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            if (got == 0)
                errno = ENODATA; // the file shrank under us
            return false;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::pwrite(to, buffer.data() + done,
                                         static_cast<std::size_t>(got - done), offset + done);
            if (put < 0 && errno == EINTR)
                continue;
            if (put < 0)
                return false;
            done += put;
        }
        offset += got;
    }
    return true;
}

bool renameWithoutReplacing(const std::string &from, const std::string &to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without it: what another save left is still not replaced.
    struct stat there{};
    if (::lstat(to.c_str(), &there) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// The copy of the old text an in-place save keeps until the new one is
// synced: complete and synced under its final name, or not there at all.
struct Backup
{
    int fd = -1;
    std::string path;
};

Backup backUpInto(const std::string &folder, const std::string &name, int source, off_t size)
{
    removeLeftTemporaries(folder);
    Temporary temporary = createTemporary(folder);
    const bool copied = copyBytes(source, temporary.fd, size) && ::fsync(temporary.fd) == 0;
    if (!copied && errno == ENODATA) {
        // The file shrank under the copy: another program changed it.
        ::unlink(temporary.path.c_str());
        ::close(temporary.fd);
        failWith(EIO, FileError::Reason::ChangedMeanwhile);
    }
    const std::string path = folder + "/" + name;
    // Never over another copy: one an interrupted save left holds the only
    // old text there is, and stays.
    const bool named = copied && renameWithoutReplacing(temporary.path, path);
    const int code = errno;
    if (!named) {
        ::unlink(temporary.path.c_str());
        ::close(temporary.fd);
        failWith(code, code == EEXIST ? FileError::Reason::BackupLeft : FileError::Reason::System);
    }
    syncFolder(folder);
    return {temporary.fd, path};
}

// Beside the file where its folder allows, else in the backup folder under
// the file's whole path.
Backup backUp(const std::string &target, int source, off_t size, const SaveOptions &options)
{
    const std::string folder = folderOf(target);
    const std::string name = baseNameOf(target) + ".glyphomat-backup";
    int code = EACCES;
    if (::access(folder.c_str(), W_OK) == 0) {
        try {
            return backUpInto(folder, name, source, size);
        } catch (const Failure &failure) {
            if (failure.reason != FileError::Reason::System)
                throw;
            code = failure.code;
        }
    }
    if (options.backupFolder.empty())
        failWith(code);
    std::error_code made;
    std::filesystem::create_directories(options.backupFolder, made);
    if (made || !std::filesystem::is_directory(options.backupFolder, made))
        failWith(made ? made.value() : ENOTDIR, FileError::Reason::NoBackupFolder);
    std::error_code ignored;
    std::string whole = std::filesystem::absolute(target, ignored).string();
    std::replace(whole.begin(), whole.end(), '/', '%');
    constexpr std::size_t longestName = 240; // below NAME_MAX with the suffix
    const std::string suffix = ".glyphomat-backup";
    if (whole.size() + suffix.size() > longestName)
        whole = whole.substr(whole.size() + suffix.size() - longestName);
    return backUpInto(options.backupFolder, whole + suffix, source, size);
}

void dropBackup(Backup &backup)
{
    ::close(backup.fd);
    ::unlink(backup.path.c_str());
}

// Writing over the old bytes keeps everything else of the file: its links,
// owner, group and permissions. The old text is copied aside first, then
// the space is reserved, so a full disk is found before a byte of the old
// text is overwritten; only a complete, synced write succeeds, and a write
// that fails part way puts the old text back from the copy.
void writeInPlace(const std::string &path, std::string_view bytes, off_t oldSize,
                  const SaveOptions &options)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        failWith(errno);
    Backup backup;
    try {
        backup = backUp(path, fd, oldSize, options);
    } catch (const Failure &) {
        ::close(fd);
        throw;
    }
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
            dropBackup(backup);
            failWith(reserved);
        }
    }
    const bool written =
        writeFully(fd, bytes) && ::ftruncate(fd, newSize) == 0 && ::fsync(fd) == 0;
    int code = errno;
    if (!written) {
        const bool restored = ::ftruncate(fd, oldSize) == 0
                              && copyBytes(backup.fd, fd, oldSize) && ::fsync(fd) == 0;
        ::close(fd);
        if (restored)
            dropBackup(backup);
        else
            ::close(backup.fd); // the copy stays: it holds the old text
        failWith(code);
    }
    const bool closed = ::close(fd) == 0;
    code = errno;
    dropBackup(backup);
    if (!closed)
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
    removeLeftTemporaries(folder);
    const Temporary created = createTemporary(folder);
    const int fd = created.fd;
    const std::string &temporary = created.path;
    const bool owned = !old || (old->st_uid == ::geteuid() && old->st_gid == ::getegid())
                       || ::fchown(fd, old->st_uid, old->st_gid) == 0;
    const bool written =
        owned && writeFully(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    int code = errno;
    // Still open, and so still locked, until it has its name: another save's
    // cleanup never takes a finished temporary for a left one.
    const bool renamed = written && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (written && !renamed)
        code = errno;
    if (!renamed) {
        ::unlink(temporary.c_str());
        ::close(fd);
        failWith(code);
    }
    ::close(fd); // synced: a late close error cannot lose what fsync wrote
}

// Held for a whole save of an existing file, so that two saves of one file
// (two windows, two hard links) never mix: the second is refused. A lock on
// the file itself, so that every name of it shares the one lock.
class TargetLock
{
public:
    explicit TargetLock(const std::string &target)
    {
        constexpr int attempts = 8;
        for (int attempt = 0; attempt < attempts; ++attempt) {
            m_fd = ::open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            if (m_fd < 0)
                return; // a new file, or one we may not read: nothing to share a lock on
            if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
                const int code = errno;
                ::close(m_fd);
                m_fd = -1;
                failWith(code, code == EWOULDBLOCK ? FileError::Reason::Busy
                                                   : FileError::Reason::System);
            }
            // A save that finished meanwhile may have put a new file there.
            struct stat locked{};
            struct stat named{};
            if (::fstat(m_fd, &locked) == 0 && ::stat(target.c_str(), &named) == 0
                && locked.st_ino == named.st_ino && locked.st_dev == named.st_dev)
                return;
            ::close(m_fd);
            m_fd = -1;
        }
        failWith(EAGAIN, FileError::Reason::Busy);
    }
    ~TargetLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    TargetLock(const TargetLock &) = delete;
    TargetLock &operator=(const TargetLock &) = delete;

private:
    int m_fd = -1;
};

void save(const std::string &path, std::string_view bytes, const SaveOptions &options)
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
            failWith(EINVAL, FileError::Reason::NotRegularFile);
        if ((old->st_mode & 0222) == 0)
            failWith(EACCES);
        if (::access(target.c_str(), W_OK) != 0)
            failWith(errno);
    }
    std::optional<TargetLock> lock;
    if (old) {
        lock.emplace(target);
        // What the file is now that no other save can change it.
        if (::stat(target.c_str(), &info) == 0)
            old = info;
    }
    const std::string folder = folderOf(target);

    // Replacing the file would cut its other hard links off the new text,
    // hand it to us, or cannot happen in a folder we may not write.
    if (old && (old->st_nlink > 1 || !canGiveOwnership(*old)
                || ::access(folder.c_str(), W_OK) != 0)) {
        writeInPlace(target, bytes, old->st_size, options);
        return;
    }
    replaceByRename(target, folder, bytes, old);
}

} // namespace

bool ensureOpenFiles()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return true;
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < fewestOpenFiles) {
        if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < fewestOpenFiles)
            return false;
        limit.rlim_cur = fewestOpenFiles;
        return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
    }
    return true;
}

void ignoreFileSizeSignal()
{
    ::signal(SIGXFSZ, SIG_IGN);
}

void saveFileSafely(const std::string &path, std::string_view bytes, const SaveOptions &options)
{
    try {
        save(path, bytes, options);
    } catch (const Failure &failure) {
        throw FileError(FileError::Operation::Create, path, failure.code, failure.reason);
    }
}
