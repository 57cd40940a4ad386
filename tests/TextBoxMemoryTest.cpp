// A box is written only where the memory for it is there: under ulimit -v
// Qt's document would crash instead of failing, and the texts be lost.
#include "platform/TextBox.h"
#include "text/MemoryRoom.h"

#include <QPlainTextEdit>

#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

std::size_t addressSpaceInUse()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// In a child with an address-space limit 300 MiB above what it uses: a text
// of 40 M units in 500,000 lines is refused, the box keeps what it held, and
// a small one is still written.
TEST(TextBoxMemory, ATextWithoutRoomIsRefusedAndTheBoxKeepsItsText)
{
    const pid_t child = ::fork();
    if (child == 0) {
        QPlainTextEdit box;
        box.setPlainText(QStringLiteral("alt"));
        const rlimit limit{addressSpaceInUse() + (300u << 20), RLIM_INFINITY};
        ::setrlimit(RLIMIT_AS, &limit);
        if (textBoxHasRoom(40'000'000, 500'000))
            ::_exit(2);
        QString big(40'000'000, QLatin1Char('A'));
        for (qsizetype i = 79; i < big.size(); i += 80)
            big[i] = QLatin1Char('\n');
        try {
            writeBoxText(box, std::move(big));
            ::_exit(3);
        } catch (const std::bad_alloc &) {
        }
        if (box.toPlainText() != QStringLiteral("alt"))
            ::_exit(4);
        writeBoxText(box, QStringLiteral("neu"));
        ::_exit(box.toPlainText() == QStringLiteral("neu") ? 0 : 5);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(TextBoxMemory, RoomIsWhatTheSystemHasWithoutALimit)
{
    const auto available = availableMemoryBytes();
    ASSERT_TRUE(available.has_value());
    EXPECT_GT(*available, 0u);
    EXPECT_TRUE(textBoxHasRoom(1000, 10));
}

} // namespace
