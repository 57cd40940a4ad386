#include "PlainTexts.h"

#include "Corpus.h"
#include "Outputs.h"
#include "analysis/Decoding.h"
#include "analysis/Encoding.h"
#include "analysis/keysearch/KeySearch.h"
#include "analysis/keysearch/LanguageResources.h"
#include "analysis/keysearch/WordPatterns.h"

#include <memory>
#include <sstream>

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
    return LanguageResources::fromFiles(Language::Deutsch, tables.str(), words.str(),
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

} // namespace
