// A session file is refused, or read into a session that saves to bytes
// which read back as the same session and save to the same bytes again.
#include "session/SessionFile.h"

#include <cstdlib>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const auto first = session::read(bytes);
    const auto *record = std::get_if<SessionRecord>(&first);
    if (!record)
        return 0;
    const QByteArray saved = session::write(*record);
    const auto again = session::read(saved);
    const auto *reread = std::get_if<SessionRecord>(&again);
    if (!reread || !(*reread == *record) || session::write(*reread) != saved)
        std::abort();
    return 0;
}
