#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QPagedPaintDevice;
class QUrl;

enum class MessageKind { Error, Information, Confirmation };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

struct FileDialogSettings
{
    QStringList filters;   // e.g. "Textdateien (*.txt)", "Alle Dateien (*)"
    QString defaultSuffix; // appended to a typed name without extension; empty: none
    bool confirmOverwrite = false;
};

// How a print from the preview ended. A print to a PDF file is handed back
// as its pages, for the caller to save as every file is saved. A print
// into something that is no regular file (a named pipe, a device) is never
// opened: it could wait for a reader for ever.
struct PrintOutcome
{
    enum class Kind { Cancelled, Printed, ToFile, Failed, NotAFile };
    Kind kind = Kind::Cancelled;
    QString fileName; // ToFile, NotAFile: where the user wants the pages
    QByteArray pdf;   // ToFile: the pages
};

// A window that shows how far long work is, with "Abbrechen"; it appears
// only once the work has taken half a second.
class Progress
{
public:
    virtual ~Progress() = default;
    // False once the user chose Abbrechen.
    virtual bool step(int done, int total) = 0;
};

// Everything modal the window asks of the window system, and the desktop's
// "open" for links. The Qt implementation lives in QtDialogs; tests pass a
// scripted fake.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // Captions follow the kind: "Fehler", "Information", "Bestätigung".
    virtual MessageAnswer messageBox(const QString &text, MessageKind kind,
                                     MessageButtons buttons) = 0;

    // The default text is shown selected; at most 255 characters; OK and
    // "Abbrechen". Empty when the user cancels.
    virtual std::optional<QString> inputBox(const QString &caption, const QString &prompt,
                                            const QString &defaultText) = 0;

    // The same with a check box under the text (`choice`, checked as
    // `checked` says); on OK, `checked` is what the user left it.
    virtual std::optional<QString> inputBoxWithChoice(const QString &caption,
                                                      const QString &prompt,
                                                      const QString &defaultText,
                                                      const QString &choice, bool &checked) = 0;

    // Empty when the user cancels.
    virtual std::optional<QString> openFileName(const FileDialogSettings &settings) = 0;
    virtual std::optional<QString> saveFileName(const FileDialogSettings &settings) = 0;

    // The application's box for failures that escaped a command.
    virtual void errorBox(const QString &message) = 0;

    virtual void showModal(QDialog &window) = 0;

    // Qt's print preview for A4 pages, with the print dialog behind its
    // button; `paint` draws every page on the device it is given.
    virtual PrintOutcome printWithPreview(
        const std::function<void(QPagedPaintDevice &)> &paint) = 0;

    virtual void openUrl(const QUrl &url) = 0;

    virtual std::unique_ptr<Progress> progress(const QString &label) = 0;
};
