#include "ReadingTerm.h"

#include "analysis/language/LetterClass.h"
#include "SearchTuning.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// What a word of the reading costs, by P(word | the word before it):
// nothing for a word as likely as its length leads one to expect, the more
// the less likely it is.
std::int64_t rarity(double probability, std::size_t length)
{
    const double nats =
        -std::log(probability) - tuning::commonWordNatsPerLetter * double(length);
    return nats > 0 ? static_cast<std::int64_t>(tuning::rareWordWeight * nats * NgramModel::logScale)
                    : 0;
}

} // namespace

std::size_t ReadingTerm::costSlot(std::uint64_t previous, std::uint64_t before, std::uint64_t hash)
{
    const std::uint64_t mixed =
        (hash ^ (before * 0x9E3779B97F4A7C15ull) ^ (previous * 0xC2B2AE3D27D4EB4Full))
        * 0xFF51AFD7ED558CCDull;
    return static_cast<std::size_t>(mixed >> 40) % costSlots;
}

// The best reading of the run up to each position, with the last two words
// it read there (none after a letter left unread): each word is read after
// the last two words of the best reading before it.
std::int64_t ReadingTerm::read(const SymbolMap &map)
{
    const auto &run = m_text->run;
    const std::size_t n = run.size();
    constexpr auto uncovered =
        static_cast<std::int64_t>(tuning::uncoveredLetterNats * NgramModel::logScale);
    const WordModel &words = m_text.language->wordModel();
    const WordNgrams &corpus = m_text.language->wordNgrams();
    const PatternWordList &beginnings = m_text.language->patternWords();
    m_best.assign(n + 1, std::numeric_limits<std::int64_t>::min() / 2);
    m_last.assign(n + 1, Last{});
    m_best[0] = 0;
    m_letters.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        m_letters[i] = map[run[i]];
    for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t here = m_best[i];
        const Last before = m_last[i];
        if (here - uncovered > m_best[i + 1]) {
            m_best[i + 1] = here - uncovered;
            m_last[i + 1] = Last{};
        }
        std::uint64_t hash = letterclass::wordHashStart;
        const std::size_t longest = std::min(tuning::longestReadWord, n - i);
        for (std::size_t length = 1; length <= longest; ++length) {
            const std::uint8_t s = m_letters[i + length - 1];
            if (s >= letterclass::otherLetter)
                break;
            hash = letterclass::wordHashStep(hash, s);
            if (!beginnings.mayBeginAWord(hash))
                break;
            // A word costs, so one that cannot beat the best reading to
            // its end unread is not worth looking up.
            if (length < tuning::shortestReadWord || here <= m_best[i + length])
                continue;
            const WordModel::Word word = words.word(hash);
            if (word.own <= 0)
                continue;
            Cost &kept = m_costs[costSlot(before.previous, before.hash, hash)];
            if (kept.cost < 0 || kept.hash != hash || kept.before != before.hash
                || kept.previous != before.previous || kept.length != length) {
                double p = words.probability(before.hash, before.word, hash, word);
                if (before.hash != 0)
                    p = corpus.probability(before.previous, before.hash, hash, p, word.own);
                kept = {before.previous, before.hash, hash, rarity(p, length), length};
            }
            const std::int64_t score = here - kept.cost;
            if (score > m_best[i + length]) {
                m_best[i + length] = score;
                m_last[i + length] = {hash, before.hash, word};
            }
        }
    }
    return m_best[n];
}

std::int64_t ReadingTerm::scoreAll(const SymbolMap &map)
{
    m_proposed = read(map);
    accept();
    return m_total;
}

void ReadingTerm::accept()
{
    m_total = m_proposed;
    m_acceptedBest.swap(m_best);
    m_acceptedLetters.swap(m_letters);
}

// Every reading steps over the first changed letter from a gap no more
// than a longest word before it, and the best reading up to that gap is the
// one taken on, as no letter before it changed; from there on, a reading
// can only lose.
std::int64_t ReadingTerm::mostGain(const SymbolMap &map) const
{
    const auto &run = m_text->run;
    const std::size_t n = run.size();
    std::size_t first = 0;
    while (first < n && map[run[first]] == m_acceptedLetters[first])
        ++first;
    if (first == n)
        return 0;
    const std::size_t from = first >= tuning::longestReadWord ? first + 1 - tuning::longestReadWord : 0;
    const std::int64_t best = *std::max_element(m_acceptedBest.begin() + static_cast<std::ptrdiff_t>(from),
                                                m_acceptedBest.begin() + static_cast<std::ptrdiff_t>(first) + 1);
    return best - m_total;
}

std::int64_t ReadingTerm::propose(const SymbolMap &map)
{
    m_proposed = read(map);
    return m_proposed - m_total;
}
