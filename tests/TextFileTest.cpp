#include "TestCases.h"
#include "TestFiles.h"

#include "text/TextFile.h"
#include "text/PlatformError.h"

#include <filesystem>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

struct ReadCase : testsupport::Named
{
    std::string bytes;
    Text text;
    TextEncoding encoding;
};

class ParseTextFile : public testing::TestWithParam<ReadCase>
{
};

TEST_P(ParseTextFile, SplitsAndDecodes)
{
    const ReadCase &c = GetParam();
    const LoadedText loaded = parseTextFile(c.bytes);
    EXPECT_EQ(loaded.text, c.text);
    EXPECT_EQ(loaded.encoding, c.encoding);
}

using namespace std::string_literals;
constexpr auto cp = TextEncoding::Windows1252;
constexpr auto utf8 = TextEncoding::Utf8;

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
        ReadCase{"AsciiOnlyIsWindows1252", "plain", u"plain", cp}),
    testsupport::caseName);

TEST(FormatTextFile, ExactBytes)
{
    EXPECT_EQ(formatTextFile(u"eins\n\ndrei", cp), "eins\r\n\r\ndrei\r\n");
    EXPECT_EQ(formatTextFile(u"eins\n", cp), "eins\r\n");
    EXPECT_EQ(formatTextFile(u"eins\n\n", cp), "eins\r\n\r\n");
    EXPECT_EQ(formatTextFile(u"\n", cp), "\r\n");
    EXPECT_EQ(formatTextFile(u"", cp), "");
    EXPECT_EQ(formatTextFile(u"", utf8), "");
    EXPECT_EQ(formatTextFile(u"für €", cp), "f\xfcr \x80\r\n");
    EXPECT_EQ(formatTextFile(u"für €", utf8), "f\xc3\xbcr \xe2\x82\xac\r\n");
}

TEST(FormatTextFile, CharacterOutsideWindows1252SwitchesToUtf8)
{
    EXPECT_EQ(formatTextFile(u"ä\nΩ", cp), "\xc3\xa4\r\n\xce\xa9\r\n");
    EXPECT_EQ(formatTextFile(u"😀", cp), "\xf0\x9f\x98\x80\r\n");
}

TEST(FormatTextFile, LeadingZeroWidthNoBreakSpaceSurvivesARoundTrip)
{
    const LoadedText loaded = parseTextFile("\xef\xbb\xbf\xef\xbb\xbf"); // two byte-order marks
    ASSERT_EQ(loaded.text, Text(1, 0xFEFF));
    EXPECT_EQ(parseTextFile(formatTextFile(loaded.text, loaded.encoding)).text, loaded.text);
}

TEST(FormatTextFile, EveryByteValueRoundTrips)
{
    std::string bytes;
    for (int b = 1; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            bytes += static_cast<char>(b);
    }
    bytes += "\r\n";
    const LoadedText loaded = parseTextFile(bytes);
    ASSERT_EQ(loaded.encoding, cp);
    EXPECT_EQ(formatTextFile(loaded.text, loaded.encoding), bytes);
}

class TextFiles : public testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/glyphomat-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override
    {
        ::umount2((dir / "small").c_str(), MNT_DETACH);
        std::error_code ignored;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir, ignored);
    }

    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static void expectFailure(const std::function<void()> &action, const std::string &message)
    {
        try {
            action();
            ADD_FAILURE() << "no failure raised";
        } catch (const PlatformError &e) {
            EXPECT_EQ(e.what(), message);
        }
    }

    fs::path dir;
};

TEST_F(TextFiles, WriteThenReadKeepsTheLines)
{
    const fs::path file = dir / "text.txt";
    writeTextFile(file, u"GEHEIM\n\nsüß", cp);
    EXPECT_EQ(testsupport::fileBytes(file), "GEHEIM\r\n\r\ns\xfc\xdf\r\n");
    EXPECT_EQ(readTextFile(file).text, u"GEHEIM\n\nsüß");
    EXPECT_EQ(entries(), std::vector<std::string>{"text.txt"});
}

TEST_F(TextFiles, ReplacingKeepsThePermissions)
{
    const fs::path file = dir / "old.txt";
    testsupport::putFile(file, "old");
    ::chmod(file.c_str(), 0640);
    writeTextFile(file, u"new", cp);
    EXPECT_EQ(testsupport::fileBytes(file), "new\r\n");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(TextFiles, ReadFailures)
{
    expectFailure([&] { readTextFile(dir / "missing.txt"); },
                  "Datei " + (dir / "missing.txt").string() + " kann nicht geöffnet werden");
    expectFailure([&] { readTextFile(dir); },
                  "Datei " + dir.string() + " kann nicht geöffnet werden");
}

TEST_F(TextFiles, FailedSavesLeaveTheOldFileAndNoLeftovers)
{
    const fs::path readOnly = dir / "readonly.txt";
    testsupport::putFile(readOnly, "keep me");
    ::chmod(readOnly.c_str(), 0444);
    expectFailure([&] { writeTextFile(readOnly, u"new", cp); },
                  "Datei " + readOnly.string() + " kann nicht erstellt werden");
    EXPECT_EQ(testsupport::fileBytes(readOnly), "keep me");

    const fs::path folder = dir / "folder.txt";
    fs::create_directory(folder);
    expectFailure([&] { writeTextFile(folder, u"new", cp); },
                  "Datei " + folder.string() + " kann nicht erstellt werden");
    EXPECT_TRUE(fs::is_directory(folder));

    expectFailure([&] { writeTextFile(dir / "no" / "such.txt", u"x", cp); },
                  "Datei " + (dir / "no" / "such.txt").string() + " kann nicht erstellt werden");
    EXPECT_EQ(entries(), (std::vector<std::string>{"folder.txt", "readonly.txt"}));
}

TEST_F(TextFiles, AWritableFileInAReadOnlyFolderIsWrittenInPlace)
{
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
    EXPECT_EQ(testsupport::fileBytes(locked / "old.txt"), "new\r\n");
    EXPECT_EQ(fs::directory_iterator(locked)->path().filename(), "old.txt");
}

TEST_F(TextFiles, ASymbolicLinkStaysALinkAndItsTargetGetsTheText)
{
    fs::create_directory(dir / "real");
    testsupport::putFile(dir / "real" / "text.txt", "old");
    fs::create_symlink("real/text.txt", dir / "link.txt");
    writeTextFile(dir / "link.txt", u"new", cp);
    EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
    EXPECT_EQ(testsupport::fileBytes(dir / "real" / "text.txt"), "new\r\n");

    fs::create_symlink("real/missing.txt", dir / "dangling.txt");
    writeTextFile(dir / "dangling.txt", u"created", cp);
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.txt"));
    EXPECT_EQ(testsupport::fileBytes(dir / "real" / "missing.txt"), "created\r\n");
    EXPECT_EQ(entries(), (std::vector<std::string>{"dangling.txt", "link.txt", "real"}));
}

TEST_F(TextFiles, EveryHardLinkSeesTheNewText)
{
    testsupport::putFile(dir / "one.txt", "old");
    fs::create_hard_link(dir / "one.txt", dir / "two.txt");
    writeTextFile(dir / "one.txt", u"new", cp);
    EXPECT_EQ(testsupport::fileBytes(dir / "two.txt"), "new\r\n");
    EXPECT_EQ(fs::hard_link_count(dir / "one.txt"), 2u);
}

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
    EXPECT_EQ(info.st_mode & 07777, 0664u);
    EXPECT_EQ(testsupport::fileBytes(file), "new\r\n");
}

TEST_F(TextFiles, FullFileSystemKeepsTheOldFile)
{
    const fs::path mountPoint = dir / "small";
    fs::create_directory(mountPoint);
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
    const fs::path file = mountPoint / "old.txt";
    testsupport::putFile(file, std::string(20000, 'o'));
    const Text big(100000, u'x'); // about 100 kB, more than is left
    expectFailure([&] { writeTextFile(file, big, cp); },
                  "Datei " + file.string() + " kann nicht erstellt werden");
    EXPECT_EQ(testsupport::fileBytes(file), std::string(20000, 'o'));
    std::size_t count = 0;
    for ([[maybe_unused]] const auto &entry : fs::directory_iterator(mountPoint))
        ++count;
    EXPECT_EQ(count, 1u);

    // Written in place, a save that does not fit still reports its failure.
    fs::create_hard_link(file, mountPoint / "other.txt");
    expectFailure([&] { writeTextFile(file, big, cp); },
                  "Datei " + file.string() + " kann nicht erstellt werden");
    ::umount(mountPoint.c_str());
}

} // namespace
