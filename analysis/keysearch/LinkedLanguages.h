#pragma once

#include "LanguageResources.h"

#include <array>
#include <future>
#include <memory>
#include <mutex>

// The program's own languages, from the tables linked into it. Each is built
// once, on a thread of its own, when it is first prepared or asked for, so
// that the window can go on meanwhile; from then on it is shared, and read
// from any thread.
class LinkedLanguages
{
public:
    LinkedLanguages() = default;
    ~LinkedLanguages(); // waits for builds still running
    LinkedLanguages(const LinkedLanguages &) = delete;
    LinkedLanguages &operator=(const LinkedLanguages &) = delete;

    // Starts building the language in the background, unless it is built
    // or being built.
    void prepare(Language language);
    // Whether get() would return at once.
    bool ready(Language language);
    // The language, once built; waits for it. A build that failed (out of
    // memory) raises its failure here, and the next call tries again.
    const LanguageResources &get(Language language);

private:
    using Build = std::shared_future<std::shared_ptr<const LanguageResources>>;
    Build &slot(Language language) { return m_builds[language == Language::Deutsch ? 0 : 1]; }
    Build startedBuild(Language language);

    std::mutex m_mutex;
    std::array<Build, 2> m_builds;
};
