#pragma once

// The main window: the form with its controls and menus, named as the
// users' guide names them, and one-line handlers that hand each command to
// the collaborator that does it:
//
//   menu action → runCommand → ZaehlenClick → CipherCommands::count
//       → read controls → analysis (no Qt) → write controls
//
// - FileCommands: Laden, Speichern, and every other file saved;
// - CipherCommands: Zählen, Start (decoding, encoding), keyword encoding;
// - SolvingCommands: Automatisch lösen and Tipp, off the window's thread;
// - WorksheetCommands: the worksheet, printed or as PDF;
// - ChartFeed: the chart window and the figures it shows;
// - WordPatternLink: the word-pattern window, which follows the row.
// The code-text row (CodeTextRow) owns its cells, fixed cells and undo; the
// commands read the settings from the menus' check marks (CommandSettings).
// Failures the platform raises (PlatformError) escape the command to
// runCommand(), which shows the error box; what the command had already
// written stays.

#include "analysis/Alphabet.h"

#include <QMainWindow>

#include <memory>

class ChartFeed;
class CipherCommands;
class CodeTextRow;
class CommandSettings;
class Dialogs;
class FileCommands;
class LinkedLanguages;
class SolvingCommands;
class WordPatternLink;
class WorksheetCommands;
class THaeufigkeitsDiagramm;
class TWortmuster;
class QAction;
class QActionGroup;
class QDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QStatusBar;
class QTableWidget;

class TMonosub : public QMainWindow
{
public:
    TMonosub(Dialogs &dialogs, LinkedLanguages &languages, QWidget *parent = nullptr);
    ~TMonosub() override;

    // The instructions window and the about box, created after this window.
    void setInfoWindows(QDialog *regelnBox, QDialog *infoBox);

    // The code-text row's fixed cells and undo history.
    CodeTextRow &codeTextRow() { return *m_codeRow; }
    // The chart window, once Diagramm has opened it.
    THaeufigkeitsDiagramm *diagramm() const;
    // The word-pattern window, once Wortmuster has opened it.
    TWortmuster *wortmuster() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The form, named as the users' guide names it; tests and tools find
    // these by their object names (MonosubForm).
    QLabel *LabelCode;
    QLabel *LabelOriginal;
    QPlainTextEdit *CodeBox;
    QPlainTextEdit *Original;
    QLabel *LabelS;
    QLineEdit *EditH;
    QLabel *LabelK;
    QTableWidget *KTA;
    QLabel *LabelC;
    QTableWidget *CTA;
    QLabel *LabelAusgabe;
    QPlainTextEdit *Ausgabe;
    QStatusBar *Statuszeile;

    QMenu *Datei;
    QAction *Neu;
    QAction *Laden;
    QAction *Speichern;
    QAction *TrennlinieD;
    QAction *Beenden;
    QMenu *Alphabet;
    QAction *Standard;
    QAction *Erweitert;
    QMenu *VArt;
    QAction *Decodieren;
    QAction *Codieren;
    QMenu *Landessprache;
    QAction *Deutsch;
    QAction *Englisch;
    QAction *Zaehlen;
    QAction *Start;
    QMenu *Extras;
    QAction *Loesen;
    QAction *Tipp;
    QAction *Freigeben;
    QAction *TrennlinieX1;
    QAction *Diagramm;
    QAction *Wortmuster;
    QAction *TrennlinieX2;
    QAction *SchluesselwortCodieren;
    QAction *Arbeitsblatt;
    QAction *ArbeitsblattPdf;
    QAction *TrennlinieX3;
    QAction *Rueckgaengig;
    QAction *Wiederholen;
    QMenu *Hilfe;
    QAction *Tips;
    QAction *TrennlinieH;
    QAction *Info;

    void FormCreate();
    void NeuClick();
    void LadenClick();
    void SpeichernClick();
    void BeendenClick();
    void StandardClick();
    void ErweitertClick();
    void DecodierenClick();
    void CodierenClick();
    void DeutschClick();
    void EnglischClick();
    void ZaehlenClick();
    void StartClick();
    void LoesenClick();
    void TippClick();
    void FreigebenClick();
    void SchluesselwortCodierenClick();
    void ArbeitsblattClick();
    void ArbeitsblattPdfClick();
    void DiagrammClick();
    void WortmusterClick();
    void RueckgaengigClick();
    void WiederholenClick();
    void TipsClick();
    void InfoClick();
    void FormCloseQuery(bool &canClose);

    void Entschluesseln();
    void Verschluesseln();

    void createControls();
    void createMenus();
    void createCommands();
    void setFocusOrder();
    QAction *addCommand(QMenu *menu, const char *name, const QString &caption,
                        void (TMonosub::*handler)());
    QAction *addRadio(QMenu *menu, QActionGroup *group, const char *name,
                      const QString &caption, void (TMonosub::*handler)());
    void setLanguage(Language language);

    Dialogs &m_dialogs;
    LinkedLanguages &m_languages;
    CodeTextRow *m_codeRow = nullptr;
    std::unique_ptr<CommandSettings> m_settings;
    std::unique_ptr<FileCommands> m_files;
    std::unique_ptr<ChartFeed> m_chart;
    std::unique_ptr<CipherCommands> m_cipher;
    std::unique_ptr<SolvingCommands> m_solving;
    std::unique_ptr<WordPatternLink> m_words;
    std::unique_ptr<WorksheetCommands> m_worksheet;
    QDialog *m_regelnBox = nullptr;
    QDialog *m_infoBox = nullptr;
    bool m_centred = false;
};
