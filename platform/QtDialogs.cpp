/*
 * Runs each dialog in a nested event loop and hands the answer back as a plain value once it
 * closes. File names come from FileChooser through runFileChooser. For printing, the preview calls
 * drawPrintout whenever it wants pages; that notes in a PrintOutcome when they go to a file, and
 * printWithPreview judges the outcome after the preview has closed. Long work is shown by
 * ProgressWindow, which lives as long as the caller keeps it.
 */
#include "QtDialogs.h"

#include "FileChooser.h"

#include <QApplication>
#include <QCheckBox>
#include <QBuffer>
#include <QPaintEngine>
#include <QPdfWriter>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Null when none of the application's windows is active; the dialog then opens without a parent.
QWidget *owner()
{
    return QApplication::activeWindow();
}

QString captionOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Error: return QStringLiteral("Fehler");
    case MessageKind::Information: return QStringLiteral("Information");
    case MessageKind::Confirmation: return QStringLiteral("Bestätigung");
    }
    return {};
}

QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Error: return QMessageBox::Critical;
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Confirmation: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

std::optional<QString> runFileChooser(FileChooser::Mode mode, const FileDialogSettings &settings)
{
    FileChooser dialog(mode, settings, owner());
    if (dialog.exec() != QDialog::Accepted || dialog.chosenFile().isEmpty())
        return std::nullopt;
    return dialog.chosenFile();
}

} // namespace

// Finds the preview's inner widgets by type, as the dialog has no accessors for them; each step is
// skipped if its widget is not there. Called before the dialog is shown.
void fitPreviewToWidth(QPrintPreviewDialog &preview)
{
    if (auto *pages = preview.findChild<QPrintPreviewWidget *>())
        pages->fitToWidth();
    // The print action is the bar's last; on a narrow screen the overflow hides it.
    if (auto *bar = preview.findChild<QToolBar *>()) {
        const QList<QAction *> actions = bar->actions();
        // Searches from the end, past any separators, for the last real action.
        auto print = std::find_if(actions.rbegin(), actions.rend(),
                                  [](const QAction *a) { return !a->isSeparator(); });
        if (print != actions.rend() && actions.front() != *print) {
            QAction *action = *print;
            bar->removeAction(action);
            bar->insertAction(actions.front(), action);
            // `actions` is a copy from before the move, so front() is still the old first action
            // and the separator lands between it and the print action.
            bar->insertSeparator(actions.front());
        }
    }
    if (const QScreen *screen = preview.screen()) {
        const QRect room = screen->availableGeometry();
        // Only ever shrinks the window: with 1024 by 600 available, it is at most 1008 by 552.
        preview.resize(preview.size().boundedTo(room.size() - QSize(16, 48)));
    }
}

MessageAnswer QtDialogs::messageBox(const QString &text, MessageKind kind,
                                    MessageButtons buttons)
{
    QMessageBox box(iconOf(kind), captionOf(kind), text, QMessageBox::NoButton, owner());
    QPushButton *yes = nullptr;
    if (buttons == MessageButtons::YesNo) {
        yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
        QPushButton *no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        // Esc and closing the window count as Nein; clickedButton() then returns this button.
        box.setEscapeButton(no);
    } else {
        box.addButton(QMessageBox::Ok);
    }
    box.exec();
    if (buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    return box.clickedButton() == yes ? MessageAnswer::Yes : MessageAnswer::No;
}

std::optional<QString> QtDialogs::inputBox(const QString &caption, const QString &prompt,
                                           const QString &defaultText)
{
    // An empty choice text means no check box, so this is never written to.
    bool unused = false;
    return inputBoxWithChoice(caption, prompt, defaultText, QString(), unused);
}

std::optional<QString> QtDialogs::inputBoxWithChoice(const QString &caption,
                                                     const QString &prompt,
                                                     const QString &defaultText,
                                                     const QString &choice, bool &checked)
{
    QDialog dialog(owner());
    dialog.setWindowTitle(caption);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(prompt, &dialog));
    auto *edit = new QLineEdit(defaultText, &dialog);
    // The limit also cuts a longer default text.
    edit->setMaxLength(255);
    edit->selectAll();
    layout->addWidget(edit);
    QCheckBox *box = nullptr;
    if (!choice.isEmpty()) {
        box = new QCheckBox(choice, &dialog);
        box->setChecked(checked);
        layout->addWidget(box);
    }
    auto *buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QDialogButtonBox::Ok);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.setMinimumWidth(320);

    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Written only after OK; on cancel the caller's value stays as it was.
    if (box)
        checked = box->isChecked();
    return edit->text();
}

// A typed name of a missing file is handed back too: it fails on reading.
std::optional<QString> QtDialogs::openFileName(const FileDialogSettings &settings)
{
    return runFileChooser(FileChooser::Mode::Open, settings);
}

std::optional<QString> QtDialogs::saveFileName(const FileDialogSettings &settings)
{
    return runFileChooser(FileChooser::Mode::Save, settings);
}

void QtDialogs::errorBox(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Glyphomat"), message,
                    QMessageBox::Ok, owner());
    box.exec();
}

void QtDialogs::showModal(QDialog &window)
{
    window.exec();
}

// Runs for every paint request, for showing the pages as well as for printing them. The outcome is
// left untouched when the pages are painted on the target itself.
void drawPrintout(QPrinter &target, const std::function<void(QPagedPaintDevice &)> &paint,
                  PrintOutcome &outcome)
{
    const QString output = target.outputFileName();
    if (!output.isEmpty()) {
        const QFileInfo info(output);
        // A name that does not exist yet passes, like a regular file; a folder, pipe or device
        // stops here before anything is drawn.
        if (info.exists() && !info.isFile()) {
            outcome.kind = PrintOutcome::Kind::NotAFile;
            outcome.fileName = output;
            return;
        }
    }
    // Qt's own PDF output truncates the old file first and leaves it cut
    // on a full disk; the pages are drawn into memory instead, and the
    // caller saves them safely. The preview itself draws on its own engine.
    const bool toPdfFile = target.outputFormat() == QPrinter::PdfFormat && !output.isEmpty()
                           && target.paintEngine()->type() == QPaintEngine::Pdf;
    if (!toPdfFile) {
        paint(target);
        return;
    }
    outcome.kind = PrintOutcome::Kind::ToFile;
    outcome.fileName = output;
    // Declared before the writer and so destroyed after it: the writer needs its device to the
    // end. The bytes land directly in outcome.pdf.
    QBuffer buffer(&outcome.pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // With the printer's layout and resolution, `paint` finds the same page measures here as on
    // the printer.
    writer.setPageLayout(target.pageLayout());
    writer.setResolution(target.resolution());
    writer.setTitle(QStringLiteral("Arbeitsblatt"));
    paint(writer);
}

PrintOutcome QtDialogs::printWithPreview(const std::function<void(QPagedPaintDevice &)> &paint)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrintPreviewDialog preview(&printer, owner());
    preview.setWindowTitle(QStringLiteral("Arbeitsblatt"));
    fitPreviewToWidth(preview);
    PrintOutcome outcome;
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&](QPrinter *target) { drawPrintout(*target, paint, outcome); });
    // Closing the preview without printing returns a fresh outcome, whose kind is Cancelled.
    if (preview.exec() != QDialog::Accepted)
        return {};
    if (outcome.kind == PrintOutcome::Kind::ToFile || outcome.kind == PrintOutcome::Kind::NotAFile)
        return outcome;
    // The pages went to the printer itself, so its state tells success from failure.
    outcome.kind = printer.printerState() == QPrinter::Error ? PrintOutcome::Kind::Failed
                                                             : PrintOutcome::Kind::Printed;
    return outcome;
}

namespace {

// Wraps QProgressDialog; destroying the object closes the window.
class ProgressWindow : public Progress
{
public:
    // The range 0 to 0 shows a busy bar until the first step brings a total.
    ProgressWindow(const QString &label, QWidget *owner)
        : m_window(label, QStringLiteral("Abbrechen"), 0, 0, owner)
    {
        m_window.setWindowModality(Qt::WindowModal);
        m_window.setMinimumDuration(500);
        // Reaching the maximum then neither resets nor hides the window, so the work may go on
        // with a new total.
        m_window.setAutoClose(false);
        m_window.setAutoReset(false);
    }
    bool step(int done, int total) override
    {
        if (m_window.maximum() != total)
            m_window.setMaximum(total);
        m_window.setValue(done);
        // The work holds the window's thread, so a click on Abbrechen arrives only here. Other
        // pending events are handled here too: code calling step must expect handlers to run in
        // between.
        QCoreApplication::processEvents();
        return !m_window.wasCanceled();
    }

private:
    QProgressDialog m_window;
};

} // namespace

// The caller owns the window and ends it by letting go of the pointer.
std::unique_ptr<Progress> QtDialogs::progress(const QString &label)
{
    return std::make_unique<ProgressWindow>(label, owner());
}

void QtDialogs::openUrl(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}
