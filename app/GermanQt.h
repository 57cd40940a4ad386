#pragma once

class QCoreApplication;

// The program speaks German whatever the desktop's language, so Qt's own
// dialogs and context menus (file dialog, "Rückgängig", "Kopieren") do too.
// False when the translations are not installed; Qt then stays English.
bool installGermanQtTranslations(QCoreApplication &application);
