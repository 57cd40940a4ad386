#pragma once

#include "LanguageModel.h"
#include "WordModel.h"
#include "WordNgrams.h"
#include "WordPatterns.h"

#include "analysis/Alphabet.h"
#include "analysis/ChartData.h"
#include "analysis/LanguageDescription.h"

#include <cstdint>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The tables a language is made of, as the table generators write them.
struct LanguageTableData
{
    std::span<const std::uint32_t> lettersWithGaps; // 5-gram counts, see NgramModel
    std::span<const std::uint32_t> lettersOnly;
    std::span<const std::uint32_t> wordHashes; // see WordList
    std::span<const std::uint32_t> wordCounts; // see WordModel, after its mark
    std::span<const std::uint32_t> wordNgrams; // see WordNgrams, after its mark; may be empty
    std::string_view patternWords;             // see PatternWordList
    LanguageStatistics chart;
    LanguageDescription description;
};

// Everything the key search, the hint, the word patterns and the chart know
// of one language: the letter models with and without word gaps, the known
// words, the word model and the word n-grams of large corpora, the words by pattern and the
// chart's figures.
// Built once (about 190 MB and 0.3 s for the program's German tables, its
// parts on three threads) and then read from any thread.
class LanguageResources
{
public:
    // Views into `tables`, which must outlive the resources (the linked ones do).
    LanguageResources(Language language, const LanguageTableData &tables);

    // From the generators' files as bytes, which the resources keep: for a
    // small language built from a few lines of text. The description's
    // strings must outlive the resources.
    static std::unique_ptr<LanguageResources> fromFiles(Language language,
                                                        const LanguageDescription &description,
                                                        std::string ngramTables,
                                                        std::string patternWords,
                                                        std::string wordModel,
                                                        LanguageStatistics chart,
                                                        std::string wordNgrams = {});

    ~LanguageResources();
    LanguageResources(const LanguageResources &) = delete;
    LanguageResources &operator=(const LanguageResources &) = delete;

    Language language() const { return m_language; }
    const LanguageDescription &description() const { return m_description; }
    const NgramModel &letters(bool withGaps) const
    {
        return withGaps ? m_lettersWithGaps : m_lettersOnly;
    }
    const WordList &knownWords() const { return m_knownWords; }
    const WordModel &wordModel() const { return m_wordModel; }
    const WordNgrams &wordNgrams() const { return m_wordNgrams; }
    const PatternWordList &patternWords() const { return m_patternWords; }
    const LanguageStatistics &chart() const { return m_chart; }

private:
    struct Owned;
    LanguageResources(Language language, const LanguageTableData &tables,
                      std::unique_ptr<Owned> owned);
    LanguageResources(Language language, const LanguageTableData &tables,
                      std::unique_ptr<Owned> owned, std::future<NgramModel> lettersOnly,
                      std::future<PatternWordList> patternWords,
                      std::future<WordNgrams> wordNgrams);

    std::unique_ptr<Owned> m_owned; // the bytes behind the views, when not linked in
    Language m_language;
    NgramModel m_lettersWithGaps;
    NgramModel m_lettersOnly;
    WordList m_knownWords;
    WordModel m_wordModel; // refers to m_knownWords
    WordNgrams m_wordNgrams;
    PatternWordList m_patternWords;
    LanguageStatistics m_chart;
    LanguageDescription m_description;
};

// The tables linked into the program.
LanguageTableData linkedTableData(Language language);
