/*
 * Builds a language's models from raw table bytes, which come either from strings handed in or
 * from data linked into the program. Both ways go through tablesOf, which cuts the bytes into
 * sections, and end in the same member construction. The difference is lifetime: strings handed in
 * have to live on inside the object, linked bytes last as long as the program.
 */
#include "LanguageResources.h"

#include "ChartFrequencies.h"
#include "LanguageTables.h"
#include "LetterClass.h"
#include "SearchTuning.h"

struct LanguageResources::Owned
{
    std::string ngramTables;
    std::string patternWords;
    std::string wordModel;
};

namespace {

LanguageTableData tablesOf(std::string_view ngramTables, std::string_view patternWords,
                           std::string_view wordModel, LanguageStatistics chart)
{
    // Sections 0, 1 and 2 are the gap model, the letter model and the word hashes. A damaged table
    // throws here, before any model is built.
    return {ngramTableSection(ngramTables, 0), ngramTableSection(ngramTables, 1),
            ngramTableSection(ngramTables, 2), wordModelCounts(wordModel), patternWords,
            std::move(chart)};
}

} // namespace

LanguageResources::LanguageResources(Language language, const LanguageTableData &tables)
    : LanguageResources(language, tables, nullptr)
{
}

// Members are built in the order the class declares them, not in this list's; m_wordModel is
// handed m_knownWords, which therefore has to be declared ahead of it.
LanguageResources::LanguageResources(Language language, const LanguageTableData &tables,
                                     std::unique_ptr<Owned> owned)
    : m_owned(std::move(owned)), m_language(language),
      m_lettersWithGaps(letterclass::gapAlphabet, tables.lettersWithGaps),
      m_lettersOnly(letterclass::plainAlphabet, tables.lettersOnly),
      m_knownWords(tables.wordHashes),
      m_wordModel(tables.wordCounts, m_knownWords, tuning::listedWordCount),
      m_patternWords(tables.patternWords), m_chart(tables.chart)
{
}

// Defaulted here because unique_ptr can delete Owned only where that type is complete.
LanguageResources::~LanguageResources() = default;

std::unique_ptr<LanguageResources> LanguageResources::fromFiles(Language language,
                                                                std::string ngramTables,
                                                                std::string patternWords,
                                                                std::string wordModel,
                                                                LanguageStatistics chart)
{
    // The strings reach their final place on the heap before views of them are taken. Moving the
    // pointer later leaves them there, whereas moving a short string itself could change the
    // address of its characters.
    auto owned = std::make_unique<Owned>(
        Owned{std::move(ngramTables), std::move(patternWords), std::move(wordModel)});
    const LanguageTableData tables =
        tablesOf(owned->ngramTables, owned->patternWords, owned->wordModel, std::move(chart));
    return std::unique_ptr<LanguageResources>(
        new LanguageResources(language, tables, std::move(owned)));
}

LanguageTableData linkedTableData(Language language)
{
    return tablesOf(linkedNgramTables(language), linkedPatternWords(language),
                    linkedWordModel(language), linkedChartFrequencies(language));
}
