#pragma once

#include "analysis/Alphabet.h"

#include <QAction>

class LanguageResources;
class LinkedLanguages;

// The settings a command reads when it runs, from the check marks of the
// menus (the exclusive action groups keep them, so choosing one has
// nothing more to do), and the chosen language's resources.
class CommandSettings
{
public:
    CommandSettings(const QAction &erweitert, const QAction &codieren, const QAction &deutsch,
                    LinkedLanguages &languages)
        : m_erweitert(erweitert), m_codieren(codieren), m_deutsch(deutsch),
          m_languages(languages)
    {
    }

    AlphabetSetting alphabet() const
    {
        return m_erweitert.isChecked() ? AlphabetSetting::Erweitert : AlphabetSetting::Standard;
    }
    Language language() const
    {
        return m_deutsch.isChecked() ? Language::Deutsch : Language::Englisch;
    }
    bool encoding() const { return m_codieren.isChecked(); }

    // The chosen language, on the window's thread: should it still be
    // being built, the busy cursor shows while the command waits for it.
    const LanguageResources &resources() const;
    LinkedLanguages &languages() const { return m_languages; }

private:
    const QAction &m_erweitert;
    const QAction &m_codieren;
    const QAction &m_deutsch;
    LinkedLanguages &m_languages;
};
