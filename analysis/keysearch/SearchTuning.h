#pragma once

#include "analysis/language/LanguageModel.h"
#include "analysis/language/WordModel.h"

#include <cstddef>
#include <cstdint>

// The search's tuning, found on texts apart from those the benchmark reports
// (scripts/heldout-texts dev; for the words, scripts/heldout-quotes dev).
namespace tuning {

// A text without gaps gives fewer clues, so its restarts agree less often
// and need more of the budget; each of them is shorter and cooler, and
// later ones anneal longer: the short first runs settle the easy texts, the
// longer ones find the keys that short runs keep missing in a short text.
// Without gaps, a word the text repeats can hold most short runs in a wrong
// key ("library" read as "bronand" wherever it stands), and three of them
// may end in the same one before any run finds the true key: so the three
// agreeing runs must also be at least a third of those judged. (Half, as it
// was before the best keys were settled by their reading, found the same
// key in every dev text, but ran most short texts to the end of the budget.)
// That guards the short first runs; once sixteen are judged, the runs have
// grown to their longest, and three of them on the best key are enough,
// however many missed it: in a text of 50 letters most runs miss it, and
// with the share alone nearly every such text spent the whole budget (dev
// groups of five: one text fewer solved, half the time for German quotes
// of 31-50 letters).
struct Schedule
{
    double startTemperature; // nats, per hundred letters
    double stepsPerPair;     // annealing steps per pair of positions
    double restartsToGrow;   // restarts per further length of the first (0: never grows)
    double longestGrowth;    // at most this many times the first
    double agreeingShare;    // of the restarts judged, at least this share must agree,
    std::size_t shareWaivedFrom; // until this many are judged
    std::int64_t budget;     // event scorings of all restarts: under a second on 2 cores
};
inline constexpr Schedule withGaps{4.0, 30.0, 0.0, 1.0, 0.0, SIZE_MAX, 20'000'000};
inline constexpr Schedule withoutGaps{3.0, 20.0, 2.0, 8.0, 1.0 / 3, 16, 44'000'000};
// Up to 50 letters without gaps, this budget, the beams and the settling
// below take 0.1-0.25 s a text on two cores (the median). Cut until that
// median came down to 0.1 s (a tenth of the budget from 31 letters, beams
// of 2,000 and 1,000, 100 built keys read, no reannealing), 562 of the 782
// dev texts of up to 75 letters in groups of five were solved instead of
// 602, prose of up to 50 letters fell below four in five, and English
// quotes of 31-50 letters still took 0.11 s: the solved texts were kept.
inline constexpr double fewestSteps = 4000; // per restart
// A run without gaps of up to this many letters is below the unicity
// distance of the letters alone (about 28 letters in English): its restarts
// end in many keys that read as well as the true one, seldom agree, and
// where two do, they are often wrong. The keys built symbol by symbol and
// read as words (below) find what further restarts would, and the restarts
// get this share of the budget. On the dev quotes cut to 20-30 letters, in
// groups of five (418 English, 600 German), 2 English and 12 German texts
// more were solved (search errors 77 -> 73 and 82 -> 63), and the medians
// fell from 0.50 to 0.24 s (English) and from 0.25 to 0.20 s (German). A
// quarter or a fiftieth of the budget solved about as many; half of it 4
// English and 6 German texts fewer than a tenth. At 31-50 letters a tenth
// or a quarter solved 5-6 English texts of 401 fewer, and took no less time.
inline constexpr std::uint64_t fewRestartsUpTo = 30; // letters
inline constexpr double budgetShareFewRestarts = 0.1;
inline constexpr int agreeingRestarts = 3;  // restarts that must reach the best key

// Words: the letter model alone cannot tell "proxy" from "prozy" when x is
// the text's only rare letter, nor "i think" from "i thing". Each word is
// read by a mixture of the word model (this share) and the letter model,
// and the gain over the letters alone counts with this weight.
inline constexpr double wordModelShare = 0.9;
inline constexpr double wordModelWeight = 1.0;
// (listedWordCount, how often a word only a word list knows counts, is
// the word model's own: analysis/language/WordModel.h.)
// Where the words are read. In a short text the letters leave the key open,
// and the words must guide the search itself; in a longer one the letters
// find the key but for a cell or two, and a final settling pass by the words
// (greedy swaps and rotations) mends those at a fraction of the time.
inline constexpr std::uint64_t wordsInSearchUpTo = 50; // letters
// The settling pass takes this many of the best keys the restarts found,
// those that their letters score at most this much below the best.
inline constexpr std::size_t restartKeysSettled = 4;
inline constexpr double restartKeysSettledMarginNats = 15.0;
// A short text read as words without gaps also anneals each of those keys
// again, this many times, by the whole score: short and cool.
inline constexpr std::uint64_t reannealUpTo = 75; // letters
inline constexpr std::size_t reannealings = 2;
inline constexpr std::int64_t reannealSteps = 3000;
inline constexpr double reannealNats = 4.0; // dev groups of five: more solved than at 2 or 6
// Rotations in the settling pass move only cells that a swap of them loses
// less than this (or gains): the rare letters.
inline constexpr double rotationSwapMarginNats = 30.0;
// A text with gaps may end with a rare word whose two rare letters are both
// wrong ("tiburcio pasquex" for "vasquez", "yecret den anfängen" for
// "wehret"), each in no other word: either swap alone reads worse, both
// together better. So the key found is settled once more by two swaps at
// once, of those that each lose less than this. On the dev texts with gaps
// (quotes, FAQ prose, novels, the quotes cut to 20-30 and 31-50 letters:
// 4,148 texts), 7 more were solved and 1 fewer (a key the model prefers:
// "in stache" for "stable"), search errors 58 -> 49, the medians as before;
// 15 or 60 nats solved the same; the seven further languages' dev
// sentences kept every key. Without gaps nearly every swap of a short
// run comes close: in the dev texts in groups of five (1,808) it solved one
// more, and English quotes of 31-50 letters took half as long again.
inline constexpr double twoSwapsMarginNats = 30.0;
// At most this many of them, the closest first, are paired: a short text of
// many rare symbols brings thousands close. 100 kept every dev key, 40 not.
inline constexpr std::size_t twoSwapsMostPaired = 100;
// Only up to this many letters: every dev text it mended had at most 150,
// and in a long text (its sample of 4,000 characters) the pass took a
// tenth of the search's time, 0.09 -> 0.10 s for German.
inline constexpr std::uint64_t twoSwapsUpTo = 300; // letters
// Keys read off whole words for a text searched with its words: partial
// keys kept at each word, the known words tried for a code word (the most
// frequent first), the price of leaving a code word unread (a name), as if
// the training text had held it this often, and the keys settled.
inline constexpr std::size_t readingBeamWidth = 100;
inline constexpr std::size_t readingFitsPerWord = 3000;
inline constexpr double unreadWordCount = 0.05;
inline constexpr double readingUnreadShare = 0.25;
inline constexpr std::size_t readingsSettled = 8;
// The key found may read all but one word, and that one as something no
// one says ("your own mistadt may vary", 15 nats below "mileage"): no swap
// of two letters mends it, and the readings' beam cut the true word among
// the many of its pattern. Each code word is made to read as one of this
// many known words of its pattern, the most frequent first, and the best
// of those keys by the whole score are settled. On the dev quotes of up
// to 50 letters with gaps, 2 English texts more were solved and 1 German
// fewer (a key the model prefers to the true one); of the seven further
// languages' dev sentences, 1 more (Italian); of Jane Austen's dev
// excerpts, 1 fewer (again a key the model prefers). 300 fits solved a
// Swedish sentence more, at three times the refits' time; 8 keys settled,
// or a second round from the key found, none more; refitting the two next
// best keys too, one English quote more, at a third more time at up to 50
// letters; refitting texts of up to 200 letters, none more.
inline constexpr std::size_t refitsPerWord = 100;
inline constexpr std::size_t refitsSettled = 4;
// A word pair costs more to score than a window of letters, and the keys
// read off whole words find most of what later restarts would: a search
// that reads words gets this share of the budget, and the second share
// where no key read off the words scores as well as the restarts', or
// nothing confirms the one that does.
inline constexpr double budgetShareWithWords = 0.1;
inline constexpr double budgetShareWithoutReadings = 0.45;
// Up to this many letters, a reading that beats the restarts' key ends the
// search even when nothing confirms it: the restarts there rarely agree, and
// on the dev quotes the second share changed no text solved at up to 30
// letters, at twice the median time.
inline constexpr std::uint64_t readingsTrustedUpTo = 30; // letters
// There the readings are what finds the key, and their beam is wider: on
// the dev quotes cut to their first 20-30 letters (1,083 texts), 200
// partial keys left 31 search errors where 100 left 39; 300 no fewer. (A
// run of fewer than five groups is read as words too: there it changes
// little, at a quarter more time in the slowest.)
inline constexpr std::size_t readingBeamWidthShort = 200;
// From 51 letters the restarts search by the letters alone. Where the text
// repeats a word, they may all agree on a wrong reading of it ("bd einer
// katbe \"beim beim\""), which the settling by the words cannot leave. Up to
// this many letters the keys read off the words are settled too, and the
// better kept (dev quotes of 51-75 letters: 4 search errors fewer in 363
// texts, the median 0.015 -> 0.03 s; at 76-100 letters none fewer, at twice
// the time).
inline constexpr std::uint64_t readingsBesideRestartsUpTo = 75; // letters

// A short text without gaps whose restarts did not agree also builds keys
// symbol by symbol (LetterBeam.h): the partial keys kept at each symbol,
// the whole keys settled by the letters, and of those the best settled by
// the whole score beside the restarts' own. On the dev texts in groups of
// five up to 100 letters (1,127), 16 texts more were solved and none fewer
// (with the keys read as words below, 19):
// English quotes of up to 50 letters .587 -> .661 (search errors 26 -> 16),
// English prose .825 -> .875 (3 -> 1). 12,000 partial keys gained half as
// much; four keys settled by the whole score no more than two; less budget
// for the restarts beside the beam lost texts. The beam takes 0.07-0.16 s
// on two cores. In German and English the restarts of a longer run agree;
// in Polish they do not always, and up to 150 letters the beam solved 2 dev
// sentences more of 40 at 76-100 letters (search errors 2 -> 0), the keys
// of German, English, Spanish and Swedish the same.
inline constexpr std::uint64_t keysBuiltUpTo = 150; // letters
inline constexpr std::size_t keysBuiltBeamWidth = 20'000;
inline constexpr std::size_t keysBuiltSettled = 8;
inline constexpr std::size_t keysBuiltSettledWhole = 2;
// A partial key is ranked with the best its open positions could read
// alone, at this weight (LetterBeam.cpp): on the dev texts in groups of
// five up to 100 letters, 0.25 to 1 each solved the same 3 texts more, none
// fewer (search errors 33 -> 30; the English prose one left at up to 50
// letters gone); 2 solved 2 fewer than none. Of the seven further languages'
// dev sentences in groups, Swedish solved one more and Spanish one fewer.
inline constexpr double keysBuiltOpenWeight = 0.75;
// Three restarts of a short run may agree on a wrong key ("profmet" for
// "problem", 3.4 nats below the true key by the letters). Up to this many
// letters a beam this wide checks their key, and its key is settled only
// where it beats theirs by the letters (dev groups of five up to 100
// letters: 2 texts more solved, 1 fewer, the German prose search error
// left at up to 50 letters gone, the medians as before; 1,000 wide, the
// same texts; 20,000 wide with its keys settled as for restarts that did
// not agree, an English quote more, at twice the German median). With the
// estimate above, the seven further languages' dev sentences in groups
// solved 3 more and 1 fewer: Italian, Polish and Swedish gained, Spanish
// lost.
inline constexpr std::uint64_t agreedKeyCheckedUpTo = 50; // letters
inline constexpr std::size_t agreedKeyCheckedBeamWidth = 300;
// There the restarts need not wait for a third: where two agree, a beam
// this wide checks their key, and where it does not beat it by the letters
// the search ends. The third came late, from the longest restarts, or
// never, and sent the text on to the wide beam above; the beam beat the
// two in 30 of 168 checks (dev groups of five up to 50 letters). On the dev
// texts in groups of five up to 100 letters, the same number solved (one
// English quote more, one fewer; ended unchecked, 7 fewer), Spanish one
// more of the further languages. The English medians up to 50 letters fell
// by a third or more (quotes 0.37 -> 0.24 s, prose 0.18 -> 0.13 s); the
// German ones rose a little or not at all (prose 0.07-0.10 -> 0.09-0.10 s,
// quotes 0.11 s), those of German quotes of up to 30 letters more (0.15 ->
// 0.23 s, 18 texts). 2,000 wide solved an English quote fewer (where the
// restarts after a beaten check were still judged afresh), 5,000 the same
// as 3,000.
inline constexpr int pairAgreeingRestarts = 2;
inline constexpr std::size_t pairCheckedBeamWidth = 3000;
// The letters may score a wrong key best that reads worse as words than one
// a little below it: of the beam's best keys by the letters, this many are
// read by the whole score, and the best two of those settled too, refined
// but not reannealed (dev groups of five: English quotes of up to 30
// letters .098 -> .157 solved, search errors 11 -> 5; 100 or 2,000 keys
// read solved fewer; reannealing them solved no more, a tenth slower).
inline constexpr std::size_t keysBuiltReadAsWords = 300;
inline constexpr std::size_t keysBuiltReadSettled = 2;

// Reading a text without gaps as words: the price of a letter outside any
// known word of two to sixteen letters, dearer than most rare words, so that
// a key reads its run as words where it can. A word read costs by how
// unlikely it is after the two words read before it: its -log P beyond this
// many nats a letter, with this weight ("packages", not "back ages" with a
// rare p; "will come to", not "will some to"). On the dev texts in groups of
// five, 5.5 and 1 nats solved 1,252 texts, the 1.5 and 2 nats before 1,185;
// 4 nats for a letter, or 0.5 or 1.5 for a word, came within ten of that.
inline constexpr double uncoveredLetterNats = 5.5;
inline constexpr double commonWordNatsPerLetter = 1.0;
inline constexpr double rareWordWeight = 1.0;
inline constexpr std::size_t shortestReadWord = 2;
inline constexpr std::size_t longestReadWord = 16;

// A code symbol read as a mark of the plain text, not as a letter, costs as
// much as a rare letter would; without that price, reading every symbol as a
// gap would score best of all.
inline constexpr std::int64_t markCost = 3 * NgramModel::logScale;

// A cell is unsure when another reading of it loses less than a margin, by
// a swap, or in a restart that scored nearly as well as the best: the
// letters decoded through sure cells are nearly always right, and most wrong
// ones go through unsure cells. From 100 letters on, 10 nats catch nine
// wrong letters in ten, and texts from 200 letters still show fewer than 0.5
// unsure cells. A short text's model errors are surer of themselves (a name
// or a rare word read as a common one): on the dev quotes of up to 50
// letters, 10 nats left a third of the wrong English letters in sure cells,
// 20 nats a tenth; so the margin grows to that as the text gets shorter.
inline constexpr double unsureMarginNats = 10.0;
inline constexpr double unsureMarginShortNats = 20.0;
inline constexpr double unsureMarginLongFrom = 100; // letters
inline constexpr double unsureMarginShortUpTo = 50; // letters

inline constexpr double unsureMarginFor(std::uint64_t letters)
{
    const double n = static_cast<double>(letters);
    if (n >= unsureMarginLongFrom)
        return unsureMarginNats;
    if (n <= unsureMarginShortUpTo)
        return unsureMarginShortNats;
    const double towardsLong =
        (n - unsureMarginShortUpTo) / (unsureMarginLongFrom - unsureMarginShortUpTo);
    return unsureMarginShortNats + (unsureMarginNats - unsureMarginShortNats) * towardsLong;
}

// The other characters an unsure cell offers, the closest first: a short
// text leaves a dozen close, and a menu of a dozen helps nobody.
inline constexpr std::size_t mostAlternatives = 5;

} // namespace tuning
