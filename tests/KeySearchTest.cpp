#include "Languages.h"
#include "PlainTexts.h"
#include "TestCases.h"

#include "analysis/keysearch/CodeTextEvents.h"
#include "analysis/Decoding.h"
#include "analysis/Encoding.h"
#include "analysis/keysearch/KeySearch.h"
#include "analysis/language/LanguageList.h"
#include "analysis/language/LetterClass.h"
#include "analysis/language/WordModel.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

namespace {

using testsupport::text;

const Text german = testsupport::germanOpening + text(
    u" morgen, so dachte er, wird es regnen, und dann muss das "
    u"korn endlich herein sein, bevor der sturm kommt und alles verdirbt.");

// Without gaps a text needs more letters to give its key away.
const Text germanContinued = german + text(
    u" am naechsten morgen war der himmel klar, und von dem sturm war nichts zu sehen. die "
    u"kinder liefen zum bach hinunter, wo das wasser hoch stand, und warfen steine hinein. "
    u"der mueller aber ging mit seinen knechten auf das feld und brachte die letzten garben "
    u"in die scheune, bevor es zu spaet war.");

const Text english = text(
    u"the old lighthouse keeper climbed the narrow stairs every evening to light the lamp. "
    u"from the top he could see the whole bay, the fishing boats coming home and the dark "
    u"line of the forest behind the village. nobody in the village remembered a night when "
    u"the light had not been burning.");

// The letters alone, in groups of five, as classical ciphers are written.
Text inGroupsOfFive(const Text &plain)
{
    Text groups;
    std::size_t letters = 0;
    for (const char16_t c : plain) {
        if (c < u'a' || c > u'z')
            continue;
        if (letters > 0 && letters % 5 == 0)
            groups += u' ';
        groups += c;
        ++letters;
    }
    return groups;
}

struct Encoded
{
    Text code;     // in capitals, as the window hands it over
    Text alphabet; // code character of each plain letter
};

Encoded encode(const Text &plain, std::int32_t start,
               AlphabetSetting setting = AlphabetSetting::Standard)
{
    const Text alphabet = drawCodeAlphabet(start, letterPool(setting));
    return {toUpper(encodeWithAlphabet(plain, alphabet).coded), alphabet};
}

std::array<bool, 26> lettersIn(const Text &plain)
{
    std::array<bool, 26> present{};
    for (const char16_t c : plain) {
        if (c >= u'a' && c <= u'z')
            present[static_cast<std::size_t>(c - u'a')] = true;
    }
    return present;
}

KeySearchResult solve(const Encoded &encoded, Language language,
                      AlphabetSetting setting = AlphabetSetting::Standard,
                      const Cells &cells = {}, const std::array<bool, 26> &fixed = {})
{
    KeySearchRequest request;
    request.codeText = encoded.code;
    request.alphabet = setting;
    request.resources = &testsupport::language(language);
    request.cells = cells;
    request.fixed = fixed;
    return searchKey(request);
}

// About 3,000 characters of German with marks of the plain text inside its
// words, eight kinds of them, which Erweitert encoding leaves as they are.
// The search must not read the most frequent symbols of such a text as
// gaps and come back with an empty row, as an annealing with slots open for
// marks would.
Text withMarksInWords(const Text &plain, std::u16string_view marks, std::size_t every)
{
    Text repeated;
    while (repeated.size() < 3000)
        repeated += plain + u' ';
    repeated.resize(3000);
    Text out;
    std::size_t letters = 0;
    for (const char16_t c : repeated) {
        out += c;
        if (c >= u'a' && c <= u'z' && ++letters % every == 0)
            out += marks[(letters / every - 1) % marks.size()];
    }
    return out;
}

const Text germanLong = germanContinued + text(
    u" als der winter kam, lag der schnee so hoch, dass die wege zum dorf fuer viele wochen "
    u"geschlossen blieben. die familie sass am abend um den grossen ofen in der stube, und "
    u"die grossmutter erzaehlte geschichten aus der zeit, als sie selbst noch ein junges "
    u"maedchen gewesen war. damals, so sagte sie, habe es noch keine strasse ueber den pass "
    u"gegeben, und wer in die stadt wollte, musste zwei tage zu fuss gehen. die kinder hoerten "
    u"ihr gern zu, auch wenn sie manche geschichte schon oft gehoert hatten. im fruehjahr "
    u"schmolz der schnee, und der bach wurde zu einem reissenden fluss, der bruecken und zaeune "
    u"mit sich nahm. die bauern mussten die felder neu bestellen, und jeder half dem anderen, "
    u"so gut er konnte. der lehrer des dorfes, ein ruhiger mann mit grauem bart, brachte den "
    u"kindern nicht nur lesen und schreiben bei, sondern auch, wie man die sterne am himmel "
    u"findet und wie man aus dem flug der voegel das wetter des naechsten tages erkennt. "
    u"einmal im jahr kam ein haendler mit seinem wagen ins dorf, und dann gab es stoffe, "
    u"messer, zucker und bunte baender zu kaufen. die frauen standen lange vor dem wagen und "
    u"prueften jedes stueck, waehrend die maenner ueber die preise stritten. am ende aber "
    u"wurde man sich immer einig, und der haendler zog zufrieden weiter in das naechste tal. "
    u"im sommer trieben die hirten das vieh auf die hohen weiden, wo es bis zum herbst blieb. "
    u"die jungen leute gingen oft mit hinauf, um beim heu zu helfen, und abends sassen sie am "
    u"feuer vor der huette und sangen alte lieder, deren worte niemand mehr ganz verstand.");

const Text germanWithMarks = withMarksInWords(germanLong, u"\"',.:;[\\", 37);

struct SolvedCase : testsupport::Named
{
    const Text *plain;
    Language language;
    AlphabetSetting setting;
    std::int32_t start;
};

class KeySearchSolves : public testing::TestWithParam<SolvedCase>
{
};

// Every letter of the text gets its code character, letters absent from the
// text get none, and decoding gives the plain text back.
TEST_P(KeySearchSolves, AKnownTextWithAKnownKey)
{
    const SolvedCase &c = GetParam();
    const Encoded encoded = encode(*c.plain, c.start, c.setting);
    const KeySearchResult result = solve(encoded, c.language, c.setting);
    ASSERT_TRUE(result.hasSymbols);
    const auto present = lettersIn(*c.plain);
    for (std::size_t letter = 0; letter < 26; ++letter) {
        SCOPED_TRACE(static_cast<char>('a' + letter));
        if (present[letter])
            EXPECT_EQ(result.cells[letter], Text(1, encoded.alphabet[letter]));
        else
            EXPECT_TRUE(result.cells[letter].empty());
    }
    // Decoding leaves what is not a letter a–z in capitals.
    Text expected = *c.plain;
    for (char16_t &ch : expected) {
        if (ch < u'a' || ch > u'z')
            ch = toUpperChar(ch);
    }
    EXPECT_EQ(decodeWithCells(encoded.code, result.cells).decoded, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, KeySearchSolves,
    testing::Values(
        SolvedCase{"GermanStandard", &german, Language::Deutsch, AlphabetSetting::Standard, 4711},
        SolvedCase{"EnglishStandard", &english, Language::Englisch, AlphabetSetting::Standard,
                   -341},
        // Code symbols are digits and marks here; the text's own commas and
        // full stops are counted symbols too and must stay as they are.
        SolvedCase{"GermanErweitert", &german, Language::Deutsch, AlphabetSetting::Erweitert,
                   99}),
    testsupport::caseName);

// Quotes the letters alone read wrong by one rare letter, where the wrong
// reading is a word too, or nearly one ("kann und frau", "a your-wheeled
// vehicle"): the words and their neighbours settle them. Kept out of the
// training text (scripts/heldout-quotes dev); the start numbers are those
// the benchmark gave them when the letters alone failed.
struct QuoteCase
{
    const char *name;
    Language language;
    std::int32_t start;
    const char16_t *plain;
};

class KeySearchReadsWords : public testing::TestWithParam<QuoteCase>
{
};

TEST_P(KeySearchReadsWords, AndSolvesAShortQuote)
{
    const QuoteCase &c = GetParam();
    const Text plain = text(c.plain);
    const Encoded encoded = encode(plain, c.start);
    const KeySearchResult result = solve(encoded, c.language);
    EXPECT_EQ(toLower(decodeWithCells(encoded.code, result.cells).decoded), plain);
}

INSTANTIATE_TEST_SUITE_P(
    Quotes, KeySearchReadsWords,
    testing::Values(
        QuoteCase{"FourNotYour", Language::Englisch, 4,
                  u"automobile, n.: a four-wheeled vehicle that runs up hills and down "
                  u"pedestrians."},
        QuoteCase{"LoverNotGover", Language::Englisch, 5,
                  u"beauty, n.: the power by which a woman charms a lover and terrifies a "
                  u"husband. -- ambrose bierce"},
        QuoteCase{"WoundedNotFounded", Language::Englisch, 18,
                  u"laughing at you is like drop-kicking a wounded humming bird."},
        QuoteCase{"MannNotKann", Language::Deutsch, 3,
                  u"eis gebrochen: verdorbenes dessert brachte mann und frau einander n\u00e4her"},
        QuoteCase{"ZierNotVier", Language::Deutsch, 18,
                  u"bescheidenheit ist eine zier, doch weiter kommt man ohne ihr."},
        QuoteCase{"EinzigNotEinzip", Language::Deutsch, 38,
                  u"das einzig echte an manchen menschen ist ihre falschheit. -- werner mitsch"}),
    testsupport::caseName);

// Short quotes whose letters leave the key so open that restarts ended in
// a different wrong key each time ("some assembly rentired", "eruansion
// leans columerity"), the true one scoring far better: the keys read off
// their words find it. From scripts/heldout-quotes dev, with the start
// numbers the benchmark gave them.
INSTANTIATE_TEST_SUITE_P(
    RestartsMissed, KeySearchReadsWords,
    testing::Values(
        QuoteCase{"SomeAssemblyRequired", Language::Englisch, 38, u"some assembly required."},
        QuoteCase{"ExpansionMeansComplexity", Language::Englisch, 142,
                  u"expansion means complexity; and complexity decay."},
        QuoteCase{"ForRecreationalUseOnly", Language::Englisch, 32,
                  u"for recreational use only."},
        QuoteCase{"WasAuchImmer", Language::Deutsch, 175, u"was auch immer, du mich auch."},
        QuoteCase{"TeigwarenSindTeigwaren", Language::Deutsch, 173,
                  u"teigwaren sind teigwaren, weil teigwaren teig waren."},
        // The true reading ("also", not "ausm") was lost from a beam of a
        // hundred partial keys.
        QuoteCase{"AlsoSpinnIch", Language::Deutsch, 188, u"ich denke, also spinn' ich."}),
    testsupport::caseName);

// Prose whose restarts all ended in keys of their own, far from the true
// one ("he still time top merk" for "we shall have him very"), and whose
// best reading off the words, as wrong, beat the best of them by a little:
// one key beating another proves little while nothing confirms either, and
// the restarts go on. From scripts/heldout-novels dev, with the start
// number the benchmark gave it.
INSTANTIATE_TEST_SUITE_P(
    NeitherAgreed, KeySearchReadsWords,
    testing::Values(QuoteCase{"ShallHaveHimNotStillTime", Language::Englisch, 28,
                              u"great many others, have done. we shall have him very thankful"}),
    testsupport::caseName);

// Quotes of 51-75 letters, searched by their letters, whose restarts agreed
// on a wrong reading that the settling by the words could not leave
// ("bd einer katbe \"beim beim\"", "das ich belle"): the keys read off the
// words find the true one. From scripts/heldout-quotes dev, with the start
// numbers the benchmark gave them.
INSTANTIATE_TEST_SUITE_P(
    RestartsAgreedWrong, KeySearchReadsWords,
    testing::Values(
        QuoteCase{"ZuEinerKatze", Language::Deutsch, 99,
                  u"was passiert, wenn man zu einer katze \"zeim zeim\" sagt? sie rennt "
                  u"r\u00fcckw\u00e4rts weg."},
        QuoteCase{"DasIchKenne", Language::Deutsch, 617,
                  u"ihr deutsch ist das superlativste, das ich kenne. -- georg schramm"}),
    testsupport::caseName);

// Short quotes whose search ended in a key that read every word but one,
// that one as no word at all ("your own mistadt may vary", "telling york
// boss"), far below the true key: refitting that word to the known words of
// its pattern finds it. From scripts/heldout-quotes dev, with the start
// numbers the benchmark gave them.
INSTANTIATE_TEST_SUITE_P(
    OneWordMisread, KeySearchReadsWords,
    testing::Values(
        QuoteCase{"MileageNotMistadt", Language::Englisch, 24, u"your own mileage may vary."},
        QuoteCase{"YourNotYork", Language::Englisch, 74,
                  u"job placement, n.: telling your boss what he can do with your job."}),
    testsupport::caseName);

// Quotes whose key found read one rare word with two wrong letters, each
// in no other word ("tiburcio pasquex", "yecret den anfängen"): either
// swap alone reads worse, so only two swaps at once mend it. From
// scripts/heldout-quotes dev, with the start numbers the benchmark gave them.
INSTANTIATE_TEST_SUITE_P(
    TwoRareLettersWrong, KeySearchReadsWords,
    testing::Values(
        QuoteCase{"VasquezNotPasquex", Language::Englisch, 350,
                  u"i went to my mother and told her i intended to commence a different life. "
                  u"i asked for and obtained her blessing and at once commenced the career of "
                  u"a robber. -- tiburcio vasquez"},
        QuoteCase{"WehretNotYecret", Language::Deutsch, 436,
                  u"wehret den anf\u00e4ngen! dies mu\u00df der oberste grundsatz der "
                  u"konfliktvorbeugung sein. -- klaus kinkel"}),
    testsupport::caseName);

// Quotes the model read as another word of the same pattern, a rarer one
// ("any ling", "people doin together", "als zunge", "für'n kamel"), or
// where the word before decides ("be self-reliant", not "he"): the word
// frequencies of large corpora and the pairs of words settle them. From
// scripts/heldout-quotes dev, with the start numbers the benchmark gave them.
INSTANTIATE_TEST_SUITE_P(
    CommonerWords, KeySearchReadsWords,
    testing::Values(
        QuoteCase{"LinkNotLing", Language::Englisch, 105,
                  u"the inclusion of any link does not imply endorsement of the site."},
        QuoteCase{"JoinNotDoin", Language::Englisch, 444,
                  u"a commune is where people join together to share their lack of wealth. "
                  u"-- r. stallman"},
        QuoteCase{"JungeNotZunge", Language::Deutsch, 605,
                  u"alte narren sind n\u00e4rrischer als junge. -- fran\u00e7ois de la "
                  u"rochefoucault"},
        QuoteCase{"KabelNotKamel", Language::Deutsch, 42,
                  u"letzte worte eines elektriker: \"wass'n das f\u00fcr'n kabel?\""},
        QuoteCase{"BeNotHeBeforeSelf", Language::Englisch, 263,
                  u"be self-reliant and your success is assured."}),
    testsupport::caseName);

// An author no word list knows is read by its letters, and the rest of the
// quote by its words: the name does not pull the key into a word.
TEST(KeySearch, SolvesAQuoteWhoseAuthorNoWordListKnows)
{
    const struct
    {
        Language language;
        const char16_t *plain;
        const char *author;
    } quotes[] = {
        {Language::Deutsch,
         u"selbst ist der mann - au\u00dfer er hat eine frau. -- hilde brantmeier", "brantmeier"},
        {Language::Englisch,
         u"the second best policy is dishonesty. -- tobin marsworthy", "marsworthy"},
    };
    for (const auto &q : quotes) {
        SCOPED_TRACE(q.author);
        std::uint64_t hash = letterclass::wordHashStart;
        for (const char *c = q.author; *c; ++c)
            hash = letterclass::wordHashStep(hash, *c - 'a');
        const WordModel &words = testsupport::language(q.language).wordModel();
        ASSERT_EQ(words.probability(letterclass::wordHashStart, hash), 0.0);
        const Text plain = text(q.plain);
        for (const std::int32_t start : {1, 27, 33}) {
            const Encoded encoded = encode(plain, start);
            EXPECT_EQ(toLower(decodeWithCells(encoded.code, solve(encoded, q.language).cells).decoded),
                      plain)
                << "start " << start;
        }
    }
}

// Every letter of the text is found. A mark in the middle of a word reads
// about as well as a letter the text lacks (y), so such a cell may hold one.
TEST(KeySearch, SolvesALongErweitertTextWithManyMarksOfItsOwn)
{
    const Encoded encoded = encode(germanWithMarks, 1234, AlphabetSetting::Erweitert);
    const KeySearchResult result = solve(encoded, Language::Deutsch, AlphabetSetting::Erweitert);
    ASSERT_TRUE(result.hasSymbols);
    const auto present = lettersIn(germanWithMarks);
    for (std::size_t letter = 0; letter < 26; ++letter) {
        if (present[letter]) {
            EXPECT_EQ(result.cells[letter], Text(1, encoded.alphabet[letter]))
                << static_cast<char>('a' + letter);
        }
    }
}

// A long text is read from a bounded sample, so the search takes the same
// time whatever its length; letters that only its end holds are found too.
TEST(KeySearch, SolvesALongTextWhoseRareLettersComeOnlyAtItsEnd)
{
    Text plain;
    while (plain.size() < 100000)
        plain += germanContinued + u' ';
    plain += text(u"zum schluss spielte jemand auf dem xylophon, und quer durch den saal "
                  u"tanzte das ganze dorf bis in die nacht.");
    const Encoded encoded = encode(plain, 321);
    const KeySearchResult result = solve(encoded, Language::Deutsch);
    for (const char letter : {'e', 'n', 'j', 'q', 'x', 'y'})
        EXPECT_EQ(result.cells[static_cast<std::size_t>(letter - 'a')],
                  Text(1, encoded.alphabet[static_cast<std::size_t>(letter - 'a')]))
            << letter;
    EXPECT_EQ(decodeWithCells(encoded.code, result.cells).decoded, plain);
}

TEST(KeySearch, SolvesATextInGroupsOfFive)
{
    const Text groups = inGroupsOfFive(germanContinued);
    const Encoded encoded = encode(groups, 2024);
    const KeySearchResult result = solve(encoded, Language::Deutsch);
    const auto present = lettersIn(groups);
    for (std::size_t letter = 0; letter < 26; ++letter) {
        if (present[letter]) {
            EXPECT_EQ(result.cells[letter], Text(1, encoded.alphabet[letter]))
                << static_cast<char>('a' + letter);
        }
    }
}

// Short English texts in groups of five, each solved only by a part of the
// search that the n-grams alone would miss.
struct ShortGroupsCase : testsupport::Named
{
    std::u16string_view plain;
    std::int32_t start;
};

class KeySearchSolvesShortGroups : public testing::TestWithParam<ShortGroupsCase>
{
};

TEST_P(KeySearchSolvesShortGroups, WithEveryLetterRight)
{
    const Text groups = inGroupsOfFive(text(GetParam().plain));
    const Encoded encoded = encode(groups, GetParam().start);
    ASSERT_FALSE(readCodeText(encoded.code, AlphabetSetting::Standard, {}, {}).run.empty());
    const KeySearchResult result = solve(encoded, Language::Englisch);
    EXPECT_EQ(decodeWithCells(encoded.code, result.cells).decoded, groups);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, KeySearchSolvesShortGroups,
    testing::Values(
        // With the n-grams alone one letter stays wrong ("you will some");
        // reading the text as words settles it.
        ShortGroupsCase{"ByReadingItsWords",
                        u"if you walk along the river for about an hour you will come to an "
                        u"old mill by the bridge",
                        13},
        // With swaps alone two rare letters stay wrong in a chain (w read as
        // v, v read as x): each swap on its own reads worse, moving all three
        // at once sets both right.
        ShortGroupsCase{"WhoseLastWrongLettersFormAChain",
                        u"the public at large and to the detriment of affirmer's heirs and "
                        u"successors, fully intending that such waiver shall not be subject to "
                        u"revocation, rescission, cancellation,",
                        146},
        // "library", twice, holds most short runs in keys that read it
        // otherwise, and three of them ended in the same wrong key before any
        // run found the true one: the search must not stop on such a minority.
        ShortGroupsCase{"WhoseRepeatedWordTrapsMostRestarts",
                        u"uses the library\" uses material from a header file that is part of "
                        u"the library, the object code for the work may be a",
                        379},
        // Too short for the restarts: each ends in a key of its own, far
        // below the true one, and no three agree. Built symbol by symbol,
        // the key comes out whole. From scripts/heldout-quotes dev, with
        // the start numbers the benchmark gave them.
        ShortGroupsCase{"ARollingStone", u"a rolling stone gathers momentum.", 265},
        ShortGroupsCase{"INeverMetAWoman", u"i never met a woman i couldn't drink pretty.", 160},
        // The beam keeps the true key only when it gives letters first to
        // the symbols that make whole windows: judged on windows read in
        // part, the true partial key fell to about the 126,000th of 440,000
        // half way, though it scores best at the end. From the Debian FAQ
        // (scripts/heldout-texts en dev), with the benchmark's start number.
        ShortGroupsCase{"BeAbleToDecide",
                        u"be able to decide once you complete reading this chapter. yes.", 12},
        // The letters score a wrong key of the beam best; the true one, a
        // little below it, reads best as words. From scripts/heldout-quotes
        // dev, with the benchmark's start number.
        ShortGroupsCase{"OtherRestrictions", u"other restrictions may apply.", 80},
        // The beam reads a window whose first symbols are open by the plain
        // shares of its letters: by the model's lower orders, near uniform,
        // it pruned the true key. From scripts/heldout-quotes dev, with the
        // benchmark's start number.
        ShortGroupsCase{"DoNotWrite", u"do not write in this space.", 76},
        // Ranked without the best its open positions could read, a partial
        // key that gave a common letter to a rare symbol looked as good as
        // the true one, which was pruned at its ninth symbol. From the
        // Debian FAQ, with the benchmark's start number.
        ShortGroupsCase{"ThePackageHasAnyProblems",
                        u"the package has any problems, it would be discovered by", 33},
        // Below the unicity distance: with the whole budget the restarts
        // ended the search in a wrong key that reads worse than the true one.
        // A run this short gets a tenth of it, and the keys built symbol by
        // symbol decide. From scripts/heldout-quotes dev, with the
        // benchmark's start numbers.
        ShortGroupsCase{"UseOnlyInAWellVentilatedArea", u"use only in a well-ventilated area.",
                        106},
        ShortGroupsCase{"OldSoldiersNeverDie", u"old soldiers never die. young ones do.", 357}),
    testsupport::caseName);

// Two of the first seventeen restarts agree on a wrong key ("profmet" for
// "problem"); the true key reads better by the letters, and the beam that
// checks their key finds it, so the search goes on instead of ending there.
// From the Debian FAQ (scripts/heldout-texts de dev), with the benchmark's
// start number.
TEST(KeySearch, ChecksTheKeyOnWhichTheRestartsOfAShortRunAgreed)
{
    const Text groups =
        inGroupsOfFive(text(u"das eine oder andere problem ersparen kann. einer der"));
    const Encoded encoded = encode(groups, 23);
    KeySearchRequest request;
    request.codeText = encoded.code;
    request.resources = &testsupport::language(Language::Deutsch);
    request.threads = 2; // as the benchmark searched it
    const KeySearchResult result = searchKey(request);
    EXPECT_EQ(decodeWithCells(encoded.code, result.cells).decoded, groups);
}

// A Polish run of 90 letters, whose restarts do not agree, is built symbol
// by symbol too. From scripts/heldout-sentences pl dev, its marks folded,
// with the benchmark's start number.
TEST(KeySearch, SolvesALongerPolishRunWhoseRestartsDisagree)
{
    const auto polish = languageById(linkedLanguageList(), "pl");
    ASSERT_TRUE(polish);
    const Text groups = inGroupsOfFive(text(u"do grobu nie zapomne tej straszliwej chwili. dobre "
                                            u"to byly czasy! doktor mi zdjal szczesliwie te "
                                            u"zaslone..."));
    const Encoded encoded = encode(groups, 96);
    KeySearchRequest request;
    request.codeText = encoded.code;
    request.resources = &testsupport::language(*polish);
    request.threads = 2; // as the benchmark searched it
    const KeySearchResult result = searchKey(request);
    EXPECT_EQ(decodeWithCells(encoded.code, result.cells).decoded, groups);
}

TEST(KeySearch, AFixedWrongCellStaysAndTheRestIsSolvedAroundIt)
{
    const Encoded encoded = encode(german, 4711);
    Cells cells;
    std::array<bool, 26> fixed{};
    const std::size_t e = 'f' - 'a', n = 'v' - 'a';
    cells[e] = Text(1, encoded.alphabet[n]); // the user's wrong guess: f is coded as v's symbol
    fixed[e] = true;

    const KeySearchResult result = solve(encoded, Language::Deutsch, AlphabetSetting::Standard,
                                         cells, fixed);
    EXPECT_EQ(result.cells[e], cells[e]);
    EXPECT_NE(result.cells[n], cells[e]);
    const auto present = lettersIn(german);
    for (std::size_t letter = 0; letter < 26; ++letter) {
        if (letter == e || letter == n || !present[letter])
            continue;
        SCOPED_TRACE(static_cast<char>('a' + letter));
        EXPECT_EQ(result.cells[letter], Text(1, encoded.alphabet[letter]));
    }
}

TEST(KeySearch, NeverGivesAFixedCodeCharacterToAnotherLetter)
{
    // A long text, and a short one whose keys are also read off its words.
    for (const Text &plain : {english, text(u"he who laughs, lasts.")}) {
        SCOPED_TRACE(plain.size());
        const Encoded encoded = encode(plain, 77);
        Cells cells;
        std::array<bool, 26> fixed{};
        // The code of e, the most frequent letter, held by q, together with
        // a character the text lacks; the cell of x is fixed empty.
        cells['q' - 'a'] = Text{encoded.alphabet['e' - 'a'], u'#'};
        fixed['q' - 'a'] = true;
        fixed['x' - 'a'] = true;

        const KeySearchResult result =
            solve(encoded, Language::Englisch, AlphabetSetting::Standard, cells, fixed);
        EXPECT_EQ(result.cells['q' - 'a'], cells['q' - 'a']);
        EXPECT_TRUE(result.cells['x' - 'a'].empty());
        for (std::size_t letter = 0; letter < 26; ++letter) {
            if (letter == 'q' - 'a')
                continue;
            EXPECT_EQ(result.cells[letter].find(encoded.alphabet['e' - 'a']), Text::npos)
                << static_cast<char>('a' + letter);
        }
    }
}

// A short run without gaps whose cells are all fixed, or all but one or
// two: the beams that build keys then have no letters to give, and the
// search must still end with the free letters placed and the fixed cells
// as they were.
TEST(KeySearch, AShortRunWithNearlyEveryCellFixedIsSearched)
{
    const Text groups = inGroupsOfFive(text(u"der hund bellt, und die katze schlaeft am ofen."));
    const Encoded encoded = encode(groups, 5);
    for (const std::size_t freeCount : {0u, 1u, 2u}) {
        SCOPED_TRACE(freeCount);
        Cells cells;
        std::array<bool, 26> fixed{};
        fixed.fill(true);
        // The free letters are the text's commonest; the other cells are
        // fixed as the code has them, but for t, fixed empty.
        const char free[] = {'e', 'n'};
        for (std::size_t k = 0; k < freeCount; ++k)
            fixed[static_cast<std::size_t>(free[k] - 'a')] = false;
        for (std::size_t letter = 0; letter < 26; ++letter) {
            if (fixed[letter] && letter != 't' - 'a')
                cells[letter] = Text(1, encoded.alphabet[letter]);
        }
        KeySearchRequest request;
        request.codeText = encoded.code;
        request.resources = &testsupport::language(Language::Deutsch);
        request.cells = cells;
        request.fixed = fixed;
        request.threads = 2;
        const KeySearchResult result = searchKey(request);
        for (std::size_t letter = 0; letter < 26; ++letter) {
            if (fixed[letter]) {
                EXPECT_EQ(result.cells[letter], cells[letter]) << static_cast<char>('a' + letter);
            }
        }
        if (freeCount > 0) {
            EXPECT_EQ(result.cells['e' - 'a'], Text(1, encoded.alphabet['e' - 'a']));
        }
    }
}

TEST(KeySearch, TheSameInputGivesTheSameKeyOnAnyNumberOfThreads)
{
    // Short enough that restarts disagree and the order of judging them
    // matters; without gaps, restarts also differ in length, and those that
    // will not be judged stop early.
    const Text plain = text(u"wer zuletzt lacht, lacht am besten, sagt man");
    const std::pair<const char *, Text> variants[] = {{"with gaps", plain},
                                                       {"in groups", inGroupsOfFive(plain)}};
    for (const auto &[name, variant] : variants) {
        const Encoded encoded = encode(variant, 5);
        KeySearchRequest request;
        request.codeText = encoded.code;
        request.resources = &testsupport::language(Language::Deutsch);
        request.threads = 1;
        const Cells single = searchKey(request).cells;
        for (const unsigned threads : {2u, 5u}) {
            request.threads = threads;
            EXPECT_EQ(searchKey(request).cells, single)
                << threads << " threads, " << name;
        }
    }
}

TEST(KeySearch, ATextWithoutCodeSymbolsHasNothingToSolve)
{
    struct Case
    {
        std::u16string_view code;
        AlphabetSetting setting;
    };
    for (const Case &c : {Case{u"", AlphabetSetting::Standard},
                          Case{u"123 ... !? \u00C4\u00D6\u00DC", AlphabetSetting::Standard},
                          Case{u"   \n \u00C4\u00DF", AlphabetSetting::Erweitert}}) {
        KeySearchRequest request;
        const Text code = text(c.code);
        request.codeText = code;
        request.alphabet = c.setting;
        request.cells[3] = text(u"Q");
        const KeySearchResult result = searchKey(request);
        EXPECT_FALSE(result.hasSymbols);
    }
}

} // namespace
