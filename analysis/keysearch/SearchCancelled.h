#pragma once

#include <exception>

// The user stopped the search; it ends with no key.
struct SearchCancelled : std::exception
{
    const char *what() const noexcept override { return "search cancelled"; }
};
