// The letters' n-gram model: its marginal tables, by which a window whose
// first symbols are still open is read.
#include "analysis/language/LanguageModel.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr int alphabet = 3; // a, b, c

// The model's entries for a text over a-c: each window of five, counted.
std::vector<std::uint32_t> entriesOf(const std::string &text)
{
    std::map<std::uint32_t, std::uint32_t> counts;
    for (std::size_t i = 0; i + NgramModel::order <= text.size(); ++i) {
        std::uint32_t code = 0;
        for (int k = 0; k < NgramModel::order; ++k)
            code = code * alphabet + static_cast<std::uint32_t>(text[i + k] - 'a');
        ++counts[code];
    }
    std::vector<std::uint32_t> entries;
    for (const auto &[code, count] : counts) {
        entries.push_back(code);
        entries.push_back(count);
    }
    return entries;
}

double probability(std::int32_t scaled)
{
    return std::exp(static_cast<double>(scaled) / NgramModel::logScale);
}

} // namespace

// Every letter follows every other, so the model's own order 1 (how many
// letters precede each) is near uniform; the marginal one keeps a far more
// frequent than c, and its order 2 tells what follows a letter.
TEST(NgramModel, MarginalTablesGiveTheLettersPlainShares)
{
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += i % 10 == 0 ? "aabc" : i % 2 ? "aab" : "aaba";
    const std::vector<std::uint32_t> entries = entriesOf(text);
    const NgramModel model(alphabet, entries);

    std::map<char, double> share;
    std::map<std::string, double> after; // counts of pairs
    for (std::size_t i = NgramModel::order - 1; i < text.size(); ++i) {
        share[text[i]] += 1;
        after[text.substr(i - 1, 2)] += 1;
    }
    const double windows = static_cast<double>(text.size() - (NgramModel::order - 1));
    for (const char c : {'a', 'b', 'c'}) {
        SCOPED_TRACE(c);
        EXPECT_NEAR(probability(model.marginalLogProb(1, std::uint32_t(c - 'a'))),
                    share[c] / windows, 0.01);
    }
    EXPECT_GT(probability(model.marginalLogProb(1, 0)),
              8 * probability(model.marginalLogProb(1, 2)));
    EXPECT_LT(probability(model.logProb(1, 0)), 2 * probability(model.logProb(1, 2)));

    // After b: a or c, by their counts; never b.
    const double afterB = after["ba"] + after["bc"];
    EXPECT_NEAR(probability(model.marginalLogProb(2, 1 * alphabet + 0)), after["ba"] / afterB, 0.02);
    EXPECT_NEAR(probability(model.marginalLogProb(2, 1 * alphabet + 2)), after["bc"] / afterB, 0.02);
    EXPECT_LT(probability(model.marginalLogProb(2, 1 * alphabet + 1)), 0.02);

    // Each row of each order is a distribution over the next letter.
    for (int length = 1; length < NgramModel::order; ++length) {
        std::uint32_t rows = 1;
        for (int k = 1; k < length; ++k)
            rows *= alphabet;
        for (std::uint32_t row = 0; row < rows; ++row) {
            double sum = 0;
            for (std::uint32_t next = 0; next < alphabet; ++next)
                sum += probability(model.marginalLogProb(length, row * alphabet + next));
            EXPECT_NEAR(sum, 1.0, 0.01) << "length " << length << ", row " << row;
        }
    }
}
