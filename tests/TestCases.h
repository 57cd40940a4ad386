#pragma once

#include <concepts>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace testsupport {

// A table-driven case that test lists and failure messages show by its name,
// not as a dump of its bytes: derive the case from it and pass caseName to
// INSTANTIATE_TEST_SUITE_P.
struct Named
{
    const char *name;
};

template <typename Case>
    requires std::derived_from<Case, Named>
void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

inline constexpr auto caseName = [](const auto &info) { return std::string(info.param.name); };

} // namespace testsupport
