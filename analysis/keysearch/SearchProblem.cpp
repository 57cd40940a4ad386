/*
 * Turns a request and the counted text into the tables the search reads: what each id stands for
 * at the start, how many positions a key has, and which events, words and pairs hold a given free
 * symbol. The last of these let `Scorer::propose` visit only what a move touches. The problem
 * keeps pointers to the text and to the request's language resources, so both must outlive it.
 */
#include "SearchProblem.h"

#include "analysis/language/LetterClass.h"
#include "SearchTuning.h"

#include <algorithm>

// Turns a key round, from the symbol at each position to the position of each symbol. With 2 free
// letters and 4 symbols, the slots {3, -1, 0, 1} give {-1, -1, -1, 0}: symbol 3 has letter
// position 0, and symbols 0 and 1 sit in mark slots.
std::vector<std::int16_t> SearchProblem::canonical(const Slots &slots) const
{
    std::vector<std::int16_t> letters(text->symbols.size(), -1);
    for (int position = 0; position < freeLetters(); ++position) {
        const std::int16_t s = slots[static_cast<std::size_t>(position)];
        if (s >= 0)
            letters[static_cast<std::size_t>(s)] = static_cast<std::int16_t>(position);
    }
    return letters;
}

SearchProblem makeProblem(const KeySearchRequest &request, const CodeTextEvents &text)
{
    SearchProblem problem;
    problem.text = &text;
    problem.language = request.resources;
    problem.model = &request.resources->letters(text.withGaps);
    problem.noLetter = text.withGaps ? letterclass::gap : contextBreak;
    // Ids not set below stay breaks: the free symbols until `place` gives them a reading, and, in
    // a text without gaps, the ids for gaps and other letters too.
    problem.baseMap.fill(contextBreak);
    for (std::size_t letter = 0; letter < 26; ++letter) {
        problem.baseMap[CodeTextEvents::fixedId(letter)] = static_cast<std::uint8_t>(letter);
        // Positions follow the alphabet with the fixed letters left out. If only the first letter
        // is fixed, position 0 stands for model symbol 1.
        if (!request.fixed[letter])
            problem.letterAt.push_back(static_cast<std::uint8_t>(letter));
    }
    if (text.withGaps) {
        problem.baseMap[CodeTextEvents::otherLetterId] = letterclass::otherLetter;
        problem.baseMap[CodeTextEvents::gapId] = letterclass::gap;
    }
    const int symbols = static_cast<int>(text.symbols.size());
    const int freeLetters = static_cast<int>(problem.letterAt.size());
    // Under Erweitert a code symbol may be a mark of the plain text that
    // encoding left alone, so any of them may go without a letter.
    const int noLetterSlots = request.alphabet == AlphabetSetting::Erweitert
                                  ? symbols
                                  : std::max(0, symbols - freeLetters);
    // With 30 symbols and 26 free letters there are 4 extra slots and 30 positions, or 56 under
    // Erweitert. With 20 symbols and no such setting there are 26 positions, and six stay empty.
    problem.positions = freeLetters + noLetterSlots;
    problem.annealedPositions = freeLetters;
    std::vector<int> byCount(static_cast<std::size_t>(symbols));
    for (int id = 0; id < symbols; ++id)
        byCount[static_cast<std::size_t>(id)] = id;
    // A stable sort keeps symbols of equal count in id order, so the same text starts with the
    // same marks.
    std::stable_sort(byCount.begin(), byCount.end(), [&text](int a, int b) {
        return text.symbolCounts[static_cast<std::size_t>(a)]
               > text.symbolCounts[static_cast<std::size_t>(b)];
    });
    problem.startsAsMark.assign(static_cast<std::size_t>(symbols), false);
    // Those ranked after the first `freeLetters` are the rarest; with no more symbols than free
    // letters, none starts as a mark.
    for (int k = freeLetters; k < symbols; ++k)
        problem.startsAsMark[static_cast<std::size_t>(byCount[static_cast<std::size_t>(k)])] = true;
    problem.eventsOf.resize(static_cast<std::size_t>(symbols));
    for (std::size_t e = 0; e < text.events.size(); ++e) {
        const auto &event = text.events[e];
        for (int k = 0; k < event.length; ++k) {
            const std::uint8_t id = event.ids[static_cast<std::size_t>(k)];
            // Only free symbols are indexed, as no move changes what the other ids stand for.
            if (id < symbols) {
                auto &list = problem.eventsOf[id];
                // Looking at the last entry is enough to avoid duplicates, since events come in
                // rising order and a repeated id in one event finds its own number there.
                if (list.empty() || list.back() != e)
                    list.push_back(static_cast<std::uint32_t>(e));
            }
        }
    }
    if (text.withGaps && !text.wordPairs.empty()) {
        problem.scoring.wordModel = true;
        problem.words = &request.resources->wordModel();
        problem.wordsOf.resize(static_cast<std::size_t>(symbols));
        problem.wordPairsOf.resize(static_cast<std::size_t>(symbols));
        // Lists an item under each free symbol of a word. For a pair it runs on both words with
        // the same number, so a symbol they share still lists the pair once.
        const auto addTo = [&](std::vector<std::vector<std::uint32_t>> &lists, std::uint32_t item,
                               const CodeTextEvents::Word &word) {
            for (std::size_t k = 0; k < word.length; ++k) {
                const std::uint8_t id = text.wordIds[word.begin + k];
                if (id < symbols) {
                    auto &list = lists[id];
                    if (list.empty() || list.back() != item)
                        list.push_back(item);
                }
            }
        };
        for (std::size_t w = 0; w < text.words.size(); ++w)
            addTo(problem.wordsOf, static_cast<std::uint32_t>(w), text.words[w]);
        for (std::size_t p = 0; p < text.wordPairs.size(); ++p) {
            const auto &pair = text.wordPairs[p];
            const auto index = static_cast<std::uint32_t>(p);
            // A negative `previous` is a marker rather than an index into the words, so only the
            // pair's own word is listed.
            if (pair.previous >= 0) {
                const auto previous = static_cast<std::size_t>(pair.previous);
                addTo(problem.wordPairsOf, index, text.words[previous]);
            }
            addTo(problem.wordPairsOf, index, text.words[pair.word]);
        }
    }
    // `readWords` is set together with the flag, and `readingScore` relies on it.
    if (!text.run.empty()) {
        problem.scoring.reading = true;
        problem.readWords = &request.resources->knownWords();
    }
    problem.schedule = text.withGaps ? &tuning::withGaps : &tuning::withoutGaps;
    const tuning::Schedule &schedule = *problem.schedule;
    problem.budget = schedule.budget;
    problem.wordsInSearch =
        problem.scoring.wordModel && text.letters <= tuning::wordsInSearchUpTo;
    // Only a search with words among its restarts' terms splits the schedule's budget into shares;
    // otherwise the full budget stands and `budgetWithoutReadings` stays 0.
    if (problem.wordsInSearch) {
        const auto share = [&schedule](double part) {
            return static_cast<std::int64_t>(static_cast<double>(schedule.budget) * part);
        };
        problem.budget = share(tuning::budgetShareWithWords);
        problem.budgetWithoutReadings = share(tuning::budgetShareWithoutReadings);
    }
    problem.agreeingShare = schedule.agreeingShare;
    return problem;
}
