#pragma once

#include "Languages.h"

#include <future>
#include <memory>
#include <mutex>
#include <vector>

// The program's own languages, from the tables linked into it. Each is built
// once, on a thread of its own, when it is first prepared or asked for, so
// that the window can go on meanwhile; from then on it is shared, and read
// from any thread.
class LinkedLanguages : public Languages
{
public:
    LinkedLanguages();
    ~LinkedLanguages(); // waits for builds still running
    LinkedLanguages(const LinkedLanguages &) = delete;
    LinkedLanguages &operator=(const LinkedLanguages &) = delete;

    std::span<const LanguageDescription> list() const override;
    void prepare(Language language) override;
    bool ready(Language language) override;
    const LanguageResources &get(Language language) override;

private:
    using Build = std::shared_future<std::shared_ptr<const LanguageResources>>;
    Build &slot(Language language) { return m_builds.at(language.index); }
    Build startedBuild(Language language);

    std::mutex m_mutex;
    std::vector<Build> m_builds; // one for each language of the list
};
