#include "KeySearch.h"

#include "Annealer.h"
#include "Certainty.h"
#include "CodeTextEvents.h"
#include "LetterBeam.h"
#include "RestartJudge.h"
#include "Scorer.h"
#include "SearchProblem.h"
#include "SearchSample.h"
#include "SearchTuning.h"
#include "WordReadings.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <optional>

namespace {

// Restarts until `agreeing` of them agree or `budget` is spent, numbered on
// from those already in `judged`, which gets them too; where `goOn`, they
// are judged on from those, which count towards both.
RestartOutcome searchRestarts(const SearchProblem &problem, std::int64_t budget,
                              const KeySearchRequest &request, std::vector<RestartOutcome> &judged,
                              int agreeing = tuning::agreeingRestarts, bool goOn = false)
{
    const Scoring scoring = problem.plan.restartScoring();
    const unsigned threads = request.threads;
    JudgingRule rule;
    rule.cancelled = request.cancelled;
    rule.agreeing = agreeing;
    rule.agreeingShare = problem.plan.agreeingShare;
    rule.shareWaivedFrom = problem.plan.shareWaivedFrom;
    rule.budget = budget;
    if (goOn)
        rule.before = &judged;
    const std::uint64_t from = judged.size();
    std::vector<RestartOutcome> these;
    RestartOutcome best = judgeRestarts(rule, threads, [&problem, scoring, from]() -> RestartRun {
        auto annealer = std::make_shared<Annealer>(problem, scoring);
        return [annealer, from](std::size_t restart, const std::atomic<std::size_t> &stopAt) {
            return annealer->run(restart, stopAt, from);
        };
    }, &these);
    judged.insert(judged.end(), these.begin(), these.end());
    return best;
}

// A rule that judges every one of `count` runs, with no budget and no
// agreement to stop them: each settles a key given.
JudgingRule everyOneOf(std::size_t count, const KeySearchRequest &request)
{
    JudgingRule rule;
    rule.cancelled = request.cancelled;
    rule.agreeing = std::numeric_limits<int>::max();
    rule.budget = std::numeric_limits<std::int64_t>::max();
    rule.mostRestarts = count;
    return rule;
}

// How many of the restarts `judged` ended in the key of `best`.
std::ptrdiff_t restartsOn(const std::vector<RestartOutcome> &judged, const RestartOutcome &best)
{
    return std::count_if(judged.begin(), judged.end(),
                         [&best](const auto &o) { return o.key == best.key; });
}

// Each of `starts` settled by greedy swaps and rotations under `scoring`,
// on the restarts' threads: the best of them, and all of them, in order,
// in `settled`.
RestartOutcome refineEach(const SearchProblem &problem, Scoring scoring,
                          const std::vector<Slots> &starts, const KeySearchRequest &request,
                          std::vector<RestartOutcome> &settled)
{
    return judgeRestarts(everyOneOf(starts.size(), request), request.threads,
                         [&problem, &starts, scoring]() -> RestartRun {
        auto annealer = std::make_shared<Annealer>(problem, scoring);
        return [annealer, &starts](std::size_t k, const std::atomic<std::size_t> &) {
            return annealer->refine({starts[k], {}, 0, 0});
        };
    }, &settled);
}

// The keys read off whole words, each settled under the whole score; the
// best of them, and all of them in `judged`, or nothing for a text without
// readings.
std::optional<RestartOutcome> settleWordReadings(const SearchProblem &problem,
                                                 const KeySearchRequest &request,
                                                 std::vector<RestartOutcome> &judged)
{
    const std::vector<Slots> readings = wordReadings(problem, tuning::readingsSettled);
    if (readings.empty())
        return std::nullopt;
    std::vector<RestartOutcome> settled;
    RestartOutcome best = refineEach(problem, problem.plan.scoring, readings, request, settled);
    judged.insert(judged.end(), settled.begin(), settled.end());
    return best;
}

// A cell is unsure when another reading of it loses little (a swap), or
// when restarts that scored nearly as well as the best read it otherwise;
// `judgedScore` is the best's score on the scale the restarts were judged by.
// Margins are told in nats; the decision is made on the same scale.
void markUnsure(const SearchProblem &problem, const RestartOutcome &best,
                std::int64_t judgedScore, const std::vector<RestartOutcome> &judged,
                KeySearchResult &result)
{
    const auto nats = [](std::int64_t scaled) {
        return scaled == std::numeric_limits<std::int64_t>::max()
                   ? std::numeric_limits<double>::infinity()
                   : static_cast<double>(scaled) / NgramModel::logScale;
    };
    const double marginNats = tuning::unsureMarginFor(problem.text->letters);
    const auto unsure = [marginNats](double lossNats) { return lossNats < marginNats; };
    const auto unsureMargin = static_cast<std::int64_t>(marginNats * NgramModel::logScale);
    const KeySpace &keys = problem.keys;
    const auto certainties = cellCertainties(problem, best.slots, unsureMargin);
    for (std::size_t letter = 0; letter < 26; ++letter) {
        result.marginNats[letter] = nats(certainties[letter].margin);
        result.unsure[letter] = unsure(result.marginNats[letter]);
        result.alternatives[letter] = certainties[letter].alternatives;
    }
    const auto &symbols = problem.text->symbols;
    std::int64_t top = judgedScore;
    for (const RestartOutcome &o : judged)
        top = std::max(top, o.score);
    for (const RestartOutcome &o : judged) {
        if (o.slots.empty() || !unsure(nats(top - o.score)))
            continue;
        for (int position = 0; position < keys.freeLetters(); ++position) {
            const auto p = static_cast<std::size_t>(position);
            if (o.slots[p] == best.slots[p])
                continue;
            const auto letter = keys.letterAt[p];
            result.unsure[letter] = true;
            result.marginNats[letter] = std::min(result.marginNats[letter], nats(top - o.score));
            if (o.slots[p] >= 0) {
                const char16_t rival = symbols[static_cast<std::size_t>(o.slots[p])];
                if (result.alternatives[letter].find(rival) == Text::npos)
                    result.alternatives[letter] += rival;
            }
        }
    }
    // A short text leaves many readings of a cell close: its tooltip and
    // menu offer the closest few, not a dozen.
    for (Text &others : result.alternatives) {
        if (others.size() > tuning::mostAlternatives)
            others.resize(tuning::mostAlternatives);
    }
}

// The text as the search reads it: a bounded sample of it, in events.
CodeTextEvents readRequest(const KeySearchRequest &request)
{
    Text storage;
    return readCodeText(searchSample(request.codeText, request.alphabet, storage),
                        request.alphabet, request.cells, request.fixed,
                        request.resources && request.resources->description().foldsMarks);
}

// The restarts, and for a short text with gaps the keys read off its
// words: the best of them, all of them in `judged`.
RestartOutcome searchByRestartsAndReadings(const SearchProblem &problem,
                                           const KeySearchRequest &request,
                                           std::vector<RestartOutcome> &judged)
{
    RestartOutcome outcome = searchRestarts(problem, problem.plan.budget, request, judged);
    if (!problem.plan.wordsInSearch)
        return outcome;
    const auto agreeing = restartsOn(judged, outcome);
    auto byWords = settleWordReadings(problem, request, judged);
    // A reading that comes up to the restarts' key ends the search where it
    // is that key, or the restarts agreed on theirs. Beating restarts that
    // each ended somewhere else proves little: all of them and the reading
    // can be far from the key. In the shortest texts the restarts seldom
    // reach the key at all, and the readings are what finds it.
    if (byWords && byWords->score >= outcome.score
        && (byWords->key == outcome.key || agreeing >= tuning::agreeingRestarts
            || problem.text->letters <= tuning::readingsTrustedUpTo))
        return std::move(*byWords);
    // Otherwise the words did not surely find this text's key, and the
    // restarts get the rest of their budget; the best key of all is kept.
    RestartOutcome more = searchRestarts(problem, problem.plan.budgetWithoutReadings, request, judged);
    if (byWords && byWords->score > outcome.score)
        outcome = std::move(*byWords);
    return more.score > outcome.score ? std::move(more) : std::move(outcome);
}

// The better of `best` and the keys one word away from it, of which the
// few that score best are settled under the whole score first; those
// settled go to `judged` too.
RestartOutcome refitWords(const SearchProblem &problem, const KeySearchRequest &request,
                          RestartOutcome best, std::vector<RestartOutcome> &judged)
{
    const std::vector<Slots> refits = wordRefits(problem, best.slots, tuning::refitsPerWord);
    if (refits.empty())
        return best;
    // Each scored as a move from the best key: only what its symbols touch.
    Scorer scorer(problem);
    const SymbolMap from = problem.keys.mapOf(best.slots);
    const std::int64_t fromScore = scorer.scoreAll(from);
    std::vector<std::pair<std::int64_t, std::size_t>> scored;
    scored.reserve(refits.size());
    std::vector<std::int16_t> moved;
    for (std::size_t k = 0; k < refits.size(); ++k) {
        const SymbolMap map = problem.keys.mapOf(refits[k]);
        moved.clear();
        for (std::size_t id = 0; id < problem.keys.symbols; ++id) {
            if (map[id] != from[id])
                moved.push_back(static_cast<std::int16_t>(id));
        }
        scored.emplace_back(fromScore + scorer.propose(map, moved), k);
    }
    const auto kept = static_cast<std::ptrdiff_t>(std::min(tuning::refitsSettled, scored.size()));
    // Ties go to the earlier refit, the more frequent word, on every run.
    std::partial_sort(scored.begin(), scored.begin() + kept, scored.end(),
                      [](const auto &a, const auto &b) {
                          return a.first != b.first ? a.first > b.first : a.second < b.second;
                      });
    std::vector<Slots> starts;
    for (std::ptrdiff_t k = 0; k < kept; ++k)
        starts.push_back(refits[scored[static_cast<std::size_t>(k)].second]);
    std::vector<RestartOutcome> settled;
    RestartOutcome refit = refineEach(problem, problem.plan.scoring, starts, request, settled);
    judged.insert(judged.end(), settled.begin(), settled.end());
    return refit.score > best.score ? std::move(refit) : std::move(best);
}

// Keys built symbol by symbol for a short text without gaps.
struct BuiltKeys
{
    // The best by the letters, each settled by them: on the restarts' scale.
    std::vector<RestartOutcome> byLetters;
    // The best by the whole score, as built: the letters may score a key
    // best that reads worse as words than one a little below it.
    std::vector<RestartOutcome> byWords;
};

// Where the restarts of a short run agreed, a beam `width` wide checks
// their key: the one key it builds is kept only where it beats theirs by
// the letters.
BuiltKeys agreementChecked(const SearchProblem &problem, const KeySearchRequest &request,
                           const RestartOutcome &best, std::size_t width)
{
    const std::vector<Slots> built =
        letterBeamKeys(problem, width, 1, request.threads, request.cancelled);
    BuiltKeys keys;
    refineEach(problem, problem.plan.restartScoring(), built, request, keys.byLetters);
    std::erase_if(keys.byLetters, [&best](const auto &o) { return o.score <= best.score; });
    return keys;
}

// For a short text without gaps, the keys built symbol by symbol, those
// settled on the restarts' threads; none otherwise.
BuiltKeys keysBuilt(const SearchProblem &problem, const KeySearchRequest &request,
                    const RestartOutcome &best, const std::vector<RestartOutcome> &judged)
{
    if (problem.text->withGaps || problem.text->letters > tuning::keysBuiltUpTo)
        return {};
    const auto agreeing = restartsOn(judged, best);
    if (agreeing >= tuning::agreeingRestarts) {
        if (problem.text->letters > tuning::agreedKeyCheckedUpTo)
            return {};
        return agreementChecked(problem, request, best, tuning::agreedKeyCheckedBeamWidth);
    }
    std::vector<Slots> built =
        letterBeamKeys(problem, tuning::keysBuiltBeamWidth,
                       std::max(tuning::keysBuiltSettled, tuning::keysBuiltReadAsWords),
                       request.threads, request.cancelled);
    BuiltKeys keys;
    // Reading a key as words costs a pass over the run: on the restarts'
    // threads too.
    std::vector<RestartOutcome> read;
    judgeRestarts(everyOneOf(std::min(built.size(), tuning::keysBuiltReadAsWords), request),
                  request.threads, [&problem, &built]() -> RestartRun {
        auto whole = std::make_shared<Scorer>(problem);
        return [whole, &problem, &built](std::size_t k, const std::atomic<std::size_t> &) {
            const std::int64_t score = whole->scoreAll(problem.keys.mapOf(built[k]));
            return RestartOutcome{built[k], problem.keys.canonical(built[k]), score, 0};
        };
    }, &read);
    std::stable_sort(read.begin(), read.end(),
                     [](const auto &a, const auto &b) { return a.score > b.score; });
    read.resize(std::min(read.size(), tuning::keysBuiltReadSettled));
    keys.byWords = std::move(read);
    built.resize(std::min(built.size(), tuning::keysBuiltSettled));
    refineEach(problem, problem.plan.restartScoring(), built, request, keys.byLetters);
    return keys;
}

// The restarts of a run without gaps short enough for its key to be
// checked by a beam, and the keys built beside them. Where they end with
// two on the best key, a beam checks that key, and the search ends where
// the beam does not beat it; otherwise the restarts go on as if the two had
// not stopped them.
RestartOutcome searchShortRun(const SearchProblem &problem, const KeySearchRequest &request,
                              std::vector<RestartOutcome> &judged, BuiltKeys &built)
{
    RestartOutcome outcome =
        searchRestarts(problem, problem.plan.budget, request, judged, tuning::pairAgreeingRestarts);
    if (restartsOn(judged, outcome) != tuning::pairAgreeingRestarts) {
        built = keysBuilt(problem, request, outcome, judged);
        return outcome;
    }
    BuiltKeys checked = agreementChecked(problem, request, outcome, tuning::pairCheckedBeamWidth);
    if (checked.byLetters.empty())
        return outcome;
    outcome = searchRestarts(problem, problem.plan.budget, request, judged,
                             tuning::agreeingRestarts, true);
    built = keysBuilt(problem, request, outcome, judged);
    // The key that beat the two is settled beside those built now.
    built.byLetters.insert(built.byLetters.end(), checked.byLetters.begin(),
                           checked.byLetters.end());
    return outcome;
}

// A key searched by less than the whole score is settled by all of it:
// a longer text with gaps by its words, a short one without gaps by its
// reading as words.
bool settledByWholeScore(const SearchProblem &problem)
{
    const Scoring searched = problem.plan.restartScoring();
    return searched.wordModel != problem.plan.scoring.wordModel || problem.plan.scoring.reading;
}

// The best keys the restarts found, each once, settled by the whole score
// on the restarts' threads: the restarts judge by the letters, and the key
// that reads best as words may be the second or third of theirs, when
// the letters score it nearly as well.
RestartOutcome settleBestKeys(const SearchProblem &problem, const KeySearchRequest &request,
                              const RestartOutcome &best, const std::vector<RestartOutcome> &judged,
                              const BuiltKeys &builtKeys)
{
    std::vector<const RestartOutcome *> keys{&best};
    std::vector<const RestartOutcome *> byScore;
    for (const RestartOutcome &o : judged) {
        if (!o.slots.empty())
            byScore.push_back(&o);
    }
    std::stable_sort(byScore.begin(), byScore.end(),
                     [](const auto *a, const auto *b) { return a->score > b->score; });
    constexpr auto margin =
        static_cast<std::int64_t>(tuning::restartKeysSettledMarginNats * NgramModel::logScale);
    for (const RestartOutcome *o : byScore) {
        if (keys.size() >= tuning::restartKeysSettled || o->score < best.score - margin)
            break;
        if (std::none_of(keys.begin(), keys.end(), [o](const auto *k) { return k->key == o->key; }))
            keys.push_back(o);
    }
    // Beside them the best keys built symbol by symbol, each once, settled
    // after them: they neither crowd out a restart's key that the letters
    // score a little lower and the words read better, nor change how those
    // are settled.
    std::vector<const RestartOutcome *> byLetters;
    std::vector<const RestartOutcome *> byWords;
    const auto known = [&](const RestartOutcome *o) {
        const auto same = [o](const auto *k) { return k->key == o->key; };
        return std::any_of(keys.begin(), keys.end(), same)
               || std::any_of(byLetters.begin(), byLetters.end(), same)
               || std::any_of(byWords.begin(), byWords.end(), same);
    };
    std::vector<const RestartOutcome *> built;
    for (const RestartOutcome &o : builtKeys.byLetters)
        built.push_back(&o);
    std::stable_sort(built.begin(), built.end(),
                     [](const auto *a, const auto *b) { return a->score > b->score; });
    for (const RestartOutcome *o : built) {
        if (byLetters.size() >= tuning::keysBuiltSettledWhole)
            break;
        if (!known(o))
            byLetters.push_back(o);
    }
    for (const RestartOutcome &o : builtKeys.byWords) {
        if (!known(&o))
            byWords.push_back(&o);
    }
    const bool reanneal =
        problem.plan.scoring.reading && problem.text->letters <= tuning::reannealUpTo;
    const std::size_t runsPerKey = reanneal ? 1 + tuning::reannealings : 1;
    struct Group
    {
        const std::vector<const RestartOutcome *> *keys;
        std::size_t runs; // per key: a refining, then reannealings
    };
    // The keys that read best as words are only refined: reannealing them
    // too solved no dev text more, at a tenth more time in the slowest.
    const std::array<Group, 3> groups{Group{&keys, runsPerKey}, Group{&byLetters, runsPerKey},
                                      Group{&byWords, 1}};
    std::size_t runs = 0;
    for (const Group &g : groups)
        runs += g.keys->size() * g.runs;
    return judgeRestarts(everyOneOf(runs, request), request.threads, [&]() -> RestartRun {
        auto annealer = std::make_shared<Annealer>(problem);
        return [&, annealer](std::size_t k, const std::atomic<std::size_t> &) {
            std::size_t run = k;
            for (const Group &g : groups) {
                const std::size_t size = g.keys->size();
                if (run >= size * g.runs) {
                    run -= size * g.runs;
                    continue;
                }
                const RestartOutcome &start = *(*g.keys)[run % size];
                if (run < size)
                    return annealer->refine(start);
                return annealer->reanneal(start, k, tuning::reannealSteps, tuning::reannealNats);
            }
            return RestartOutcome{};
        };
    });
}

// The better of `best` and the key two swaps at once from it make, for a
// text with gaps of up to tuning::twoSwapsUpTo letters.
RestartOutcome refineByTwoSwaps(const SearchProblem &problem, RestartOutcome best)
{
    if (!problem.text->withGaps || problem.text->letters > tuning::twoSwapsUpTo)
        return best;
    Annealer annealer(problem);
    RestartOutcome refined = annealer.refineByTwoSwaps(best);
    return refined.score > best.score ? std::move(refined) : std::move(best);
}

void writeCells(const SearchProblem &problem, const RestartOutcome &outcome,
                KeySearchResult &result)
{
    for (std::size_t pos = 0; pos < problem.keys.letterAt.size(); ++pos) {
        const std::int16_t s = outcome.slots[pos];
        if (s >= 0)
            result.cells[problem.keys.letterAt[pos]] =
                Text(1, problem.text->symbols[static_cast<std::size_t>(s)]);
    }
}

} // namespace

KeySearchResult searchKey(const KeySearchRequest &request)
{
    KeySearchResult result;
    result.cells = request.cells;
    const CodeTextEvents text = readRequest(request);
    result.hasSymbols = text.letters > 0;
    result.freeSymbols = text.symbols.size();
    for (std::size_t letter = 0; letter < 26; ++letter) {
        if (!request.fixed[letter])
            result.cells[letter].clear();
    }
    if (text.symbols.empty())
        return result;

    const SearchProblem problem = makeProblem(request, text);
    if (problem.keys.positions < 2) {
        if (problem.keys.letterAt.size() == 1)
            result.cells[problem.keys.letterAt[0]] = Text(1, text.symbols[0]);
        return result;
    }
    std::vector<RestartOutcome> judged;
    // Keys are built only for a short run, which its reading as words settles.
    BuiltKeys built;
    RestartOutcome outcome;
    if (!problem.text->withGaps && problem.text->letters <= tuning::agreedKeyCheckedUpTo) {
        outcome = searchShortRun(problem, request, judged, built);
    } else {
        outcome = searchByRestartsAndReadings(problem, request, judged);
        built = keysBuilt(problem, request, outcome, judged);
    }
    // The restarts were judged by the letters' score, unless the text is
    // read as words; the unsure marks compare them on that scale, and the
    // keys built beside them.
    std::int64_t judgedScore = outcome.score;
    if (settledByWholeScore(problem)) {
        outcome = settleBestKeys(problem, request, outcome, judged, built);
        if (problem.plan.scoring.reading)
            judgedScore = outcome.score;
    }
    judged.insert(judged.end(), built.byLetters.begin(), built.byLetters.end());
    if (problem.plan.wordsInSearch) {
        // The restarts there were judged by the whole score too.
        outcome = refitWords(problem, request, std::move(outcome), judged);
        judgedScore = outcome.score;
    }
    if (problem.plan.readingsBesideRestarts) {
        // Judged by the whole score, not the restarts' letters: kept apart
        // from the restarts the unsure marks compare.
        std::vector<RestartOutcome> readings;
        auto byWords = settleWordReadings(problem, request, readings);
        if (byWords && byWords->score > outcome.score)
            outcome = std::move(*byWords);
    }
    outcome = refineByTwoSwaps(problem, std::move(outcome));
    if (problem.plan.wordsInSearch)
        judgedScore = outcome.score;
    writeCells(problem, outcome, result);
    markUnsure(problem, outcome, judgedScore, judged, result);
    return result;
}

std::int64_t scoreOfKey(const KeySearchRequest &request, const Cells &key)
{
    const CodeTextEvents text = readRequest(request);
    if (text.symbols.empty())
        return 0;
    const SearchProblem problem = makeProblem(request, text);
    SymbolMap map = problem.keys.baseMap;
    for (std::size_t s = 0; s < text.symbols.size(); ++s) {
        map[s] = problem.keys.noLetter;
        for (const std::uint8_t letter : problem.keys.letterAt) {
            if (key[letter].find(text.symbols[s]) != Text::npos) {
                map[s] = letter;
                break;
            }
        }
    }
    return scoreOfMap(problem, map);
}
