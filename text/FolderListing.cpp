/*
 * Lists a folder and looks up single paths through POSIX calls, handing failures back as errno
 * values instead of throwing.
 */
#include "FolderListing.h"

#include <cerrno>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

FolderListing listFolder(const std::string &path)
{
    FolderListing listing;
    const std::unique_ptr<DIR, int (*)(DIR *)> folder(opendir(path.c_str()), closedir);
    if (!folder) {
        listing.error = errno;
        return listing;
    }
    const int descriptor = dirfd(folder.get());
    // readdir returns null both at the end and on failure; only errno tells them apart. Entries
    // read before a failure stay in the listing.
    errno = 0;
    while (const dirent *entry = readdir(folder.get())) {
        if (entry->d_name[0] == '.')
            continue;
        bool isFolder = entry->d_type == DT_DIR;
        // A link's own type does not tell what it points to, so fstatat follows it; a dangling
        // link counts as no folder.
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat status {};
            isFolder = fstatat(descriptor, entry->d_name, &status, 0) == 0
                       && S_ISDIR(status.st_mode);
        }
        listing.entries.push_back({entry->d_name, isFolder});
        errno = 0;
    }
    listing.error = errno;
    return listing;
}

PathLookup lookUpPath(const std::string &path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return {};
        return {PathKind::Other, errno};
    }
    return {S_ISDIR(status.st_mode) ? PathKind::Folder : PathKind::Other, 0};
}
