/*
 * Builds all the models of one language from a set of tables, which come either from data linked
 * into the program or from texts handed over at run time. Both ways cut the tables with tablesOf()
 * and then add the description. The constructors delegate in a chain: the middle one starts three
 * parts as parallel tasks, and the last collects them and builds the rest.
 */
#include "LanguageResources.h"

#include "ChartFrequencies.h"
#include "LanguageTables.h"
#include "LetterClass.h"
#include "LanguageList.h"

// Keeps the texts given to fromFiles(). They sit behind a pointer so that passing on the ownership
// leaves the strings, and the views into them, where they are.
struct LanguageResources::Owned
{
    std::string ngramTables;
    std::string patternWords;
    std::string wordModel;
    std::string wordNgrams;
};

namespace {

LanguageTableData tablesOf(std::string_view ngramTables, std::string_view patternWords,
                           std::string_view wordModel, std::string_view wordNgrams,
                           LanguageStatistics chart)
{
    return {ngramTableSection(ngramTables, 0), ngramTableSection(ngramTables, 1),
            ngramTableSection(ngramTables, 2), wordModelCounts(wordModel),
            wordNgramCounts(wordNgrams), patternWords, std::move(chart), {}};
}

} // namespace

// Owns none of the data: the letter models keep spans of their entries, so what the tables refer
// to must outlive this object.
LanguageResources::LanguageResources(Language language, const LanguageTableData &tables)
    : LanguageResources(language, tables, nullptr)
{
}

// The parts that need no other are built beside the rest: the first
// search of a language waits for them.
LanguageResources::LanguageResources(Language language, const LanguageTableData &tables,
                                     std::unique_ptr<Owned> owned)
    : LanguageResources(language, tables, std::move(owned),
                        std::async(std::launch::async,
                                   [&tables] {
                                       // The tasks hold the tables by reference. That works
                                       // because the constructor delegated to takes each result
                                       // before it finishes, and a future from std::async waits
                                       // for its task even when an exception discards it.
                                       return NgramModel(letterclass::plainAlphabet,
                                                         tables.lettersOnly);
                                   }),
                        std::async(std::launch::async,
                                   [&tables] { return PatternWordList(tables.patternWords); }),
                        std::async(std::launch::async,
                                   [&tables] {
                                       return WordNgrams(tables.wordNgrams);
                                   }))
{
}

// Each get() waits for its task and rethrows what it threw, such as a code out of range. The word
// model reads m_knownWords, so that member must be declared before it: members are initialized in
// the order of declaration, not of this list.
LanguageResources::LanguageResources(Language language, const LanguageTableData &tables,
                                     std::unique_ptr<Owned> owned,
                                     std::future<NgramModel> lettersOnly,
                                     std::future<PatternWordList> patternWords,
                                     std::future<WordNgrams> wordNgrams)
    : m_owned(std::move(owned)), m_language(language),
      m_lettersWithGaps(letterclass::gapAlphabet, tables.lettersWithGaps),
      m_lettersOnly(lettersOnly.get()), m_knownWords(tables.wordHashes),
      m_wordModel(tables.wordCounts, m_knownWords, tuning::listedWordCount),
      m_wordNgrams(wordNgrams.get()),
      m_patternWords(patternWords.get()), m_chart(tables.chart), m_description(tables.description)
{
}

// Defined here because destroying the pointer needs the complete type Owned.
LanguageResources::~LanguageResources() = default;

std::unique_ptr<LanguageResources> LanguageResources::fromFiles(Language language,
                                                                const LanguageDescription &description,
                                                                std::string ngramTables,
                                                                std::string patternWords,
                                                                std::string wordModel,
                                                                LanguageStatistics chart,
                                                                std::string wordNgrams)
{
    // The strings must reach their final place before tablesOf() takes views of them; moving them
    // afterwards could leave the views dangling.
    auto owned = std::make_unique<Owned>(Owned{std::move(ngramTables), std::move(patternWords),
                                               std::move(wordModel), std::move(wordNgrams)});
    LanguageTableData tables = tablesOf(owned->ngramTables, owned->patternWords,
                                        owned->wordModel, owned->wordNgrams, std::move(chart));
    tables.description = description;
    return std::unique_ptr<LanguageResources>(
        new LanguageResources(language, tables, std::move(owned)));
}

LanguageTableData linkedTableData(Language language)
{
    LanguageTableData tables =
        tablesOf(linkedNgramTables(language), linkedPatternWords(language),
                 linkedWordModel(language), linkedWordNgrams(language),
                 linkedChartFrequencies(language));
    // The index is not checked, so the language must come from the linked list.
    tables.description = linkedLanguageList()[language.index];
    return tables;
}
