#pragma once

// The main window and the workspace of every command.
//
// A command reads the controls it needs once (CodeBox as one text, CTA as 26
// cells, EditH, the check marks), hands plain values to analysis/ or to the
// text-file reader and writer (text/), and writes the results back once. Failures the
// platform raises (PlatformError) escape the command to runCommand(), which
// shows the error box; what the command had already written stays.
//
//   menu action → runCommand → ZaehlenClick / StartClick / LadenClick ...
//       → read controls → analysis (no Qt) → write controls
//
// Extras → Automatisch lösen (LoesenClick) reads CodeBox, the settings and
// the fixed cells of CTA (CodeTextRow), lets analysis/keysearch/KeySearch
// fill the free cells and mark those it is unsure of, then decodes as Start
// does; Tipp writes only the surest one. Every count and search also feeds
// the chart window (chartwindow/), with plain values from analysis/ChartData.
// The word-pattern window (Wortmuster) follows the row and writes into it
// through CodeTextRow, the row's one owner; the worksheet (Worksheet) is
// drawn from the same plain values.

#include "analysis/Alphabet.h"
#include "analysis/ChartData.h"
#include "analysis/keysearch/KeySearch.h"
#include "text/TextFileFormat.h"

#include <QMainWindow>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CodeTextRow;
class FileCommands;
struct WorksheetContent;
class Dialogs;
class THaeufigkeitsDiagramm;
class TWortmuster;
class QAction;
class QActionGroup;
class QDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTableWidget;

class TMonosub : public QMainWindow
{
public:
    explicit TMonosub(Dialogs &dialogs, QWidget *parent = nullptr);
    ~TMonosub() override;

    // The instructions window and the about box, created after this window.
    void setInfoWindows(QDialog *regelnBox, QDialog *infoBox);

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

    // The code-text row's fixed cells and undo history.
    CodeTextRow &codeTextRow() { return *m_codeRow; }
    // The chart window, once Diagramm has opened it.
    THaeufigkeitsDiagramm *diagramm() const { return m_diagramm; }
    // The word-pattern window, once Wortmuster has opened it.
    TWortmuster *wortmuster() const { return m_wortmuster; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void createMenus();
    void setFocusOrder();
    QAction *addCommand(QMenu *menu, const char *name, const QString &caption,
                        void (TMonosub::*handler)());
    QAction *addRadio(QMenu *menu, QActionGroup *group, const char *name,
                      const QString &caption, void (TMonosub::*handler)());
    void setBoxCaptions(const QString &codeCaption, const QString &originalCaption);
    void setLanguage(Language language);
    AlphabetSetting alphabetSetting() const;
    Language language() const;

    void decode(Text codeText);
    std::optional<KeySearchResult> searchRow(TextView capitals);
    void encodeWith(const Text &codeAlphabet);
    WorksheetContent worksheet() const;
    void wordChosen(const Text &codeWord, const std::string &word);
    void counted(std::vector<CharacterCount> ranking, TextView codeText);
    void updateChart();

    Dialogs &m_dialogs;
    CodeTextRow *m_codeRow = nullptr;
    THaeufigkeitsDiagramm *m_diagramm = nullptr;
    TWortmuster *m_wortmuster = nullptr;
    std::optional<CodeTextStatistics> m_lastCount;
    QDialog *m_regelnBox = nullptr;
    QDialog *m_infoBox = nullptr;
    std::unique_ptr<FileCommands> m_files;
    bool m_centred = false;
};
