/*
 * Runs vesk-cli's search and query commands against one document that is built once for the whole
 * suite, and checks the exact standard output of each case. A search prints one line per match,
 * holding the note's path and the first and last positions of the match (or "title" for a match in
 * the title); a query prints only the paths of matching notes. Each case is a table row that the
 * parameterized tests expand into a run. Failing runs must exit with 1, leave standard output
 * empty and put the message alone on the last line of standard error. A last test checks how ls,
 * search, query and cat escape titles in paths.
 */
#include "tests/cli/CliFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace vesk {
namespace {

using cli_test::AddNote;
using cli_test::CliResult;
using cli_test::RunCli;

// One successful run: the first argument is the command, and the document's path is inserted after
// it; out is the whole expected standard output.
struct CliSearchCase {
    const char* name;
    std::vector<std::string> arguments; // after the command and the file
    const char* out;
};

// The root's body holds a match; Alpha (RTF over two lines, one child), "Cat title", Grüße, and
// Hidden, which Find and Replace pass over with its child.
class CliSearchFixture : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so every case reads the same saved file; the
    // cases here only read it.
    static void SetUpTestSuite()
    {
        folder_ = std::make_unique<test::TempFolder>();
        TKDocManager manager;
        RegisterDocumentClass(manager);
        RegisterTemplates(manager);
        // CreateDocument yields a TKDocument, and the cast below relies on RegisterDocumentClass
        // having registered TVeskDocument as the class it makes.
        std::unique_ptr<TKDocument> made = manager.CreateDocument();
        auto& document = static_cast<TVeskDocument&>(*made);
        document.Root().SetText("cat at the root");
        // The RTF body's plain text is "a cat", a line break, then "Cat": "cat" spans 3 to 5, the
        // break takes positions 6 and 7, and "Cat" spans 8 to 10.
        TNote* alpha = AddNote(document, document.Root(), "Alpha", "{\\rtf1\\ansi a cat\\par Cat}");
        // "catcat" holds two matches, 1 to 3 and 4 to 6, and neither is a whole word, so
        // --whole-word drops both.
        AddNote(document, *alpha, "Kitten", "catcat");
        // Only the title holds the pattern, so this note is found only with --titles.
        AddNote(document, document.Root(), "Cat title", "dog");
        // Title and body are Windows-1252 bytes, so each accented letter is one byte: "cat" in
        // "Schön cat" spans 7 to 9, and "SCHÖN" folds to 1 to 5.
        AddNote(document, document.Root(),
            "Gr\xFC\xDF"
            "e",
            "Sch\xF6n cat");
        // nfNoSearch makes search skip this note together with its child, while query still lists
        // both.
        TNote* hidden = AddNote(document, document.Root(), "Hidden", "cat");
        hidden->SetFlag(nfNoSearch, true);
        AddNote(document, *hidden, "Below", "cat");
        document.SaveDocument(Path(), manager.Templates().front());
    }
    static void TearDownTestSuite() { folder_.reset(); }

    static std::string Path() { return folder_->PathOf("notes.vesk"); }

    // The run's outputs are written to files in the same temporary folder that holds the document.
    CliResult Run(const std::vector<std::string>& arguments)
    {
        return RunCli(arguments, folder_->Path().string());
    }

    static std::unique_ptr<test::TempFolder> folder_;
};

// The static member needs this one definition; it stays null outside the suite's setup and
// teardown.
std::unique_ptr<test::TempFolder> CliSearchFixture::folder_;

class CliSearchTest : public CliSearchFixture, public ::testing::WithParamInterface<CliSearchCase> { };

TEST_P(CliSearchTest, PrintsWhatItFinds)
{
    const CliSearchCase& c = GetParam();
    // front() is the command, so every case must hold at least one argument.
    std::vector<std::string> arguments { c.arguments.front(), Path() };
    arguments.insert(arguments.end(), c.arguments.begin() + 1, c.arguments.end());
    const CliResult result = Run(arguments);
    // Standard error is printed only when the status check fails.
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, c.out);
}

// Worked case: "cat" with --titles, --match-case and --whole-word leaves the root at 1 to 3, Alpha
// at 3 to 5 and Grüße at 7 to 9, since case drops Alpha's "Cat" and "Cat title", and whole words
// drop Kitten. "^c.t" matches only at line starts, matching case-insensitively, so it finds
// Alpha's second line at 8 to 10 and only the first "cat" of Kitten.
INSTANTIATE_TEST_SUITE_P(Cases, CliSearchTest,
    ::testing::Values(
        // Positions count bytes of the plain text, a line break two.
        CliSearchCase { "SearchInSearchOrder", { "search", "cat" },
            "\\\t1\t3\n\\Alpha\t3\t5\n\\Alpha\t8\t10\n\\Alpha\\Kitten\t1\t3\n\\Alpha\\Kitten\t4\t6\n"
            "\\Grüße\t7\t9\n" },
        CliSearchCase { "Titles", { "search", "cat", "--titles", "--match-case", "--whole-word" },
            "\\\t1\t3\n\\Alpha\t3\t5\n\\Grüße\t7\t9\n" },
        CliSearchCase { "TitleMatch", { "search", "Cat", "--titles", "--match-case" },
            "\\Alpha\t8\t10\n\\Cat title\ttitle\n" },
        CliSearchCase { "WholeWord", { "search", "cat", "--whole-word" },
            "\\\t1\t3\n\\Alpha\t3\t5\n\\Alpha\t8\t10\n\\Grüße\t7\t9\n" },
        CliSearchCase { "RegexLineStarts", { "search", "^c.t", "--regex" },
            "\\\t1\t3\n\\Alpha\t8\t10\n\\Alpha\\Kitten\t1\t3\n" },
        CliSearchCase { "FoldsWindows1252Letters", { "search", "SCHÖN" }, "\\Grüße\t1\t5\n" },
        CliSearchCase { "NothingFound", { "search", "zebra" }, "" },
        // Query tests every note below the root, whether searched or not.
        CliSearchCase {
            "Query", { "query", "cat" }, "\\Alpha\n\\Alpha\\Kitten\n\\Grüße\n\\Hidden\n\\Hidden\\Below\n" },
        CliSearchCase { "QueryAnyWord", { "query", "dog \"a cat\"", "--any" }, "\\Alpha\n\\Cat title\n" },
        // All the words in the title, or all in the text.
        CliSearchCase { "QueryAllWordsApart", { "query", "cat dog", "--titles" }, "" },
        CliSearchCase { "QueryTitles", { "query", "title", "--titles" }, "\\Cat title\n" },
        CliSearchCase {
            "QueryWholeWordAndCase", { "query", "Cat", "--whole-word", "--match-case" }, "\\Alpha\n" }),
    [](const ::testing::TestParamInfo<CliSearchCase>& info) { return std::string(info.param.name); });

// One refused run; the expected text is compared with the whole last line of standard error.
struct CliSearchFailure {
    const char* name;
    std::vector<std::string> arguments; // "FILE" stands for the document
    const char* lastLine;
};

class CliSearchFailureTest : public CliSearchFixture,
                             public ::testing::WithParamInterface<CliSearchFailure> { };

TEST_P(CliSearchFailureTest, PrintsTheMessageAndExitsWithOne)
{
    // Each "FILE" argument is replaced by the suite's document, while all other arguments pass
    // through unchanged.
    std::vector<std::string> arguments = GetParam().arguments;
    for (std::string& argument : arguments)
        if (argument == "FILE")
            argument = Path();
    const CliResult result = Run(arguments);
    // Exit status 1 and empty standard output are required for every refusal, whatever its cause.
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.LastErrorLine(), GetParam().lastLine);
    EXPECT_EQ(result.out, "");
}

// A 256-character pattern is refused both as a search pattern and as a query word, and each option
// that belongs to another command is named in the refusal.
INSTANTIATE_TEST_SUITE_P(Cases, CliSearchFailureTest,
    ::testing::Values(CliSearchFailure { "MissingPattern", { "search", "FILE" },
                          "Usage: vesk-cli search FILE PATTERN [--regex] [--match-case] [--whole-word] "
                          "[--titles] [--format NAME]" },
        CliSearchFailure {
            "SwitchOfAnotherCommand", { "ls", "FILE", "--titles" }, "Option --titles does not apply to ls" },
        CliSearchFailure { "RegexInAQuery", { "query", "FILE", "cat", "--regex" },
            "Option --regex does not apply to query" },
        CliSearchFailure {
            "AnyInASearch", { "search", "FILE", "cat", "--any" }, "Option --any does not apply to search" },
        CliSearchFailure {
            "PatternTooLong", { "search", "FILE", std::string(256, 'x') }, "Pattern too long" },
        CliSearchFailure { "WordTooLong", { "query", "FILE", std::string(256, 'x') }, "Pattern too long" },
        CliSearchFailure {
            "BadExpression", { "search", "FILE", "(cat", "--regex" }, "Regular Expression error: 8" },
        CliSearchFailure { "OutsideWindows1252", { "search", "FILE", "日本" },
            "PATTERN holds characters that Windows-1252 lacks" }),
    [](const ::testing::TestParamInfo<CliSearchFailure>& info) { return std::string(info.param.name); });

// Titles may hold line breaks, tabs and backslashes, which would break the lines and columns of
// the output and the levels of a path.
using CliPathsTest = cli_test::CliFixture;

// Escaping runs one way for output and back for input: ls, search and query print escaped titles,
// and cat accepts such a path.
TEST_F(CliPathsTest, TitlesAreEscapedSoEveryPathIsOneLineAndOneColumn)
{
    std::unique_ptr<TKDocument> made = manager_.CreateDocument();
    auto& document = static_cast<TVeskDocument&>(*made);
    // The tab in the title must print as \t, or the search output would gain a column.
    TNote* tab = AddNote(document, document.Root(), "Tab\there", "zebra");
    // The backslash in this child's title is doubled in its path, so it cannot be read as a level
    // separator.
    AddNote(document, *tab, "Back\\slash", "zebra");
    AddNote(document, document.Root(), "Two\r\nlines", "zebra");
    // The body lacks "zebra", so this note appears in the ls listing only.
    AddNote(document, document.Root(), "Plain", "none");
    const std::string path = folder_.PathOf("odd.vesk");
    document.SaveDocument(path, manager_.Templates().front());

    // Raw strings: the escape sequences appear here as backslash and letter, while each level
    // separator stays a single backslash.
    const std::string tabPath = R"(\Tab\there)";
    const std::string backPath = R"(\Tab\there\Back\\slash)";
    const std::string twoPath = R"(\Two\r\nlines)";
    // The top-level notes are sorted by title.
    EXPECT_EQ(Run({ "ls", path }).out, "\\Plain\n" + tabPath + "\n" + backPath + "\n" + twoPath + "\n");
    // "zebra" fills each body, so every match spans positions 1 to 5.
    EXPECT_EQ(Run({ "search", path, "zebra" }).out,
        tabPath + "\t1\t5\n" + backPath + "\t1\t5\n" + twoPath + "\t1\t5\n");
    EXPECT_EQ(Run({ "query", path, "zebra" }).out, tabPath + "\n" + backPath + "\n" + twoPath + "\n");
    // cat takes a path as ls prints it.
    const CliResult cat = Run({ "cat", path, backPath });
    EXPECT_EQ(cat.status, 0) << cat.err;
    EXPECT_EQ(cat.out, "zebra\n");
    // The help text must describe the same escapes the paths use.
    EXPECT_NE(Run({ "--help" }).out.find(R"(inside a title is written \\, \r, \n or \t)"), std::string::npos);
}

} // namespace
} // namespace vesk
