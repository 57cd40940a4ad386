#include "mainwindow/TextFile.h"
#include "platform/PlatformError.h"

#include <filesystem>
#include <fstream>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

struct ReadCase
{
    const char *name;
    std::string bytes;
    Lines lines;
    TextEncoding encoding;
};

// Test lists show the case by its name.
void PrintTo(const ReadCase &c, std::ostream *out)
{
    *out << c.name;
}


class DecodeText : public testing::TestWithParam<ReadCase>
{
};

TEST_P(DecodeText, SplitsAndDecodes)
{
    const ReadCase &c = GetParam();
    const LoadedText text = decodeText(c.bytes);
    EXPECT_EQ(text.lines, c.lines);
    EXPECT_EQ(text.encoding, c.encoding);
}

using namespace std::string_literals;
constexpr auto cp = TextEncoding::Windows1252;
constexpr auto utf8 = TextEncoding::Utf8;

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeText,
    testing::Values(
        ReadCase{"Empty", "", {}, cp},
        ReadCase{"CrLf", "abc\r\ndef\r\n", {U"abc", U"def"}, cp},
        ReadCase{"LfOnly", "abc\ndef\n", {U"abc", U"def"}, cp},
        ReadCase{"CrOnly", "abc\rdef\r", {U"abc", U"def"}, cp},
        ReadCase{"Mixed", "a\r\nb\nc\rd", {U"a", U"b", U"c", U"d"}, cp},
        ReadCase{"NoFinalBreak", "abc", {U"abc"}, cp},
        ReadCase{"EmptyLinesInside", "a\r\n\r\n\nb\r\n", {U"a", U"", U"", U"b"}, cp},
        ReadCase{"OnlyABreak", "\r\n", {U""}, cp},
        ReadCase{"TwoFinalBreaks", "a\n\n", {U"a", U""}, cp},
        ReadCase{"CrCrLf", "a\r\r\nb", {U"a", U"", U"b"}, cp},
        ReadCase{"ByteZeroEndsTheText", "ab\r\ncd\0ef\r\ngh"s, {U"ab", U"cd"}, cp},
        ReadCase{"Windows1252Umlauts", "f\xfcr \xc4rger \x80 \x9f", {U"für Ärger € Ÿ"}, cp},
        ReadCase{"OpenCodePointsKeepTheirByte", "\x81\x8d\x8f\x90\x9d",
                 {U"\u0081\u008d\u008f\u0090\u009d"}, cp},
        ReadCase{"Utf8", "f\xc3\xbcr \xe2\x82\xac\n", {U"für €"}, utf8},
        ReadCase{"Utf8WithByteOrderMark", "\xef\xbb\xbf\xc3\x84rger", {U"Ärger"}, utf8},
        ReadCase{"Utf8FourBytes", "\xf0\x9f\x98\x80", {U"😀"}, utf8},
        ReadCase{"InvalidUtf8IsWindows1252", "f\xc3\xbcr \xfc", {U"fÃ¼r ü"}, cp},
        ReadCase{"OverlongUtf8IsWindows1252", "\xc0\xaf", {U"À¯"}, cp},
        ReadCase{"TruncatedUtf8IsWindows1252", "ab\xe2\x82", {U"abâ‚"}, cp},
        ReadCase{"AsciiOnlyIsWindows1252", "plain", {U"plain"}, cp}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(EncodeText, ExactBytes)
{
    EXPECT_EQ(encodeText({U"eins", U"", U"drei"}, cp), "eins\r\n\r\ndrei\r\n");
    EXPECT_EQ(encodeText({}, cp), "");
    EXPECT_EQ(encodeText({}, utf8), "");
    EXPECT_EQ(encodeText({U"für €"}, cp), "f\xfcr \x80\r\n");
    EXPECT_EQ(encodeText({U"für €"}, utf8), "f\xc3\xbcr \xe2\x82\xac\r\n");
}

TEST(EncodeText, CharacterOutsideWindows1252SwitchesToUtf8)
{
    EXPECT_EQ(encodeText({U"ä", U"Ω"}, cp), "\xc3\xa4\r\n\xce\xa9\r\n");
}

TEST(EncodeText, LeadingZeroWidthNoBreakSpaceSurvivesARoundTrip)
{
    const LoadedText text = decodeText("\xef\xbb\xbf\xef\xbb\xbf"); // two byte-order marks
    ASSERT_EQ(text.lines, Lines{Line(1, 0xFEFF)});
    EXPECT_EQ(decodeText(encodeText(text.lines, text.encoding)).lines, text.lines);
}

TEST(EncodeText, EveryByteValueRoundTrips)
{
    std::string bytes;
    for (int b = 1; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            bytes += static_cast<char>(b);
    }
    bytes += "\r\n";
    const LoadedText text = decodeText(bytes);
    ASSERT_EQ(text.encoding, cp);
    EXPECT_EQ(encodeText(text.lines, text.encoding), bytes);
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

    static void put(const fs::path &path, const std::string &bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string get(const fs::path &path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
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
    writeTextFile(file, {U"GEHEIM", U"", U"süß"}, cp);
    EXPECT_EQ(get(file), "GEHEIM\r\n\r\ns\xfc\xdf\r\n");
    EXPECT_EQ(readTextFile(file).lines, (Lines{U"GEHEIM", U"", U"süß"}));
    EXPECT_EQ(entries(), std::vector<std::string>{"text.txt"});
}

TEST_F(TextFiles, ReplacingKeepsThePermissions)
{
    const fs::path file = dir / "old.txt";
    put(file, "old");
    ::chmod(file.c_str(), 0640);
    writeTextFile(file, {U"new"}, cp);
    EXPECT_EQ(get(file), "new\r\n");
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
    put(readOnly, "keep me");
    ::chmod(readOnly.c_str(), 0444);
    expectFailure([&] { writeTextFile(readOnly, {U"new"}, cp); },
                  "Datei " + readOnly.string() + " kann nicht erstellt werden");
    EXPECT_EQ(get(readOnly), "keep me");

    const fs::path folder = dir / "folder.txt";
    fs::create_directory(folder);
    expectFailure([&] { writeTextFile(folder, {U"new"}, cp); },
                  "Datei " + folder.string() + " kann nicht erstellt werden");
    EXPECT_TRUE(fs::is_directory(folder));

    expectFailure([&] { writeTextFile(dir / "no" / "such.txt", {U"x"}, cp); },
                  "Datei " + (dir / "no" / "such.txt").string() + " kann nicht erstellt werden");
    EXPECT_EQ(entries(), (std::vector<std::string>{"folder.txt", "readonly.txt"}));
}

TEST_F(TextFiles, UnwritableFolder)
{
    const fs::path locked = dir / "locked";
    fs::create_directory(locked);
    put(locked / "old.txt", "old");
    ::chmod(locked.c_str(), 0555);
    if (::geteuid() == 0 && ::access(locked.c_str(), W_OK) == 0) {
        ::chmod(locked.c_str(), 0755);
        GTEST_SKIP() << "root writes into read-only folders";
    }
    expectFailure([&] { writeTextFile(locked / "old.txt", {U"new"}, cp); },
                  "Datei " + (locked / "old.txt").string() + " kann nicht erstellt werden");
    ::chmod(locked.c_str(), 0755);
    EXPECT_EQ(get(locked / "old.txt"), "old");
}

TEST_F(TextFiles, FullFileSystemKeepsTheOldFile)
{
    const fs::path mountPoint = dir / "small";
    fs::create_directory(mountPoint);
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
    const fs::path file = mountPoint / "old.txt";
    put(file, std::string(20000, 'o'));
    const Lines big(1000, Line(100, U'x')); // about 100 kB, more than is left
    expectFailure([&] { writeTextFile(file, big, cp); },
                  "Datei " + file.string() + " kann nicht erstellt werden");
    EXPECT_EQ(get(file), std::string(20000, 'o'));
    std::size_t count = 0;
    for ([[maybe_unused]] const auto &entry : fs::directory_iterator(mountPoint))
        ++count;
    EXPECT_EQ(count, 1u);
    ::umount(mountPoint.c_str());
}

} // namespace
