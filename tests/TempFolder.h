/*
 * Gives a test a folder of its own that lives as long as the object, with paths built by the /
 * operator and a sorted list of names to compare.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <stdlib.h>

// A fresh folder under /tmp, removed with everything in it.
namespace testsupport {

class TempFolder
{
public:
    TempFolder()
    {
        char pattern[] = "/tmp/glyphomat-test-XXXXXX";
        // mkdtemp writes the chosen name over the X's, so the pattern must be a writable array.
        if (::mkdtemp(pattern))
            m_path = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    // A copy would remove the folder while the other object still uses it.
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    const std::filesystem::path &path() const { return m_path; }
    std::filesystem::path operator/(const std::string &name) const { return m_path / name; }

    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(m_path))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path m_path;
};

} // namespace testsupport
