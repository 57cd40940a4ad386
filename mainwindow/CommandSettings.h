#pragma once

#include "PuzzleSession.h"
#include "analysis/Alphabet.h"

class LanguageResources;
class LinkedLanguages;

// The settings a command reads when it runs, from the session, and the
// chosen language's resources.
class CommandSettings
{
public:
    CommandSettings(const PuzzleSession &session, LinkedLanguages &languages)
        : m_session(session), m_languages(languages)
    {
    }

    AlphabetSetting alphabet() const { return m_session.alphabet(); }
    Language language() const { return m_session.language(); }
    bool encoding() const { return m_session.encoding(); }

    // The chosen language, on the window's thread: should it still be
    // being built, the busy cursor shows while the command waits for it.
    const LanguageResources &resources() const;
    LinkedLanguages &languages() const { return m_languages; }

private:
    const PuzzleSession &m_session;
    LinkedLanguages &m_languages;
};
