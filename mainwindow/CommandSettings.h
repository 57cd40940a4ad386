#pragma once

#include "analysis/Alphabet.h"

#include <QAction>

// The settings a command reads when it runs, from the check marks of the
// menus: the exclusive action groups keep them, so choosing one has
// nothing more to do.
class CommandSettings
{
public:
    CommandSettings(const QAction &erweitert, const QAction &codieren, const QAction &deutsch)
        : m_erweitert(erweitert), m_codieren(codieren), m_deutsch(deutsch)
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

private:
    const QAction &m_erweitert;
    const QAction &m_codieren;
    const QAction &m_deutsch;
};
