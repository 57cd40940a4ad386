#include "WordContextTerm.h"

#include "analysis/language/LetterClass.h"
#include "SearchTuning.h"

#include <algorithm>
#include <cmath>

using Events = CodeTextEvents;

namespace {

// The letter model's log-probabilities (× logScale) of the symbols at
// [first, last), each after the up to order - 1 symbols before it.
std::int64_t windowsLogProb(const NgramModel &model, const std::uint8_t *symbols,
                            std::size_t first, std::size_t last)
{
    const auto a = static_cast<std::uint32_t>(model.alphabet());
    std::int64_t sum = 0;
    for (std::size_t i = first; i < last; ++i) {
        const std::size_t from = i >= NgramModel::order - 1 ? i - (NgramModel::order - 1) : 0;
        std::uint32_t code = 0;
        for (std::size_t j = from; j <= i; ++j)
            code = code * a + symbols[j];
        sum += model.logProb(static_cast<int>(i - from + 1), code);
    }
    return sum;
}

// log P(word) of the letter model, from the gap before it to the gap after
// it; `start` gets the part of it (× logScale) that the letters before a
// gap would change: the first order - 2 symbols after the gap.
double letterLogProb(const NgramModel &model, const std::uint8_t *symbols, std::size_t length,
                     std::int64_t &start)
{
    const std::size_t startEnds = std::min<std::size_t>(NgramModel::order - 2, length + 1) + 1;
    start = windowsLogProb(model, symbols, 1, startEnds);
    const std::int64_t rest = windowsLogProb(model, symbols, startEnds, length + 2);
    return static_cast<double>(start + rest) / NgramModel::logScale;
}

} // namespace

WordContextTerm::WordContextTerm(const SearchProblem &problem) : m_text(problem.text)
{
    const std::size_t words = m_text->words.size();
    m_words.resize(words);
    m_proposedWords.resize(words);
    m_wordStamps.assign(words, 0);
    m_recent.resize(recentWords);
    m_items.resize(m_text->wordContexts.size());
    m_lettersBefore.resize(m_text->wordContexts.size());
    m_textStart = m_text.words->word(letterclass::wordHashStart);
}

WordContextTerm::DecodedWord WordContextTerm::decode(std::uint32_t index, const SymbolMap &map)
{
    DecodedWord result;
    const Events::Word &word = m_text->words[index];
    const std::uint8_t *ids = m_text->wordIds.data() + word.begin;
    std::uint8_t symbols[letterclass::longestWord + 2];
    std::uint64_t hash = letterclass::wordHashStart;
    for (std::size_t k = 0; k < word.length; ++k) {
        const std::uint8_t s = map[ids[k]];
        if (s >= letterclass::gap)
            return result;
        hash = letterclass::wordHashStep(hash, s);
        symbols[k + 1] = s;
    }
    result.hash = hash;
    RecentWord &recent = m_recent[(hash ^ hash >> 29) & (recentWords - 1)];
    if (recent.hash != hash) {
        recent = {hash, m_text.words->word(hash), 0.0, 0};
        if (recent.known.own > 0) {
            symbols[0] = symbols[word.length + 1] = letterclass::gap;
            recent.letters = letterLogProb(*m_text.model, symbols, word.length, recent.start);
        }
    }
    result.known = recent.known;
    result.letters = recent.letters;
    result.start = recent.start;
    return result;
}

// The letters of a word's start by the letter model after the words before
// it, less the same letters after a gap alone. The text's first word has
// no letters before it; after a run too long for a word the letters across
// the gap stay, as they do for a word nobody knows. Where the word before a
// short previous one is such a run, or a symbol before the word is no
// letter, a gap stands for it.
std::int64_t WordContextTerm::contextLetters(std::uint32_t index, const SymbolMap &map) const
{
    const Events::WordContext &context = m_text->wordContexts[index];
    if (context.previous < 0)
        return 0;
    constexpr int reach = NgramModel::order - 1;
    // The `reach` symbols before the word, last first.
    std::uint8_t behind[reach];
    int n = 0;
    behind[n++] = letterclass::gap;
    const auto take = [&](std::int32_t at) {
        const Events::Word &word = m_text->words[static_cast<std::size_t>(at)];
        for (std::size_t k = word.length; k > 0 && n < reach; --k)
            behind[n++] = std::min<std::uint8_t>(map[m_text->wordIds[word.begin + k - 1]],
                                                 letterclass::gap);
    };
    take(context.previous);
    if (n < reach)
        behind[n++] = letterclass::gap;
    if (n < reach && context.before >= 0)
        take(context.before);
    std::uint8_t buffer[2 * reach];
    for (int k = 0; k < n; ++k)
        buffer[k] = behind[n - 1 - k];
    const int gapAt = n - 1;
    const Events::Word &word = m_text->words[context.word];
    for (std::size_t k = 0; k < static_cast<std::size_t>(reach - 1); ++k) {
        if (k == word.length) {
            buffer[n++] = letterclass::gap;
            break;
        }
        buffer[n++] = map[m_text->wordIds[word.begin + k]];
    }
    // Annealing rescores a context for any move of its letters; most moves
    // leave these few symbols as they were.
    std::uint64_t key = 1;
    for (int k = 0; k < n; ++k)
        key = key << 5 | buffer[k];
    key = key << 3 | static_cast<std::uint64_t>(gapAt);
    LettersBefore &kept = m_lettersBefore[index];
    if (kept.key != key) {
        kept = {key, windowsLogProb(*m_text.model, buffer, static_cast<std::size_t>(gapAt + 1),
                                    static_cast<std::size_t>(n))};
    }
    return kept.sum - decoded(context.word).start;
}

// The log of the mixture of the word model and the letter model, less the
// letter model's own. A word nobody knows (a name) costs only the share the
// word model would have taken; a known one earns the more, the less the
// letters alone expect it. The word model reads a word after the word
// before it, and after the two before it where the corpora's trigrams know
// them. So the letter model's reading of a known word's start after the
// letters before it gives way as well: those 5-grams across a gap are a
// word pair of their own, from a small corpus ("brennt mann" from "nennt
// man"), and would count the neighbours twice.
std::int64_t WordContextTerm::scoreContext(std::uint32_t index, const SymbolMap &map) const
{
    const Events::WordContext &context = m_text->wordContexts[index];
    const DecodedWord &word = decoded(context.word);
    if (word.hash == 0)
        return 0;
    static const auto unknown = static_cast<std::int64_t>(std::lround(
        std::log1p(-tuning::wordModelShare) * tuning::wordModelWeight * NgramModel::logScale));
    if (word.known.own == 0)
        return unknown * context.count;
    const WordModel &model = *m_text.words;
    double p;
    if (context.previous == Events::textStart) {
        p = model.probability(letterclass::wordHashStart, m_textStart, word.hash, word.known);
    } else if (context.previous >= 0) {
        const DecodedWord &before = decoded(static_cast<std::uint32_t>(context.previous));
        p = model.probability(before.hash, before.known, word.hash, word.known);
        if (before.hash != 0) {
            const std::uint64_t first =
                context.before >= 0 ? decoded(static_cast<std::uint32_t>(context.before)).hash : 0;
            p = m_text.corpusWords->probability(first, before.hash, word.hash, p, word.known.own);
        }
    } else {
        p = model.probability(0, {}, word.hash, word.known);
    }
    const double gain = std::log(tuning::wordModelShare * p * std::exp(-word.letters)
                                 + (1 - tuning::wordModelShare));
    const std::int64_t acrossTheGap = contextLetters(index, map);
    return (static_cast<std::int64_t>(
                std::lround(gain * tuning::wordModelWeight * NgramModel::logScale))
            - acrossTheGap)
           * context.count;
}

std::int64_t WordContextTerm::scoreAll(const SymbolMap &map, std::int64_t &)
{
    ++m_generation; // drops the words of a proposal not taken
    for (std::uint32_t w = 0; w < m_words.size(); ++w)
        m_words[w] = decode(w, map);
    std::int64_t total = 0;
    for (std::uint32_t c = 0; c < m_items.scores.size(); ++c) {
        m_items.scores[c] = scoreContext(c, map);
        total += m_items.scores[c];
    }
    m_items.pending.clear();
    m_changedWords.clear();
    return total;
}

std::int64_t WordContextTerm::propose(const SymbolMap &map, std::span<const std::int16_t> symbols,
                                      std::int64_t &work)
{
    ++m_generation;
    m_changedWords.clear();
    for (const std::int16_t s : symbols) {
        if (s < 0)
            continue;
        for (const std::uint32_t w : m_text.wordsOf[static_cast<std::size_t>(s)]) {
            if (m_wordStamps[w] == m_generation)
                continue;
            m_wordStamps[w] = m_generation;
            m_proposedWords[w] = decode(w, map);
            m_changedWords.push_back(w);
        }
    }
    return m_items.rescore(
        m_text.wordContextsOf, symbols, m_located, [](std::uint32_t) { return 0; },
        [&](std::uint32_t c, int) { return scoreContext(c, map); }, work);
}

void WordContextTerm::accept()
{
    for (const std::uint32_t w : m_changedWords)
        m_words[w] = m_proposedWords[w];
    m_changedWords.clear();
    m_items.accept();
}
