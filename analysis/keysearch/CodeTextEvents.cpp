#include "CodeTextEvents.h"

#include "analysis/language/LetterClass.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

namespace {

constexpr std::uint8_t unassigned = 0xFF;

std::uint64_t pack(const std::uint8_t *ids, int length)
{
    std::uint64_t key = static_cast<std::uint64_t>(length);
    for (int i = 0; i < length; ++i)
        key = (key << 8) | ids[i];
    return key;
}

CodeTextEvents::Event unpack(std::uint64_t key, std::uint32_t count)
{
    CodeTextEvents::Event event{};
    int length = 0;
    for (std::uint64_t k = key; k >= 256; k >>= 8)
        ++length;
    event.length = static_cast<std::uint8_t>(length);
    for (int i = length - 1; i >= 0; --i) {
        event.ids[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(key & 0xFF);
        key >>= 8;
    }
    event.count = count;
    return event;
}

// Words are the runs between gaps. A cipher written without gaps shows one
// long run; one in groups shows nearly every run at the same length.
bool keepsWordGaps(const std::vector<std::uint8_t> &sequence)
{
    std::vector<std::size_t> lengths;
    std::size_t run = 0;
    for (const std::uint8_t id : sequence) {
        if (id == CodeTextEvents::gapId) {
            if (run > 0)
                lengths.push_back(run);
            run = 0;
        } else {
            ++run;
        }
    }
    if (run > 0)
        lengths.push_back(run);
    if (lengths.empty())
        return true;
    std::size_t letters = 0;
    for (const std::size_t l : lengths)
        letters += l;
    // Letters: a run longer than this is no word.
    constexpr std::size_t longestWord = 19;
    if (lengths.size() == 1)
        return letters <= longestWord;
    // Few runs, long on average, one of them no word: a text without gaps
    // broken into lines. Two long compounds ("hallo bademantelträger") are
    // words.
    constexpr std::size_t longRunsAverage = 10; // letters; prose averages five or six
    if (letters > longRunsAverage * lengths.size()
        && *std::max_element(lengths.begin(), lengths.end()) > longestWord)
        return false;
    // Groups: four in five runs or more share one length (the last group of
    // a line may be shorter); prose never comes close. Fewer than five runs
    // tell nothing, and runs of one or two letters are words, not groups.
    constexpr std::size_t fewestRunsForGroups = 5;
    constexpr std::size_t shortestGroup = 3;
    constexpr std::size_t groupShareTenths = 8;
    std::array<std::size_t, 64> histogram{};
    for (const std::size_t l : lengths)
        ++histogram[std::min<std::size_t>(l, histogram.size() - 1)];
    const std::size_t common = static_cast<std::size_t>(
        std::max_element(histogram.begin() + 1, histogram.end()) - histogram.begin());
    return lengths.size() < fewestRunsForGroups || common < shortestGroup
           || histogram[common] * 10 < lengths.size() * groupShareTenths;
}

bool searched(const std::uint8_t *ids, std::size_t length)
{
    return std::any_of(ids, ids + length, [](std::uint8_t id) {
        return id < CodeTextEvents::fixedBase;
    });
}

// The runs between gaps, each distinct one once, and each word with the two
// words before it. Three words whose letters are all fixed score the same
// under every key and are left out. Only the first words are read: they hold
// every short text whole, and a longer one is settled by its letters.
void readWords(const std::vector<std::uint8_t> &sequence, CodeTextEvents &result)
{
    using Events = CodeTextEvents;
    std::map<std::basic_string<std::uint8_t>, std::uint32_t> indices;
    std::map<std::tuple<std::int32_t, std::int32_t, std::uint32_t>, std::uint32_t> contexts;
    std::int32_t before = Events::textStart;
    std::int32_t previous = Events::textStart;
    std::size_t start = 0;
    std::size_t read = 0;
    for (std::size_t i = 0; i < sequence.size() && read < Events::wordLimit; ++i) {
        if (sequence[i] != Events::gapId)
            continue;
        const std::size_t length = i - start;
        const std::uint8_t *ids = sequence.data() + start;
        start = i + 1;
        if (length == 0)
            continue;
        ++read;
        if (length > static_cast<std::size_t>(letterclass::longestWord)) {
            before = previous;
            previous = Events::unknownWord;
            continue;
        }
        const auto [at, added] = indices.try_emplace(
            {ids, length}, static_cast<std::uint32_t>(result.words.size()));
        if (added) {
            result.words.push_back({static_cast<std::uint32_t>(result.wordIds.size()),
                                    static_cast<std::uint8_t>(length), 0,
                                    searched(ids, length)});
            result.wordIds.insert(result.wordIds.end(), ids, ids + length);
        }
        const std::uint32_t word = at->second;
        ++result.words[word].count;
        const auto searchedAt = [&result](std::int32_t index) {
            return index >= 0 && result.words[static_cast<std::size_t>(index)].searched;
        };
        if (result.words[word].searched || searchedAt(previous) || searchedAt(before))
            ++contexts[{before, previous, word}];
        before = previous;
        previous = static_cast<std::int32_t>(word);
    }
    for (const auto &[context, count] : contexts) {
        const auto &[first, second, word] = context;
        result.wordContexts.push_back({first, second, word, count});
    }
}

} // namespace

CodeTextEvents readCodeText(TextView text, AlphabetSetting alphabet, const Cells &cells,
                            const std::array<bool, 26> &fixed, bool foldMarks)
{
    CodeTextEvents result;

    // The leftmost fixed cell holding a character decides its letter, as in decoding.
    std::unordered_map<char16_t, std::uint8_t> fixedCharacters;
    for (std::size_t letter = 0; letter < 26; ++letter) {
        if (!fixed[letter])
            continue;
        for (const char16_t c : cells[letter])
            fixedCharacters.emplace(c, CodeTextEvents::fixedId(letter));
    }
    // ASCII, where nearly every code text lives, is looked up in a table.
    std::array<std::uint8_t, 128> ids;
    ids.fill(unassigned);
    for (auto it = fixedCharacters.begin(); it != fixedCharacters.end();) {
        if (it->first < 128) {
            ids[it->first] = it->second;
            it = fixedCharacters.erase(it);
        } else {
            ++it;
        }
    }

    std::vector<std::uint8_t> sequence;
    sequence.reserve(text.size() + 2);
    sequence.push_back(CodeTextEvents::gapId);
    for (const char16_t c : text) {
        std::uint8_t id;
        const auto fixedOne = c >= 128 && !fixedCharacters.empty() ? fixedCharacters.find(c)
                                                                    : fixedCharacters.end();
        if (c < 128 && ids[c] >= CodeTextEvents::fixedBase && ids[c] != unassigned) {
            id = ids[c];
            ++result.letters;
        } else if (fixedOne != fixedCharacters.end()) {
            id = fixedOne->second;
            ++result.letters;
        } else if (c < 128 && isCodeSymbol(c, alphabet)) {
            if (ids[c] == unassigned) {
                ids[c] = static_cast<std::uint8_t>(result.symbols.size());
                result.symbols.push_back(c);
                result.symbolCounts.push_back(0);
            }
            id = ids[c];
            ++result.symbolCounts[id];
            ++result.letters;
        } else if (const std::string_view folded = foldMarks ? letterclass::foldedLetters(c)
                                                              : std::string_view();
                   folded.size() == 1) {
            id = CodeTextEvents::fixedId(static_cast<std::size_t>(folded[0] - 'a'));
            ++result.letters;
        } else if (letterclass::isOtherLetter(c)) {
            id = CodeTextEvents::otherLetterId;
        } else {
            id = CodeTextEvents::gapId;
        }
        if (id != CodeTextEvents::gapId || sequence.back() != CodeTextEvents::gapId)
            sequence.push_back(id);
    }
    if (sequence.back() != CodeTextEvents::gapId)
        sequence.push_back(CodeTextEvents::gapId);

    result.withGaps = keepsWordGaps(sequence);
    if (!result.withGaps) {
        std::erase_if(sequence, [](std::uint8_t id) {
            return id == CodeTextEvents::gapId || id == CodeTextEvents::otherLetterId;
        });
    }

    if (result.withGaps)
        readWords(sequence, result);

    if (!result.withGaps && sequence.size() <= CodeTextEvents::runLimit)
        result.run = sequence;

    // The leading gap of a text with gaps is context only: the text starts at a word.
    std::unordered_map<std::uint64_t, std::uint32_t> windows;
    const std::size_t first = result.withGaps ? 1 : 0;
    for (std::size_t i = first; i < sequence.size(); ++i) {
        const int length = static_cast<int>(std::min<std::size_t>(i + 1, CodeTextEvents::window));
        ++windows[pack(sequence.data() + i + 1 - static_cast<std::size_t>(length), length)];
    }
    std::vector<std::pair<std::uint64_t, std::uint32_t>> sorted(windows.begin(), windows.end());
    std::sort(sorted.begin(), sorted.end());
    result.events.reserve(sorted.size());
    for (const auto &[key, count] : sorted)
        result.events.push_back(unpack(key, count));
    return result;
}
