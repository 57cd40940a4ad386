#pragma once

#include <fstream>
#include <iterator>
#include <string>

// Whole files as bytes, for tests that write a file and read back what came of it.
namespace testsupport {

inline void putFile(const std::string &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string fileBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace testsupport
