#include "TempFolder.h"
#include "TestFiles.h"

#include "text/TextFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using testsupport::TempFolder;

// What this process holds in memory now: a child starts with as much.
std::size_t residentBytes()
{
    long size = 0, resident = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &size, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<std::size_t>(resident) * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// Runs `read` in a child process; whether it succeeded using at most
// `bytes` of memory at its peak beyond what it was forked with (the tests
// before it, in one process, may have loaded languages). The peak is read
// afterwards rather than limited, since a sanitizer's shadow memory takes
// no address-space limit.
bool succeedsWithin(std::size_t bytes, const std::function<bool()> &read)
{
    bytes += residentBytes();
    const pid_t child = ::fork();
    if (child == 0) {
        bool ok = false;
        try {
            ok = read();
        } catch (...) {
        }
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    const auto peak = static_cast<std::size_t>(usage.ru_maxrss) * 1024; // kilobytes
    EXPECT_LE(peak, bytes) << "peak memory of the read";
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && peak <= bytes;
}

// A file of `size` bytes that holds `text` and then a hole.
void putSparse(const std::filesystem::path &path, const std::string &text, off_t size)
{
    testsupport::putFile(path, text);
    ASSERT_EQ(::truncate(path.c_str(), size), 0);
}

void expectTooLarge(const std::function<void()> &read)
{
    try {
        read();
        ADD_FAILURE() << "a file above the limit was read";
    } catch (const FileError &e) {
        EXPECT_EQ(e.reason(), FileError::Reason::TooLarge);
        EXPECT_EQ(e.code(), EFBIG);
        EXPECT_EQ(e.operation(), FileError::Operation::Open);
    }
}

// A text ends at its first 0 byte (UTF-16: its first U+0000), so nothing
// past it is read: a sparse file of 8 GiB loads its 11 bytes without
// reading the gigabytes of zeros behind them.
TEST(TextFileLimits, ReadingStopsWhereTheTextEnds)
{
    TempFolder dir;
    constexpr off_t eightGiB = off_t{8} << 30;
    putSparse(dir / "sparse.txt", "HALLO WELT\n", eightGiB);
    putSparse(dir / "sparse16.txt", std::string("\xFF\xFE" "A\0B\0", 6), eightGiB);
    const std::size_t memory = std::size_t{512} << 20;
    EXPECT_TRUE(succeedsWithin(memory, [&] {
        return readTextFile(dir / "sparse.txt").text == u"HALLO WELT";
    }));
    EXPECT_TRUE(succeedsWithin(memory, [&] {
        return readTextFile(dir / "sparse16.txt").text == u"AB";
    }));
}

TEST(TextFileLimits, ATextAboveTheLimitIsRefused)
{
    TempFolder dir;
    testsupport::putFile(dir / "big.txt", std::string(1000, 'x'));
    expectTooLarge([&] { readTextFile(dir / "big.txt", 999); });
    EXPECT_EQ(readTextFile(dir / "big.txt", 1000).text.size(), 1000u);

    // Only the text counts: what follows its end is never read.
    testsupport::putFile(dir / "early.txt", "kurz" + std::string(1, '\0') + std::string(5000, 'x'));
    EXPECT_EQ(readTextFile(dir / "early.txt", 5005).text, u"kurz");
    // A UTF-16 text counts its bytes too, and its U+0000 ends it.
    std::string utf16 = "\xFF\xFE";
    for (int i = 0; i < 600; ++i)
        utf16 += std::string("x\0", 2);
    testsupport::putFile(dir / "wide.txt", utf16);
    expectTooLarge([&] { readTextFile(dir / "wide.txt", 1000); });
    testsupport::putFile(dir / "wide-early.txt",
                         utf16.substr(0, 12) + std::string(2, '\0') + utf16);
    EXPECT_EQ(readTextFile(dir / "wide-early.txt", 2000).text, u"xxxxx");
    // A 0 byte inside a UTF-16 unit ends nothing.
    testsupport::putFile(dir / "wide-zero.txt", std::string("\xFF\xFE" "A\0\0B", 6));
    EXPECT_EQ(readTextFile(dir / "wide-zero.txt").text, Text(u"A\u4200"));
}

// A file larger than the limit without a hole before it is refused before
// a byte is read; with the text in the first block and a hole after it, it loads.
TEST(TextFileLimits, ALargeFileIsRefusedAtOnceUnlessItsTextEndsAtAHole)
{
    TempFolder dir;
    testsupport::putFile(dir / "dense.txt", std::string(256 << 10, 'x'));
    expectTooLarge([&] { readTextFile(dir / "dense.txt", 100 << 10); });
    putSparse(dir / "holey.txt", "TEXT", off_t{1} << 30);
    EXPECT_EQ(readTextFile(dir / "holey.txt", 100 << 10).text, u"TEXT");
}

} // namespace
