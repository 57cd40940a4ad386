/*
 * Stands in for the user and the real dialogs while the window is tested. Each call is first
 * recorded, together with the cursor for messages and inputs, and then answered from the front of
 * a queue the test filled beforehand. A question without an answer is reported as a failure and
 * gets a harmless reply, so the test runs on instead of waiting. Printing and progress go further:
 * the pages are really painted, and each progress object writes its steps back into the shared
 * record.
 */
#include "FakeDialogs.h"

#include "platform/QtDialogs.h"

#include <QBuffer>
#include <QDialog>
#include <QPdfWriter>
#include <QPrinter>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

// The next scripted answer; a dialog nobody scripted fails the test and is cancelled.
std::optional<QString> nextAnswer(std::deque<std::optional<QString>> &queue,
                                  const std::string &dialog)
{
    // Two kinds of nothing are kept apart: a nullopt in the queue is a scripted cancel, an empty
    // queue is a failure.
    if (queue.empty()) {
        ADD_FAILURE() << "unscripted " << dialog;
        return std::nullopt;
    }
    std::optional<QString> answer;
    // The text has to be taken out before pop_front() destroys the element.
    answer.swap(queue.front());
    queue.pop_front();
    return answer;
}

} // namespace

Qt::CursorShape cursorShape()
{
    // Qt returns null here while no override cursor is set.
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::ArrowCursor;
}

// An answer left over means that a question the test expected was not asked. EXPECT is used
// because gtest's fatal assertions cannot stand in a destructor.
FakeDialogs::~FakeDialogs()
{
    EXPECT_TRUE(messageAnswers.empty()) << "scripted message answers left unused";
    EXPECT_TRUE(inputAnswers.empty()) << "scripted input answers left unused";
    EXPECT_TRUE(fileAnswers.empty()) << "scripted file answers left unused";
    EXPECT_TRUE(printAnswers.empty()) << "scripted print answers left unused";
}

// A message with just an OK button needs no script; other questions take the next answer.
MessageAnswer FakeDialogs::messageBox(const QString &text, MessageKind kind,
                                      MessageButtons buttons)
{
    messages.push_back({text, kind, buttons, cursorShape()});
    if (buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    if (messageAnswers.empty()) {
        ADD_FAILURE() << "unscripted question: " << text.toStdString();
        return MessageAnswer::No;
    }
    const MessageAnswer answer = messageAnswers.front();
    messageAnswers.pop_front();
    return answer;
}

std::optional<QString> FakeDialogs::inputBox(const QString &caption, const QString &prompt,
                                             const QString &defaultText)
{
    inputs.push_back({caption, prompt, defaultText, cursorShape()});
    return nextAnswer(inputAnswers, "input box: " + prompt.toStdString());
}

std::optional<QString> FakeDialogs::inputBoxWithChoice(const QString &caption,
                                                       const QString &prompt,
                                                       const QString &defaultText,
                                                       const QString &choice, bool &checked)
{
    // Recorded before the answer, since checked may be overwritten below.
    choicesOffered.emplace_back(choice, checked);
    std::optional<QString> answer = inputBox(caption, prompt, defaultText);
    // A cancelled box leaves checked alone and keeps the scripted choice for the next one.
    if (answer && !choiceAnswers.empty()) {
        checked = choiceAnswers.front();
        choiceAnswers.pop_front();
    }
    return answer;
}

std::optional<QString> FakeDialogs::openFileName(const FileDialogSettings &settings)
{
    // Open and save dialogs draw on the same queue, so file answers are scripted in the order in
    // which the dialogs appear.
    openDialogs.push_back(settings);
    return nextAnswer(fileAnswers, "open dialog");
}

std::optional<QString> FakeDialogs::saveFileName(const FileDialogSettings &settings)
{
    saveDialogs.push_back(settings);
    return nextAnswer(fileAnswers, "save dialog");
}

void FakeDialogs::errorBox(const QString &message)
{
    errorBoxes.push_back(message);
}

// No event loop is started: the call returns when whileModal does, or at once when none is set.
void FakeDialogs::showModal(QDialog &window)
{
    modalWindows.push_back(window.objectName());
    window.show();
    if (whileModal)
        whileModal(window);
    window.hide();
}

void FakeDialogs::openUrl(const QUrl &url)
{
    openedUrls.push_back(url);
}

PrintOutcome FakeDialogs::printWithPreview(
    const std::function<void(QPagedPaintDevice &)> &paint)
{
    ++printPreviews;
    if (printAnswers.empty()) {
        ADD_FAILURE() << "unscripted print preview";
        return {};
    }
    // Copied, because pop_front() destroys the element.
    const PrintAnswer answer = printAnswers.front();
    printAnswers.pop_front();
    if (answer.kind == PrintOutcome::Kind::Cancelled)
        return {};
    // A PDF file as the print dialog leaves the printer, drawn as the preview draws.
    if (answer.kind == PrintOutcome::Kind::ToFile) {
        // Here the outcome comes from drawPrintout and a real file is written; in the branch below
        // it is the scripted one.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(answer.fileName);
        PrintOutcome outcome;
        drawPrintout(printer, paint, outcome);
        return outcome;
    }
    // The preview draws the pages whatever the user then does; printing to a
    // PDF writer stands in for the printer.
    PrintOutcome outcome{answer.kind, answer.fileName, {}};
    QBuffer buffer(&printedPdf);
    buffer.open(QIODevice::WriteOnly);
    // Declared after buffer and so destroyed before it: the device outlives the writer.
    QPdfWriter writer(&buffer);
    paint(writer);
    return outcome;
}

namespace {

// Holds an index and not a pointer to its entry, because progressShown may move its elements when
// another progress window is added. The FakeDialogs must outlive it.
class FakeProgress : public Progress
{
public:
    FakeProgress(FakeDialogs &dialogs, std::size_t index) : m_dialogs(dialogs), m_index(index) {}
    bool step(int done, int total) override
    {
        auto &steps = m_dialogs.progressShown[m_index].steps;
        steps.emplace_back(done, total);
        // False asks the work to stop. With cancelAtStep 3, steps one and two return true and the
        // third returns false.
        return m_dialogs.cancelAtStep < 0 || static_cast<int>(steps.size()) < m_dialogs.cancelAtStep;
    }

private:
    FakeDialogs &m_dialogs;
    std::size_t m_index;
};

} // namespace

std::unique_ptr<Progress> FakeDialogs::progress(const QString &label)
{
    // The entry has to exist before its index, size() - 1, is handed out.
    progressShown.push_back({label, {}});
    return std::make_unique<FakeProgress>(*this, progressShown.size() - 1);
}
