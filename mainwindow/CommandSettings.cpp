/*
 * Looks up the chosen language's resources and description afresh at each call, showing the busy
 * cursor only while resources that are not ready are fetched.
 */
#include "CommandSettings.h"

#include "analysis/language/Languages.h"
#include "platform/BusyCursor.h"

#include <optional>

const LanguageResources &CommandSettings::resources() const
{
    const Language chosen = language();
    std::optional<BusyCursor> busy;
    if (!m_languages.ready(chosen))
        busy.emplace();
    return m_languages.get(chosen);
}

const LanguageDescription &CommandSettings::description() const
{
    return m_languages.description(language());
}
