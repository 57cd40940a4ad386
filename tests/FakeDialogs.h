#pragma once

#include "platform/Dialogs.h"

#include <QByteArray>
#include <QCursor>
#include <QString>
#include <QUrl>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QDialog;

// Records what the window asked and answers from scripted queues. An
// unscripted question fails the test instead of blocking it.
class FakeDialogs : public Dialogs
{
public:
    struct Message
    {
        QString text;
        MessageKind kind;
        MessageButtons buttons;
        Qt::CursorShape cursor; // what the mouse showed while it was asked
    };
    struct Input
    {
        QString caption;
        QString prompt;
        QString defaultText;
        Qt::CursorShape cursor;
    };

    ~FakeDialogs() override;

    std::deque<MessageAnswer> messageAnswers;
    std::deque<std::optional<QString>> inputAnswers;
    std::deque<std::optional<QString>> fileAnswers;
    // What the user does in the print preview: cancel, print (the pages then
    // go to printedPdf), print to a PDF file (fileName), or print and fail.
    struct PrintAnswer
    {
        PrintOutcome::Kind kind;
        QString fileName;
    };
    std::deque<PrintAnswer> printAnswers;
    // Runs while a window is shown modally, standing in for the user.
    std::function<void(QDialog &)> whileModal;

    std::vector<Message> messages;
    std::vector<Input> inputs;
    std::vector<FileDialogSettings> openDialogs;
    std::vector<FileDialogSettings> saveDialogs;
    std::vector<QString> errorBoxes;
    std::vector<QString> modalWindows; // object names
    std::vector<QUrl> openedUrls;
    int printPreviews = 0;
    QByteArray printedPdf;

    MessageAnswer messageBox(const QString &text, MessageKind kind,
                             MessageButtons buttons) override;
    std::optional<QString> inputBox(const QString &caption, const QString &prompt,
                                    const QString &defaultText) override;
    // The text from inputAnswers; the check box as choiceAnswers says, else
    // left as it was offered.
    std::optional<QString> inputBoxWithChoice(const QString &caption, const QString &prompt,
                                              const QString &defaultText, const QString &choice,
                                              bool &checked) override;
    std::deque<bool> choiceAnswers;
    std::vector<std::pair<QString, bool>> choicesOffered; // label, checked as offered
    std::optional<QString> openFileName(const FileDialogSettings &settings) override;
    std::optional<QString> saveFileName(const FileDialogSettings &settings) override;
    void errorBox(const QString &message) override;
    void showModal(QDialog &window) override;
    void openUrl(const QUrl &url) override;
    PrintOutcome printWithPreview(
        const std::function<void(QPagedPaintDevice &)> &paint) override;
    std::unique_ptr<Progress> progress(const QString &label) override;

    // The progress windows asked for, with the steps each was told; the user
    // chooses Abbrechen at step cancelAtStep (none when negative).
    struct ProgressShown
    {
        QString label;
        std::vector<std::pair<int, int>> steps;
    };
    std::vector<ProgressShown> progressShown;
    int cancelAtStep = -1;
};

// The shape the application shows now: the override's, or the arrow.
Qt::CursorShape cursorShape();
