#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Raw file input and output; failures raise FileError.

// The most bytes of text a file may hold: the window needs about sixteen
// bytes of memory a byte of text, and 250 MB held it for half a minute a
// command (4.1 GB), so a larger file is refused at once. The benchmarks'
// 100 MB still load.
inline constexpr std::size_t maxTextFileBytes = std::size_t{128} << 20;
// The most lines a loaded text may have: a box spends about 150 bytes and
// a few microseconds on each line, so 100 MB of one-letter lines took 229 s
// and 7.5 GB. What loads, loads in about 10 s on a 2-core machine.
inline constexpr std::size_t maxTextLines = 1'000'000;

// Reads a regular file up to where its text ends: the first 0 byte, or,
// after a UTF-16 byte-order mark, the first U+0000 unit; what follows is
// never read, so a sparse file of gigabytes loads as fast as its text. The
// file is opened without blocking, so a pipe without a writer, a device or
// a socket is refused at once instead of hanging the window or reading
// without end; a text of more than `limit` bytes is refused too.
std::string readTextFileBytes(const std::string &path, std::size_t limit = maxTextFileBytes);

// Where a save may keep the old text while it writes in place: beside the
// file where its folder allows, else in `backupFolder` (the user's cache
// folder); no save is written in place without that copy.
struct SaveOptions
{
    std::string backupFolder;
};

// Replaces the file's content so that a failed save never damages it, and
// a save killed part way leaves the old text, the new text, or the old text
// whole in a backup copy. Symbolic links are followed, so a link stays a
// link; a loop of links is refused. The new bytes go to a temporary file
// beside the target, renamed over it once complete; temporary files that
// earlier saves left behind when they were killed are removed. A file with
// other hard links, an owner or group a new file could not get, or in a
// folder we may not write, is written in place instead: its old text is
// copied first to NAME.glyphomat-backup (beside it, or in the backup folder
// as the whole path with '/' as '%'), the space for the new bytes is
// reserved, the new bytes are written and synced, and the copy removed.
//
// Two saves of one file never mix: each holds a lock on the existing file
// for its whole run, and a second save meanwhile is refused (Busy). A
// backup copy an interrupted save left beside the file is never replaced
// (BackupLeft). Links are followed as the kernel would follow them for us:
// in a sticky, world-writable folder another user's link is refused.
void saveFileSafely(const std::string &path, std::string_view bytes,
                    const SaveOptions &options = {});

// The fewest open files the program works with: a file dialog, the fonts,
// the signal pipe and a save take some 20 at once.
inline constexpr unsigned long fewestOpenFiles = 64;
// Raises the soft limit of open files (ulimit -n) to what the program needs,
// where the hard limit allows; false when it cannot have that many.
bool ensureOpenFiles();

// Makes a write past the file-size limit (ulimit -f) fail with EFBIG, which
// a save reports and cleans up after, instead of SIGXFSZ killing the program.
void ignoreFileSizeSignal();
