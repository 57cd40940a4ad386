#pragma once

#include <string>
#include <string_view>

// Raw file input and output; failures raise FileError.

// Reads a whole regular file. The file is opened without blocking, so a
// pipe without a writer, a device or a socket is refused at once instead of
// hanging the window or reading without end.
std::string readRegularFile(const std::string &path);

// Replaces the file's content so that a failed save never damages it.
// Symbolic links are followed, so a link stays a link; a loop of links is
// refused. The new bytes go to a temporary file beside the target, renamed
// over it once complete. A file with other hard links, an owner or group a
// new file could not get, or in a folder we may not write, is written in
// place instead, after the space for the new bytes has been reserved.
void saveFileSafely(const std::string &path, std::string_view bytes);
