/*
 * Before any restart runs, the request and the code text are turned into the three parts every
 * restart shares: the text with its indexes, the space of keys, and the plan. The indexes tell,
 * for each free id, which events, words and word contexts it stands in, so a move need only
 * rescore those. The plan is derived from the finished search text, so that is built first.
 * KeySpace's own methods turn a key's slots into a symbol map or into a form in which keys can be
 * compared.
 */
#include "SearchProblem.h"

#include "analysis/language/LetterClass.h"
#include "SearchTuning.h"

#include <algorithm>

std::vector<std::int16_t> KeySpace::canonical(const Slots &slots) const
{
    // Turns the slots round, from an id per position to a position per id. With three free
    // letters, slots {2, -1, 0, 1} give {2, -1, 0}: id 1 stands in a slot for marks and so keeps
    // -1.
    std::vector<std::int16_t> letters(symbols, -1);
    for (int position = 0; position < freeLetters(); ++position) {
        const std::int16_t s = slots[static_cast<std::size_t>(position)];
        if (s >= 0)
            letters[static_cast<std::size_t>(s)] = static_cast<std::int16_t>(position);
    }
    return letters;
}

SymbolMap KeySpace::mapOf(const Slots &slots) const
{
    // An id that stands at no position keeps what `baseMap` holds for it.
    SymbolMap map = baseMap;
    for (int position = 0; position < positions; ++position)
        place(map, slots, position);
    return map;
}

namespace {

KeySpace keySpaceOf(const KeySearchRequest &request, const CodeTextEvents &text)
{
    KeySpace keys;
    keys.symbols = text.symbols.size();
    // With gaps, a symbol without a letter reads as a gap; without them, it breaks the context.
    keys.noLetter = text.withGaps ? letterclass::gap : contextBreak;
    keys.baseMap.fill(contextBreak);
    for (std::size_t letter = 0; letter < 26; ++letter) {
        // Every letter's fixed id reads as that letter, but only letters the request does not fix
        // become positions a code symbol can take.
        keys.baseMap[CodeTextEvents::fixedId(letter)] = static_cast<std::uint8_t>(letter);
        if (!request.fixed[letter])
            keys.letterAt.push_back(static_cast<std::uint8_t>(letter));
    }
    if (text.withGaps) {
        keys.baseMap[CodeTextEvents::otherLetterId] = letterclass::otherLetter;
        keys.baseMap[CodeTextEvents::gapId] = letterclass::gap;
    }
    const int symbols = static_cast<int>(text.symbols.size());
    const int freeLetters = keys.freeLetters();
    // Under Erweitert a code symbol may be a mark of the plain text that
    // encoding left alone, so any of them may go without a letter.
    const int noLetterSlots = request.alphabet == AlphabetSetting::Erweitert
                                  ? symbols
                                  : std::max(0, symbols - freeLetters);
    // With 30 symbols and 26 free letters there are 4 slots for marks and 30 positions; under
    // Erweitert there are 30 slots and 56 positions.
    keys.positions = freeLetters + noLetterSlots;
    keys.annealedPositions = freeLetters;
    std::vector<int> byCount(static_cast<std::size_t>(symbols));
    for (int id = 0; id < symbols; ++id)
        byCount[static_cast<std::size_t>(id)] = id;
    // Most frequent first; the stable sort leaves equal counts in the order of their ids, so the
    // same text gives the same starting marks.
    std::stable_sort(byCount.begin(), byCount.end(), [&text](int a, int b) {
        return text.symbolCounts[static_cast<std::size_t>(a)]
               > text.symbolCounts[static_cast<std::size_t>(b)];
    });
    keys.startsAsMark.assign(static_cast<std::size_t>(symbols), false);
    // With 28 symbols and 26 free letters, the last two of the order start as marks; with no more
    // symbols than letters, none does.
    for (int k = freeLetters; k < symbols; ++k)
        keys.startsAsMark[static_cast<std::size_t>(byCount[static_cast<std::size_t>(k)])] = true;
    return keys;
}

// Adds `item` to the list of every free id of the word.
void addTo(std::vector<std::vector<std::uint32_t>> &lists, std::uint32_t item,
           const CodeTextEvents &text, const CodeTextEvents::Word &word)
{
    for (std::size_t k = 0; k < word.length; ++k) {
        const std::uint8_t id = text.wordIds[word.begin + k];
        // The lists cover the free ids only; other ids keep their meaning in every move and need
        // no entry.
        if (id < lists.size()) {
            auto &list = lists[id];
            // Items are added in rising order, so a repeat can only be the last entry: a word with
            // the same symbol twice is listed once and not rescored twice.
            if (list.empty() || list.back() != item)
                list.push_back(item);
        }
    }
}

SearchText searchTextOf(const KeySearchRequest &request, const CodeTextEvents &text)
{
    SearchText read;
    // The text, the resources and their tables are only pointed to, so they must outlive the
    // problem made from them.
    read.events = &text;
    read.language = request.resources;
    read.model = &request.resources->letters(text.withGaps);
    const std::size_t symbols = text.symbols.size();
    read.eventsOf.resize(symbols);
    for (std::size_t e = 0; e < text.events.size(); ++e) {
        const auto &event = text.events[e];
        for (int k = 0; k < event.length; ++k) {
            const std::uint8_t id = event.ids[static_cast<std::size_t>(k)];
            if (id < symbols) {
                auto &list = read.eventsOf[id];
                if (list.empty() || list.back() != e)
                    list.push_back(static_cast<std::uint32_t>(e));
            }
        }
    }
    // Otherwise `words` stays null, and planOf() and Scorer leave the word term out by that.
    if (text.withGaps && !text.wordContexts.empty()) {
        read.words = &request.resources->wordModel();
        read.corpusWords = &request.resources->wordNgrams();
        read.wordsOf.resize(symbols);
        read.wordContextsOf.resize(symbols);
        for (std::size_t w = 0; w < text.words.size(); ++w)
            addTo(read.wordsOf, static_cast<std::uint32_t>(w), text, text.words[w]);
        for (std::size_t c = 0; c < text.wordContexts.size(); ++c) {
            const auto &context = text.wordContexts[c];
            const auto index = static_cast<std::uint32_t>(c);
            // A context is listed under the symbols of all three of its words, since a change in
            // any of them changes what the last one costs. A negative index means there is no such
            // word.
            for (const std::int32_t word : {context.before, context.previous})
                if (word >= 0)
                    addTo(read.wordContextsOf, index, text,
                          text.words[static_cast<std::size_t>(word)]);
            addTo(read.wordContextsOf, index, text, text.words[context.word]);
        }
    }
    return read;
}

SearchPlan planOf(const SearchText &read)
{
    SearchPlan plan;
    const CodeTextEvents &text = *read.events;
    plan.scoring.wordModel = read.words != nullptr;
    plan.scoring.reading = !text.run.empty();
    plan.schedule = text.withGaps ? &tuning::withGaps : &tuning::withoutGaps;
    const tuning::Schedule &schedule = *plan.schedule;
    const auto share = [&schedule](double part) {
        return static_cast<std::int64_t>(static_cast<double>(schedule.budget) * part);
    };
    plan.budget = schedule.budget;
    // This cut is for texts without gaps and the one for `wordsInSearch` needs a word model, which
    // only a text with gaps gets, so the two never meet.
    if (!text.withGaps && text.letters <= tuning::fewRestartsUpTo)
        plan.budget = share(tuning::budgetShareFewRestarts);
    plan.wordsInSearch = plan.scoring.wordModel && text.letters <= tuning::wordsInSearchUpTo;
    // Longer texts than `wordsInSearch` allows, up to a limit of their own, so at most one of the
    // two flags is set.
    plan.readingsBesideRestarts = plan.scoring.wordModel && !plan.wordsInSearch
                                  && text.letters <= tuning::readingsBesideRestartsUpTo;
    if (plan.wordsInSearch) {
        plan.budget = share(tuning::budgetShareWithWords);
        plan.budgetWithoutReadings = share(tuning::budgetShareWithoutReadings);
    }
    plan.agreeingShare = schedule.agreeingShare;
    plan.shareWaivedFrom = schedule.shareWaivedFrom;
    return plan;
}

} // namespace

SearchProblem makeProblem(const KeySearchRequest &request, const CodeTextEvents &text)
{
    SearchProblem problem;
    problem.text = searchTextOf(request, text);
    problem.keys = keySpaceOf(request, text);
    problem.plan = planOf(problem.text);
    return problem;
}
