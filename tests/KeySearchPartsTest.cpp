// The parts of the key search on their own: the moves, the scorer's two
// paths, and one annealer restart.
#include "Languages.h"
#include "PlainTexts.h"

#include "analysis/Encoding.h"
#include "analysis/keysearch/Annealer.h"
#include "analysis/keysearch/CodeTextEvents.h"
#include "analysis/keysearch/LetterBeam.h"
#include "analysis/language/LetterClass.h"
#include "analysis/keysearch/Moves.h"
#include "analysis/keysearch/Random.h"
#include "analysis/keysearch/ReadingTerm.h"
#include "analysis/keysearch/Scorer.h"
#include "analysis/keysearch/SearchProblem.h"
#include "analysis/keysearch/SearchTuning.h"
#include "analysis/language/WordModel.h"
#include "analysis/language/WordNgrams.h"
#include "analysis/keysearch/WordReadings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include <gtest/gtest.h>

namespace {

using testsupport::text;

const Text &german = testsupport::germanOpening;

// The position of a letter's cell in a key.
constexpr int at(char letter) { return letter - 'a'; }

// A coded text read as the search reads it, with its problem.
struct Fixture
{
    Fixture(const Text &plain, AlphabetSetting setting, bool inGroups = false,
            Language language = Language::Deutsch)
    {
        Text source = plain;
        if (inGroups) {
            source.clear();
            for (const char16_t c : plain) {
                if (c < u'a' || c > u'z')
                    continue;
                if (source.size() % 6 == 5)
                    source += u' ';
                source += c;
            }
        }
        alphabet = drawCodeAlphabet(77, letterPool(setting));
        code = toUpper(encodeWithAlphabet(source, alphabet).coded);
        request.codeText = code;
        request.alphabet = setting;
        request.resources = &testsupport::language(language);
        events = readCodeText(code, setting, request.cells, request.fixed);
        problem = makeProblem(request, events);
    }
    // The true key as positions: each free letter holds the id of its code symbol.
    Slots trueSlots() const
    {
        Slots slots(static_cast<std::size_t>(problem.keys.positions), -1);
        int mark = problem.keys.freeLetters();
        for (std::size_t id = 0; id < events.symbols.size(); ++id) {
            const auto letter = alphabet.find(events.symbols[id]);
            const int position = letter == Text::npos ? mark++ : static_cast<int>(letter);
            slots[static_cast<std::size_t>(position)] = static_cast<std::int16_t>(id);
        }
        return slots;
    }
    SymbolMap mapOf(const Slots &slots) const { return problem.keys.mapOf(slots); }

    Text alphabet;
    Text code;
    KeySearchRequest request;
    CodeTextEvents events;
    SearchProblem problem;
};

TEST(Moves, UndoRestoresAndARotationMovesThreeRound)
{
    const Slots start{0, 1, 2, 3, -1};
    Slots slots = start;
    const Rotation rotation{0, 2, 4};
    rotation.apply(slots);
    // a's symbol to c, c's to b, b's to a.
    EXPECT_EQ(slots, (Slots{2, 1, -1, 3, 0}));
    rotation.undo(slots);
    EXPECT_EQ(slots, start);
    const Swap swap{1, 4};
    swap.apply(slots);
    EXPECT_EQ(slots, (Slots{0, -1, 2, 3, 1}));
    swap.undo(slots);
    EXPECT_EQ(slots, start);
}

// A generator whose next number is `wanted`: the mixing steps undone.
Random drawingNext(std::uint64_t wanted)
{
    const auto inverse = [](std::uint64_t odd) {
        std::uint64_t x = odd;
        for (int k = 0; k < 6; ++k)
            x *= 2 - odd * x;
        return x;
    };
    const auto unshift = [](std::uint64_t y, int shift) {
        std::uint64_t x = y;
        for (int k = 0; k < 64 / shift + 1; ++k)
            x = y ^ (x >> shift);
        return x;
    };
    std::uint64_t z = unshift(wanted, 31);
    z = unshift(z * inverse(0x94D049BB133111EBull), 27);
    z = unshift(z * inverse(0xBF58476D1CE4E5B9ull), 30);
    return Random(z - 0x9E3779B97F4A7C15ull);
}

// The annealer's draw against exp(): the shortcut for the hopeless moves
// answers as the draw itself would, on either side of its threshold, also
// for the one draw (0) that passes below it.
TEST(Random, ChanceAnswersAsADrawAgainstExp)
{
    Random zero = drawingNext(5);
    ASSERT_EQ(zero.unit(), 0.0);
    for (const double logChance : {-36.9, -60.0, -700.0, -800.0}) {
        Random r = drawingNext(5);
        EXPECT_EQ(r.chance(logChance), 0.0 < std::exp(logChance)) << logChance;
    }

    const double logChances[] = {0.0, -0.5, -3.0, -36.9, -37.0, -37.1, -60.0, -800.0};
    for (const double logChance : logChances) {
        Random shortcut(logChance == 0.0 ? 1 : static_cast<std::uint64_t>(-logChance * 1000));
        Random draw = shortcut;
        int passed = 0;
        for (int k = 0; k < 2000; ++k) {
            const bool expected = draw.unit() < std::exp(logChance);
            ASSERT_EQ(shortcut.chance(logChance), expected) << logChance << " draw " << k;
            passed += expected;
        }
        if (logChance > -1.0) {
            EXPECT_GT(passed, 0);
        }
        EXPECT_EQ(shortcut.next(), draw.next()) << "one number drawn each";
    }

    // A move turned down against its bound must be one the draw turns
    // down against its own change, which is lower: no draw passes against
    // a lower chance that failed against a higher one.
    const double draws[] = {0.0, 0x1.0p-53, 1e-12, 0.3, 0.999};
    for (const double draw : draws) {
        bool passed = false;
        for (const double logChance : {-800.0, -60.0, -37.1, -37.0, -36.9, -28.0, -3.0, -0.1, 0.0}) {
            const bool passes = Random::passes(draw, logChance);
            EXPECT_TRUE(passes || !passed) << draw << " at " << logChance;
            passed = passes;
        }
        EXPECT_EQ(passed, draw < 1.0) << draw;
    }
}

struct ScorerCase
{
    const char *name;
    AlphabetSetting setting;
    bool inGroups;
};

// The incremental path must add up to what the full path gives, term by
// term, after any sequence of kept and dropped moves, or the search climbs
// a score that is not the key's; a move that may gain tells its change
// exactly, and one said not to gain gains nothing.
TEST(Scorer, IncrementalPathMatchesTheFullPath)
{
    const ScorerCase cases[] = {
        {"WithGapsAndWords", AlphabetSetting::Standard, false},
        {"WithoutGapsReadAsWords", AlphabetSetting::Standard, true},
        {"ErweitertWithMarks", AlphabetSetting::Erweitert, false},
    };
    for (const ScorerCase &c : cases) {
        SCOPED_TRACE(c.name);
        const Fixture f(german, c.setting, c.inGroups);
        ASSERT_EQ(f.events.withGaps, !c.inGroups);
        ASSERT_EQ(f.problem.plan.scoring.reading, c.inGroups);
        Slots slots = f.trueSlots();
        SymbolMap map = f.mapOf(slots);
        Scorer scorer(f.problem);
        scorer.scoreAll(map);
        Random random(5);
        const auto n = static_cast<std::uint32_t>(f.problem.keys.positions);
        int boundOnly = 0;
        for (int step = 0; step < 300; ++step) {
            if (step % 25 == 0) {
                // Back near the true key, where the reading has little to
                // gain and its bound can rule a move out.
                slots = f.trueSlots();
                map = f.mapOf(slots);
                scorer.scoreAll(map);
            }
            const Swap swap{static_cast<int>(random.below(n)), static_cast<int>(random.below(n))};
            swap.apply(slots);
            for (const int p : swap.positions())
                f.problem.keys.place(map, slots, p);
            const std::int16_t moved[] = {slots[static_cast<std::size_t>(swap.a)],
                                          slots[static_cast<std::size_t>(swap.b)]};
            const std::int64_t before = scorer.total();
            const auto drop = [&] {
                swap.undo(slots); // dropped: the scorer keeps its total
                for (const int p : swap.positions())
                    f.problem.keys.place(map, slots, p);
                ASSERT_EQ(scorer.total(), before);
            };
            if (step % 4 == 1) {
                const std::int64_t exact = Scorer(f.problem).scoreAll(map) - before;
                std::int64_t bound = 0;
                const auto delta = scorer.proposeIfGain(map, moved, bound);
                ASSERT_LE(exact, bound);
                if (delta) {
                    ASSERT_EQ(*delta, exact);
                    scorer.accept();
                } else {
                    ++boundOnly;
                    ASSERT_LE(exact, 0);
                    drop();
                }
            } else if (step % 4 == 2) {
                // The annealing's way: a bound first, the change itself on demand.
                const std::int64_t exact = Scorer(f.problem).scoreAll(map) - before;
                const Scorer::Bound bound = scorer.proposeBound(map, moved);
                ASSERT_LE(exact, bound.atMost);
                ASSERT_EQ(bound.exact, !f.problem.plan.scoring.reading);
                if (bound.exact) {
                    ASSERT_EQ(bound.atMost, exact);
                }
                if (step % 3 == 0 && !bound.exact) {
                    drop(); // turned down on the bound alone
                } else {
                    ASSERT_EQ(scorer.complete(map), exact);
                    scorer.accept();
                    ASSERT_EQ(scorer.total(), before + exact);
                }
            } else {
                const std::int64_t delta = scorer.propose(map, moved);
                if (step % 3 == 0) {
                    drop();
                } else {
                    scorer.accept();
                    ASSERT_EQ(scorer.total(), before + delta);
                }
            }
            Scorer fresh(f.problem);
            ASSERT_EQ(scorer.total(), fresh.scoreAll(map)) << "after step " << step;
        }
        EXPECT_GT(boundOnly, 0);
    }
}

// A move's reading gains no more than the letters before the first one it
// changes leave open, also where a word of the best reading straddles that
// letter; the bound is worth having only where it is below the most any
// move could gain.
TEST(ReadingTerm, AMoveGainsNoMoreThanItsFirstChangedLetterLeavesOpen)
{
    // A short run: after a late first change the rest costs little, so a
    // bound taken at the changed letter itself, not from the gap before it,
    // would be too low.
    const Fixture f(text(u"heute gehen wir alle jetzt heim"), AlphabetSetting::Standard, true);
    ASSERT_FALSE(f.events.run.empty());
    const Slots truth = f.trueSlots();
    const SymbolMap trueMap = f.mapOf(truth);
    const std::int64_t trueReading = ReadingTerm(f.problem).scoreAll(trueMap);
    const int n = f.problem.keys.freeLetters();
    int tighter = 0;
    // Each key one swap from the true key, and the move back to it: the
    // moves that gain most, with their first change anywhere in the run.
    for (int a = 0; a < n; ++a) {
        for (int b = a + 1; b < n; ++b) {
            Slots wrong = truth;
            Swap{a, b}.apply(wrong);
            ReadingTerm term(f.problem);
            const std::int64_t now = term.scoreAll(f.mapOf(wrong));
            const std::int64_t bound = term.mostGain(trueMap);
            ASSERT_LE(trueReading - now, bound) << char('a' + a) << char('a' + b);
            ASSERT_LE(bound, term.mostGain());
            tighter += bound < term.mostGain();
        }
    }
    EXPECT_GT(tighter, 0);
}

// A run without gaps scores each of its letters by the model's
// log-probability after the (up to) four letters before it, however the
// windows are counted and looked up.
TEST(Scorer, ARunScoresEachLetterAfterTheFourBeforeIt)
{
    const Fixture f(german, AlphabetSetting::Standard, true);
    ASSERT_FALSE(f.events.withGaps);
    const NgramModel &model = *f.problem.text.model;
    const auto a = static_cast<std::uint32_t>(model.alphabet());
    std::vector<std::uint32_t> letters;
    for (const char16_t c : german) {
        if (c >= u'a' && c <= u'z')
            letters.push_back(static_cast<std::uint32_t>(c - u'a'));
    }
    std::int64_t expected = 0;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const std::size_t length = std::min<std::size_t>(i + 1, NgramModel::order);
        std::uint32_t code = 0;
        for (std::size_t k = i + 1 - length; k <= i; ++k)
            code = code * a + letters[k];
        expected += model.logProb(static_cast<int>(length), code);
    }
    EXPECT_EQ(Scorer(f.problem, Scoring{}).scoreAll(f.mapOf(f.trueSlots())), expected);
}

TEST(Scorer, TheTrueKeyScoresAboveItsNeighbours)
{
    const Fixture f(german, AlphabetSetting::Standard);
    const Slots truth = f.trueSlots();
    const std::int64_t best = scoreOfMap(f.problem, f.mapOf(truth));
    for (int a = 0; a + 1 < f.problem.keys.positions; a += 5) {
        Slots near = truth;
        Swap{a, a + 1}.apply(near);
        if (near != truth) {
            EXPECT_LT(scoreOfMap(f.problem, f.mapOf(near)), best) << a;
        }
    }
}

// A word whose one rare letter only its neighbours decide: the words around
// it read it, not the letter 5-grams across the gap before it, which once
// read "brennt mann" (from "nennt man") and "partei dann". The rival letter
// occurs nowhere else in the text, so the two keys differ in that word alone.
TEST(Scorer, AKnownWordIsReadByTheWordsAroundItNotByTheLettersBeforeIt)
{
    struct Case
    {
        const char *name;
        Text plain;
        Language language;
        char letter, rival;
    };
    const Case cases[] = {
        {"KannNotMann", text(u"nur wer selbst brennt, kann feuer in anderen entfachen. -- augustinus"),
         Language::Deutsch, 'k', 'm'},
        {"KannNotDann",
         text(u"eine partei kann nicht nur aus flügeln bestehen, sie muß auch einen rumpf "
              u"haben. -- amintore fanfani"),
         Language::Deutsch, 'k', 'd'},
        {"ZenNotPen",
         text(u"how many zen buddhist does it take to change a light bulb? two. one to change "
              u"it and one not to change it."),
         Language::Englisch, 'z', 'p'},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.plain.find(static_cast<char16_t>(c.rival)), Text::npos);
        const Fixture f(c.plain, AlphabetSetting::Standard, false, c.language);
        ASSERT_TRUE(f.problem.plan.scoring.wordModel);
        const Slots truth = f.trueSlots();
        Slots rival = truth;
        Swap{at(c.letter), at(c.rival)}.apply(rival);
        EXPECT_GT(scoreOfMap(f.problem, f.mapOf(truth)), scoreOfMap(f.problem, f.mapOf(rival)));
    }
}

// Each restart ends where no swap helps, with the score its key has; on a
// plain text of 200 letters most restarts reach the true key.
std::uint64_t hashOf(std::string_view word)
{
    std::uint64_t hash = letterclass::wordHashStart;
    for (const char c : word)
        hash = letterclass::wordHashStep(hash, c - 'a');
    return hash;
}

// What the letters across a gap add to a known word's start is taken back
// exactly: two keys that differ only in the last two letters of a name
// differ in score by the name's own letters and the gap after it, not by
// the 5-grams from the name into the known words after it, also where one
// of those is a word of one letter and the 5-grams reach past it.
TEST(Scorer, TheLettersAcrossTheGapBeforeAKnownWordAreTakenBackExactly)
{
    struct Case
    {
        const char *name;
        Language language;
        std::string_view plain;
        std::string_view upToTheSwap; // the text before the name's last two letters
        std::string_view swapped;     // the plain text as the other key reads it
        std::string_view known[2];    // the words after the name
    };
    const Case cases[] = {
        {"LongWordAfter", Language::Deutsch, "wir sagen vrzqx kann nicht mehr.", "wir sagen vrz",
         "wir sagen vrzxq kann nicht mehr.", {"kann", "nicht"}},
        {"OneLetterWordAfter", Language::Englisch, "we say vrzqx a can of beans.", "we say vrz",
         "we say vrzxq a can of beans.", {"a", "can"}},
    };
    // A text as the letter model reads it, one gap for each run of non-letters.
    const auto symbolsOf = [](std::string_view s) {
        std::vector<std::uint32_t> symbols{letterclass::gap};
        for (const char c : s) {
            if (c >= 'a' && c <= 'z')
                symbols.push_back(static_cast<std::uint32_t>(c - 'a'));
            else if (symbols.back() != letterclass::gap)
                symbols.push_back(letterclass::gap);
        }
        return symbols;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Fixture f(text(std::u16string(c.plain.begin(), c.plain.end())),
                        AlphabetSetting::Standard, false, c.language);
        const WordModel &words = testsupport::language(c.language).wordModel();
        ASSERT_EQ(words.word(hashOf("vrzqx")).own, 0.0);
        ASSERT_EQ(words.word(hashOf("vrzxq")).own, 0.0);
        for (const std::string_view word : c.known)
            ASSERT_GT(words.word(hashOf(word)).own, 0.0) << word;
        const NgramModel &model = *f.problem.text.model;
        const auto a = static_cast<std::uint32_t>(model.alphabet());
        // The windows that end at the name's last two letters and the gap after it.
        const auto nameEnd = [&](std::string_view s) {
            const std::vector<std::uint32_t> symbols = symbolsOf(s);
            const std::size_t from = symbolsOf(c.upToTheSwap).size();
            std::int64_t sum = 0;
            for (std::size_t i = from; i < from + 3; ++i) {
                const std::size_t length = std::min<std::size_t>(i + 1, NgramModel::order);
                std::uint32_t code = 0;
                for (std::size_t k = i + 1 - length; k <= i; ++k)
                    code = code * a + symbols[k];
                sum += model.logProb(static_cast<int>(length), code);
            }
            return sum;
        };
        const Slots truth = f.trueSlots();
        Slots swapped = truth;
        Swap{at('q'), at('x')}.apply(swapped);
        EXPECT_EQ(scoreOfMap(f.problem, f.mapOf(truth)) - scoreOfMap(f.problem, f.mapOf(swapped)),
                  nameEnd(c.plain) - nameEnd(c.swapped));
    }
}

// The word model knows a word by its neighbour: of two real words the one
// that usually follows is the likelier there; a word only a word list knows
// is possible but rare; a name nobody knows has no probability, so that the
// letters alone read it.
TEST(WordModel, KnowsWordsByTheirNeighbours)
{
    const WordModel &en = testsupport::language(Language::Englisch).wordModel();
    const std::uint64_t start = letterclass::wordHashStart;
    const auto p = [&](std::string_view previous, std::string_view word) {
        return en.probability(previous.empty() ? start : hashOf(previous), hashOf(word));
    };
    EXPECT_GT(p("i", "think"), 5 * p("i", "thing"));
    EXPECT_GT(p("the", "thing"), 5 * p("the", "think"));
    EXPECT_GT(p("", "the"), p("", "thinks"));
    EXPECT_GT(p("", "lavender"), 0.0);
    EXPECT_LT(p("", "lavender"), p("", "the") / 1000);
    EXPECT_EQ(p("", "labender"), 0.0);
    EXPECT_EQ(p("walt", "qxzvk"), 0.0);
    // A context the model never saw: the word on its own.
    EXPECT_DOUBLE_EQ(p("qxzvk", "think"), en.probability(0, hashOf("think")));

    const WordModel &de = testsupport::language(Language::Deutsch).wordModel();
    EXPECT_GT(de.probability(hashOf("ich"), hashOf("bin")),
              5 * de.probability(hashOf("ich"), hashOf("bis")));
}

TEST(Annealer, RestartsEndInLocalOptimaAndMostFindTheTrueKey)
{
    const Fixture f(german, AlphabetSetting::Standard);
    Annealer annealer(f.problem);
    const std::atomic<std::size_t> stopAt{1000};
    int found = 0;
    for (std::uint64_t restart = 0; restart < 6; ++restart) {
        const RestartOutcome outcome = annealer.run(restart, stopAt);
        EXPECT_EQ(outcome.score, scoreOfMap(f.problem, f.mapOf(outcome.slots)));
        EXPECT_EQ(outcome.key, f.problem.keys.canonical(outcome.slots));
        EXPECT_GT(outcome.work, 0);
        for (int a = 0; a < f.problem.keys.positions; ++a) {
            for (int b = a + 1; b < f.problem.keys.positions; ++b) {
                Slots near = outcome.slots;
                Swap{a, b}.apply(near);
                EXPECT_LE(scoreOfMap(f.problem, f.mapOf(near)), outcome.score);
            }
        }
        found += outcome.key == f.problem.keys.canonical(f.trueSlots());
    }
    EXPECT_GE(found, 3);

    // A restart that will not be judged stops at once.
    const std::atomic<std::size_t> stopped{0};
    EXPECT_TRUE(annealer.run(3, stopped).slots.empty());
}

// A short German text in groups of five, which the search reads as words.
Fixture shortRunReadAsWords()
{
    return Fixture(text(u"zwei wege fuehren zum wasser, doch viele wanderer waehlen den weiten"),
                   AlphabetSetting::Standard, true);
}

// Reading a short text without gaps as words settles rare letters that are
// wrong, two exchanged or three moved round.
TEST(Annealer, RefiningSetsRightRareLettersOfAShortTextWithoutGaps)
{
    const Fixture f = shortRunReadAsWords();
    ASSERT_TRUE(f.problem.plan.scoring.reading);
    const Slots truth = f.trueSlots();
    Slots exchanged = truth;
    Swap{at('v'), at('z')}.apply(exchanged);
    // No single swap mends this chain.
    Slots movedRound = truth;
    Rotation{at('c'), at('j'), at('o')}.apply(movedRound);
    for (const Slots &wrong : {exchanged, movedRound}) {
        ASSERT_NE(f.problem.keys.canonical(wrong), f.problem.keys.canonical(truth));
        Annealer annealer(f.problem);
        const RestartOutcome refined = annealer.refine({wrong, {}, 0, 0});
        EXPECT_EQ(refined.key, f.problem.keys.canonical(truth));
        EXPECT_EQ(refined.score, scoreOfMap(f.problem, f.mapOf(refined.slots)));
    }
}

// Annealing again by the whole score from a key with rare letters wrong
// ends in the true key, which no swap reads better, scored as the full path
// scores it.
TEST(Annealer, ReannealingByTheWholeScoreEndsWhereNoSwapReadsBetter)
{
    const Fixture f = shortRunReadAsWords();
    ASSERT_TRUE(f.problem.plan.scoring.reading);
    const Slots truth = f.trueSlots();
    Slots wrong = truth;
    Swap{at('v'), at('z')}.apply(wrong);
    Rotation{at('c'), at('j'), at('o')}.apply(wrong);
    Annealer annealer(f.problem);
    const RestartOutcome outcome = annealer.reanneal({wrong, {}, 0, 0}, 1, 3000, 2.0);
    EXPECT_EQ(outcome.score, scoreOfMap(f.problem, f.mapOf(outcome.slots)));
    EXPECT_EQ(outcome.key, f.problem.keys.canonical(truth));
    for (int a = 0; a < f.problem.keys.positions; ++a) {
        for (int b = a + 1; b < f.problem.keys.positions; ++b) {
            Slots near = outcome.slots;
            Swap{a, b}.apply(near);
            EXPECT_LE(scoreOfMap(f.problem, f.mapOf(near)), outcome.score);
        }
    }
}

// A text with gaps, searched by its letters alone, is settled by its words:
// three letters moved round, which no single swap mends, are moved back,
// although rotations move only the cells that some swap nearly mends.
TEST(Annealer, RefiningByWordsMendsAChainNoSwapMendsInATextWithGaps)
{
    const Fixture f(text(u"der junge fuchs sprang ueber den zaun und lief quer durch den wald"),
                    AlphabetSetting::Standard);
    ASSERT_NE(f.problem.text.words, nullptr);
    ASSERT_FALSE(f.problem.plan.wordsInSearch);
    const Slots truth = f.trueSlots();
    Slots wrong = truth;
    Rotation{at('f'), at('p'), at('s')}.apply(wrong);
    const std::int64_t wrongScore = scoreOfMap(f.problem, f.mapOf(wrong));
    ASSERT_LT(wrongScore, scoreOfMap(f.problem, f.mapOf(truth)));
    for (int a = 0; a < f.problem.keys.positions; ++a) {
        for (int b = a + 1; b < f.problem.keys.positions; ++b) {
            Slots swapped = wrong;
            Swap{a, b}.apply(swapped);
            ASSERT_LE(scoreOfMap(f.problem, f.mapOf(swapped)), wrongScore);
        }
    }
    Annealer annealer(f.problem);
    const RestartOutcome refined = annealer.refine({wrong, {}, 0, 0});
    EXPECT_EQ(refined.key, f.problem.keys.canonical(truth));
    EXPECT_EQ(refined.score, scoreOfMap(f.problem, f.mapOf(refined.slots)));
}

// A rare word with two wrong letters, each in no other word ("tiburcio
// pasquex"): neither swap alone reads better, so refining stops there; two
// swaps at once set both right, scored as the full path scores it.
TEST(Annealer, TwoSwapsAtOnceMendTwoRareLettersOfOneWord)
{
    const Fixture f(text(u"i went to my mother and told her i intended to commence a different "
                         u"life. i asked for and obtained her blessing and at once commenced the "
                         u"career of a robber. -- tiburcio vasquez"),
                    AlphabetSetting::Standard, false, Language::Englisch);
    const Slots truth = f.trueSlots();
    Slots wrong = truth;
    TwoSwaps{Swap{at('v'), at('p')}, Swap{at('z'), at('x')}}.apply(wrong);
    ASSERT_LT(scoreOfMap(f.problem, f.mapOf(wrong)), scoreOfMap(f.problem, f.mapOf(truth)));
    Annealer annealer(f.problem);
    ASSERT_NE(annealer.refine({wrong, {}, 0, 0}).key, f.problem.keys.canonical(truth));
    const RestartOutcome refined = annealer.refineByTwoSwaps({wrong, {}, 0, 0});
    EXPECT_EQ(refined.key, f.problem.keys.canonical(truth));
    EXPECT_EQ(refined.score, scoreOfMap(f.problem, f.mapOf(refined.slots)));
}

} // namespace

// Keys read off the words of a short quote: one of them gives every letter
// of the words it reads its code symbol; a name no word list knows stays
// unread and does not keep the rest from being read.
TEST(WordReadings, ReadTheKeyOffTheWordsOfAShortQuote)
{
    const struct
    {
        const char *name;
        Language language;
        const char16_t *plain;
        const char16_t *known; // the part made of known words
    } cases[] = {
        {"AllKnown", Language::Englisch, u"expansion means complexity; and complexity decay.",
         u"expansion means complexity; and complexity decay."},
        {"German", Language::Deutsch, u"was auch immer, du mich auch.",
         u"was auch immer, du mich auch."},
        {"AuthorNobodyKnows", Language::Englisch,
         u"the second best policy is dishonesty. -- quarvin marsworthy",
         u"the second best policy is dishonesty."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Fixture f(text(c.plain), AlphabetSetting::Standard, false, c.language);
        const Slots truth = f.trueSlots();
        const std::vector<Slots> readings = wordReadings(f.problem, 8);
        ASSERT_FALSE(readings.empty());
        ASSERT_LE(readings.size(), 8u);
        const auto readsKnownWordsRight = [&](const Slots &reading) {
            EXPECT_EQ(reading.size(), truth.size());
            for (const char16_t ch : std::u16string_view(c.known)) {
                const auto p = static_cast<std::size_t>(ch - u'a');
                if (ch >= u'a' && ch <= u'z' && reading[p] != truth[p])
                    return false;
            }
            return true;
        };
        EXPECT_TRUE(std::any_of(readings.begin(), readings.end(), readsKnownWordsRight));
        // Every symbol has its place in each reading.
        for (const Slots &reading : readings) {
            std::vector<int> placed(f.events.symbols.size(), 0);
            for (const std::int16_t id : reading) {
                if (id >= 0)
                    ++placed[static_cast<std::size_t>(id)];
            }
            EXPECT_EQ(std::count(placed.begin(), placed.end(), 1),
                      static_cast<std::ptrdiff_t>(placed.size()));
        }
    }
}

TEST(WordReadings, NoneForATextWithoutGaps)
{
    const Fixture f(german, AlphabetSetting::Standard, true);
    ASSERT_FALSE(f.events.withGaps);
    EXPECT_TRUE(wordReadings(f.problem, 8).empty());
    EXPECT_TRUE(wordRefits(f.problem, f.trueSlots(), 300).empty());
}

// A key that reads every word but one, and that one as no word ("your own
// mistadt may vary"), lies three swaps from the true key, each of which
// alone reads worse: refitting that one code word to the known words of
// its pattern reaches it. A refit moves one word's symbols and those whose
// letters they take, no more.
TEST(WordReadings, ARefitReadsAMisreadWordAsAKnownOne)
{
    const Fixture f(text(u"your own mileage may vary."), AlphabetSetting::Standard, false,
                    Language::Englisch);
    ASSERT_TRUE(f.problem.plan.wordsInSearch);
    const Slots truth = f.trueSlots();
    Slots wrong = truth;
    for (const auto &[a, b] : {std::pair{'l', 's'}, {'e', 't'}, {'g', 'd'}})
        Swap{at(a), at(b)}.apply(wrong);
    const std::int64_t wrongScore = scoreOfMap(f.problem, f.mapOf(wrong));
    ASSERT_LT(wrongScore, scoreOfMap(f.problem, f.mapOf(truth)));
    Annealer annealer(f.problem);
    ASSERT_NE(annealer.refine({wrong, {}, 0, 0}).key, f.problem.keys.canonical(truth));

    const std::vector<Slots> refits = wordRefits(f.problem, wrong, 300);
    const auto canonicalTruth = f.problem.keys.canonical(truth);
    EXPECT_TRUE(std::any_of(refits.begin(), refits.end(), [&](const Slots &refit) {
        return f.problem.keys.canonical(refit) == canonicalTruth;
    }));
    const SymbolMap before = f.mapOf(wrong);
    for (const Slots &refit : refits) {
        ASSERT_NE(refit, wrong);
        // The longest word, "mileage", has six different letters.
        const SymbolMap after = f.mapOf(refit);
        std::size_t changed = 0;
        for (std::size_t id = 0; id < f.events.symbols.size(); ++id)
            changed += before[id] != after[id];
        EXPECT_LE(changed, 2 * 6u);
    }
}

// A beam wide enough builds the key of a run, but for rare letters that
// the settling by the whole score swaps right; splitting the
// beam over threads changes none of its keys.
TEST(LetterBeam, BuildsTheTrueKeyOfARunTheSameOnAnyNumberOfThreads)
{
    const Fixture f(german, AlphabetSetting::Standard, true);
    ASSERT_FALSE(f.events.withGaps);
    const std::vector<Slots> alone = letterBeamKeys(f.problem, 2000, 4, 1);
    ASSERT_EQ(alone.size(), 4u);
    Annealer settling(f.problem);
    EXPECT_EQ(settling.refine({alone[0], {}, 0, 0}).key, f.problem.keys.canonical(f.trueSlots()));
    EXPECT_EQ(letterBeamKeys(f.problem, 2000, 4, 3), alone);

    const Fixture withGaps(german, AlphabetSetting::Standard);
    EXPECT_TRUE(letterBeamKeys(withGaps.problem, 2000, 4, 1).empty());
}

// A run without gaps reads each word after the two words read before it:
// "an age" is the commoner pair, but after "with an" it is an axe.
// The reading's dynamic programme, plain: every word of two to sixteen
// letters the word model knows, looked up at every start, after the last
// two words of the best reading before it.
std::int64_t plainReading(const Fixture &f, const SymbolMap &map)
{
    const auto &run = f.events.run;
    const WordModel &words = f.problem.text.language->wordModel();
    const WordNgrams &corpus = f.problem.text.language->wordNgrams();
    const auto uncovered = static_cast<std::int64_t>(tuning::uncoveredLetterNats * NgramModel::logScale);
    struct Last
    {
        std::uint64_t hash = 0, previous = 0;
        WordModel::Word word;
    };
    std::vector<std::int64_t> best(run.size() + 1, std::numeric_limits<std::int64_t>::min() / 2);
    std::vector<Last> last(run.size() + 1);
    best[0] = 0;
    for (std::size_t i = 0; i < run.size(); ++i) {
        if (best[i] - uncovered > best[i + 1]) {
            best[i + 1] = best[i] - uncovered;
            last[i + 1] = Last{};
        }
        std::uint64_t hash = letterclass::wordHashStart;
        for (std::size_t end = i; end < run.size() && end - i < tuning::longestReadWord; ++end) {
            const std::uint8_t s = map[run[end]];
            if (s >= letterclass::otherLetter)
                break;
            hash = letterclass::wordHashStep(hash, s);
            const std::size_t length = end - i + 1;
            const WordModel::Word word = words.word(hash);
            if (length < tuning::shortestReadWord || word.own <= 0)
                continue;
            const Last &before = last[i];
            double p = words.probability(before.hash, before.word, hash, word);
            if (before.hash != 0)
                p = corpus.probability(before.previous, before.hash, hash, p, word.own);
            const double nats = -std::log(p) - tuning::commonWordNatsPerLetter * double(length);
            const std::int64_t cost =
                nats > 0 ? static_cast<std::int64_t>(tuning::rareWordWeight * nats * NgramModel::logScale)
                         : 0;
            if (best[i] - cost > best[end + 1]) {
                best[end + 1] = best[i] - cost;
                last[end + 1] = {hash, before.hash, word};
            }
        }
    }
    return best[run.size()];
}

// The reading's shortcuts (words lengthened only while a known word begins
// so, lookups skipped where a word cannot win, the costs of words kept from
// reading to reading) leave it the plain programme's, on the true key and on
// keys that read it worse, read one after another, and again.
TEST(ReadingTerm, ShortcutsReadAsThePlainProgrammeReads)
{
    const Fixture texts[] = {
        Fixture(german, AlphabetSetting::Standard, true),
        Fixture(text(u"then he cut the old tree down with an axe and went home to his wife"),
                AlphabetSetting::Standard, true, Language::Englisch),
    };
    for (const Fixture &f : texts) {
        ASSERT_FALSE(f.events.run.empty());
        Random random(3);
        const auto n = static_cast<std::uint32_t>(f.problem.keys.freeLetters());
        std::vector<SymbolMap> maps;
        for (int swaps = 0; swaps < 12; ++swaps) {
            Slots slots = f.trueSlots();
            for (int k = 0; k < swaps; ++k)
                Swap{static_cast<int>(random.below(n)), static_cast<int>(random.below(n))}.apply(slots);
            maps.push_back(f.mapOf(slots));
        }
        ReadingTerm reading(f.problem);
        for (int pass = 0; pass < 2; ++pass) {
            for (std::size_t swaps = 0; swaps < maps.size(); ++swaps)
                EXPECT_EQ(reading.scoreAll(maps[swaps]), plainReading(f, maps[swaps]))
                    << swaps << " swaps, pass " << pass;
        }
    }
}

TEST(ReadingTerm, ReadsAWordByTheTwoWordsBeforeIt)
{
    const Fixture f(text(u"then he cut the old tree down with an axe"), AlphabetSetting::Standard,
                    true, Language::Englisch);
    ASSERT_TRUE(f.problem.plan.scoring.reading);
    const Slots truth = f.trueSlots();
    Slots age = truth;
    Swap{at('x'), at('g')}.apply(age);
    ReadingTerm reading(f.problem);
    const std::int64_t axe = reading.scoreAll(f.mapOf(truth));
    EXPECT_GT(axe, reading.scoreAll(f.mapOf(age)));
}
