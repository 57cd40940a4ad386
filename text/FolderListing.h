#pragma once

#include <string>
#include <vector>

// What a file dialog shows of a folder. Reading it can block for as long as
// the file system does (a network mount that stopped answering), so the
// dialog calls these beside the window, never on its thread.
struct FolderEntry
{
    std::string name;
    bool folder = false;
};

struct FolderListing
{
    std::vector<FolderEntry> entries; // without "." and ".." and hidden names
    int error = 0;                    // an errno value; 0: read
};

FolderListing listFolder(const std::string &path);

// What stands at a path, the link followed.
enum class PathKind { Missing, Folder, Other };
struct PathLookup
{
    PathKind kind = PathKind::Missing;
    int error = 0; // an errno value other than ENOENT and ENOTDIR
};
PathLookup lookUpPath(const std::string &path);
