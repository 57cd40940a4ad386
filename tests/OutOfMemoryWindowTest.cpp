// The window after an allocation failed part way through a command: the
// large allocations of one command are made to fail one after another,
// through this program's own malloc, which raises std::bad_alloc as an
// allocation does when memory runs out (Qt checks not every malloc it makes,
// so a null pointer would test Qt, not us).
#include "TestFiles.h"
#include "WindowFixture.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <atomic>
#include <new>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define GLYPHOMAT_OWN_MALLOC 0 // the sanitizer owns malloc
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GLYPHOMAT_OWN_MALLOC 0
#endif
#endif
#ifndef GLYPHOMAT_OWN_MALLOC
#define GLYPHOMAT_OWN_MALLOC 1
#endif

namespace {

// While armed, the allocation of `failAt` large blocks from now fails once.
std::atomic<long> largeUntilFailure{-1};
constexpr std::size_t large = std::size_t{2} << 20;

bool failsNow(std::size_t size)
{
    return size >= large && largeUntilFailure.load(std::memory_order_relaxed) >= 0
           && largeUntilFailure.fetch_sub(1, std::memory_order_relaxed) == 0;
}

} // namespace

#if GLYPHOMAT_OWN_MALLOC
extern "C" void *__libc_malloc(std::size_t size);
extern "C" void *__libc_realloc(void *pointer, std::size_t size);

extern "C" void *malloc(std::size_t size)
{
    if (failsNow(size))
        throw std::bad_alloc();
    return __libc_malloc(size);
}

extern "C" void *realloc(void *pointer, std::size_t size)
{
    if (failsNow(size))
        throw std::bad_alloc();
    return __libc_realloc(pointer, size);
}
#endif

namespace {

class OutOfMemory : public WindowFixture
{
protected:
    void SetUp() override
    {
        if (!GLYPHOMAT_OWN_MALLOC)
            GTEST_SKIP() << "the sanitizer's malloc cannot be made to fail";
        WindowFixture::SetUp();
    }

    // Runs `command` with its `n`th large allocation failing; whether one failed.
    static bool withFailingAllocation(long n, const std::function<void()> &command)
    {
        largeUntilFailure = n;
        command();
        const bool failed = largeUntilFailure.load() < 0;
        largeUntilFailure = -1;
        return failed;
    }

    // The box lays out and shows what is typed into it.
    static void expectWorking(QPlainTextEdit &box, const char *name)
    {
        const bool readOnly = box.isReadOnly();
        box.setReadOnly(false);
        box.clear();
        box.setFocus();
        QTest::keyClicks(&box, QStringLiteral("abc"));
        QCoreApplication::processEvents();
        EXPECT_EQ(box.toPlainText(), QStringLiteral("abc")) << name;
        const QTextLayout *layout = box.document()->firstBlock().layout();
        EXPECT_TRUE(layout && layout->lineCount() > 0) << name << " lays out nothing";
        EXPECT_GT(box.document()->documentLayout()->documentSize().height(), 0) << name;
        box.setReadOnly(readOnly);
    }

    QTemporaryDir folder;
};

// Every large allocation of a Laden and of a Start in turn: the command
// either succeeds or says "Zu wenig Arbeitsspeicher.", the code text stays
// what it was, and every box works afterwards: a document that ran out of
// memory while it was filled lays out nothing and takes no typing, so the
// box must not keep it.
TEST_F(OutOfMemory, EveryBoxWorksAfterACommandRanOutOfMemory)
{
    const QString file = folder.filePath(QStringLiteral("gross.txt"));
    // Short lines: only the text's own buffers are large, not a line's layout.
    std::string lines;
    for (int i = 0; i < 50000; ++i)
        lines += std::string(59, 'x') + "\n";
    testsupport::putFile(file.toStdString(), lines);
    int failures = 0;
    for (long n = 0; n < 12; ++n) {
        SCOPED_TRACE(n);
        ui().CodeBox->setPlainText(QStringLiteral("MEIN TEXT"));
        dialogs.errorBoxes.clear();
        dialogs.fileAnswers = {file};
        const bool failed = withFailingAllocation(n, [&] { ui().Laden->trigger(); });
        if (failed) {
            ++failures;
            EXPECT_EQ(dialogs.errorBoxes, std::vector<QString>{"Zu wenig Arbeitsspeicher."});
            EXPECT_EQ(ui().CodeBox->toPlainText(), QStringLiteral("MEIN TEXT"));
        } else {
            EXPECT_EQ(ui().CodeBox->document()->characterCount(), 50000 * 60);
        }
        expectWorking(*ui().CodeBox, "CodeBox");
    }
    EXPECT_GT(failures, 0);
    for (long n = 0; n < 12; ++n) {
        SCOPED_TRACE(n);
        ui().CodeBox->setPlainText(QString::fromLatin1(lines).toUpper());
        dialogs.errorBoxes.clear();
        withFailingAllocation(n, [&] { ui().Start->trigger(); });
        expectWorking(*ui().CodeBox, "CodeBox");
        expectWorking(*ui().Original, "Original");
    }
}

} // namespace
