// What a save may follow, remove and mix: links by the kernel's rule, only
// our own leftovers, never a second save at once, never another save's
// backup copy; and a file-size limit that fails the save instead of the
// program.
#include "TempFolder.h"
#include "TestFiles.h"

#include "text/FileAccess.h"
#include "text/FileError.h"

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

using testsupport::TempFolder;

constexpr uid_t nobody = 65534;

FileError::Reason reasonOfSave(const fs::path &path, const std::string &bytes)
{
    try {
        saveFileSafely(path, bytes);
    } catch (const FileError &e) {
        return e.reason();
    }
    ADD_FAILURE() << "the save of " << path << " succeeded";
    return FileError::Reason::System;
}

// Root's save to a link another user planted in a shared sticky folder
// (/tmp) neither replaces the file it points to nor creates one.
TEST(SaveRules, ALinkIsFollowedOnlyWhereTheKernelWouldFollowIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "planting another user's link takes root";
    TempFolder dir;
    const fs::path shared = dir / "geteilt";
    const fs::path vault = dir / "tresor";
    fs::create_directory(shared);
    fs::create_directory(vault);
    ::chmod(shared.c_str(), 01777);
    ::chmod(vault.c_str(), 0700);
    testsupport::putFile(vault / "wichtig.conf", "geheim\n");
    fs::create_symlink(vault / "wichtig.conf", shared / "bericht.txt");
    fs::create_symlink(vault / "neu.conf", shared / "haengend.txt");
    ASSERT_EQ(::lchown((shared / "bericht.txt").c_str(), nobody, nobody), 0);
    ASSERT_EQ(::lchown((shared / "haengend.txt").c_str(), nobody, nobody), 0);

    for (const char *name : {"bericht.txt", "haengend.txt"}) {
        SCOPED_TRACE(name);
        try {
            saveFileSafely(shared / name, "overwritten\n");
            ADD_FAILURE() << "the planted link was followed";
        } catch (const FileError &e) {
            EXPECT_EQ(e.code(), EACCES);
        }
    }
    EXPECT_EQ(testsupport::fileBytes(vault / "wichtig.conf"), "geheim\n");
    EXPECT_FALSE(fs::exists(vault / "neu.conf"));

    // Our own link there, and a link of the folder's owner, are followed.
    fs::create_symlink(vault / "eigen.conf", shared / "eigen.txt");
    saveFileSafely(shared / "eigen.txt", "mine\n");
    EXPECT_EQ(testsupport::fileBytes(vault / "eigen.conf"), "mine\n");
    EXPECT_TRUE(fs::is_symlink(shared / "eigen.txt"));
}

// Root's save into a shared folder leaves another user's leftover alone.
TEST(SaveRules, TheCleanupRemovesOnlyTheSavingUsersLeftovers)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a leftover of another user takes root to make";
    TempFolder dir;
    ::chmod(dir.path().c_str(), 01777);
    testsupport::putFile(dir / ".glyphomat-abc123", "another user's save");
    testsupport::putFile(dir / ".glyphomat-Own123", "ours, left by a kill");
    ASSERT_EQ(::chown((dir / ".glyphomat-abc123").c_str(), nobody, nobody), 0);
    saveFileSafely(dir / "text.txt", "x");
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{".glyphomat-abc123", "text.txt"}));
}

// A second save of the file while one is under way (here: holds its lock)
// is refused, through every hard link, and the file keeps its text.
TEST(SaveRules, ASecondSaveOfTheFileMeanwhileIsRefused)
{
    TempFolder dir;
    const fs::path file = dir / "text.txt";
    testsupport::putFile(file, "old text\n");
    fs::create_hard_link(file, dir / "link.txt");
    const int saving = ::open(file.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(saving, LOCK_EX), 0);
    EXPECT_EQ(reasonOfSave(file, "new\n"), FileError::Reason::Busy);
    EXPECT_EQ(reasonOfSave(dir / "link.txt", "new\n"), FileError::Reason::Busy);
    EXPECT_EQ(testsupport::fileBytes(file), "old text\n");
    ::close(saving);
    saveFileSafely(dir / "link.txt", "new\n");
    EXPECT_EQ(testsupport::fileBytes(file), "new\n");
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"link.txt", "text.txt"}));
}

// Two processes saving one hard-linked file at once: each ends whole.
TEST(SaveRules, TwoSavesAtOnceNeverMix)
{
    TempFolder dir;
    const fs::path file = dir / "text.txt";
    const std::string first(1 << 20, 'a');
    const std::string second(1 << 19, 'B');
    testsupport::putFile(file, "old\n");
    fs::create_hard_link(file, dir / "link.txt");
    for (int round = 0; round < 6; ++round) {
        std::vector<pid_t> children;
        for (const std::string *bytes : {&first, &second}) {
            const pid_t child = ::fork();
            if (child == 0) {
                try {
                    saveFileSafely(file, *bytes);
                } catch (const FileError &) {
                    ::_exit(1);
                }
                ::_exit(0);
            }
            children.push_back(child);
        }
        for (pid_t child : children)
            ::waitpid(child, nullptr, 0);
        const std::string now = testsupport::fileBytes(file);
        EXPECT_TRUE(now == first || now == second || now == "old\n") << "a mix of " << now.size();
        EXPECT_EQ(testsupport::fileBytes(dir / "link.txt"), now);
        EXPECT_EQ(dir.entries(), (std::vector<std::string>{"link.txt", "text.txt"}));
    }
}

// The copy a killed in-place save left is the only old text there is.
TEST(SaveRules, ABackupCopyAnotherSaveLeftIsNeverReplaced)
{
    TempFolder dir;
    const fs::path file = dir / "text.txt";
    testsupport::putFile(file, "half written\n");
    fs::create_hard_link(file, dir / "link.txt"); // in place, with a copy beside
    testsupport::putFile(dir / "text.txt.glyphomat-backup", "the old text\n");
    EXPECT_EQ(reasonOfSave(file, "new\n"), FileError::Reason::BackupLeft);
    EXPECT_EQ(testsupport::fileBytes(dir / "text.txt.glyphomat-backup"), "the old text\n");
    EXPECT_EQ(testsupport::fileBytes(file), "half written\n");
    // A save by rename does not touch it either.
    fs::remove(dir / "link.txt");
    saveFileSafely(file, "new\n");
    EXPECT_EQ(testsupport::fileBytes(dir / "text.txt.glyphomat-backup"), "the old text\n");
}

TEST(SaveRules, ANamedPipeIsNoRegularFile)
{
    TempFolder dir;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    EXPECT_EQ(reasonOfSave(dir / "pipe", "x"), FileError::Reason::NotRegularFile);
}

// Under ulimit -f a save of a larger text fails with EFBIG, removes its
// temporary file and leaves the old text, in a child with its own limit.
TEST(SaveRules, AFileSizeLimitFailsTheSaveNotTheProgram)
{
    TempFolder dir;
    const fs::path file = dir / "text.txt";
    testsupport::putFile(file, "old text\n");
    const pid_t child = ::fork();
    if (child == 0) {
        ignoreFileSizeSignal();
        const rlimit limit{500 * 1024, 500 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            saveFileSafely(file, std::string(1 << 20, 'x'));
        } catch (const FileError &e) {
            ::_exit(e.code() == EFBIG ? 0 : 2);
        }
        ::_exit(3);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(testsupport::fileBytes(file), "old text\n");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"text.txt"});
}

} // namespace

namespace {

// An in-place save whose file's folder takes no copy, and whose backup
// folder cannot be made (XDG_CACHE_HOME names a file), says that of the
// backup folder and writes nothing. In a child as an ordinary user, since
// root writes into any folder.
TEST(SaveRules, ABackupFolderThatCannotBeMadeIsNamedAsTheReason)
{
    TempFolder dir;
    const fs::path locked = dir / "locked";
    fs::create_directory(locked);
    const fs::path file = locked / "text.txt";
    testsupport::putFile(file, "old text\n");
    testsupport::putFile(dir / "cache-is-a-file", "");
    const uid_t user = ::geteuid() == 0 ? nobody : ::geteuid();
    ::chown(dir.path().c_str(), user, user);
    ::chown(locked.c_str(), user, user);
    ::chown(file.c_str(), user, user);
    ::chmod(locked.c_str(), 0555);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0))
            ::_exit(9);
        try {
            saveFileSafely(file, "new\n", {(dir / "cache-is-a-file" / "Glyphomat").string()});
        } catch (const FileError &e) {
            ::_exit(e.reason() == FileError::Reason::NoBackupFolder ? 0 : 2);
        }
        ::_exit(3);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(locked.c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(testsupport::fileBytes(file), "old text\n");
}

} // namespace

namespace {

// Under ulimit -n 18 the soft limit is raised where the hard one allows,
// and refused where it does not.
TEST(SaveRules, TooFewOpenFilesAreRaisedOrRefused)
{
    for (const bool hardToo : {false, true}) {
        const pid_t child = ::fork();
        if (child == 0) {
            rlimit limit{};
            ::getrlimit(RLIMIT_NOFILE, &limit);
            limit.rlim_cur = 18;
            if (hardToo)
                limit.rlim_max = 18;
            ::setrlimit(RLIMIT_NOFILE, &limit);
            const bool ok = ensureOpenFiles();
            ::getrlimit(RLIMIT_NOFILE, &limit);
            ::_exit(hardToo ? (ok ? 1 : 0) : (ok && limit.rlim_cur >= fewestOpenFiles ? 0 : 2));
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "hard limit too: " << hardToo;
    }
}

} // namespace
