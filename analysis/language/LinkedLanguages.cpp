/*
 * Runs each language's build in the background and shares its result through one future per
 * language. prepare, ready and get all go through startedBuild, which under the mutex starts a
 * build only if the slot is empty. A failed build stays in its slot until get raises the failure
 * and empties it.
 */
#include "LinkedLanguages.h"

#include "LanguageList.h"

#include <chrono>

LinkedLanguages::LinkedLanguages()
    : m_builds(linkedLanguageList().size())
{
}

std::span<const LanguageDescription> LinkedLanguages::list() const
{
    return linkedLanguageList();
}

LinkedLanguages::~LinkedLanguages()
{
    for (Build &build : m_builds) {
        if (build.valid())
            build.wait();
    }
}

LinkedLanguages::Build LinkedLanguages::startedBuild(Language language)
{
    std::lock_guard lock(m_mutex);
    Build &build = slot(language);
    if (!build.valid()) {
        build = std::async(std::launch::async, [language] {
                    return std::shared_ptr<const LanguageResources>(
                        std::make_shared<LanguageResources>(language,
                                                            linkedTableData(language)));
                }).share();
    }
    return build;
}

void LinkedLanguages::prepare(Language language)
{
    startedBuild(language);
}

bool LinkedLanguages::ready(Language language)
{
    // Asking also starts the build. A failed build counts as ready, since get would raise at once.
    return startedBuild(language).wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

const LanguageResources &LinkedLanguages::get(Language language)
{
    // A copy of the future, so that the wait below happens without holding the mutex.
    const Build build = startedBuild(language);
    try {
        return *build.get();
    } catch (...) {
        std::lock_guard lock(m_mutex);
        // Another caller may have emptied the slot or started a new build meanwhile; an empty or
        // running one is left alone.
        if (slot(language).valid() && slot(language).wait_for(std::chrono::seconds(0))
                                          == std::future_status::ready)
            slot(language) = Build();
        throw;
    }
}
