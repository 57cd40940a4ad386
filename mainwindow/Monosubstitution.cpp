/*
 * Builds the main window and passes its commands on to the objects that carry them out. A command
 * made by addCommand first takes over a cell edit still open in the code row, then runs its
 * handler, both inside runCommand. State such as the alphabet, mode, language and frequency order
 * lives in the session: handlers write it there, and the session's signals bring check marks,
 * captions and the order box up to date. The set-up steps build on one another, controls with the
 * session first, then menus, then the collaborators and their connections.
 */
#include "Monosubstitution.h"

#include "AlphabetRow.h"
#include "ChartFeed.h"
#include "CipherCommands.h"
#include "CodeRowState.h"
#include "CodeTextRow.h"
#include "CommandSettings.h"
#include "FileCommands.h"
#include "PuzzleSession.h"
#include "SessionCommands.h"
#include "SolvingCommands.h"
#include "WordPatternLink.h"
#include "WorksheetCommands.h"
#include "Wortmuster.h"
#include "infowindows/Handbuch.h"
#include "analysis/FrequencyCount.h"
#include "analysis/language/Languages.h"
#include "platform/CommandGuard.h"
#include "platform/CurrentLine.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "platform/Labels.h"
#include "platform/LongLineCursor.h"
#include "platform/QtText.h"
#include "platform/TextBoxEdit.h"
#include "platform/WindowLook.h"
#include "platform/WindowPlacement.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTableWidget>
#include <QUndoStack>

namespace {

// The positions in createControls are fixed pixels within this area, so a control that moves or
// grows must still fit: Ausgabe, the lowest, ends at 392 + 177 = 569 of 579, and Original, the
// rightmost, at 328 + 289 = 617 of 626.
constexpr int clientWidth = 626;
constexpr int clientHeight = 579;

// Shared by createControls and showCaptions, as label text and as the boxes' accessible names, so
// that both say the same after a swap.
const QString captionCode = QStringLiteral("codierte Daten");
const QString captionOriginal = QStringLiteral("Original");

// The parent owns the box; the caller gets a pointer to keep but not to delete. `wrap` decides two
// things together: wrapped lines need no horizontal scroll bar, unwrapped ones show it even while
// the text is narrow.
QPlainTextEdit *addTextBox(QWidget *parent, const char *name, QRect geometry, const QFont &font,
                           bool readOnly, bool wrap, const QString &accessibleName)
{
    auto *box = new TextBoxEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(geometry);
    box->setFont(font);
    box->setReadOnly(readOnly);
    box->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    // A bar that came and went with the text's length would change the width left for the lines
    // and wrap them anew.
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    // Without this, Tab in the editable CodeBox would type a tab character and the order from
    // setFocusOrder would end there.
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

// Qt leaves a separator without an object name; with one it can be found as the commands are.
QAction *addSeparator(QMenu *menu, const char *name)
{
    QAction *separator = menu->addSeparator();
    separator->setObjectName(QLatin1String(name));
    return separator;
}

} // namespace

// The order of the calls matters. createControls makes the session and the code row's view;
// createMenus reads the row's undo stack from the session; createCommands hands out references to
// controls from the first step; setFocusOrder needs the view.
TMonosub::TMonosub(Dialogs &dialogs, Languages &languages, QWidget *parent)
    : QMainWindow(parent), m_dialogs(dialogs), m_languages(languages)
{
    setObjectName(QStringLiteral("Monosub"));
    setWindowTitle(QStringLiteral("Häufigkeitsanalyse für Monosubstitution"));
    // CustomizeWindowHint turns off the default title bar hints, so only those listed remain; a
    // maximise button is left out, which suits a window of fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setFont(sansFont(10, false));
    createControls();
    createMenus();
    createCommands();
    setFocusOrder();
    // The client area is fixed; the window follows the menu bar's height.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    FormCreate();
}

// Destroying the collaborators held by std::unique_ptr needs their complete types, which the
// includes above provide.
TMonosub::~TMonosub() = default;

// Stores the pointers without taking ownership here. Until this is called, or after it is called
// with null, the Tips and Info commands do nothing.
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
    // Room for one place per letter from A to Z. The limit holds for setText as well: a longer
    // order is cut to 26 characters before it reaches the session.
    EditH->setMaxLength(26);
    // German, to match the item checked at the end of createMenus. The text must be in place
    // before the session takes its first order from this box below.
    EditH->setText(toQString(defaultFrequencyOrder(m_languages.description(Language::Deutsch))));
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
    // The same left edge and width as KTA, so that code cells stand under their plain letters.
    // CodeTextRow::looksPicture draws its row at this size too, 449 by 22; change them together.
    CTA->setGeometry(128, 324, 449, 22);
    CTA->setFont(medium);
    CTA->setAccessibleName(LabelC->text());
    LabelC->setBuddy(CTA);

    // What the hand-solving help did: the unsure cells, the letter
    // revealed, where a worksheet went.
    Statuszeile = statusBar();
    Statuszeile->setObjectName(QStringLiteral("Statuszeile"));
    Statuszeile->setFont(sansFont(10, false));
    Statuszeile->setSizeGripEnabled(false);

    LabelAusgabe = addLabel(client, "LabelAusgabe", QStringLiteral("Häufigkeiten"),
                            {247, 361, 103, 20}, sansFont(16));
    // Starts from the label's own palette, so that only the text colour changes and the other
    // roles stay.
    QPalette blue = LabelAusgabe->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    LabelAusgabe->setPalette(blue);
    Ausgabe = addTextBox(client, "Ausgabe", {16, 392, 585, 177}, monoFont(12), true, true,
                         LabelAusgabe->text());
    LabelAusgabe->setBuddy(Ausgabe);
    showCurrentLine(*Ausgabe);
    for (QPlainTextEdit *box : {CodeBox, Original, Ausgabe})
        stillCursorInLongLines(*box);

    // Comes after the three boxes and the language list's first use, since it takes references to
    // the boxes; the window is its parent and deletes it.
    m_session = new PuzzleSession(*CodeBox, *Original, *Ausgabe, m_languages.list(), this);
    // Copied by hand, because EditH and the session are connected only later, in followSession.
    m_session->setFrequencyOrder(EditH->text());
    // Last of the session's set-up, so that filling in the start order does not leave a new window
    // with unsaved changes.
    m_session->setModified(false);
    // CTA is the view's parent and deletes it. The view keeps a reference to the session's row, so
    // the session has to exist by now.
    m_codeRowView = new CodeTextRow(*CTA, m_session->row());
}

// With a null menu the command becomes an entry of the menu bar itself, as Zählen and Start do.
// The handler is a member function without arguments, called on this window.
QAction *TMonosub::addCommand(QMenu *menu, const char *name, const QString &caption,
                              void (TMonosub::*handler)())
{
    QAction *action = menu ? menu->addAction(caption) : menuBar()->addAction(caption);
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, [this, handler] {
        runCommand(m_dialogs, [this, handler] {
            // A shortcut can fire while a cell editor is open, and the row's state does not know
            // that text yet. With K typed into a cell and Ctrl+L pressed at once, the solver would
            // otherwise start from a row without the K.
            m_codeRowView->commitEdit();
            (this->*handler)();
        });
    });
    return action;
}

// Handlers hang on triggered, which comes from the user's choice but not from setChecked, so code
// may set the marks without running a command. Qt also sends triggered when the item already
// checked in an exclusive group is chosen again; chooseLanguage relies on that.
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
    // The desktop's usual keys; the menu texts stay as they are.
    Neu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    Laden->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    Speichern->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    Beenden->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    // Each group keeps its pair exclusive and sets the check mark.
    const auto radioPair = [this, bar](const char *name, const QString &caption) {
        // The group is a child of its menu and goes with it. Its exclusiveness also unchecks the
        // old item when code checks another, as followSession and showLanguage do.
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
    // The position in this vector is the language's index: showLanguage compares the two. German
    // and English therefore stand first, and the loop below appends the rest in the list's order,
    // from index 2.
    m_languageItems = {Deutsch, Englisch};
    // The further languages of the list, each with a letter of its name not
    // taken yet for its key.
    QString taken = QStringLiteral("de");
    const auto list = m_languages.list();
    for (std::size_t i = 2; i < list.size(); ++i) {
        QString name = toQString(list[i].name);
        // Takes the first letter of the name that is still free and stops there, so a name gets
        // one key at most. With d and e taken, "Dänisch" would skip its D and become "D&änisch"; a
        // name without a free letter stays without a key.
        for (qsizetype k = 0; k < name.size(); ++k) {
            const QChar key = name.at(k).toLower();
            if (key.isLetter() && !taken.contains(key)) {
                taken += key;
                name.insert(k, QLatin1Char('&'));
                break;
            }
        }
        // A Language is its position in the list, held here in an unsigned char: positions from
        // 256 on would wrap round to other languages.
        const Language language{static_cast<unsigned char>(i)};
        QAction *item = Landessprache->addAction(name);
        item->setObjectName(QStringLiteral("Sprache_") + QLatin1String(list[i].id));
        item->setCheckable(true);
        spracheGroup->addAction(item);
        // Connected by hand instead of through addCommand, whose handlers take no argument: the
        // lambda carries its own copy of the language.
        connect(item, &QAction::triggered, this,
                [this, language] { runCommand(m_dialogs, [&] { chooseLanguage(language); }); });
        // Once per pass, without exception: a skipped item would shift the positions of those
        // after it.
        m_languageItems.push_back(item);
    }

    // No menu: these two act directly from the menu bar.
    Zaehlen = addCommand(nullptr, "Zaehlen", QStringLiteral("&Zählen"), &TMonosub::ZaehlenClick);
    Start = addCommand(nullptr, "Start", QStringLiteral("&Start"), &TMonosub::StartClick);

    // The key letters in this menu are all different (l, b, f, h, m, s, u, a, p, t, d, ö, c, r,
    // w), which is why some stand inside a word, like the t of "Lösungsblatt". A new entry needs a
    // free one, or its key would only step between the entries sharing it.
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
    UmlauteUmschreiben = addCommand(
        Extras, "UmlauteUmschreiben",
        QStringLiteral("&Umlaute umschreiben (ä → ae, ö → oe, ü → ue, ß → ss)"),
        &TMonosub::UmlauteUmschreibenClick);
    UmlauteUmschreiben->setCheckable(true);
    Arbeitsblatt = addCommand(Extras, "Arbeitsblatt", QStringLiteral("&Arbeitsblatt drucken…"),
                              &TMonosub::ArbeitsblattClick);
    Arbeitsblatt->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    ArbeitsblattPdf =
        addCommand(Extras, "ArbeitsblattPdf", QStringLiteral("Arbeitsblatt als &PDF speichern…"),
                   &TMonosub::ArbeitsblattPdfClick);
    Loesungsblatt = addCommand(Extras, "Loesungsblatt", QStringLiteral("Lösungsbla&tt drucken…"),
                               &TMonosub::LoesungsblattClick);
    LoesungsblattPdf = addCommand(Extras, "LoesungsblattPdf",
                                  QStringLiteral("Lösungsblatt als P&DF speichern…"),
                                  &TMonosub::LoesungsblattPdfClick);
    TrennlinieX4 = addSeparator(Extras, "TrennlinieX4");
    SitzungOeffnen = addCommand(Extras, "SitzungOeffnen", QStringLiteral("Sitzung &öffnen…"),
                                &TMonosub::SitzungOeffnenClick);
    SitzungSpeichern = addCommand(Extras, "SitzungSpeichern",
                                  QStringLiteral("Sitzung spei&chern…"),
                                  &TMonosub::SitzungSpeichernClick);
    TrennlinieX3 = addSeparator(Extras, "TrennlinieX3");
    // While a text box has the focus, it takes these keys for its own typing.
    Rueckgaengig = addCommand(Extras, "Rueckgaengig", QStringLiteral("&Rückgängig"),
                              &TMonosub::RueckgaengigClick);
    Rueckgaengig->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Wiederholen = addCommand(Extras, "Wiederholen", QStringLiteral("&Wiederholen"),
                             &TMonosub::WiederholenClick);
    Wiederholen->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y),
                               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    QUndoStack &history = m_session->row().undoStack();
    // The signals connected below report changes only, so the first state has to be read by hand.
    Rueckgaengig->setEnabled(history.canUndo());
    Wiederholen->setEnabled(history.canRedo());
    connect(&history, &QUndoStack::canUndoChanged, Rueckgaengig, &QAction::setEnabled);
    connect(&history, &QUndoStack::canRedoChanged, Wiederholen, &QAction::setEnabled);

    Hilfe = bar->addMenu(QStringLiteral("&Hilfe"));
    Hilfe->setObjectName(QStringLiteral("Hilfe"));
    Handbuch = addCommand(Hilfe, "Handbuch", QStringLiteral("&Handbuch"), &TMonosub::HandbuchClick);
    Handbuch->setShortcut(QKeySequence(Qt::Key_F1));
    // Works from the application's other windows too, while the other shortcuts keep Qt's default
    // and belong to their window.
    Handbuch->setShortcutContext(Qt::ApplicationShortcut);
    Tips = addCommand(Hilfe, "Tips", QStringLiteral("&Tips"), &TMonosub::TipsClick);
    TrennlinieH = addSeparator(Hilfe, "TrennlinieH");
    Info = addCommand(Hilfe, "Info", QStringLiteral("&Info"), &TMonosub::InfoClick);

    // Sets the marks without running the handlers, as setChecked does not send triggered.
    // followSession corrects them only when the session reports a change, so these three must
    // agree with what a new session starts with.
    Standard->setChecked(true);
    Decodieren->setChecked(true);
    Deutsch->setChecked(true);
}

// The commands' collaborators, once the form and its check marks exist.
void TMonosub::createCommands()
{
    // The order follows the references: the settings come first, the chart before the cipher
    // commands that use it, and those before the solving commands and the word link, which use
    // them in turn.
    CodeRowState &row = m_session->row();
    m_settings = std::make_unique<CommandSettings>(*m_session, m_languages);
    m_files = std::make_unique<FileCommands>(m_dialogs, *CodeBox, *Original);
    m_chart = std::make_unique<ChartFeed>(*m_settings, *CodeBox, *this);
    m_cipher = std::make_unique<CipherCommands>(m_dialogs, *m_settings, *m_session, *EditH,
                                                *m_chart);
    m_solving = std::make_unique<SolvingCommands>(m_dialogs, *m_settings, *CodeBox, row,
                                                  *m_chart, *m_cipher, *Statuszeile);
    m_words = std::make_unique<WordPatternLink>(m_dialogs, *m_settings, *CodeBox, row,
                                                *m_cipher, *this);
    m_worksheet =
        std::make_unique<WorksheetCommands>(m_dialogs, *m_settings, *m_session, *Statuszeile);
    m_sessionFiles = std::make_unique<SessionCommands>(m_dialogs, *m_session, *m_chart);
    m_chart->keepVisible(*CTA);
    m_words->keepVisible(*CTA);
    // Last, because the slots connected there reach for the chart and the word link.
    followSession();
}

// The views follow the session; the check marks and the order box are
// views too, and what the user chooses there goes into the session.
void TMonosub::followSession()
{
    // Refers to the session object itself, so the lambdas below can use it long after this
    // function has returned.
    PuzzleSession &session = *m_session;
    // Shows both pairs whichever of the two signals came. Nothing goes back to the session from
    // here, since setChecked runs no handler.
    const auto checks = [this, &session] {
        Standard->setChecked(session.alphabet() == AlphabetSetting::Standard);
        Erweitert->setChecked(session.alphabet() == AlphabetSetting::Erweitert);
        Decodieren->setChecked(!session.encoding());
        Codieren->setChecked(session.encoding());
    };
    connect(&session, &PuzzleSession::alphabetChanged, this, checks);
    connect(&session, &PuzzleSession::modeChanged, this, checks);
    connect(&session, &PuzzleSession::languageChanged, this, [this] { showLanguage(); });
    connect(&session, &PuzzleSession::captionsChanged, this, [this] { showCaptions(); });
    connect(&session, &PuzzleSession::frequencyOrderChanged, this, [this, &session] {
        // Closes the circle: a letter typed in EditH goes to the session, whose signal comes back
        // here with the text the box already holds. Setting it again would throw the cursor to the
        // end while the user types in the middle.
        if (EditH->text() != session.frequencyOrder())
            EditH->setText(session.frequencyOrder());
    });
    // textChanged, not textEdited: an order put in by chooseLanguage must reach the session as
    // well as one typed by hand.
    connect(EditH, &QLineEdit::textChanged, &session, &PuzzleSession::setFrequencyOrder);
    connect(&session, &PuzzleSession::resultsForgotten, this, [this] { m_chart->forget(); });
}

void TMonosub::setFocusOrder()
{
    // Each call places its second widget right after its first, so the chain is built from front
    // to back: EditH, Ausgabe, KTA, CTA, CodeBox, Original.
    setTabOrder(EditH, Ausgabe);
    setTabOrder(Ausgabe, KTA);
    setTabOrder(KTA, CTA);
    setTabOrder(CTA, CodeBox);
    setTabOrder(CodeBox, Original);
    // An open cell editor handles Tab itself and does not ask the chain above, so it is told CTA's
    // neighbours there. If the chain changes around CTA, this line must change too.
    m_codeRowView->setTabNeighbours(KTA, CodeBox);
    EditH->setFocus();
}

// The plain alphabet row takes no typing: written here, once.
void TMonosub::FormCreate()
{
    writeCells(*KTA, plainAlphabetCells());
}

CodeRowState &TMonosub::codeTextRow()
{
    return m_session->row();
}

// Sets the next save's encoding back to Windows-1252 and empties the counts, the text and the row.
// The modified flag is cleared last, so that emptying them does not itself count as unsaved work.
void TMonosub::NeuClick()
{
    m_files->forget();
    m_session->forgetResults();
    CodeBox->clear();
    m_session->row().rewrite(Cells{});
    m_session->setModified(false);
}

// A new text starts clean: nothing of the old text's results or counts
// stays; its row keeps the letters, but no cell stays fixed or marked for
// the old text, in one undo step.
void TMonosub::LadenClick()
{
    // False means that no file was chosen or that the user stopped waiting with Esc; an error
    // leaves by exception. In either case the lines below do not run, and the old text keeps its
    // results, fixed cells and marks.
    if (!m_files->load())
        return;
    m_session->forgetResults();
    m_session->row().freeAll();
    m_session->row().clearUnsure();
}

void TMonosub::SpeichernClick() { m_files->save(); }
// Only asks Qt to close the window: the question to the user comes in closeEvent, so this command
// and the title bar's button take the same path.
void TMonosub::BeendenClick() { close(); }

// These four only write to the session. The marks follow from its signals, which also covers
// changes that come from somewhere other than the menu.
void TMonosub::StandardClick() { m_session->setAlphabet(AlphabetSetting::Standard); }
void TMonosub::ErweitertClick() { m_session->setAlphabet(AlphabetSetting::Erweitert); }
void TMonosub::DecodierenClick() { m_session->setMode(PuzzleSession::Mode::Decodieren); }
void TMonosub::CodierenClick() { m_session->setMode(PuzzleSession::Mode::Codieren); }

void TMonosub::DeutschClick() { chooseLanguage(Language::Deutsch); }
void TMonosub::EnglischClick() { chooseLanguage(Language::Englisch); }

// Choosing a language, even the one chosen, puts its frequency order back.
void TMonosub::chooseLanguage(Language language)
{
    // The box passes its new text on to the session through textChanged. The order is reset here
    // and not in showLanguage, so a languageChanged signal by itself leaves the order alone, while
    // choosing German again after editing the order brings the German one back.
    m_session->setLanguage(language);
    EditH->setText(toQString(defaultFrequencyOrder(m_languages.description(language))));
}

void TMonosub::showLanguage()
{
    const Language chosen = m_session->language();
    // Sets every item, so one mark remains: with index 1, Englisch is checked and the others are
    // cleared.
    for (std::size_t i = 0; i < m_languageItems.size(); ++i)
        m_languageItems[i]->setChecked(i == chosen.index);
    // The description supplies the form that follows "im", as in "Häufigkeit im Deutschen".
    setCaption(*LabelS, QStringLiteral("Häufigkeit im ")
                            + toQString(m_languages.description(chosen).dative));
    // Asked for as soon as the language is chosen: a command that finds its resources not ready
    // has to wait under the busy cursor.
    m_languages.prepare(chosen);
    m_chart->update();
    m_words->follow();
}

// Encoding swaps the captions: the left box holds the original then.
void TMonosub::showCaptions()
{
    // The captions have a state of their own, apart from encoding(), which drives the check marks.
    // Choosing Codieren therefore moves the mark through modeChanged, and the captions change only
    // when captionsChanged comes.
    const bool encoding = m_session->encodingCaptions();
    const QString &left = encoding ? captionOriginal : captionCode;
    const QString &right = encoding ? captionCode : captionOriginal;
    setCaption(*LabelCode, left);
    setCaption(*LabelOriginal, right);
    // Screen readers hear these names instead of the labels, so they must swap along with them.
    // The object names stay as they are.
    CodeBox->setAccessibleName(left);
    Original->setAccessibleName(right);
}
void TMonosub::ZaehlenClick() { m_cipher->count(); }
void TMonosub::StartClick() { m_cipher->start(); }
void TMonosub::Entschluesseln() { m_cipher->decode(); }
void TMonosub::Verschluesseln() { m_cipher->encodeWithStartNumber(); }
void TMonosub::SchluesselwortCodierenClick() { m_cipher->encodeWithKeyword(); }
// Qt flips a checkable action before it sends triggered, so isChecked() is already the user's new
// choice.
void TMonosub::UmlauteUmschreibenClick() { m_cipher->setSpellUmlauts(UmlauteUmschreiben->isChecked()); }
void TMonosub::LoesenClick() { m_solving->solve(); }
void TMonosub::TippClick() { m_solving->revealOne(); }
void TMonosub::FreigebenClick() { m_session->row().freeAll(); }
void TMonosub::ArbeitsblattClick() { m_worksheet->print(); }
void TMonosub::ArbeitsblattPdfClick() { m_worksheet->savePdf(); }
// The worksheet commands' own calls, with true asking for the solution sheet.
void TMonosub::LoesungsblattClick() { m_worksheet->print(true); }
void TMonosub::LoesungsblattPdfClick() { m_worksheet->savePdf(true); }
void TMonosub::SitzungOeffnenClick()
{
    // The count is read only after open() reports success. A session without unsure cells leaves
    // the status line alone here.
    if (m_sessionFiles->open() && m_session->row().unsureCount() > 0)
        m_solving->showUnsureCount();
}

// Not wrapped in runCommand, unlike the menu's way of opening a session: an exception from
// openFile goes on to the caller.
void TMonosub::openSession(const QString &fileName)
{
    m_sessionFiles->openFile(fileName);
    if (m_session->row().unsureCount() > 0)
        m_solving->showUnsureCount();
}
void TMonosub::SitzungSpeichernClick() { m_sessionFiles->save(); }

// The open cell edit is taken first, so that the recovery file holds the letter the user sees in
// the row. As the method is noexcept, an exception getting out of it would end the program; what
// is called here has to deal with its own failures.
bool TMonosub::writeRecovery() noexcept
{
    m_codeRowView->commitEdit();
    return m_sessionFiles->writeRecovery();
}

void TMonosub::offerRecovery()
{
    // No menu action starts this, so it brings the guard that addCommand gives the others.
    runCommand(m_dialogs, [this] {
        m_sessionFiles->offerRecovery();
        if (m_session->row().unsureCount() > 0)
            m_solving->showUnsureCount();
    });
}
void TMonosub::DiagrammClick() { m_chart->open(); }
void TMonosub::WortmusterClick()
{
    // Must come before window() is used below. Adding the two actions at each opening does no
    // harm: a widget holds the same action only once.
    m_words->open();
    // The row's undo keys work from the word-pattern window too.
    m_words->window()->addActions({Rueckgaengig, Wiederholen});
}

// A decoding in the right box follows the row (CipherCommands).
void TMonosub::RueckgaengigClick() { m_session->row().undoStack().undo(); }
void TMonosub::WiederholenClick() { m_session->row().undoStack().redo(); }

void TMonosub::HandbuchClick()
{
    // Remembered before the pointer is filled, because it is needed again after show(). The
    // handbook is built at its first use and then kept; later calls leave it where the user moved
    // it.
    const bool first = !m_handbuch;
    if (first)
        m_handbuch = new THandbuch(CodeTextRow::looksPicture(CTA->font()), this);
    m_handbuch->show();
    // Placed once shown, when its frame's size is known.
    if (first)
        placeBeside(*m_handbuch, *this, CTA);
    // show() changes nothing for a handbook that is already open behind another window; these two
    // calls bring it to the front and give it the keyboard.
    m_handbuch->raise();
    m_handbuch->activateWindow();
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

THaeufigkeitsDiagramm *TMonosub::diagramm() const
{
    return m_chart->window();
}

TWortmuster *TMonosub::wortmuster() const
{
    return m_words->window();
}

void TMonosub::FormCloseQuery(bool &canClose)
{
    // Anything but Yes keeps the window open. The farewell below appears only once closing is
    // settled and cannot call it off.
    canClose = m_dialogs.messageBox(QStringLiteral("Willst du wirklich beenden?"),
                                    MessageKind::Confirmation, MessageButtons::YesNo)
               == MessageAnswer::Yes;
    if (canClose)
        m_dialogs.messageBox(QStringLiteral("Die Zählerei hat ein Ende."),
                             MessageKind::Information, MessageButtons::Ok);
}

void TMonosub::closeEvent(QCloseEvent *event)
{
    // Starts as false, so that if the question fails before it is answered, the event is ignored
    // and the window with its text stays.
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
    // Show events come again when a hidden window returns; only the first one centres it, and
    // after that the user's own placement stands.
    if (!m_centred) {
        m_centred = true;
        centreOnScreen(*this);
    }
}
