#include "MemoryRoom.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// What a QPlainTextEdit's document took while it was filled, measured on
// prose and on one-letter lines (100 MB of them took 7.5 GB), with room
// for the layout of what shows.
constexpr std::size_t bytesPerUnit = 8;
constexpr std::size_t bytesPerLine = 160;

std::optional<std::size_t> memAvailable()
{
    std::ifstream info("/proc/meminfo");
    std::string key;
    std::size_t kibibytes = 0;
    std::string unit;
    while (info >> key >> kibibytes >> unit) {
        if (key == "MemAvailable:")
            return kibibytes * 1024;
    }
    return std::nullopt;
}

std::optional<std::size_t> addressSpaceLeft()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    if (!(statm >> pages))
        return std::nullopt;
    const std::size_t used = pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return limit.rlim_cur > used ? limit.rlim_cur - used : 0;
}

} // namespace

std::optional<std::size_t> availableMemoryBytes()
{
    const auto system = memAvailable();
    const auto limit = addressSpaceLeft();
    if (system && limit)
        return std::min(*system, *limit);
    return system ? system : limit;
}

bool textBoxHasRoom(std::size_t units, std::size_t lines)
{
    const auto available = availableMemoryBytes();
    if (!available)
        return true;
    return units * bytesPerUnit + lines * bytesPerLine <= *available;
}
