/*
 * Checks both directions of the text file code. The first half works on bytes in memory:
 * parseTextFile finds the encoding and unifies line breaks, formatTextFile turns a text back into
 * bytes, and the round trips hold the two together. The second half works on real files in a fresh
 * folder and looks at what a save does to links, rights, owners and leftovers, and what a refusal
 * reports. FullDisk adds a tiny file system to see that the old text outlives a save that runs out
 * of space.
 */
#include "TestCases.h"
#include "TestFiles.h"

#include "text/TextFile.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <linux/fs.h>
#include <mutex>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// The base takes the first value in the braces, so the leading string of a case is its name,
// followed by the input and the expected text and encoding. Input with a 0 byte inside needs the s
// suffix, as a plain literal would be cut there.
struct ReadCase : testsupport::Named
{
    std::string bytes;
    Text text;
    TextEncoding encoding;
};

class ParseTextFile : public testing::TestWithParam<ReadCase>
{
};

// The encoding is checked along with the text because a caller hands it back to formatTextFile
// when saving; a wrong one would change the bytes of a file that was merely opened and saved.
TEST_P(ParseTextFile, SplitsAndDecodes)
{
    const ReadCase &c = GetParam();
    const LoadedText loaded = parseTextFile(c.bytes);
    EXPECT_EQ(loaded.text, c.text);
    EXPECT_EQ(loaded.encoding, c.encoding);
}

using namespace std::string_literals;
// The fallback in the cases below: without a mark, bytes count as UTF-8 only if they are valid and
// hold a character beyond ASCII. Plain ASCII, the empty file and broken or overlong sequences come
// out as Windows-1252.
constexpr auto cp = TextEncoding::Windows1252;
constexpr auto utf8 = TextEncoding::Utf8;
constexpr auto utf16le = TextEncoding::Utf16LittleEndian;
constexpr auto utf16be = TextEncoding::Utf16BigEndian;

// A text's lines are separated by '\n'; "a\n\n" is the two lines "a" and "".
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseTextFile,
    testing::Values(
        ReadCase{"Empty", "", u"", cp},
        ReadCase{"CrLf", "abc\r\ndef\r\n", u"abc\ndef", cp},
        ReadCase{"LfOnly", "abc\ndef\n", u"abc\ndef", cp},
        ReadCase{"CrOnly", "abc\rdef\r", u"abc\ndef", cp},
        ReadCase{"Mixed", "a\r\nb\nc\rd", u"a\nb\nc\nd", cp},
        ReadCase{"NoFinalBreak", "abc", u"abc", cp},
        ReadCase{"EmptyLinesInside", "a\r\n\r\n\nb\r\n", u"a\n\n\nb", cp},
        ReadCase{"OnlyABreak", "\r\n", u"\n", cp},
        ReadCase{"EmptyLastLine", "a\n\n", u"a\n\n", cp},
        ReadCase{"CrCrLf", "a\r\r\nb", u"a\n\nb", cp},
        ReadCase{"ByteZeroEndsTheText", "ab\r\ncd\0ef\r\ngh"s, u"ab\ncd", cp},
        ReadCase{"Windows1252Umlauts", "f\xfcr \xc4rger \x80 \x9f", u"für Ärger € Ÿ", cp},
        ReadCase{"OpenCodePointsKeepTheirByte", "\x81\x8d\x8f\x90\x9d",
                 u"\u0081\u008d\u008f\u0090\u009d", cp},
        ReadCase{"Utf8", "f\xc3\xbcr \xe2\x82\xac\n", u"für €", utf8},
        ReadCase{"Utf8WithByteOrderMark", "\xef\xbb\xbf\xc3\x84rger", u"Ärger", utf8},
        ReadCase{"Utf8FourBytes", "\xf0\x9f\x98\x80", u"😀", utf8},
        ReadCase{"InvalidUtf8IsWindows1252", "f\xc3\xbcr \xfc", u"fÃ¼r ü", cp},
        ReadCase{"OverlongUtf8IsWindows1252", "\xc0\xaf", u"À¯", cp},
        ReadCase{"TruncatedUtf8IsWindows1252", "ab\xe2\x82", u"abâ‚", cp},
        ReadCase{"AsciiOnlyIsWindows1252", "plain", u"plain", cp},
        // The 0 bytes of UTF-16 units end nothing: only a U+0000 unit does.
        ReadCase{"Utf16LittleEndian", "\xff\xfeG\0\xfc\0\r\0\n\0\xac\x20\r\0\n\0"s, u"Gü\n€",
                 utf16le},
        ReadCase{"Utf16BigEndian", "\xfe\xff\0G\0\xfc\0\r\0\r\0\n\0x"s, u"Gü\n\nx", utf16be},
        ReadCase{"Utf16SurrogatePair", "\xff\xfe\x3d\xd8\x00\xde"s, u"😀", utf16le},
        ReadCase{"Utf16ZeroUnitEndsTheText", "\xff\xfe" "a\0\0\0b\0"s, u"a", utf16le},
        ReadCase{"Utf16OddLastByteStays", "\xff\xfe" "a\0b"s, u"ab", utf16le},
        ReadCase{"Utf16MarkOnly", "\xff\xfe", u"", utf16le}),
    testsupport::caseName);

TEST(FormatTextFile, ExactBytes)
{
    EXPECT_EQ(formatTextFile(u"eins\n\ndrei", cp), "eins\r\n\r\ndrei\r\n");
    // One closing break adds no second one: "eins\n" is written as "eins\r\n", which reads back as
    // "eins". Two closing breaks stay two, so an empty last line is kept.
    EXPECT_EQ(formatTextFile(u"eins\n", cp), "eins\r\n");
    EXPECT_EQ(formatTextFile(u"eins\n\n", cp), "eins\r\n\r\n");
    EXPECT_EQ(formatTextFile(u"\n", cp), "\r\n");
    // An empty text makes an empty file, without even a line break.
    EXPECT_EQ(formatTextFile(u"", cp), "");
    EXPECT_EQ(formatTextFile(u"", utf8), "");
    EXPECT_EQ(formatTextFile(u"für €", cp), "f\xfcr \x80\r\n");
    EXPECT_EQ(formatTextFile(u"für €", utf8), "f\xc3\xbcr \xe2\x82\xac\r\n");
}

TEST(FormatTextFile, CharacterOutsideWindows1252SwitchesToUtf8)
{
    // One character is enough to switch the whole file: ä, which Windows-1252 has as the single
    // byte E4, is written as C3 A4 because of the Ω on the next line. No byte-order mark is added.
    EXPECT_EQ(formatTextFile(u"ä\nΩ", cp), "\xc3\xa4\r\n\xce\xa9\r\n");
    EXPECT_EQ(formatTextFile(u"😀", cp), "\xf0\x9f\x98\x80\r\n");
}

TEST(FormatTextFile, Utf16KeepsItsByteOrderAndMark)
{
    EXPECT_EQ(formatTextFile(u"Gü\n€", utf16le), "\xff\xfeG\0\xfc\0\r\0\n\0\xac\x20\r\0\n\0"s);
    EXPECT_EQ(formatTextFile(u"a", utf16be), "\xfe\xff\0a\0\r\0\n"s);
    // Even an empty text keeps its mark, as it is the only thing that tells the next read which
    // encoding the file has.
    EXPECT_EQ(formatTextFile(u"", utf16be), "\xfe\xff");
    const Text lone(1, 0xD800); // a lone surrogate is kept, as the box keeps it
    EXPECT_EQ(parseTextFile(formatTextFile(lone, utf16le)).text, lone);
}

// In Windows-1252 ÿþ is FF FE and þÿ is FE FF, the two UTF-16 marks. Saved as asked, "ÿþx" would
// come back as UTF-16 without its first two characters, so the text is put before the requested
// encoding.
TEST(FormatTextFile, AStartThatWouldReadAsAUtf16MarkIsWrittenAsUtf8)
{
    for (const Text &text : {Text(u"ÿþx"), Text(u"þÿx")}) {
        const LoadedText back = parseTextFile(formatTextFile(text, cp));
        EXPECT_EQ(back.text, text);
        EXPECT_EQ(back.encoding, utf8);
    }
}

// "Ã¤" in Windows-1252 is C3 A4, valid UTF-8 for "ä": kept as UTF-8 instead.
TEST(FormatTextFile, Windows1252BytesThatWouldReadAsUtf8AreWrittenAsUtf8)
{
    for (const Text &text : {Text(u"PREIS: 5 Ã¤ UND Â© 2024"), Text(u"Ã¼ber\nzwei Zeilen")}) {
        const LoadedText back = parseTextFile(formatTextFile(text, cp));
        EXPECT_EQ(back.text, text);
        EXPECT_EQ(back.encoding, utf8);
    }
    // Where the bytes read back as they are, the file stays Windows-1252.
    EXPECT_EQ(formatTextFile(u"für Ärger", cp), "f\xfcr \xc4rger\r\n");
}

TEST(FormatTextFile, LeadingZeroWidthNoBreakSpaceSurvivesARoundTrip)
{
    // The first mark is taken off as the mark, the second stays as the character U+FEFF. Written
    // without a mark in front, that character would be taken for one on the next read and the text
    // would come back empty.
    const LoadedText loaded = parseTextFile("\xef\xbb\xbf\xef\xbb\xbf"); // two byte-order marks
    ASSERT_EQ(loaded.text, Text(1, 0xFEFF));
    EXPECT_EQ(parseTextFile(formatTextFile(loaded.text, loaded.encoding)).text, loaded.text);
}

TEST(FormatTextFile, EveryByteValueRoundTrips)
{
    std::string bytes;
    // Starts at 1 because a 0 byte ends the text, and leaves out CR and LF because breaks are
    // unified on reading. The one CR LF at the end is the break the writer adds itself, so the 253
    // other values can be compared exactly.
    for (int b = 1; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            bytes += static_cast<char>(b);
    }
    bytes += "\r\n";
    const LoadedText loaded = parseTextFile(bytes);
    // Needed for the comparison to mean anything: 80 straight after 7F is not valid UTF-8, so the
    // bytes must be taken for Windows-1252.
    ASSERT_EQ(loaded.encoding, cp);
    EXPECT_EQ(formatTextFile(loaded.text, loaded.encoding), bytes);
}

// Gives each test a new folder and the helpers that check how a read or save failed.
class TextFiles : public testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/glyphomat-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    // A file system mounted by FullDisk is detached first, so that the folder it covers can be
    // removed. In the other tests there is no such mount and the call merely fails.
    void TearDown() override
    {
        ::umount2((dir / "small").c_str(), MNT_DETACH);
        std::error_code ignored;
        // Without write and search rights on the folder its entries could not be deleted. This
        // reaches only the top folder; a test that locks one below has to unlock it itself.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir, ignored);
    }

    // Used after a save to show that no temporary file stayed behind. The names are sorted because
    // a directory is read in no fixed order.
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The reason stays with the error; the window words the message.
    static void expectFailure(const std::function<void()> &action, FileError::Operation operation,
                              const fs::path &path, int code = 0)
    {
        // Only FileError is caught; another exception goes on to the test framework and fails the
        // test. A code of 0 means that the caller does not compare the system's error number.
        try {
            action();
            ADD_FAILURE() << "no failure raised";
        } catch (const FileError &e) {
            EXPECT_EQ(e.operation(), operation);
            // The path must be the one the caller asked for, not that of a temporary file or of a
            // link's target, since the user knows only the first.
            EXPECT_EQ(e.path(), path.string());
            if (code != 0) {
                EXPECT_EQ(e.code(), code) << e.what();
            }
        }
    }
    static void expectReadFailure(const fs::path &path, int code = 0)
    {
        expectFailure([&] { readTextFile(path); }, FileError::Operation::Open, path, code);
    }
    static void expectSaveFailure(const fs::path &path, TextView text, int code = 0)
    {
        // A failed save is reported as Create whatever step failed, even if the disk filled up
        // while writing.
        expectFailure([&] { writeTextFile(path, text, cp); }, FileError::Operation::Create, path,
                      code);
    }

    fs::path dir;
};

TEST_F(TextFiles, WriteThenReadKeepsTheLines)
{
    const fs::path file = dir / "text.txt";
    writeTextFile(file, u"GEHEIM\n\nsüß", cp);
    EXPECT_EQ(testsupport::fileBytes(file), "GEHEIM\r\n\r\ns\xfc\xdf\r\n");
    EXPECT_EQ(readTextFile(file).text, u"GEHEIM\n\nsüß");
    // A single entry shows that whatever the save made on its way is gone or has become text.txt.
    EXPECT_EQ(entries(), std::vector<std::string>{"text.txt"});
}

TEST_F(TextFiles, ReplacingKeepsThePermissions)
{
    const fs::path file = dir / "old.txt";
    testsupport::putFile(file, "old");
    ::chmod(file.c_str(), 0640);
    writeTextFile(file, u"new", cp);
    EXPECT_EQ(testsupport::fileBytes(file), "new\r\n");
    // 0640 differs both from 0600, which mkstemp gives, and from 0644, usual with a umask of 022.
    // Rights that were not carried over to the new content would therefore be noticed.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(TextFiles, ReadFailures)
{
    expectReadFailure(dir / "missing.txt", ENOENT);
    // open() for reading succeeds on a folder, so the refusal has to come from a later step, yet
    // it is still reported as a failure to open.
    expectReadFailure(dir, EISDIR);
    // A device that ends is refused as well: /dev/zero, through the same
    // door, would be read until memory ran out.
    fs::create_symlink("/dev/null", dir / "x.txt");
    expectReadFailure(dir / "x.txt", EINVAL);
    // The line before has shown that the read throws, so this needs no check for the case that it
    // does not. The reason says what EINVAL alone leaves open.
    try {
        readTextFile(dir / "x.txt");
    } catch (const FileError &e) {
        EXPECT_EQ(e.reason(), FileError::Reason::NotRegularFile);
    }
}

TEST_F(TextFiles, APipeWithoutAWriterIsRefusedAtOnce)
{
    const fs::path pipe = dir / "pipe.txt";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Should the read block in open(), a writer comes after a while and lets
    // it go on, so a fault fails the test instead of hanging it.
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    // The helper waits up to three seconds for `done`. A non-blocking open for writing fails at
    // once if no reader is waiting on the pipe, so the helper itself cannot get stuck.
    std::thread rescuer([&] {
        std::unique_lock lock(mutex);
        if (!finished.wait_for(lock, std::chrono::seconds(3), [&] { return done; })) {
            const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
    });
    expectReadFailure(pipe, EINVAL);
    {
        // `done` is set under the lock, and the wait tests it before sleeping, so a read that is
        // over before the helper starts waiting is not missed.
        std::lock_guard lock(mutex);
        done = true;
    }
    finished.notify_one();
    // The thread uses the locals of this test and must have ended before they go.
    rescuer.join();
}

TEST_F(TextFiles, FailedSavesLeaveTheOldFileAndNoLeftovers)
{
    // The folder is writable, so renaming a new file over this one would succeed although it is
    // read-only. The refusal has to come from the rights of the file itself.
    const fs::path readOnly = dir / "readonly.txt";
    testsupport::putFile(readOnly, "keep me");
    ::chmod(readOnly.c_str(), 0444);
    expectSaveFailure(readOnly, u"new", EACCES);
    EXPECT_EQ(testsupport::fileBytes(readOnly), "keep me");

    const fs::path folder = dir / "folder.txt";
    fs::create_directory(folder);
    expectSaveFailure(folder, u"new", EISDIR);
    EXPECT_TRUE(fs::is_directory(folder));

    expectSaveFailure(dir / "no" / "such.txt", u"x", ENOENT);
    // Neither a temporary file nor the missing folder "no" may have appeared after the three
    // failures.
    EXPECT_EQ(entries(), (std::vector<std::string>{"folder.txt", "readonly.txt"}));
}

TEST_F(TextFiles, AWritableFileInAReadOnlyFolderIsWrittenInPlace)
{
    // With mode 0555 no new file can be made beside the old one, so the way over a temporary file
    // and a rename is closed and the text must go into the existing file.
    const fs::path locked = dir / "locked";
    fs::create_directory(locked);
    testsupport::putFile(locked / "old.txt", "old");
    ::chmod(locked.c_str(), 0555);
    if (::access(locked.c_str(), W_OK) == 0) {
        ::chmod(locked.c_str(), 0755);
        GTEST_SKIP() << "root writes into read-only folders, so the rename path serves";
    }
    writeTextFile(locked / "old.txt", u"new", cp);
    ::chmod(locked.c_str(), 0755);
    // The folder is writable again by now, as TearDown gives rights back only to the top folder
    // and could not empty this one.
    EXPECT_EQ(testsupport::fileBytes(locked / "old.txt"), "new\r\n");
    EXPECT_EQ(fs::directory_iterator(locked)->path().filename(), "old.txt");
}

TEST_F(TextFiles, ASymbolicLinkStaysALinkAndItsTargetGetsTheText)
{
    fs::create_directory(dir / "real");
    testsupport::putFile(dir / "real" / "text.txt", "old");
    // The target is relative and counts from the folder of the link, not from the working
    // directory of the test.
    fs::create_symlink("real/text.txt", dir / "link.txt");
    writeTextFile(dir / "link.txt", u"new", cp);
    EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
    EXPECT_EQ(testsupport::fileBytes(dir / "real" / "text.txt"), "new\r\n");

    // A link to a file that does not exist yet is no error: the save creates the target and leaves
    // the link as it is.
    fs::create_symlink("real/missing.txt", dir / "dangling.txt");
    writeTextFile(dir / "dangling.txt", u"created", cp);
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.txt"));
    EXPECT_EQ(testsupport::fileBytes(dir / "real" / "missing.txt"), "created\r\n");
    EXPECT_EQ(entries(), (std::vector<std::string>{"dangling.txt", "link.txt", "real"}));
}

TEST_F(TextFiles, ALoopOfLinksIsRefusedAndStaysALoop)
{
    fs::create_symlink("b.txt", dir / "a.txt");
    fs::create_symlink("a.txt", dir / "b.txt");
    // Following a.txt leads to b.txt and back, so the search for the real file must give up. A
    // rename onto a.txt would succeed, but put a plain file in place of the link.
    expectSaveFailure(dir / "a.txt", u"new", ELOOP);
    EXPECT_TRUE(fs::is_symlink(dir / "a.txt"));
    EXPECT_EQ(fs::read_symlink(dir / "a.txt"), "b.txt");
    EXPECT_EQ(entries(), (std::vector<std::string>{"a.txt", "b.txt"}));
}

// A rename would give one.txt a new file and leave two.txt with the old text and a link count of
// 1. A count of 2 with the new text under the other name shows that the existing file was written.
TEST_F(TextFiles, EveryHardLinkSeesTheNewText)
{
    testsupport::putFile(dir / "one.txt", "old");
    fs::create_hard_link(dir / "one.txt", dir / "two.txt");
    writeTextFile(dir / "one.txt", u"new", cp);
    EXPECT_EQ(testsupport::fileBytes(dir / "two.txt"), "new\r\n");
    EXPECT_EQ(fs::hard_link_count(dir / "one.txt"), 2u);
}

// A file made by root belongs to root, so owner, group and mode have to be carried over or left
// alone by writing in place; the test accepts either way.
TEST_F(TextFiles, AnotherUsersFileKeepsItsOwnerAndGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    const fs::path file = dir / "theirs.txt";
    testsupport::putFile(file, "old");
    ASSERT_EQ(::chown(file.c_str(), 12345, 23456), 0);
    ::chmod(file.c_str(), 0664);
    writeTextFile(file, u"new", cp);
    struct stat info{};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 12345u);
    EXPECT_EQ(info.st_gid, 23456u);
    // The mask drops the file type and keeps the permission bits together with setuid, setgid and
    // sticky.
    EXPECT_EQ(info.st_mode & 07777, 0664u);
    EXPECT_EQ(testsupport::fileBytes(file), "new\r\n");
}

// A small tmpfs holding old.txt (20,000 bytes), or nothing where it cannot
// be mounted (needs root).
class FullDisk : public TextFiles
{
protected:
    // If the mount fails, the skip made here keeps the test body from running, but TearDown still
    // follows and must cope with an unmounted folder.
    void SetUp() override
    {
        TextFiles::SetUp();
        mountPoint = dir / "small";
        fs::create_directory(mountPoint);
        if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
        file = mountPoint / "old.txt";
        testsupport::putFile(file, oldText);
    }
    void TearDown() override
    {
        // An immutable folder would refuse the removal of its entries, so the flag is cleared
        // first. Where it was not set or cannot be changed, the result does not matter.
        setImmutable(mountPoint, false);
        TextFiles::TearDown();
    }
    // While the flag is on, not even root can create, rename or delete entries in the folder,
    // though files already in it can still be written. Returns false where the file system or the
    // rights do not allow it.
    static bool setImmutable(const fs::path &folder, bool on)
    {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return false;
        // The flags are read first and written back with one bit changed, so the others stay as
        // they were.
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }
    std::size_t entryCount() const
    {
        std::size_t count = 0;
        for ([[maybe_unused]] const auto &entry : fs::directory_iterator(mountPoint))
            ++count;
        return count;
    }

    // The sizes fit the 65,536 bytes of the mount: the old text and a copy of it take 40,000 and
    // have room, while the new text of 100,002 bytes with its line break does not fit even alone.
    const std::string oldText = std::string(20000, 'o');
    const Text big = Text(100000, u'x'); // about 100 kB, more than is left
    fs::path mountPoint;
    fs::path file;
};

TEST_F(FullDisk, ReplacingKeepsTheOldFile)
{
    expectSaveFailure(file, big, ENOSPC);
    EXPECT_EQ(testsupport::fileBytes(file), oldText);
    // A count of 1 shows that the partly written new text was removed, which also gives its space
    // back.
    EXPECT_EQ(entryCount(), 1u);
}

// Written in place, the old text stays whole on both links, not cut to the
// first 4,096 bytes of the new one.
TEST_F(FullDisk, WritingInPlaceForASecondLinkKeepsTheOldFile)
{
    // The second link rules out a rename, so the new text has to overwrite the old one. When space
    // runs out halfway, the old text can only come back from a copy made beforehand.
    fs::create_hard_link(file, mountPoint / "other.txt");
    expectSaveFailure(file, big, ENOSPC);
    EXPECT_EQ(testsupport::fileBytes(file), oldText);
    EXPECT_EQ(testsupport::fileBytes(mountPoint / "other.txt"), oldText);
    EXPECT_EQ(fs::hard_link_count(file), 2u);
    EXPECT_EQ(fs::file_size(file), oldText.size());
    EXPECT_EQ(entryCount(), 2u) << "the old text's copy is removed again";

    writeTextFile(file, u"fits", cp); // and one that fits reaches both links
    EXPECT_EQ(testsupport::fileBytes(mountPoint / "other.txt"), "fits\r\n");
    EXPECT_EQ(entryCount(), 2u);
}

TEST_F(FullDisk, WritingInPlaceInAFolderWeCannotWriteKeepsTheOldFile)
{
    // Root writes into any folder but an immutable one.
    if (!setImmutable(mountPoint, true))
        GTEST_SKIP() << "cannot make the folder immutable here";
    // The old text's copy goes to the backup folder, as no file can be made beside it.
    const SaveOptions options{(dir / "cache").string()};
    // Calls expectFailure directly, as expectSaveFailure has no way to pass the backup folder.
    expectFailure([&] { writeTextFile(file, big, cp, options); }, FileError::Operation::Create,
                  file, ENOSPC);
    EXPECT_EQ(testsupport::fileBytes(file), oldText);
    EXPECT_EQ(fs::file_size(file), oldText.size());
    writeTextFile(file, u"fits", cp, options);
    EXPECT_EQ(testsupport::fileBytes(file), "fits\r\n");
    EXPECT_EQ(entryCount(), 1u);
    // The save made this folder itself, as the test does not. The copy is removed after the
    // restored failure as well as after the save that fitted.
    EXPECT_TRUE(fs::is_empty(dir / "cache"));
    // Without a backup folder no copy can be kept, and nothing is written.
    expectSaveFailure(file, u"no copy", EACCES);
    // Still the text of the last good save: the refusal comes before the file is touched.
    EXPECT_EQ(testsupport::fileBytes(file), "fits\r\n");
}

} // namespace
