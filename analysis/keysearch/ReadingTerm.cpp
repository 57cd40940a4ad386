#include "ReadingTerm.h"

#include "analysis/language/LetterClass.h"
#include "SearchTuning.h"

#include <algorithm>
#include <limits>

std::int64_t ReadingTerm::read(const SymbolMap &map)
{
    const auto &run = m_text->run;
    const std::size_t n = run.size();
    constexpr auto uncovered =
        static_cast<std::int64_t>(tuning::uncoveredLetterNats * NgramModel::logScale);
    m_best.assign(n + 1, std::numeric_limits<std::int64_t>::min() / 2);
    m_best[0] = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t here = m_best[i];
        m_best[i + 1] = std::max(m_best[i + 1], here - uncovered);
        std::uint64_t hash = letterclass::wordHashStart;
        const std::size_t longest = std::min(tuning::longestReadWord, n - i);
        for (std::size_t length = 1; length <= longest; ++length) {
            const std::uint8_t s = map[run[i + length - 1]];
            if (s >= letterclass::otherLetter)
                break;
            hash = letterclass::wordHashStep(hash, s);
            if (length >= tuning::shortestReadWord && m_text.readWords->contains(hash))
                m_best[i + length] = std::max(m_best[i + length], here);
        }
    }
    return m_best[n];
}

std::int64_t ReadingTerm::scoreAll(const SymbolMap &map)
{
    m_total = m_proposed = read(map);
    return m_total;
}

std::int64_t ReadingTerm::propose(const SymbolMap &map)
{
    m_proposed = read(map);
    return m_proposed - m_total;
}
