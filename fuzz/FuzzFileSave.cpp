// Saving a text to a file in a fresh folder and reading it back gives the
// same text; saving over it again, in place for a second hard link too,
// leaves the new text on both links and nothing else in the folder.
#include "FuzzInput.h"
#include "text/TextFile.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    static const std::filesystem::path folder = [] {
        char pattern[] = "/tmp/glyphomat-fuzz-XXXXXX";
        return std::filesystem::path(::mkdtemp(pattern));
    }();
    const auto encoding = static_cast<TextEncoding>(data[0] % 4);
    const bool secondLink = data[0] & 4;
    const std::size_t half = (size - 1) / 2;
    const Text first = textFromBytes({reinterpret_cast<const char *>(data) + 1, half});
    const Text second =
        textFromBytes({reinterpret_cast<const char *>(data) + 1 + half, size - 1 - half});
    // Only what a text file can hold: no U+0000, lines broken by '\n' alone.
    const auto storable = [](const Text &text) {
        return text.find(u'\0') == Text::npos && text.find(u'\r') == Text::npos;
    };
    if (!storable(first) || !storable(second))
        return 0;

    const std::filesystem::path file = folder / "text.txt";
    const std::filesystem::path link = folder / "link.txt";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    const SaveOptions options{(folder / "cache").string()};
    writeTextFile(file, first, encoding, options);
    const LoadedText read = readTextFile(file);
    if (parseTextFile(formatTextFile(first, encoding)).text != read.text)
        std::abort();
    if (secondLink)
        std::filesystem::create_hard_link(file, link);
    writeTextFile(file, second, read.encoding, options);
    const Text expected = parseTextFile(formatTextFile(second, read.encoding)).text;
    if (readTextFile(file).text != expected || (secondLink && readTextFile(link).text != expected))
        std::abort();
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator(folder))
        ++entries;
    if (entries != (secondLink ? 2u : 1u))
        std::abort();
    return 0;
}
