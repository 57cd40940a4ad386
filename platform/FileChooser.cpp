/*
 * Lets the user pick one file name while the window's thread stays free of folder reads.
 * showFolder starts a detached reading thread and a poll timer, collectListing moves the finished
 * result into m_read, and fillList turns that into rows through the chosen filter. m_listing is
 * non-null only while a read is awaited; replacing or resetting it is how a read is given up.
 * accept resolves the typed name against m_folder and then either enters a folder or, after a
 * possible overwrite question, stores m_chosen and closes.
 */
#include "FileChooser.h"

#include "FileMessages.h"
#include "WaitingWork.h"
#include "text/FileError.h"
#include "text/FolderListing.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <mutex>
#include <thread>

namespace {

// Written only when a dialog is accepted, so cancelling leaves it as it was; empty until then.
QString rememberedFolder; // where the last dialog ended, for the whole run

constexpr int pollMilliseconds = 30;
// Whole polls in two seconds: 2000 / 30 gives 66, so the notice comes after about 1.98 seconds.
constexpr int pollsBeforeNoAnswer = 2000 / pollMilliseconds;

// "Textdateien (*.txt)" → its patterns as expressions.
std::vector<QRegularExpression> patternsOf(const QString &filter)
{
    std::vector<QRegularExpression> patterns;
    // The last pair of parentheses counts, so "Bilder (alt) (*.png *.jpg)" still yields "*.png"
    // and "*.jpg". A filter without parentheses is taken as patterns from end to end.
    const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
    const qsizetype close = filter.lastIndexOf(QLatin1Char(')'));
    const QString inside = open >= 0 && close > open ? filter.mid(open + 1, close - open - 1)
                                                     : filter;
    // The converted expression is anchored: "*.txt" has to match the whole name, so "a.txt.bak" is
    // not listed. "A.TXT" is, as case is ignored.
    for (const QString &pattern : inside.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        patterns.emplace_back(QRegularExpression::wildcardToRegularExpression(pattern),
                              QRegularExpression::CaseInsensitiveOption);
    return patterns;
}

// Wraps the errno value in a FileError so that folders get the same German reasons as files; where
// that has no text for it, the general sentence stands alone.
QString folderReason(int error)
{
    const QString reason = fileErrorReason(FileError(FileError::Operation::Open, {}, error));
    return reason.isEmpty() ? QStringLiteral("Der Ordner kann nicht gelesen werden.")
                            : QStringLiteral("Der Ordner kann nicht gelesen werden: ") + reason;
}

} // namespace

// A folder's read, shared with the thread doing it; the thread may outlive
// the dialog (a read that never returns), so it owns only this.
struct FileChooser::Listing
{
    // Guards `done` and `result`, which the reading thread writes and collectListing polls.
    std::mutex mutex;
    bool done = false;
    FolderListing result;
    QString path;
};

// The order matters at the end: showFolder uses the edit, the list, the state label and the timer,
// so it comes once all of them exist. The filter's entries are added before its signal is
// connected, so filling the box does not call fillList.
FileChooser::FileChooser(Mode mode, const FileDialogSettings &settings, QWidget *parent)
    : QDialog(parent), m_mode(mode), m_settings(settings)
{
    setWindowTitle(mode == Mode::Open ? QStringLiteral("Öffnen")
                                      : QStringLiteral("Speichern unter"));
    auto *grid = new QGridLayout(this);

    grid->addWidget(new QLabel(QStringLiteral("&Ordner:"), this), 0, 0);
    m_folderEdit = new QLineEdit(this);
    m_folderEdit->setObjectName(QStringLiteral("Ordner"));
    qobject_cast<QLabel *>(grid->itemAtPosition(0, 0)->widget())->setBuddy(m_folderEdit);
    auto *top = new QHBoxLayout;
    top->addWidget(m_folderEdit, 1);
    auto *up = new QToolButton(this);
    up->setObjectName(QStringLiteral("Hoch"));
    up->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
    up->setToolTip(QStringLiteral("Übergeordneter Ordner"));
    up->setAccessibleName(up->toolTip());
    top->addWidget(up);
    auto *home = new QToolButton(this);
    home->setIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
    home->setToolTip(QStringLiteral("Persönlicher Ordner"));
    home->setAccessibleName(home->toolTip());
    top->addWidget(home);
    grid->addLayout(top, 0, 1);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("Eintraege"));
    m_list->setAccessibleName(QStringLiteral("Dateien und Ordner"));
    grid->addWidget(m_list, 1, 0, 1, 2);
    m_state = new QLabel(this);
    m_state->setObjectName(QStringLiteral("Zustand"));
    m_state->setWordWrap(true);
    grid->addWidget(m_state, 2, 0, 1, 2);

    auto *nameLabel = new QLabel(QStringLiteral("Datei&name:"), this);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Dateiname"));
    nameLabel->setBuddy(m_name);
    grid->addWidget(nameLabel, 3, 0);
    grid->addWidget(m_name, 3, 1);
    auto *filterLabel = new QLabel(QStringLiteral("Datei&typ:"), this);
    m_filter = new QComboBox(this);
    m_filter->setObjectName(QStringLiteral("Dateityp"));
    m_filter->addItems(settings.filters.isEmpty() ? QStringList{QStringLiteral("Alle Dateien (*)")}
                                                  : settings.filters);
    filterLabel->setBuddy(m_filter);
    grid->addWidget(filterLabel, 4, 0);
    grid->addWidget(m_filter, 4, 1);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(mode == Mode::Open ? QStringLiteral("Ö&ffnen")
                                                            : QStringLiteral("&Speichern"),
                                         QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    grid->addWidget(buttons, 5, 0, 1, 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &FileChooser::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &FileChooser::reject);

    // At the root cdUp fails and the shown folder stays.
    connect(up, &QToolButton::clicked, this, [this] {
        QDir parentFolder(m_folder);
        if (parentFolder.cdUp())
            showFolder(parentFolder.path());
    });
    connect(home, &QToolButton::clicked, this, [this] { showFolder(QDir::homePath()); });
    // Return there opens the typed folder, and only that: the dialog's
    // default button would take the file name too.
    m_folderEdit->installEventFilter(this);
    connect(m_list, &QListWidget::itemActivated, this, &FileChooser::entryActivated);
    // Clearing the list reports a null item. A folder row (UserRole true) leaves the name alone,
    // so a name typed for saving survives walking through folders.
    connect(m_list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        if (item && !item->data(Qt::UserRole).toBool())
            m_name->setText(item->text());
    });
    // During a read m_read still belongs to an earlier folder; collectListing will fill the list
    // with the filter chosen by then.
    connect(m_filter, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_listing)
            fillList();
    });
    m_poll = new QTimer(this);
    m_poll->setInterval(pollMilliseconds);
    connect(m_poll, &QTimer::timeout, this, &FileChooser::collectListing);

    resize(560, 420);
    m_name->setFocus();
    showFolder(lastFolder());
}

// The reading thread is not waited for: it holds its own reference to the Listing, which goes with
// the last holder.
FileChooser::~FileChooser() = default;

bool FileChooser::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_folderEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Relative input counts from the folder shown: with /home/a shown, "b" opens
            // /home/a/b, and an empty field reads /home/a again.
            showFolder(pathOf(m_folderEdit->text()));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString FileChooser::lastFolder()
{
    return rememberedFolder.isEmpty() ? QDir::currentPath() : rememberedFolder;
}

// May be called while another read is still running. That read finishes into its own Listing,
// which the dialog no longer holds, so a late answer cannot replace the newer folder's entries.
void FileChooser::showFolder(const QString &path)
{
    m_folder = QDir::cleanPath(path);
    m_folderEdit->setText(m_folder);
    m_list->clear();
    m_state->setText(QStringLiteral("Ordner wird gelesen …"));
    // A read that never returns keeps its thread; the dialog takes the next.
    auto listing = std::make_shared<Listing>();
    listing->path = m_folder;
    m_listing = listing;
    m_waited = 0;
    try {
        // The thread captures the Listing and the path by value and never `this`, since the dialog
        // may be gone when it ends. listFolder runs before the lock is taken; under the lock, a
        // hanging read would block the poll and with it the window.
        std::thread([listing, path = QFile::encodeName(m_folder).toStdString()] {
            FolderListing result = listFolder(path);
            const std::lock_guard lock(listing->mutex);
            listing->result = std::move(result);
            listing->done = true;
        }).detach();
    } catch (const std::system_error &) {
        // No thread could be started. The failure is shown like a failed read, and with m_listing
        // empty a change of filter works on m_read again.
        m_listing.reset();
        m_read = {{}, EAGAIN};
        fillList();
        return;
    }
    m_poll->start();
}

void FileChooser::collectListing()
{
    // Empty if a thread could not be started while the timer was still running for an earlier
    // read.
    if (!m_listing)
        return;
    {
        const std::lock_guard lock(m_listing->mutex);
        if (!m_listing->done) {
            // Equality sets the notice once. Polling goes on after it, so a folder that answers
            // late is still shown.
            if (++m_waited == pollsBeforeNoAnswer)
                m_state->setText(QStringLiteral("Der Ordner antwortet nicht. Wählen Sie einen "
                                                "anderen Ordner oder Abbrechen."));
            return;
        }
    }
    m_poll->stop();
    {
        const std::lock_guard lock(m_listing->mutex);
        // Moving the result out is final: the thread sets `done` last and does not touch the
        // Listing's data afterwards.
        m_read = std::move(m_listing->result);
    }
    m_listing.reset();
    fillList();
}

// Works from m_read alone, so a new filter redraws the list without reading the folder again.
void FileChooser::fillList()
{
    const FolderListing &listing = m_read;
    m_list->clear();
    if (listing.error != 0 && listing.entries.empty()) {
        m_state->setText(folderReason(listing.error));
        return;
    }
    // An error that came with entries does not hide them; the reason stands beneath the list.
    m_state->setText(listing.error != 0 ? folderReason(listing.error) : QString());
    std::vector<std::pair<QString, bool>> shown;
    const auto patterns = patternsOf(m_filter->currentText());
    for (const FolderEntry &entry : listing.entries) {
        const QString name = QFile::decodeName(QByteArray::fromStdString(entry.name));
        const bool matches = std::any_of(patterns.begin(), patterns.end(),
                                         [&](const QRegularExpression &p) {
                                             return p.match(name).hasMatch();
                                         });
        // Folders ignore the filter, or the user could not walk through them to a matching file.
        if (entry.folder || matches)
            shown.emplace_back(name, entry.folder);
    }
    // Folders first, then by the locale's order: folder "z" comes before "a.txt" and "b.txt".
    std::sort(shown.begin(), shown.end(), [](const auto &a, const auto &b) {
        if (a.second != b.second)
            return a.second;
        return QString::localeAwareCompare(a.first, b.first) < 0;
    });
    const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon fileIcon = style()->standardIcon(QStyle::SP_FileIcon);
    for (const auto &[name, isFolder] : shown) {
        // Passing m_list appends the item and makes the list its owner; the next clear() deletes
        // it.
        auto *item = new QListWidgetItem(isFolder ? folderIcon : fileIcon, name, m_list);
        item->setData(Qt::UserRole, isFolder);
    }
}

void FileChooser::entryActivated(QListWidgetItem *item)
{
    if (!item)
        return;
    if (item->data(Qt::UserRole).toBool()) {
        // In the root this gives "//etc"; cleanPath in showFolder makes it "/etc".
        showFolder(m_folder + QLatin1Char('/') + item->text());
        return;
    }
    m_name->setText(item->text());
    accept();
}

// "~" and "~/a.txt" lead to the home folder, because mid(1) drops just the tilde. "~name" is an
// ordinary name in the folder shown. Blanks around the typed text are dropped.
QString FileChooser::pathOf(const QString &typed) const
{
    QString path = typed.trimmed();
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
        path = QDir::homePath() + path.mid(1);
    if (QDir::isRelativePath(path))
        path = m_folder + QLatin1Char('/') + path;
    return path;
}

QString FileChooser::withDefaultSuffix(const QString &path) const
{
    if (m_mode != Mode::Save || m_settings.defaultSuffix.isEmpty())
        return path;
    const QString name = path.section(QLatin1Char('/'), -1);
    // Any dot in the last part counts as an extension: with the suffix "txt", "brief" becomes
    // "brief.txt", "x.d/brief" becomes "x.d/brief.txt", and "brief.v2" stays.
    return name.contains(QLatin1Char('.')) ? path : path + QLatin1Char('.') + m_settings.defaultSuffix;
}

void FileChooser::accept()
{
    const QString typed = m_name->text();
    if (typed.trimmed().isEmpty()) {
        // With no name typed, OK enters the selected folder; otherwise it does nothing.
        if (QListWidgetItem *item = m_list->currentItem(); item && item->data(Qt::UserRole).toBool())
            entryActivated(item);
        return;
    }
    const QString path = pathOf(typed);
    const QString chosen = withDefaultSuffix(path);
    // The only questions asked of the file system, beside the window: a
    // stalled mount costs the user an Esc, not the window. Is the name a
    // folder; and the name saved (with its suffix), is it there?
    struct Lookups
    {
        PathLookup typed, chosen;
    };
    // Shared with the work because the user may give up on it: it can then still write here after
    // accept has returned.
    auto lookups = std::make_shared<Lookups>();
    const std::string typedName = QFile::encodeName(path).toStdString();
    const std::string chosenName = QFile::encodeName(chosen).toStdString();
    if (!runAbandonableWhileWindowWaits([lookups, typedName, chosenName] {
            lookups->typed = lookUpPath(typedName);
            lookups->chosen = chosenName == typedName ? lookups->typed : lookUpPath(chosenName);
        })) {
        m_state->setText(QStringLiteral("Keine Antwort von %1.").arg(path));
        return;
    }
    // The name as typed is tested, without the suffix: if "Texte" is a folder, saving enters it
    // instead of writing "Texte.txt". A trailing slash asks for a folder even if none was found,
    // and the listing then shows the reason.
    if (lookups->typed.kind == PathKind::Folder || typed.endsWith(QLatin1Char('/'))) {
        m_name->clear();
        showFolder(path);
        return;
    }
    const PathLookup &there = lookups->chosen;
    if (m_mode == Mode::Save && m_settings.confirmOverwrite && there.kind == PathKind::Other
        && there.error == 0) {
        QMessageBox question(QMessageBox::Question, windowTitle(),
                             QStringLiteral("%1 existiert bereits.\nSoll sie ersetzt werden?")
                                 .arg(chosen.section(QLatin1Char('/'), -1)),
                             QMessageBox::NoButton, this);
        QPushButton *yes = question.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
        QPushButton *no = question.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
        // Nein answers both Return and Esc, so replacing a file takes a deliberate choice.
        question.setDefaultButton(no);
        question.setEscapeButton(no);
        question.exec();
        // Returning without QDialog::accept keeps the dialog open for another name.
        if (question.clickedButton() != yes)
            return;
    }
    m_chosen = QDir::cleanPath(chosen);
    // The folder shown is remembered, not the one in the typed path: "/tmp/x.txt" typed while
    // /home/a is shown leaves /home/a.
    rememberedFolder = m_folder;
    QDialog::accept();
}
