// The words' neighbours in large corpora: counted by make_word_ngrams's
// counter, read back by the program's table, and mixed into the word model.
#include "WordNgramCounts.h"

#include "analysis/language/LanguageTables.h"
#include "analysis/language/LetterClass.h"
#include "analysis/language/WordNgrams.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

std::uint64_t hashOf(const std::string &word)
{
    std::uint64_t hash = letterclass::wordHashStart;
    for (const char c : word)
        hash = letterclass::wordHashStep(hash, c - 'a');
    return hash;
}

// A corpus's counts as make_word_ngrams writes them.
std::string counted(const std::string &words, const std::string &pairs,
                    const std::string &trigrams)
{
    languagetables::WordNgramCounts counts;
    std::istringstream w(words), p(pairs), t(trigrams);
    EXPECT_TRUE(counts.add(w, 1, 1.0, "words"));
    EXPECT_TRUE(counts.add(p, 2, 1.0, "pairs"));
    EXPECT_TRUE(counts.add(t, 3, 1.0, "trigrams"));
    std::ostringstream out;
    counts.write(out);
    return out.str();
}

const std::string file = counted("20\tan\n8\twith\n",
                                 "10\tan axe\n6\tan age\n8\twith an\n",
                                 "4\twith an axe\n");

const WordNgramTuning even{0.75, 0.5, 0.5};

// The table keeps its figures as floats.
void expectNear(double found, double expected)
{
    EXPECT_NEAR(found, expected, 1e-6 * expected);
}

TEST(WordNgrams, MixTheCorporaTrigramsPairsAndWordsIntoTheWordModel)
{
    const WordNgrams ngrams(wordNgramCounts(file), even);
    const double model = 0.02, own = 0.01;
    // After "an" (20 times, followed 16 times by two words the corpus kept):
    // its pair's count less the discount over the word's, and what the kept
    // pairs leave, times the word's own frequency.
    const double freedAfterAn = 1 - (16 - 2 * 0.75) / 20;
    const double axeAfterAn = (10 - 0.75) / 20 + freedAfterAn * own;
    expectNear(ngrams.probability(0, hashOf("an"), hashOf("axe"), model, own),
                     0.5 * model + 0.5 * axeAfterAn);
    // "with an" begins one kept trigram: "with an axe" takes its share of
    // the eight, "with an age" only what that leaves to the pair.
    const double freedAfterWithAn = 1 - (4 - 0.75) / 8;
    const double ageAfterAn = (6 - 0.75) / 20 + freedAfterAn * own;
    expectNear(ngrams.probability(hashOf("with"), hashOf("an"), hashOf("axe"), model, own),
                     0.5 * model + 0.5 * ((4 - 0.75) / 8 + freedAfterWithAn * axeAfterAn));
    expectNear(ngrams.probability(hashOf("with"), hashOf("an"), hashOf("age"), model, own),
                     0.5 * model + 0.5 * freedAfterWithAn * ageAfterAn);
    // Two words that begin no trigram leave the pair only its share.
    expectNear(ngrams.probability(hashOf("for"), hashOf("an"), hashOf("age"), model, own),
                     0.5 * model + 0.5 * 0.5 * ageAfterAn);
    // Where the corpus knows nothing of what follows, the word model speaks alone.
    EXPECT_EQ(ngrams.probability(hashOf("an"), hashOf("axe"), hashOf("an"), model, own), model);
    EXPECT_EQ(ngrams.probability(0, 0, hashOf("an"), model, own), model);
}

TEST(WordNgrams, CountsWordsSpeltInAToZAndSkipsWhatACipherCannotHold)
{
    const WordNgrams ngrams(wordNgramCounts(counted(
        "10\tfür\n5\tdon't\n", "10\tfür dich\n7\tdon't know\n3\tzu 2\n", "")));
    const double model = 0.001, own = 0.001;
    EXPECT_GT(ngrams.probability(0, hashOf("fuer"), hashOf("dich"), model, own), model);
    EXPECT_EQ(ngrams.probability(0, hashOf("don"), hashOf("know"), model, own), model);
    EXPECT_EQ(ngrams.probability(0, hashOf("zu"), hashOf("dich"), model, own), model);
}

TEST(WordNgrams, RefusesALineThatIsNoCountAndADamagedTable)
{
    languagetables::WordNgramCounts counts;
    std::istringstream bad("12\tan axe\nviele\tan age\n");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(counts.add(bad, 2, 1.0, "pairs.tsv"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("pairs.tsv:2: not a count"),
              std::string::npos);

    EXPECT_THROW(wordNgramCounts("GWM2...."), std::runtime_error);
    std::string cut = file;
    cut.resize(cut.size() - 8);
    EXPECT_THROW(WordNgrams(wordNgramCounts(cut)), std::runtime_error);
    // A language without corpora has an empty table, which says nothing.
    const WordNgrams none(wordNgramCounts(counted("", "", "")));
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.probability(hashOf("with"), hashOf("an"), hashOf("axe"), 0.02, 0.01), 0.02);
}

} // namespace
