/*
 * Checks the base utilities: character classes and case under Windows-1252, lower-cased substring
 * search, and the integer, hex and word parsers with their one-based positions and error messages.
 * It also covers path expansion and the temporary folder, the bit and rectangle helpers,
 * TKProgress's rules while active and inactive, and the single process-wide AppInfo record.
 * expectMessage runs a call and requires it to throw the given exception type with exactly the
 * given message.
 */
#include "util/BaseUtil.h"

#include "util/Exceptions.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

using namespace vesk;

namespace {

template <typename E, typename F> void expectMessage(F&& call, const char* message)
{
    try {
        call();
        // ADD_FAILURE records the failure and lets the test go on; an exception of another type
        // propagates and fails the test.
        ADD_FAILURE() << "no exception, expected: " << message;
    } catch (const E& e) {
        EXPECT_STREQ(e.what(), message);
    }
}

TEST(Characters, WhiteSpaceIsTheSixControlsAndBlankButNotVerticalTab)
{
    for (int c = 0; c < 256; ++c) {
        // 8, 9, 10, 12 and 13 are backspace, tab, line feed, form feed and carriage return; 11,
        // vertical tab, is left out.
        const bool white = c == 8 || c == 9 || c == 10 || c == 12 || c == 13 || c == 32;
        EXPECT_EQ(IsWhite(static_cast<char>(c)), white) << c;
    }
}

TEST(Characters, CaseFollowsWindows1252)
{
    struct Case {
        unsigned char lower, upper;
    };
    for (const Case& c : { Case { 'a', 'A' }, Case { 0xE9, 0xC9 }, Case { 0xFF, 0x9F }, Case { 0x9A, 0x8A },
             Case { 0x9C, 0x8C }, Case { 0x9E, 0x8E }, Case { 0xFE, 0xDE } }) {
        EXPECT_EQ(static_cast<unsigned char>(UpCase(static_cast<char>(c.lower))), c.upper) << int(c.lower);
        EXPECT_EQ(static_cast<unsigned char>(LoCase(static_cast<char>(c.upper))), c.lower) << int(c.upper);
        EXPECT_TRUE(IsLetter(static_cast<char>(c.lower)));
        EXPECT_TRUE(IsLetter(static_cast<char>(c.upper)));
    }
    // No other case in the code page: micro sign and sharp s stay, and are not letters by the rule.
    for (int same : { 0x31, 0x20, 0xB5, 0xDF, 0xD7, 0xAA, 0x81 }) {
        EXPECT_EQ(static_cast<unsigned char>(UpCase(static_cast<char>(same))), same);
        EXPECT_EQ(static_cast<unsigned char>(LoCase(static_cast<char>(same))), same);
        EXPECT_FALSE(IsLetter(static_cast<char>(same))) << int(same);
    }
    EXPECT_TRUE(IsAlphaNumeric('7'));
    // A letter above 127 counts as well, so the class is not limited to ASCII.
    EXPECT_TRUE(IsAlphaNumeric('\xE9'));
    EXPECT_FALSE(IsAlphaNumeric('_'));
    EXPECT_TRUE(IsHexDigit('f'));
    EXPECT_TRUE(IsHexDigit('F'));
    EXPECT_FALSE(IsHexDigit('g'));
    EXPECT_FALSE(IsDigit('\xB2')); // superscript two
}

TEST(Characters, ContainsLowerCasedFoldsOnlyTheText)
{
    struct Case {
        const char* text;
        const char* lowerPattern;
        bool found;
    };
    // "aaab" against "aab" fails first at index 2 and matches at 1, so a search that skipped past
    // the failed characters would miss it; an empty pattern is found in any text, even an empty
    // one.
    for (const Case& c : {
             Case { "Meeting NOTES", "notes", true },
             Case { "\xC9T\xC9 \x8A" "A", "\xE9t\xE9 \x9A" "a", true }, // accented capitals of the code page
             Case { "\x9F" "x", "\xFF" "x", true },
             Case { "STRASSE", "stra\xDF" "e", false }, // sharp s has no capital to meet
             Case { "aaab", "aab", true }, // a near miss just before the match
             Case { "abcab", "cab", true }, // the match ends the text
             Case { "ab", "abc", false },
             Case { "notes", "NOTES", false }, // the pattern comes lower-cased
             Case { "", "", true },
             Case { "any", "", true },
         })
        EXPECT_EQ(ContainsLowerCased(c.text, c.lowerPattern), c.found) << c.text << " / " << c.lowerPattern;
}

struct IntegerCase {
    const char* text;
    int start;
    std::int32_t value;
    int end;
};

class ParseIntegerTest : public ::testing::TestWithParam<IntegerCase> { };

TEST_P(ParseIntegerTest, ReadsSignAndDigits)
{
    const IntegerCase& c = GetParam();
    // Positions are one-based and end one past the last digit: "  42 rest" from 1 skips two
    // blanks, reads 4 and 2, and stops at 5, the blank after them.
    int position = c.start;
    EXPECT_EQ(ParseInteger(c.text, position), c.value);
    EXPECT_EQ(position, c.end);
}

// "a\t12" from 2 shows that leading white space is skipped; "007" gives 7; INT_MIN and INT_MAX are
// read without overflow.
INSTANTIATE_TEST_SUITE_P(Texts, ParseIntegerTest,
    ::testing::Values(IntegerCase { "  42 rest", 1, 42, 5 }, IntegerCase { "-17", 1, -17, 4 },
        IntegerCase { "+5x", 1, 5, 3 }, IntegerCase { "a\t12", 2, 12, 5 }, IntegerCase { "007", 1, 7, 4 },
        IntegerCase { "-2147483648", 1, INT_MIN, 12 }, IntegerCase { "2147483647", 1, INT_MAX, 11 }));

TEST(ParseInteger, NoDigitsALoneSignOrOverflowFail)
{
    // "\v1" fails because vertical tab is not white space, so the parser meets a non-digit.
    for (const char* text : { "", "   ", "x1", "\v1" }) {
        int position = 1;
        expectMessage<EConvertError>([&] { ParseInteger(text, position); }, "No integer available");
    }
    int position = 1;
    // A sign with no digits is named in the message; " - 5" fails because no blank may follow the
    // sign.
    expectMessage<EConvertError>([&] { ParseInteger("+", position); }, "'+' is not a valid integer value");
    position = 1;
    expectMessage<EConvertError>([&] { ParseInteger(" - 5", position); }, "'-' is not a valid integer value");
    position = 1;
    // One past INT_MAX overflows, and the message quotes the whole run of digits.
    expectMessage<EConvertError>(
        [&] { ParseInteger("2147483648", position); }, "'2147483648' is not a valid integer value");
    position = 0;
    // Position 0 lies outside the one-based range and raises an assertion, not a conversion error.
    EXPECT_THROW(ParseInteger("1", position), EAssertionFailed);
}

TEST(ParseHexInteger, ReadsAnOptionalDollarAndHexDigits)
{
    int position = 1;
    // A $ may follow the blanks; reading stops at the ';' at position 5.
    EXPECT_EQ(ParseHexInteger(" $ff;", position), 255);
    EXPECT_EQ(position, 5);
    position = 1;
    // Hex digits are accepted in either case: 0x1A is 26, and reading stops at 'g'.
    EXPECT_EQ(ParseHexInteger("1Ag", position), 26);
    EXPECT_EQ(position, 3);
    position = 1;
    // Eight F's fill all 32 bits and come back as -1.
    EXPECT_EQ(ParseHexInteger("FFFFFFFF", position), -1);
    for (const char* text : { "$", " g", "" }) {
        position = 1;
        expectMessage<EConvertError>([&] { ParseHexInteger(text, position); }, "No integer available");
    }
}

TEST(HexToInt, ConvertsWrapsAndRejects)
{
    // HexToInt takes the whole string and allows only a leading $.
    EXPECT_EQ(HexToInt("$ff"), 255);
    EXPECT_EQ(HexToInt("7FFFFFFF"), INT_MAX);
    EXPECT_EQ(HexToInt("100000001"), 1); // 32 bits, wrapping
    // Empty text or a lone $ gives 0, not an error.
    EXPECT_EQ(HexToInt(""), 0);
    EXPECT_EQ(HexToInt("$"), 0);
    // Any character that is not a hex digit throws, including a second $, a sign or a blank.
    for (const char* text : { "fg", "f$", "$$1", "-1", " 1" })
        expectMessage<EConvertError>([&] { HexToInt(text); }, "Invalid hex character");
}

struct WordCase {
    const char* text;
    int maxLength;
    const char* word;
    int end;
};

class ParseWordTest : public ::testing::TestWithParam<WordCase> { };

TEST_P(ParseWordTest, TakesOneWord)
{
    const WordCase& c = GetParam();
    int position = 1;
    // The word starts non-empty so the cases show that ParseWord replaces it, even with an empty
    // word.
    std::string word = "stale";
    ParseWord(c.text, position, c.maxLength, word);
    EXPECT_EQ(word, c.word);
    EXPECT_EQ(position, c.end);
}

// maxLength 0 means no limit. An unquoted word stops at its separator (" word\tnext" ends at 6,
// the tab), while a quoted one ends one past its closing quote (10). A quote inside a word is kept
// as it is, and an unclosed quote runs to the end of the text.
INSTANTIATE_TEST_SUITE_P(Texts, ParseWordTest,
    ::testing::Values(WordCase { "  \"ab cd\" more", 0, "ab cd", 10 },
        WordCase { " word\tnext", 0, "word", 6 }, WordCase { "ab\"cd ef", 0, "ab\"cd", 6 },
        WordCase { "abcdef", 3, "abc", 4 },
        // A quoted word cut by the limit leaves the rest to be read, no character lost.
        WordCase { "\"abcdef\"", 3, "abc", 5 }, WordCase { "\"abc", 0, "abc", 5 },
        WordCase { "\"", 0, "", 2 }, WordCase { "\"\" x", 0, "", 3 }, WordCase { "   ", 0, "", 4 },
        WordCase { "", 0, "", 1 }));

TEST(ParseWord, ReadsAWholeLineWordByWord)
{
    const std::string text = "  \"two words\" and\t more ";
    int position = 1;
    std::vector<std::string> words;
    // The comma operator runs ParseWord before the test; an empty word ends the loop, and so would
    // a quoted empty word.
    for (std::string word; ParseWord(text, position, 0, word), !word.empty();)
        words.push_back(word);
    EXPECT_EQ(words, (std::vector<std::string> { "two words", "and", "more" }));
}

TEST(Paths, ExpandPathMakesAbsoluteAndNormalisesWithoutTheFileExisting)
{
    const std::string cwd = std::filesystem::current_path().string();
    // Relative paths are joined to the current folder, and . and .. are resolved as text, so the
    // file need not exist.
    EXPECT_EQ(ExpandPath("a/../b/./no such file.vesk"), cwd + "/b/no such file.vesk");
    EXPECT_EQ(ExpandPath("/x//y/../z"), "/x/z");
    // A .. above the root stays at the root.
    EXPECT_EQ(ExpandPath("/.."), "/");
    // Empty paths, over-long paths and paths containing NUL all raise the same message.
    expectMessage<Exception>([] { ExpandPath(""); }, "GetFullPathName failed");
    expectMessage<Exception>([] { ExpandPath("/" + std::string(5000, 'a')); }, "GetFullPathName failed");
    expectMessage<Exception>([] { ExpandPath(std::string("a\0b", 3)); }, "GetFullPathName failed");
}

TEST(Paths, TempDirComesFromTmpdirAndEndsInASlash)
{
    std::optional<std::string> saved;
    if (const char* tmp = std::getenv("TMPDIR"))
        saved = tmp;
    // A missing slash is added, and an empty TMPDIR falls back to /tmp/; the old value is put back
    // at the end, and if TMPDIR was unset it stays unset.
    setenv("TMPDIR", "/var/tmp", 1);
    EXPECT_EQ(GetTempDir(), "/var/tmp/");
    setenv("TMPDIR", "/scratch/", 1);
    EXPECT_EQ(GetTempDir(), "/scratch/");
    setenv("TMPDIR", "", 1);
    EXPECT_EQ(GetTempDir(), "/tmp/");
    unsetenv("TMPDIR");
    EXPECT_EQ(GetTempDir(), "/tmp/");
    if (saved)
        setenv("TMPDIR", saved->c_str(), 1);
}

TEST(SmallHelpers, BitsStartsWithRectanglesAndMax)
{
    std::int32_t value = 0;
    // Bit indexes are taken modulo 32: 33 sets bit 1, giving 2, and BitTest reads 65 as bit 1 and
    // -1 as bit 31.
    BitSet(value, 33);
    EXPECT_EQ(value, 2);
    EXPECT_TRUE(BitTest(value, 1));
    EXPECT_TRUE(BitTest(value, 65));
    EXPECT_FALSE(BitTest(value, 0));
    BitSet(value, 31);
    EXPECT_EQ(value, INT_MIN | 2);
    EXPECT_TRUE(BitTest(value, -1));

    EXPECT_TRUE(StartsWith("abc", "ab"));
    EXPECT_TRUE(StartsWith("abc", ""));
    EXPECT_FALSE(StartsWith("ab", "abc"));
    EXPECT_FALSE(StartsWith("Abc", "ab"));

    // Right and bottom are inclusive: 10 to 19 is 10 wide, and 20 to 24 is 5 high.
    const TRect r { 10, 20, 19, 24 };
    EXPECT_EQ(RectWidth(r), 10);
    EXPECT_EQ(RectHeight(r), 5);
    const TPoint p = MakePoint(3, -4);
    EXPECT_EQ(p.X, 3);
    EXPECT_EQ(p.Y, -4);
    EXPECT_EQ(Max(-1, -2), -1);
}

// Records what the virtual slots receive, as the status-bar reporter overrides them.
class RecordingProgress : public TKProgress {
public:
    void SetText(const std::string& text) override
    {
        // The base runs first, so its handling of the text is kept and recording is the only
        // addition.
        TKProgress::SetText(text);
        shown.push_back(text);
    }
    std::vector<std::string> shown;
};

TEST(Progress, IgnoresEverythingWhileInactive)
{
    RecordingProgress progress;
    // The limit starts at 100; while inactive, SetLimit and SetPosition are ignored, even for
    // values that would be illegal.
    EXPECT_EQ(progress.Limit(), 100);
    progress.SetLimit(0);
    progress.SetPosition(500);
    EXPECT_EQ(progress.Limit(), 100);
    EXPECT_EQ(progress.Position(), 0);
    EXPECT_EQ(progress.Percent(), 0);
    progress.Start();
    progress.SetPosition(60);
    progress.Finish();
    // Finish sets the position to the limit, 100 here, and the stopped progress still reports 0
    // percent.
    EXPECT_EQ(progress.Position(), 100);
    EXPECT_EQ(progress.Percent(), 0); // inactive, whatever the position
}

TEST(Progress, ChecksLimitsAndValuesWhileActive)
{
    RecordingProgress progress;
    progress.Start();
    EXPECT_TRUE(progress.Active());
    // A limit of 0 is illegal, and positions must lie between 0 and the limit.
    expectMessage<ERangeError>([&] { progress.SetLimit(0); }, "Illegal progress limit");
    expectMessage<ERangeError>([&] { progress.SetPosition(101); }, "Illegal progress value");
    expectMessage<ERangeError>([&] { progress.SetPosition(-1); }, "Illegal progress value");
    progress.SetPosition(50);
    EXPECT_EQ(progress.Percent(), 50);
    // A limit below the current position of 50 is refused; raising it to 200 keeps 50, which is
    // now 25 percent.
    expectMessage<ERangeError>([&] { progress.SetLimit(49); }, "Illegal progress limit");
    progress.SetLimit(200);
    EXPECT_EQ(progress.Percent(), 25);
    progress.SetLimit(INT_MAX);
    progress.SetPosition(INT_MAX - 1);
    // INT_MAX - 1 of INT_MAX truncates to 99 percent, and computing it must not overflow.
    EXPECT_EQ(progress.Percent(), 99);
    // Starting again resets the position to 0.
    progress.Start();
    EXPECT_EQ(progress.Position(), 0);
}

TEST(Progress, FinishShowsTheTitleCompleted)
{
    RecordingProgress progress;
    progress.SetTitle("Saving...");
    progress.Start();
    progress.SetLimit(7);
    progress.SetPosition(3);
    progress.Finish();
    EXPECT_FALSE(progress.Active());
    EXPECT_EQ(progress.Position(), 7);
    EXPECT_EQ(progress.Text(), "Saving... Completed");
    // Only Finish's text reaches SetText; SetTitle, Start, SetLimit and SetPosition show nothing
    // through it.
    EXPECT_EQ(progress.shown, (std::vector<std::string> { "Saving... Completed" }));
}

TEST(AppInfo, OneRecordForTheProcess)
{
    EXPECT_EQ(AppInfo().Version, "2.0");
    // The same address on every call shows there is one shared record, so a change made here lasts
    // for the rest of the process.
    EXPECT_EQ(&AppInfo(), &AppInfo());
    AppInfo().AppName = "Vesk+";
    EXPECT_EQ(AppInfo().AppName, "Vesk+");
}

} // namespace
