// Reading, writing and reading again gives the same text; writing it again
// gives the same bytes.
#include "text/TextFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const LoadedText first = parseTextFile(bytes);
    if (first.text.find_first_of(u"\r") != Text::npos || first.text.find(u'\0') != Text::npos)
        std::abort();
    const std::string written = formatTextFile(first.text, first.encoding);
    const LoadedText second = parseTextFile(written);
    if (second.text != first.text)
        std::abort();
    if (formatTextFile(second.text, second.encoding) != written)
        std::abort();
    return 0;
}
