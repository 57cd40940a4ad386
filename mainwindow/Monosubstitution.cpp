#include "Monosubstitution.h"

#include "AlphabetRow.h"
#include "CodeTextRow.h"
#include "FileCommands.h"
#include "Worksheet.h"
#include "Wortmuster.h"
#include "analysis/Decoding.h"
#include "analysis/Encoding.h"
#include "analysis/FrequencyCount.h"
#include "analysis/KeywordAlphabet.h"
#include "chartwindow/HaeufigkeitsDiagramm.h"
#include "analysis/keysearch/KeySearch.h"
#include "platform/BusyCursor.h"
#include "platform/CommandGuard.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "platform/QtText.h"
#include "platform/TextBox.h"
#include "platform/WaitingWork.h"
#include "platform/WindowLook.h"
#include "text/IntegerParse.h"
#include "text/PlatformError.h"
#include "text/TextFile.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextDocument>
#include <QUndoStack>

#include <algorithm>

namespace {

constexpr int clientWidth = 626;
constexpr int clientHeight = 579;

const QString captionCode = QStringLiteral("codierte Daten");
const QString captionOriginal = QStringLiteral("Original");

QLabel *addLabel(QWidget *parent, const char *name, const QString &caption, QRect geometry,
                 const QFont &font)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setFont(font);
    return label;
}

QPlainTextEdit *addTextBox(QWidget *parent, const char *name, QRect geometry, const QFont &font,
                           bool readOnly, bool wrap, const QString &accessibleName)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(geometry);
    box->setFont(font);
    box->setReadOnly(readOnly);
    box->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    box->setTabChangesFocus(true);
    box->setFocusPolicy(Qt::StrongFocus);
    box->setAccessibleName(accessibleName);
    return box;
}

// Labels grow and shrink with their captions from the top left corner, so
// "codierte Daten" is not cut off where "Original" stood.
void setCaption(QLabel &label, const QString &caption)
{
    label.setText(caption);
    label.adjustSize();
}

QAction *addSeparator(QMenu *menu, const char *name)
{
    QAction *separator = menu->addSeparator();
    separator->setObjectName(QLatin1String(name));
    return separator;
}

} // namespace

TMonosub::TMonosub(Dialogs &dialogs, QWidget *parent)
    : QMainWindow(parent), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("Monosub"));
    setWindowTitle(QStringLiteral("Häufigkeitsanalyse für Monosubstitution"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setFont(sansFont(10, false));
    createControls();
    createMenus();
    setFocusOrder();
    // The client area is fixed; the window follows the menu bar's height.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    FormCreate();
}

TMonosub::~TMonosub() = default;

void TMonosub::setInfoWindows(QDialog *regelnBox, QDialog *infoBox)
{
    m_regelnBox = regelnBox;
    m_infoBox = infoBox;
}

void TMonosub::createControls()
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setFixedSize(clientWidth, clientHeight);
    paintBackground(*client, 0, 128, 0);
    setCentralWidget(client);

    const QFont small = sansFont(11);
    const QFont medium = sansFont(13);

    LabelCode = addLabel(client, "LabelCode", captionCode, {105, 7, 85, 13}, small);
    LabelOriginal = addLabel(client, "LabelOriginal", captionOriginal, {436, 7, 44, 13}, small);
    CodeBox = addTextBox(client, "CodeBox", {16, 24, 297, 201}, small, false, false,
                         captionCode);
    Original = addTextBox(client, "Original", {328, 24, 289, 201}, small, true, false,
                          captionOriginal);
    LabelCode->setBuddy(CodeBox);
    LabelOriginal->setBuddy(Original);

    LabelS = addLabel(client, "LabelS", QStringLiteral("Häufigkeit im Deutschen"),
                      {24, 248, 168, 16}, medium);
    EditH = new QLineEdit(client);
    EditH->setObjectName(QStringLiteral("EditH"));
    EditH->setGeometry(216, 244, 270, 24);
    EditH->setFont(medium);
    EditH->setMaxLength(26);
    EditH->setText(toQString(defaultFrequencyOrder(Language::Deutsch)));
    EditH->setAccessibleName(QStringLiteral("Häufigkeitsreihenfolge"));
    LabelS->setBuddy(EditH);

    LabelK = addLabel(client, "LabelK", QStringLiteral("Klartextalfabet"), {25, 287, 83, 13},
                      small);
    KTA = createAlphabetRow(client, false);
    KTA->setObjectName(QStringLiteral("KTA"));
    KTA->setGeometry(128, 284, 449, 22);
    KTA->setFont(medium);
    KTA->setAccessibleName(LabelK->text());
    LabelK->setBuddy(KTA);

    LabelC = addLabel(client, "LabelC", QStringLiteral("Codetextalfabet"), {25, 331, 90, 13},
                      small);
    CTA = createAlphabetRow(client, true);
    CTA->setObjectName(QStringLiteral("CTA"));
    CTA->setGeometry(128, 324, 449, 22);
    CTA->setFont(medium);
    CTA->setAccessibleName(LabelC->text());
    LabelC->setBuddy(CTA);
    m_codeRow = new CodeTextRow(*CTA);
    m_files = std::make_unique<FileCommands>(m_dialogs, *CodeBox, *Original);

    LabelAusgabe = addLabel(client, "LabelAusgabe", QStringLiteral("Häufigkeiten"),
                            {247, 361, 103, 20}, sansFont(16));
    QPalette blue = LabelAusgabe->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    LabelAusgabe->setPalette(blue);
    Ausgabe = addTextBox(client, "Ausgabe", {16, 392, 585, 177}, monoFont(12), true, true,
                         LabelAusgabe->text());
    LabelAusgabe->setBuddy(Ausgabe);
}

QAction *TMonosub::addCommand(QMenu *menu, const char *name, const QString &caption,
                              void (TMonosub::*handler)())
{
    QAction *action = menu ? menu->addAction(caption) : menuBar()->addAction(caption);
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this,
            [this, handler] { runCommand(m_dialogs, [this, handler] { (this->*handler)(); }); });
    return action;
}

QAction *TMonosub::addRadio(QMenu *menu, QActionGroup *group, const char *name,
                            const QString &caption, void (TMonosub::*handler)())
{
    QAction *action = addCommand(menu, name, caption, handler);
    action->setCheckable(true);
    group->addAction(action);
    return action;
}

void TMonosub::createMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));

    Datei = bar->addMenu(QStringLiteral("&Datei"));
    Datei->setObjectName(QStringLiteral("Datei"));
    Neu = addCommand(Datei, "Neu", QStringLiteral("&Neu"), &TMonosub::NeuClick);
    Laden = addCommand(Datei, "Laden", QStringLiteral("&Laden"), &TMonosub::LadenClick);
    Speichern = addCommand(Datei, "Speichern", QStringLiteral("&Speichern"),
                           &TMonosub::SpeichernClick);
    TrennlinieD = addSeparator(Datei, "TrennlinieD");
    Beenden = addCommand(Datei, "Beenden", QStringLiteral("&Beenden"), &TMonosub::BeendenClick);

    // Each group keeps its pair exclusive and sets the check mark.
    const auto radioPair = [this, bar](const char *name, const QString &caption) {
        QMenu *menu = bar->addMenu(caption);
        menu->setObjectName(QLatin1String(name));
        auto *group = new QActionGroup(menu);
        group->setExclusive(true);
        return std::pair{menu, group};
    };

    auto [alphabet, alphabetGroup] = radioPair("Alphabet", QStringLiteral("&Alphabet"));
    Alphabet = alphabet;
    Standard = addRadio(Alphabet, alphabetGroup, "Standard", QStringLiteral("&Standard"),
                        &TMonosub::StandardClick);
    Erweitert = addRadio(Alphabet, alphabetGroup, "Erweitert", QStringLiteral("&Erweitert"),
                         &TMonosub::ErweitertClick);

    auto [vart, vartGroup] = radioPair("VArt", QStringLiteral("&Verschlüsselungsart"));
    VArt = vart;
    Decodieren = addRadio(VArt, vartGroup, "Decodieren", QStringLiteral("&Decodieren"),
                          &TMonosub::DecodierenClick);
    Codieren = addRadio(VArt, vartGroup, "Codieren", QStringLiteral("&Codieren"),
                        &TMonosub::CodierenClick);

    auto [sprache, spracheGroup] = radioPair("Landessprache", QStringLiteral("&Landessprache"));
    Landessprache = sprache;
    Deutsch = addRadio(Landessprache, spracheGroup, "Deutsch", QStringLiteral("&Deutsch"),
                       &TMonosub::DeutschClick);
    Englisch = addRadio(Landessprache, spracheGroup, "Englisch", QStringLiteral("&Englisch"),
                        &TMonosub::EnglischClick);

    Zaehlen = addCommand(nullptr, "Zaehlen", QStringLiteral("&Zählen"), &TMonosub::ZaehlenClick);
    Start = addCommand(nullptr, "Start", QStringLiteral("&Start"), &TMonosub::StartClick);

    Extras = bar->addMenu(QStringLiteral("E&xtras"));
    Extras->setObjectName(QStringLiteral("Extras"));
    Loesen = addCommand(Extras, "Loesen", QStringLiteral("Automatisch &lösen"),
                        &TMonosub::LoesenClick);
    Loesen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    Tipp = addCommand(Extras, "Tipp", QStringLiteral("Einen &Buchstaben verraten"),
                      &TMonosub::TippClick);
    Tipp->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    Freigeben = addCommand(Extras, "Freigeben", QStringLiteral("Alle Zellen &freigeben"),
                           &TMonosub::FreigebenClick);
    TrennlinieX1 = addSeparator(Extras, "TrennlinieX1");
    Diagramm = addCommand(Extras, "Diagramm", QStringLiteral("&Häufigkeitsdiagramm"),
                          &TMonosub::DiagrammClick);
    Wortmuster = addCommand(Extras, "Wortmuster", QStringLiteral("Wort&muster…"),
                            &TMonosub::WortmusterClick);
    TrennlinieX2 = addSeparator(Extras, "TrennlinieX2");
    SchluesselwortCodieren = addCommand(Extras, "SchluesselwortCodieren",
                                        QStringLiteral("Mit &Schlüsselwort codieren…"),
                                        &TMonosub::SchluesselwortCodierenClick);
    Arbeitsblatt = addCommand(Extras, "Arbeitsblatt", QStringLiteral("&Arbeitsblatt drucken…"),
                              &TMonosub::ArbeitsblattClick);
    ArbeitsblattPdf =
        addCommand(Extras, "ArbeitsblattPdf", QStringLiteral("Arbeitsblatt als &PDF speichern…"),
                   &TMonosub::ArbeitsblattPdfClick);
    TrennlinieX3 = addSeparator(Extras, "TrennlinieX3");
    // While a text box has the focus, it takes these keys for its own typing.
    Rueckgaengig = addCommand(Extras, "Rueckgaengig", QStringLiteral("&Rückgängig"),
                              &TMonosub::RueckgaengigClick);
    Rueckgaengig->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Wiederholen = addCommand(Extras, "Wiederholen", QStringLiteral("&Wiederholen"),
                             &TMonosub::WiederholenClick);
    Wiederholen->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y),
                               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    QUndoStack &history = m_codeRow->undoStack();
    Rueckgaengig->setEnabled(history.canUndo());
    Wiederholen->setEnabled(history.canRedo());
    connect(&history, &QUndoStack::canUndoChanged, Rueckgaengig, &QAction::setEnabled);
    connect(&history, &QUndoStack::canRedoChanged, Wiederholen, &QAction::setEnabled);

    Hilfe = bar->addMenu(QStringLiteral("&Hilfe"));
    Hilfe->setObjectName(QStringLiteral("Hilfe"));
    Tips = addCommand(Hilfe, "Tips", QStringLiteral("&Tips"), &TMonosub::TipsClick);
    TrennlinieH = addSeparator(Hilfe, "TrennlinieH");
    Info = addCommand(Hilfe, "Info", QStringLiteral("&Info"), &TMonosub::InfoClick);

    Standard->setChecked(true);
    Decodieren->setChecked(true);
    Deutsch->setChecked(true);
}

void TMonosub::setFocusOrder()
{
    setTabOrder(EditH, Ausgabe);
    setTabOrder(Ausgabe, KTA);
    setTabOrder(KTA, CTA);
    setTabOrder(CTA, CodeBox);
    setTabOrder(CodeBox, Original);
    m_codeRow->setTabNeighbours(KTA, CodeBox);
    EditH->setFocus();
}

void TMonosub::setBoxCaptions(const QString &codeCaption, const QString &originalCaption)
{
    setCaption(*LabelCode, codeCaption);
    setCaption(*LabelOriginal, originalCaption);
    CodeBox->setAccessibleName(codeCaption);
    Original->setAccessibleName(originalCaption);
}

AlphabetSetting TMonosub::alphabetSetting() const
{
    return Erweitert->isChecked() ? AlphabetSetting::Erweitert : AlphabetSetting::Standard;
}

Language TMonosub::language() const
{
    return Deutsch->isChecked() ? Language::Deutsch : Language::Englisch;
}

void TMonosub::FormCreate()
{
    writeCells(*KTA, plainAlphabetCells());
}

void TMonosub::NeuClick()
{
    m_files->forget();
    m_lastCount.reset();
    updateChart();
    CodeBox->clear();
    Original->clear();
    Ausgabe->clear();
    m_codeRow->rewrite(Cells{});
}

void TMonosub::LadenClick()
{
    m_files->load();
}

void TMonosub::SpeichernClick()
{
    m_files->save();
}

void TMonosub::BeendenClick()
{
    close();
}

// The exclusive action groups set the check marks; the settings are read
// from them when a command runs, so choosing one has nothing more to do.
void TMonosub::StandardClick() {}
void TMonosub::ErweitertClick() {}
void TMonosub::DecodierenClick() {}
void TMonosub::CodierenClick() {}

void TMonosub::setLanguage(Language chosen)
{
    setCaption(*LabelS, chosen == Language::Deutsch ? QStringLiteral("Häufigkeit im Deutschen")
                                                    : QStringLiteral("Häufigkeit im Englischen"));
    EditH->setText(toQString(defaultFrequencyOrder(chosen)));
    updateChart();
    if (m_wortmuster)
        m_wortmuster->follow(chosen, m_codeRow->cells());
}

void TMonosub::DeutschClick()
{
    setLanguage(Language::Deutsch);
}

void TMonosub::EnglischClick()
{
    setLanguage(Language::Englisch);
}

void TMonosub::ZaehlenClick()
{
    BusyCursor busy;
    // Block and line separators are never counted, so the raw text serves as it is.
    const QString codeText = CodeBox->document()->toRawText();
    const auto ranking = rankCharacters(viewOf(codeText), alphabetSetting());
    const Text typed = toText(EditH->text());
    const Text order = effectiveFrequencyOrder(typed, language());

    // A count that stops at a missing letter leaves the report and the row
    // empty and the order completed; the chart keeps the last good count.
    Ausgabe->clear();
    if (order != typed)
        EditH->setText(toQString(order));
    if (const auto missing = firstMissingLetter(order)) {
        m_codeRow->rewrite(Cells{});
        m_dialogs.messageBox(QStringLiteral("das %1 fehlt!").arg(QChar(*missing)),
                             MessageKind::Error, MessageButtons::Ok);
        return;
    }
    m_codeRow->rewrite(proposeCells(ranking, order));
    writeBoxText(*Ausgabe, reportText(ranking));
    counted(ranking, viewOf(codeText));
}

void TMonosub::StartClick()
{
    if (Codieren->isChecked())
        Verschluesseln();
    else
        Entschluesseln();
}

void TMonosub::Entschluesseln()
{
    BusyCursor busy;
    decode(readBoxText(*CodeBox));
}

// Decoding once CodeBox has been read.
void TMonosub::decode(Text codeText)
{
    setBoxCaptions(captionCode, captionOriginal);
    Original->clear();
    writeCells(*KTA, plainAlphabetCells());

    Decoding result = decodeWithCells(std::move(codeText), m_codeRow->cells());
    // Rewriting an unchanged box would only cost time and lose the user's
    // cursor and undo history.
    if (result.capitals)
        writeBoxText(*CodeBox, std::move(*result.capitals));
    writeBoxText(*Original, std::move(result.decoded));
}

void TMonosub::Verschluesseln()
{
    BusyCursor busy;
    Original->clear();
    setBoxCaptions(captionOriginal, captionCode);
    const Text pool = letterPool(alphabetSetting());

    const auto typed = m_dialogs.inputBox(QStringLiteral("Zufallsalfabet"),
                                          QStringLiteral("Gib deine Startzahl ein"),
                                          QString::number(defaultStartNumber));
    const std::int32_t startNumber = typed ? strToInt(toText(*typed)) : fallbackStartNumber;
    encodeWith(drawCodeAlphabet(startNumber, pool));
}

// Encoding once the code alphabet is known: the row shows it under KTA.
void TMonosub::encodeWith(const Text &codeAlphabet)
{
    writeCells(*KTA, plainAlphabetCells());
    m_codeRow->rewrite(alphabetCells(codeAlphabet));

    Encoding result = encodeWithAlphabet(readBoxText(*CodeBox), codeAlphabet);
    if (result.lowerCase)
        writeBoxText(*CodeBox, std::move(*result.lowerCase));
    writeBoxText(*Original, std::move(result.coded));
}

void TMonosub::SchluesselwortCodierenClick()
{
    const auto typed = m_dialogs.inputBox(
        QStringLiteral("Schlüsselwort"),
        QStringLiteral("Gib ein Schlüsselwort oder eine Verschiebung (1–25) ein"), QString());
    if (!typed)
        return;
    const auto codeAlphabet = keywordAlphabet(toText(*typed));
    if (!codeAlphabet) {
        throw PlatformError(
            QStringLiteral("'%1' ist weder ein Schlüsselwort noch eine Verschiebung von 1 bis 25.")
                .arg(*typed)
                .toStdString());
    }
    if (*codeAlphabet == TextView(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ")) {
        m_dialogs.messageBox(
            QStringLiteral("Das Schlüsselwort '%1' lässt das Alphabet unverändert.").arg(*typed),
            MessageKind::Error, MessageButtons::Ok);
        return;
    }
    BusyCursor busy;
    Original->clear();
    setBoxCaptions(captionOriginal, captionCode);
    encodeWith(*codeAlphabet);
}

// The key search on the row as it stands. Empty, after the message, when
// there is nothing to solve or nothing was found.
std::optional<KeySearchResult> TMonosub::searchRow(TextView capitals)
{
    KeySearchRequest request;
    request.codeText = capitals;
    request.alphabet = alphabetSetting();
    request.language = language();
    request.cells = m_codeRow->cells();
    request.fixed = m_codeRow->fixed();
    // Off the window's thread: the window stays drawn, repeated keys are
    // dropped, and Esc leaves the row as it was.
    KeySearchResult found;
    const bool finished = runWhileWindowWaits([&](const std::atomic<bool> &cancelled) {
        request.cancelled = &cancelled;
        found = searchKey(request);
    });
    if (!finished)
        return std::nullopt;
    if (!found.hasSymbols) {
        m_dialogs.messageBox(QStringLiteral("Im Codetext gibt es nichts zu lösen!"),
                             MessageKind::Error, MessageButtons::Ok);
        return std::nullopt;
    }
    // A row of free cells left empty would look like a key that decodes nothing.
    const auto &fixed = m_codeRow->fixed();
    bool anyFound = false;
    for (std::size_t letter = 0; letter < 26; ++letter)
        anyFound = anyFound || (!fixed[letter] && !found.cells[letter].empty());
    if (!anyFound && found.freeSymbols > 0
        && std::find(fixed.begin(), fixed.end(), false) != fixed.end()) {
        m_dialogs.messageBox(QStringLiteral("Für diesen Codetext wurde kein Schlüssel gefunden!"),
                             MessageKind::Error, MessageButtons::Ok);
        return std::nullopt;
    }
    return found;
}

void TMonosub::LoesenClick()
{
    BusyCursor busy;
    CodeTextRow::Step step(*m_codeRow);
    Text codeText = readBoxText(*CodeBox);
    const Text capitals = toUpper(codeText);
    const auto found = searchRow(capitals);
    if (!found)
        return;
    counted(rankCharacters(capitals, alphabetSetting()), capitals);
    m_codeRow->fillFree(found->cells);
    m_codeRow->markUnsure(found->unsure, found->alternatives);
    decode(std::move(codeText)); // exactly as Start decodes, without reading the box again
}

void TMonosub::TippClick()
{
    BusyCursor busy;
    Text codeText = readBoxText(*CodeBox);
    const auto found = searchRow(toUpper(codeText));
    if (!found)
        return;
    // The cell the search is surest of among those the row shows otherwise.
    const Cells shown = m_codeRow->cells();
    std::optional<std::size_t> surest;
    for (std::size_t letter = 0; letter < 26; ++letter) {
        if (found->cells[letter].empty() || found->cells[letter] == shown[letter])
            continue;
        if (!surest || found->margins[letter] > found->margins[*surest])
            surest = letter;
    }
    if (!surest) {
        m_dialogs.messageBox(QStringLiteral("Alle Buchstaben stehen schon da."),
                             MessageKind::Information, MessageButtons::Ok);
        return;
    }
    m_codeRow->fixCell(*surest, found->cells[*surest]);
    decode(std::move(codeText));
}

// The worksheet of the code text as it stands: in capitals, counted as
// Zählen counts, with the cells the user fixed.
WorksheetContent TMonosub::worksheet() const
{
    WorksheetContent content;
    content.codeText = toUpper(readBoxText(*CodeBox));
    content.counts = rankCharacters(content.codeText, alphabetSetting());
    content.plainRow = plainAlphabetCells();
    const Cells cells = m_codeRow->cells();
    for (std::size_t c = 0; c < 26; ++c) {
        if (m_codeRow->fixed()[c])
            content.fixedCells[c] = cells[c];
    }
    return content;
}

void TMonosub::ArbeitsblattClick()
{
    const WorksheetContent content = worksheet();
    const PrintOutcome printed = m_dialogs.printWithPreview(
        [&content](QPagedPaintDevice &device) { paintWorksheet(device, content); });
    if (printed.kind == PrintOutcome::Kind::ToFile) {
        BusyCursor busy;
        FileCommands::saveBytes(printed.fileName, printed.pdf);
    } else if (printed.kind == PrintOutcome::Kind::Failed) {
        throw PlatformError("Das Arbeitsblatt konnte nicht gedruckt werden.");
    }
}

void TMonosub::ArbeitsblattPdfClick()
{
    const auto fileName = m_dialogs.saveFileName(
        {{QStringLiteral("PDF-Dateien (*.pdf)")}, QStringLiteral("pdf"), true});
    if (!fileName)
        return;
    BusyCursor busy;
    FileCommands::saveBytes(*fileName, worksheetPdf(worksheet()));
}

void TMonosub::FreigebenClick()
{
    m_codeRow->freeAll();
}

void TMonosub::DiagrammClick()
{
    if (!m_diagramm) {
        m_diagramm = new THaeufigkeitsDiagramm(this);
        // Counted before the window existed: the bigrams come from the box as it is now.
        if (m_lastCount && m_lastCount->bigrams.empty()) {
            const QString codeText = CodeBox->document()->toRawText();
            const CodeTextStatistics now =
                codeTextStatistics({}, viewOf(codeText), alphabetSetting());
            m_lastCount->bigrams = now.bigrams;
            m_lastCount->trigrams = now.trigrams;
        }
        updateChart();
    }
    m_diagramm->show();
    m_diagramm->raise();
    m_diagramm->activateWindow();
}

void TMonosub::WortmusterClick()
{
    if (!m_wortmuster) {
        m_wortmuster = new TWortmuster(
            [this](const Text &codeWord, const std::string &word) {
                runCommand(m_dialogs, [&] { wordChosen(codeWord, word); });
            },
            this);
        m_codeRow->setOnShow([this] { m_wortmuster->follow(language(), m_codeRow->cells()); });
    }
    m_wortmuster->follow(language(), m_codeRow->cells());
    const QString selected = CodeBox->textCursor().selectedText();
    if (!selected.trimmed().isEmpty())
        m_wortmuster->setCodeWord(selected);
    m_wortmuster->show();
    m_wortmuster->raise();
    m_wortmuster->activateWindow();
}

// A word chosen for a code word: its letters go into the row, fixed, as one
// step, and the text is decoded as Start does.
void TMonosub::wordChosen(const Text &codeWord, const std::string &word)
{
    BusyCursor busy;
    {
        CodeTextRow::Step step(*m_codeRow);
        const std::vector<Text> characters = codeCharacters(codeWord);
        for (std::size_t i = 0; i < word.size() && i < characters.size(); ++i) {
            const auto letter = static_cast<std::size_t>(word[i] - 'a');
            const Text &code = characters[i];
            if (letter < 26 && (m_codeRow->cells()[letter] != code || !m_codeRow->fixed()[letter]))
                m_codeRow->fixCell(letter, code);
        }
    }
    decode(readBoxText(*CodeBox));
}

void TMonosub::RueckgaengigClick()
{
    m_codeRow->undoStack().undo();
}

void TMonosub::WiederholenClick()
{
    m_codeRow->undoStack().redo();
}

// The bigrams and trigrams cost a pass over the text, so they are counted
// only while the chart window exists.
void TMonosub::counted(std::vector<CharacterCount> ranking, TextView codeText)
{
    m_lastCount = codeTextStatistics(ranking, m_diagramm ? codeText : TextView(),
                                     alphabetSetting());
    updateChart();
}

void TMonosub::updateChart()
{
    if (!m_diagramm)
        return;
    m_diagramm->showStatistics(m_lastCount ? &*m_lastCount : nullptr,
                               languageStatistics(language()), language());
}

void TMonosub::TipsClick()
{
    if (m_regelnBox)
        m_dialogs.showModal(*m_regelnBox);
}

void TMonosub::InfoClick()
{
    if (m_infoBox)
        m_dialogs.showModal(*m_infoBox);
}

void TMonosub::FormCloseQuery(bool &canClose)
{
    canClose = m_dialogs.messageBox(QStringLiteral("Willst du wirklich beenden?"),
                                    MessageKind::Confirmation, MessageButtons::YesNo)
               == MessageAnswer::Yes;
    if (canClose)
        m_dialogs.messageBox(QStringLiteral("Die Zählerei hat ein Ende."),
                             MessageKind::Information, MessageButtons::Ok);
}

void TMonosub::closeEvent(QCloseEvent *event)
{
    bool canClose = false;
    runCommand(m_dialogs, [&] { FormCloseQuery(canClose); });
    if (canClose)
        event->accept();
    else
        event->ignore();
}

void TMonosub::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_centred) {
        m_centred = true;
        centreOnScreen(*this);
    }
}
