#include "FakeDialogs.h"

#include <QDialog>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

std::optional<QString> takeFront(std::deque<std::optional<QString>> &queue)
{
    std::optional<QString> answer = std::move(queue.front());
    queue.pop_front();
    return answer;
}

} // namespace

Qt::CursorShape cursorShape()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::ArrowCursor;
}

bool busyCursorShown()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

FakeDialogs::~FakeDialogs()
{
    EXPECT_TRUE(messageAnswers.empty()) << "scripted message answers left unused";
    EXPECT_TRUE(inputAnswers.empty()) << "scripted input answers left unused";
    EXPECT_TRUE(fileAnswers.empty()) << "scripted file answers left unused";
}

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
    if (inputAnswers.empty()) {
        ADD_FAILURE() << "unscripted input box: " << prompt.toStdString();
        return std::nullopt;
    }
    return takeFront(inputAnswers);
}

std::optional<QString> FakeDialogs::openFileName(const FileDialogSettings &settings)
{
    openDialogs.push_back(settings);
    if (fileAnswers.empty()) {
        ADD_FAILURE() << "unscripted open dialog";
        return std::nullopt;
    }
    return takeFront(fileAnswers);
}

std::optional<QString> FakeDialogs::saveFileName(const FileDialogSettings &settings)
{
    saveDialogs.push_back(settings);
    if (fileAnswers.empty()) {
        ADD_FAILURE() << "unscripted save dialog";
        return std::nullopt;
    }
    return takeFront(fileAnswers);
}

void FakeDialogs::errorBox(const QString &message)
{
    errorBoxes.push_back(message);
}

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
