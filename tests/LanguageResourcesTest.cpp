#include "analysis/language/LanguageList.h"
#include "Languages.h"
#include "PlainTexts.h"

#include "Corpus.h"
#include "Outputs.h"
#include "analysis/Decoding.h"
#include "analysis/Encoding.h"
#include "analysis/keysearch/KeySearch.h"
#include "analysis/language/LetterClass.h"
#include "analysis/language/LanguageResources.h"
#include "analysis/language/WordPatterns.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// A language of a few lines, built as the program's own are, through the
// table generators' counting and writing.
std::unique_ptr<LanguageResources> smallLanguage(const std::string &lines)
{
    auto training = std::make_unique<languagetables::Training>();
    languagetables::countText(lines, *training);
    std::ostringstream tables, words, model;
    languagetables::writeNgramTables(tables, *training);
    languagetables::writePatternWords(words, *training);
    languagetables::writeWordModel(model, *training);
    return LanguageResources::fromFiles(Language::Deutsch, linkedLanguage(Language::Deutsch), tables.str(), words.str(),
                                        model.str(), {});
}

const std::string lines =
    "der mond ist aufgegangen, die goldnen sternlein prangen am himmel hell und klar.\n"
    "der wald steht schwarz und schweiget, und aus den wiesen steiget der weisse nebel "
    "wunderbar.\n"
    "wie ist die welt so stille und in der daemmrung huelle so traulich und so hold.\n";

TEST(LanguageResources, ASmallLanguageKnowsItsWords)
{
    const auto language = smallLanguage(lines);
    EXPECT_EQ(language->language(), Language::Deutsch);
    // "und" five times, the most frequent word of three letters.
    const auto threeLetters = language->patternWords().ofLength(3);
    ASSERT_FALSE(threeLetters.empty());
    EXPECT_EQ(threeLetters.front().spelling, "und");
    EXPECT_EQ(threeLetters.front().count, 5u);
    // The one word of six letters whose fourth and fifth are the same, the rest all different.
    const WordPatternMatches matches =
        matchWordPattern(language->patternWords(), u"ABCDDE", Cells{}, 10);
    EXPECT_EQ(matches.words, std::vector<std::string>{"stille"});
    EXPECT_GT(language->knownWords().size(), 30u);
    EXPECT_GT(language->letters(true).unigram()[4], language->letters(true).unigram()[16])
        << "e is more frequent than q";
}

// A reading without gaps stops lengthening a word where no listed word
// begins with its letters, so every word the word model knows must begin
// a listed word at each of its letters; and letters no word begins with
// are told so.
TEST(LanguageResources, EveryWordTheWordModelKnowsBeginsAListedWord)
{
    const auto small = smallLanguage(lines);
    const struct
    {
        const LanguageResources *language;
        std::string text;
    } cases[] = {
        {small.get(), lines},
        {&testsupport::language(Language::Deutsch),
         "am abend zog ein kalter wind ueber die felder und die bauern trieben ihr vieh in die "
         "staelle der alte mueller stand lange am fenster wer nicht wagt der nicht gewinnt "
         "bundesverfassungsgericht zusammenarbeit heute gehen wir alle jetzt heim"},
        {&testsupport::language(Language::Englisch),
         "why wont sharks eat lawyers professional courtesy avoid strange women and temporary "
         "variables the less time planning the more time programming you are in a maze of "
         "little twisting passages all alike"},
    };
    for (const auto &c : cases) {
        const WordModel &model = c.language->wordModel();
        const PatternWordList &listed = c.language->patternWords();
        int known = 0;
        std::istringstream words(c.text);
        for (std::string word; words >> word;) {
            std::vector<std::uint64_t> beginnings;
            std::uint64_t hash = letterclass::wordHashStart;
            for (const char letter : word) {
                if (letter < 'a' || letter > 'z')
                    break;
                hash = letterclass::wordHashStep(hash, letter - 'a');
                beginnings.push_back(hash);
            }
            if (beginnings.size() != word.size() || model.word(hash).own <= 0)
                continue;
            ++known;
            for (std::size_t k = 0; k < beginnings.size(); ++k)
                EXPECT_TRUE(listed.mayBeginAWord(beginnings[k])) << word.substr(0, k + 1);
        }
        EXPECT_GT(known, 20);
    }
    std::uint64_t none = letterclass::wordHashStart;
    for (const char letter : std::string("qxzv"))
        none = letterclass::wordHashStep(none, letter - 'a');
    EXPECT_FALSE(small->patternWords().mayBeginAWord(none));
}

// The search reads the lines it was trained on back through a substitution.
TEST(LanguageResources, TheSearchSolvesWithASmallLanguage)
{
    const auto language = smallLanguage(lines);
    const Text plain(lines.begin(), lines.end() - 1); // ASCII, without the last break
    const Text alphabet = drawCodeAlphabet(4711, letterPool(AlphabetSetting::Standard));
    const Text code = encodeWithAlphabet(plain, alphabet).coded;
    KeySearchRequest request;
    request.codeText = code;
    request.resources = language.get();
    const KeySearchResult result = searchKey(request);
    EXPECT_EQ(decodeWithCells(code, result.cells).decoded, plain);
}

// A frequency list adds its words to the running text's, each as often as
// its frequency says: split where a cipher's gaps split it ("geht's"), one
// letter only where the language writes such a word, nothing with a digit.
TEST(LanguageResources, AFrequencyListWeighsEachWordByItsFrequency)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("glyphomat-lists-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const auto write = [&folder](const char *name, const std::string &text) {
        std::ofstream(folder / name, std::ios::binary) << text;
        return (folder / name).string();
    };
    languagetables::Sources sources;
    sources.corpus = {write("corpus", lines)};
    sources.frequencyLists = {write("list.tsv", "word\tper_billion\n"
                                                "und\t30000000\n"
                                                "geht's\t2000000\n"
                                                "e\t1000000\n"
                                                "a\t900000\n"
                                                "x1\t800000\n"
                                                "\u00fcber\t500000\n"
                                                "mond\t1000\n")};
    sources.oneLetterWords = "ai";
    auto training = std::make_unique<languagetables::Training>();
    const bool counted = languagetables::countSources(sources, *training);
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(counted);
    std::ostringstream tables, words, model;
    languagetables::writeNgramTables(tables, *training);
    languagetables::writePatternWords(words, *training);
    languagetables::writeWordModel(model, *training);
    const auto language =
        LanguageResources::fromFiles(Language::Deutsch, linkedLanguage(Language::Deutsch), tables.str(), words.str(), model.str(), {});

    const PatternWordList &patterns = language->patternWords();
    const auto spellings = [&patterns](std::size_t length) {
        std::vector<std::string_view> out;
        for (const PatternWord &w : patterns.ofLength(length))
            out.push_back(w.spelling);
        return out;
    };
    // "a" and the "s" of "geht's", not "e"; nothing with a digit; the list's
    // words before the text's, "über" spelt in a–z.
    EXPECT_EQ(spellings(1), (std::vector<std::string_view>{"s", "a"}));
    const auto two = spellings(2);
    EXPECT_EQ(std::find(two.begin(), two.end(), "x1"), two.end());
    EXPECT_EQ(spellings(3).front(), "und");
    EXPECT_EQ(spellings(4).front(), "geht");
    EXPECT_EQ(spellings(5).front(), "ueber");

    const auto hash = [](std::u32string_view word) {
        std::uint64_t h = letterclass::wordHashStart;
        for (const char32_t c : word)
            h = letterclass::wordHashStep(h, letterclass::classify(c));
        return h;
    };
    const WordModel &wordModel = language->wordModel();
    const double und = wordModel.probability(0, hash(U"und"));
    const double geht = wordModel.probability(0, hash(U"geht"));
    const double mond = wordModel.probability(0, hash(U"mond"));
    EXPECT_GT(geht, 0) << "a word only the list holds is known";
    EXPECT_GT(und, 10 * geht);
    EXPECT_GT(geht, 5 * mond) << "the list's frequencies, not the text's one \"mond\"";
    EXPECT_GT(wordModel.probability(0, hash(U"\u00fcber")), 0) << "as written";
    EXPECT_GT(wordModel.probability(0, hash(U"ueber")), 0) << "and spelt in a-z";
    EXPECT_EQ(wordModel.probability(0, hash(U"e")), 0);
}

} // namespace
