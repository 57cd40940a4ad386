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
// - WordPatternLink: the word-pattern window, which follows the row;
// - SessionCommands: Sitzung speichern and öffnen, the recovery file.
// The puzzle is one document, PuzzleSession: the code text, the row's state
// with its undo (CodeRowState), the mode, alphabet, language, frequency
// order, last encoding and what the right box shows. Commands change it; the
// boxes, the row's view (CodeTextRow), the menus' check marks, the chart, the
// word patterns, the status bar and the worksheet show it and follow its
// signals. The commands read the settings from it (CommandSettings).
// Failures the platform raises (PlatformError) escape the command to
// runCommand(), which shows the error box; what the command had already
// written stays.

#include "analysis/Alphabet.h"

#include <QMainWindow>

#include <memory>

class ChartFeed;
class CipherCommands;
class CodeRowState;
class CodeTextRow;
class CommandSettings;
class Dialogs;
class FileCommands;
class Languages;
class PuzzleSession;
class SessionCommands;
class SolvingCommands;
class WordPatternLink;
class WorksheetCommands;
class THaeufigkeitsDiagramm;
class THandbuch;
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
    TMonosub(Dialogs &dialogs, Languages &languages, QWidget *parent = nullptr);
    ~TMonosub() override;

    // The instructions window and the about box, created after this window.
    void setInfoWindows(QDialog *regelnBox, QDialog *infoBox);

    // The puzzle this window shows.
    PuzzleSession &session() { return *m_session; }
    // The code-text row's cells, fixed cells, unsure marks and undo history.
    CodeRowState &codeTextRow();
    // The table's view of it: the cell editor and the context menu.
    CodeTextRow &codeTextRowView() { return *m_codeRowView; }
    // On SIGTERM and SIGHUP: an unsaved session goes to the recovery file.
    bool writeRecovery() noexcept;
    // After start: offers the recovery file a signal left.
    void offerRecovery();
    // Sitzung öffnen… of a file already chosen; PlatformError when it is refused.
    void openSession(const QString &fileName);
    // The chart window, once Diagramm has opened it.
    THaeufigkeitsDiagramm *diagramm() const;
    // The word-pattern window, once Wortmuster has opened it.
    TWortmuster *wortmuster() const;
    // The handbook, once Handbuch has opened it.
    THandbuch *handbuch() const { return m_handbuch; }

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
    QAction *UmlauteUmschreiben;
    QAction *Arbeitsblatt;
    QAction *ArbeitsblattPdf;
    QAction *Loesungsblatt;
    QAction *LoesungsblattPdf;
    QAction *TrennlinieX4;
    QAction *SitzungOeffnen;
    QAction *SitzungSpeichern;
    QAction *TrennlinieX3;
    QAction *Rueckgaengig;
    QAction *Wiederholen;
    QMenu *Hilfe;
    QAction *Handbuch;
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
    void chooseLanguage(Language language);
    void ZaehlenClick();
    void StartClick();
    void LoesenClick();
    void TippClick();
    void FreigebenClick();
    void SchluesselwortCodierenClick();
    void UmlauteUmschreibenClick();
    void ArbeitsblattClick();
    void ArbeitsblattPdfClick();
    void LoesungsblattClick();
    void LoesungsblattPdfClick();
    void SitzungOeffnenClick();
    void SitzungSpeichernClick();
    void DiagrammClick();
    void WortmusterClick();
    void RueckgaengigClick();
    void WiederholenClick();
    void HandbuchClick();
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
    void followSession();
    void showLanguage();
    void showCaptions();

    Dialogs &m_dialogs;
    Languages &m_languages;
    std::vector<QAction *> m_languageItems; // the Landessprache menu, in the list's order
    PuzzleSession *m_session = nullptr;
    CodeTextRow *m_codeRowView = nullptr;
    std::unique_ptr<CommandSettings> m_settings;
    std::unique_ptr<FileCommands> m_files;
    std::unique_ptr<ChartFeed> m_chart;
    std::unique_ptr<CipherCommands> m_cipher;
    std::unique_ptr<SolvingCommands> m_solving;
    std::unique_ptr<WordPatternLink> m_words;
    std::unique_ptr<WorksheetCommands> m_worksheet;
    std::unique_ptr<SessionCommands> m_sessionFiles;
    THandbuch *m_handbuch = nullptr;
    QDialog *m_regelnBox = nullptr;
    QDialog *m_infoBox = nullptr;
    bool m_centred = false;
};
