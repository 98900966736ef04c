// The search patterns as the find, replace and query commands use them: the pattern text and
// the options come from the user, the text searched from any note. Every match reported must lie
// inside the range searched, and a reported match must be one when asked about on its own.

#include "FuzzSupport.h"
#include "search/SearchUtil.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace vesk;
using namespace vesk::fuzz;

namespace {

// Backtracking in the C library's matcher grows with the product of pattern and text length;
// these bounds keep one input in milliseconds while leaving room for every construct.
constexpr std::size_t MaxPattern = 96;
constexpr std::size_t MaxText = 2048;

void CheckMatch(const TSearchPattern& pattern, std::string_view text, int first, int last,
    const TSearchRange& match, bool allowsEmpty)
{
    const int length = static_cast<int>(text.size());
    const int from = std::max(first, 1);
    const int to = last < 0 ? length : std::min(last, length);
    if (match.First < from || match.Last > to || match.Last < match.First - (allowsEmpty ? 1 : 0))
        Fault("match outside the range searched",
            std::to_string(match.First) + ".." + std::to_string(match.Last) + " in " + std::to_string(from)
                + ".." + std::to_string(to));
    if (match.Last >= match.First && !pattern.Backward())
        Refused([&] { pattern.MatchesRange(text, match); });
}

void Search(TSearchPattern& pattern, FuzzedDataProvider& input, bool allowsEmpty)
{
    const bool matchCase = input.ConsumeBool();
    const bool wholeWord = input.ConsumeBool();
    const bool backward = input.ConsumeBool();
    const int first = input.ConsumeIntegralInRange<int>(-2, 300);
    const int last = input.ConsumeIntegralInRange<int>(-2, 3000);
    const std::string patternText = input.ConsumeRandomLengthString(MaxPattern);
    const std::string text = input.ConsumeBytesAsString(std::min(MaxText, input.remaining_bytes()));
    if (Refused([&] {
            pattern.SetMatchCase(matchCase);
            pattern.SetWholeWord(wholeWord);
            pattern.SetBackward(backward);
        }))
        return;
    if (Refused([&] { pattern.SetPattern(patternText); }))
        return;
    TSearchRange match;
    bool found = false;
    if (Refused([&] { found = pattern.Find(text, { first, last }, match); }) || !found)
        return;
    CheckMatch(pattern, text, first, last, match, allowsEmpty);
}

void Query(TSearchPatternClass patternClass, FuzzedDataProvider& input)
{
    TSearchQuery query(patternClass);
    query.SetMatchCase(input.ConsumeBool());
    query.SetWholeWord(input.ConsumeBool());
    query.SetMatchAny(input.ConsumeBool());
    const std::string words = input.ConsumeRandomLengthString(MaxPattern * 2);
    const std::string text = input.ConsumeBytesAsString(std::min(MaxText, input.remaining_bytes()));
    if (Refused([&] { query.SetText(words); }))
        return;
    int found = 0;
    if (Refused([&] { found = query.Matches(text, { 1, -1 }); }))
        return;
    if (found < 0 || found > static_cast<int>(query.Patterns().size()))
        Fault("query counted more words than it has");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The pattern comes first, ended by a backslash and one more character, then the text; the
    // kind, the options and the range are taken from the last bytes (all zero: whole text).
    WriteSeedsIfAsked([](SeedWriter& seeds) {
        const std::string options(7, '\0');
        seeds.add(
            "literal", std::string("fox\\ The quick brown fox jumps over the lazy dog") + options + '\0');
        seeds.add("regex", std::string("[[:<:]][0-9]+[[:>:]]\\ abc 123 def\nsecond line") + options + '\1');
        seeds.add("query", std::string("\"beta gamma\" alpha\\ alpha beta gamma") + options + '\2');
        seeds.add("regex-query", std::string("b.t[a-z] ^al\\ alpha beta gamma") + options + '\3');
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider input(bytes, size);
    switch (input.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: {
        TBMSearch pattern;
        Search(pattern, input, false);
        break;
    }
    case 1: {
        TRegexPattern pattern;
        Search(pattern, input, true);
        break;
    }
    case 2:
        Query(NewSearchPattern<TBMSearch>, input);
        break;
    default:
        Query(NewSearchPattern<TRegexPattern>, input);
        break;
    }
    return 0;
}
