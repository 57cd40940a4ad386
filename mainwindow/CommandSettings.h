#pragma once

#include "PuzzleSession.h"
#include "analysis/Alphabet.h"

class LanguageResources;
class Languages;

// The settings a command reads when it runs, from the session, and the
// chosen language's resources.
class CommandSettings
{
public:
    CommandSettings(const PuzzleSession &session, Languages &languages)
        : m_session(session), m_languages(languages)
    {
    }

    AlphabetSetting alphabet() const { return m_session.alphabet(); }
    Language language() const { return m_session.language(); }
    bool encoding() const { return m_session.encoding(); }

    // The chosen language, on the window's thread: should it still be
    // being built, the busy cursor shows while the command waits for it.
    const LanguageResources &resources() const;
    Languages &languages() const { return m_languages; }
    const LanguageDescription &description() const;

private:
    const PuzzleSession &m_session;
    Languages &m_languages;
};
