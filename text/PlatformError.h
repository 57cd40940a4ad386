#pragma once

#include <stdexcept>
#include <string>

// A failure the window system, the file system or a conversion raises.
// Commands let it escape; the top-level handler shows its German message.
class PlatformError : public std::runtime_error
{
public:
    explicit PlatformError(const std::string &utf8Message) : std::runtime_error(utf8Message) {}
};
