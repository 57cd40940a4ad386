#include "SolvingCommands.h"

#include "ChartFeed.h"
#include "CipherCommands.h"
#include "CodeRowState.h"
#include "CommandSettings.h"
#include "analysis/FrequencyCount.h"
#include "analysis/language/Languages.h"
#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"
#include "platform/QtText.h"
#include "platform/TextBox.h"
#include "platform/WaitingWork.h"

#include <QStatusBar>

#include <algorithm>

namespace {

// The code text in capitals: the box's own string where it is in capitals
// already, as after Laden, else an upper-cased copy in `upper`.
TextView inCapitals(const QString &codeText, Text &upper)
{
    const TextView text = viewOf(codeText);
    if (isUpperCase(text))
        return text;
    upper = toUpper(Text(text));
    return upper;
}

} // namespace

SolvingCommands::SolvingCommands(Dialogs &dialogs, const CommandSettings &settings,
                                 const QPlainTextEdit &codeBox, CodeRowState &codeRow,
                                 ChartFeed &chart, CipherCommands &cipher, QStatusBar &status)
    : m_dialogs(dialogs), m_settings(settings), m_codeBox(codeBox), m_codeRow(codeRow),
      m_chart(chart), m_cipher(cipher), m_status(status)
{
    QObject::connect(&m_codeRow, &CodeRowState::shown, &m_status, [this] {
        if (m_tellingUnsure)
            showUnsureCount();
    });
    QObject::connect(&m_status, &QStatusBar::messageChanged, &m_status,
                     [this](const QString &message) {
                         if (m_tellingUnsure && message != m_unsureMessage)
                             m_tellingUnsure = false;
                     });
}

void SolvingCommands::showUnsureCount()
{
    const int unsure = m_codeRow.unsureCount();
    m_unsureMessage = unsure == 0   ? QStringLiteral("Keine Zelle unsicher")
                      : unsure == 1 ? QStringLiteral("1 Zelle unsicher (orange)")
                                    : QStringLiteral("%1 Zellen unsicher (orange)").arg(unsure);
    m_tellingUnsure = true;
    m_status.showMessage(m_unsureMessage);
}

// Empty, after the message, when there is nothing to solve or nothing was
// found, and when the user cancelled with Esc.
std::optional<KeySearchResult> SolvingCommands::searchRow(TextView capitals)
{
    KeySearchRequest request;
    request.codeText = capitals;
    request.alphabet = m_settings.alphabet();
    const Language language = m_settings.language();
    request.cells = m_codeRow.cells();
    request.fixed = m_codeRow.fixed();
    // Off the window's thread: the window stays drawn, repeated keys are
    // dropped, and Esc leaves the row as it was.
    KeySearchResult found;
    const bool finished = runWhileWindowWaits([&](const std::atomic<bool> &cancelled) {
        // A language still being built is waited for here, the window drawn.
        request.resources = &m_settings.languages().get(language);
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
    const auto &fixed = m_codeRow.fixed();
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

void SolvingCommands::solve()
{
    BusyCursor busy;
    QString codeText = readBoxString(m_codeBox);
    Text upper;
    const TextView capitals = inCapitals(codeText, upper);
    const auto found = searchRow(capitals);
    if (!found)
        return;
    m_chart.counted(rankCharacters(capitals, m_settings.alphabet()), capitals);
    {
        CodeRowState::Step step(m_codeRow);
        m_codeRow.fillFree(found->cells);
        m_codeRow.markUnsure(found->unsure, found->alternatives);
    }
    // Exactly as Start decodes, without reading the box again.
    m_cipher.showDecoding(std::move(codeText));
    showUnsureCount();
}

void SolvingCommands::revealOne()
{
    BusyCursor busy;
    QString codeText = readBoxString(m_codeBox);
    Text upper;
    const auto found = searchRow(inCapitals(codeText, upper));
    if (!found)
        return;
    // The cell the search is surest of among those the row shows otherwise.
    const Cells shown = m_codeRow.cells();
    std::optional<std::size_t> surest;
    for (std::size_t letter = 0; letter < 26; ++letter) {
        if (found->cells[letter].empty() || found->cells[letter] == shown[letter])
            continue;
        if (!surest || found->marginNats[letter] > found->marginNats[*surest])
            surest = letter;
    }
    if (!surest) {
        m_dialogs.messageBox(QStringLiteral("Alle Buchstaben stehen schon da."),
                             MessageKind::Information, MessageButtons::Ok);
        return;
    }
    m_codeRow.fixCell(*surest, found->cells[*surest]);
    m_cipher.showDecoding(std::move(codeText));
    m_status.showMessage(QStringLiteral("Verraten: %1 = %2")
                             .arg(QChar(plainLetter(*surest)))
                             .arg(toQString(found->cells[*surest])));
}
