#include "TempFolder.h"
#include "TestFiles.h"

#include "text/FileAccess.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

using testsupport::TempFolder;
using Clock = std::chrono::steady_clock;

// A save of `bytes` over `path` in a child process; killed after `delay`
// unless that is nullopt. How long it ran.
Clock::duration saveInChild(const fs::path &path, const std::string &bytes,
                            const SaveOptions &options, std::optional<Clock::duration> delay)
{
    const auto start = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            saveFileSafely(path, bytes, options);
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    if (delay) {
        std::this_thread::sleep_for(*delay);
        ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return Clock::now() - start;
}

// Old and new texts of different lengths, so that a mix shows in either.
class KilledSave : public testing::Test
{
protected:
    void SetUp() override
    {
        for (std::size_t i = 0; i < oldText.size(); ++i)
            oldText[i] = static_cast<char>('a' + i % 23);
        for (std::size_t i = 0; i < newText.size(); ++i)
            newText[i] = static_cast<char>('A' + i % 19);
    }
    // Puts the old text back into the same inode, so hard links keep it.
    void putOld(const fs::path &file) const { testsupport::putFile(file, oldText); }

    // Kills saves of the new text over `file` at points spread over a whole
    // save; after each, the file holds the old or the new text whole, or the
    // backup copy holds the old one.
    void killAtSeveralPoints(const fs::path &file, const fs::path &backup,
                             const SaveOptions &options)
    {
        putOld(file);
        const Clock::duration whole = saveInChild(file, newText, options, std::nullopt);
        ASSERT_EQ(testsupport::fileBytes(file), newText);
        ASSERT_FALSE(fs::exists(backup)) << "a finished save leaves no copy";
        constexpr int points = 12;
        int mixed = 0;
        for (int point = 1; point <= points; ++point) {
            putOld(file);
            saveInChild(file, newText, options, whole * point / (points + 1));
            const std::string now = testsupport::fileBytes(file);
            if (now == oldText || now == newText)
                continue;
            ++mixed;
            ASSERT_TRUE(fs::exists(backup)) << "killed at " << point << "/" << points + 1
                                            << ": a mixed file (" << now.size()
                                            << " bytes) and no copy of the old text";
            EXPECT_EQ(testsupport::fileBytes(backup), oldText);
            fs::remove(backup);
        }
        RecordProperty("mixed", mixed);
    }

    std::string oldText = std::string(6 << 20, ' ');
    std::string newText = std::string(8 << 20, ' ');
    TempFolder dir;
};

TEST_F(KilledSave, InPlaceForAHardLinkLeavesTheOldTextInACopyBeside)
{
    const fs::path file = dir / "text.txt";
    putOld(file);
    fs::create_hard_link(file, dir / "other.txt");
    killAtSeveralPoints(file, dir / "text.txt.glyphomat-backup", {});
    EXPECT_EQ(fs::hard_link_count(file), 2u);
}

TEST_F(KilledSave, InPlaceInAFolderWeCannotWriteKeepsTheCopyInTheBackupFolder)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders, so the rename path serves";
    const fs::path locked = dir / "locked";
    fs::create_directory(locked);
    const fs::path file = locked / "text.txt";
    putOld(file);
    ::chmod(locked.c_str(), 0555);
    std::string name = file.string();
    std::replace(name.begin(), name.end(), '/', '%');
    killAtSeveralPoints(file, dir / "cache" / (name + ".glyphomat-backup"),
                        {(dir / "cache").string()});
    ::chmod(locked.c_str(), 0755);
}

// A rename save killed part way leaves its temporary file; the next save
// into the folder removes it, but never one a living save holds.
TEST_F(KilledSave, TheNextSaveRemovesTheTemporaryFilesOfKilledSaves)
{
    const fs::path file = dir / "text.txt";
    putOld(file);
    bool leftOne = false;
    const Clock::duration whole = saveInChild(file, newText, {}, std::nullopt);
    for (int point = 1; point <= 12 && !leftOne; ++point) {
        putOld(file);
        saveInChild(file, newText, {}, whole * point / 13);
        const std::string now = testsupport::fileBytes(file);
        EXPECT_TRUE(now == oldText || now == newText) << "a rename save left a mix";
        leftOne = dir.entries().size() > 1;
    }
    testsupport::putFile(dir / ".glyphomat-Ab12Cd", "left by a kill");
    testsupport::putFile(dir / ".glyphomat-InUse1", "a save still writing");
    testsupport::putFile(dir / ".glyphomat-notours", "not one of ours");
    const int inUse = ::open((dir / ".glyphomat-InUse1").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(inUse, LOCK_EX), 0);

    saveFileSafely(dir / "another.txt", "x");
    ::close(inUse);
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{".glyphomat-InUse1", ".glyphomat-notours",
                                                       "another.txt", "text.txt"}));
}

} // namespace
