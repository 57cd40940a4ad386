// Reading, writing and reading again gives the same lines and the same encoding.
#include "mainwindow/TextFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const LoadedText first = decodeText(bytes);
    for (const Line &line : first.lines) {
        if (line.find_first_of(U"\r\n") != Line::npos || line.find(U'\0') != Line::npos)
            std::abort();
    }
    const std::string written = encodeText(first.lines, first.encoding);
    const LoadedText second = decodeText(written);
    if (second.lines != first.lines)
        std::abort();
    if (!first.lines.empty() && encodeText(second.lines, second.encoding) != written)
        std::abort();
    return 0;
}
