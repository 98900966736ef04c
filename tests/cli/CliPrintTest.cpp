/*
 * SaveNotes builds a four-note document, stores a page setup in its properties and saves it with
 * the first registered template. Each test then runs vesk-cli print into the scratch folder and
 * reads the PDF back through PdfPages, TextLines and PdfWords. The tests check which lines are
 * printed, where words land on the page, how many pages there are, and that no file is left after
 * an error.
 */
#include "print/PageSetup.h"
#include "tests/cli/CliFixture.h"
#include "tests/support/PdfText.h"

#include <algorithm>
#include <filesystem>

// vesk-cli print: the switches choose what is printed, the page setup saved in the document
// shapes the pages, and a refused run leaves no file.
namespace vesk::cli_test {
namespace {

class CliPrintTest : public CliFixture {
protected:
    // Alpha (with Child 1 and the marked Child 2), Beta; with the page setup given.
    std::string SaveNotes(const std::string& name, const TPageSetup& setup = {})
    {
        std::unique_ptr<TKDocument> made = manager_.CreateDocument();
        auto& document = static_cast<TVeskDocument&>(*made);
        TNote* alpha = AddNote(document, document.Root(), "Alpha", "Alpha body");
        AddNote(document, *alpha, "Child 1", "First child");
        // Only Child 2 is marked, so --marked selects exactly one note.
        AddNote(document, *alpha, "Child 2", "Second child")->SetFlag(nfMarked, true);
        AddNote(document, document.Root(), "Beta", "Beta body");
        // A default TPageSetup is written when none is given, so every saved document carries a
        // page setup.
        setup.Write(document.Properties());
        const std::string path = folder_.PathOf(name);
        document.SaveDocument(path, manager_.Templates().front());
        return path;
    }

    // The lines of every page, the page number of the footer left out.
    std::vector<std::string> PrintedLines(const std::string& pdf)
    {
        std::vector<std::string> lines;
        for (const std::string& page : test::PdfPages(pdf))
            for (const std::string& line : test::TextLines(page))
                if (!std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; }))
                    lines.push_back(line);
        return lines;
    }
};

TEST_F(CliPrintTest, SwitchesChooseTheNotesAndTheParts)
{
    // The header names the file as the system does.
    const std::string document = SaveNotes("Gr\xC3\xBC\xC3\x9F"
                                           "e.vesk");
    struct Case {
        std::vector<std::string> switches;
        std::vector<std::string> lines;
    };
    // Each printout starts with the file name from the header. DOCUMENT, the root's title, appears
    // unless a single note is chosen with --note or only texts are printed. The note path
    // separates titles with backslashes from the root.
    for (const Case& c : std::vector<Case> {
             { {},
                 { "Gr\xC3\xBC\xC3\x9F"
                   "e.vesk",
                     "DOCUMENT", "Alpha", "Alpha body", "Child 1", "First child", "Child 2", "Second child",
                     "Beta", "Beta body" } },
             { { "--marked" },
                 { "Gr\xC3\xBC\xC3\x9F"
                   "e.vesk",
                     "DOCUMENT", "Child 2", "Second child" } },
             { { "--note", "\\Alpha\\Child 1" },
                 { "Gr\xC3\xBC\xC3\x9F"
                   "e.vesk",
                     "Child 1", "First child" } },
             { { "--titles-only", "--pages", "1-1" },
                 { "Gr\xC3\xBC\xC3\x9F"
                   "e.vesk",
                     "DOCUMENT", "Alpha", "Child 1", "Child 2", "Beta" } },
             { { "--text-only" },
                 { "Gr\xC3\xBC\xC3\x9F"
                   "e.vesk",
                     "Alpha body", "First child", "Second child", "Beta body" } },
         }) {
        std::vector<std::string> arguments { "print", document, folder_.PathOf("out.pdf") };
        arguments.insert(arguments.end(), c.switches.begin(), c.switches.end());
        const CliResult result = Run(arguments);
        ASSERT_EQ(result.status, 0) << result.err;
        // The switch count helps tell cases apart in a failure message.
        EXPECT_EQ(PrintedLines(folder_.PathOf("out.pdf")), c.lines) << c.switches.size();
    }
}

TEST_F(CliPrintTest, ThePageSetupSavedInTheDocumentShapesThePages)
{
    TPageSetup setup;
    // The first margin, 2880, matches the left edge of 144 points checked below, at twenty units
    // to a point.
    setup.Margins = { 2880, 1440, 1440, 1440 };
    setup.Columns = 2;
    setup.OneNotePerPage = true;
    const std::string document = SaveNotes("setup.vesk", setup);
    const std::string pdf = folder_.PathOf("setup.pdf");
    const CliResult result = Run({ "print", document, pdf });
    ASSERT_EQ(result.status, 0) << result.err;
    // One note a page: the root and four notes.
    EXPECT_EQ(test::PdfPageCount(pdf), 5);
    for (const test::PdfWord& word : test::PdfWords(pdf)) {
        // Only the root and Alpha are checked, since both titles start at the left margin; 1.5
        // points of slack allow for font metrics.
        if (word.text == "DOCUMENT" || word.text == "Alpha")
            EXPECT_NEAR(word.x, 144, 1.5) << word.text;
    }
}

TEST_F(CliPrintTest, TwoColumnsPutTheTextSideBySide)
{
    TPageSetup setup;
    setup.Columns = 2;
    setup.Margins = { 1440, 1440, 1440, 13000 };
    const std::string document = SaveNotes("columns.vesk", setup);
    const std::string pdf = folder_.PathOf("columns.pdf");
    ASSERT_EQ(Run({ "print", document, pdf }).status, 0);
    std::vector<double> lefts;
    // Words on page 1 between y 60 and 576 points are grouped by x, and a new group starts only
    // 100 points or more from every group found so far. Exactly two groups, at least 100 apart,
    // mean two columns.
    for (const test::PdfWord& word : test::PdfWords(pdf))
        if (word.page == 1 && word.y > 60 && word.y < 8 * 72
            && std::none_of(lefts.begin(), lefts.end(), [&](double x) { return std::abs(x - word.x) < 100; }))
            lefts.push_back(word.x);
    std::sort(lefts.begin(), lefts.end());
    ASSERT_EQ(lefts.size(), 2u);
    EXPECT_GT(lefts[1] - lefts[0], 100);
}

TEST_F(CliPrintTest, RefusedRunsSayWhyAndLeaveNoFile)
{
    TPageSetup tooWide;
    // Margins of 6000 in the first and third places leave a print area that the program refuses.
    tooWide.Margins = { 6000, 1440, 6000, 1440 };
    const std::string document = SaveNotes("wide.vesk", tooWide);
    const std::string pdf = folder_.PathOf("wide.pdf");
    CliResult result = Run({ "print", document, pdf });
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.LastErrorLine(), "Print Area too small - try reducing margins");
    EXPECT_FALSE(std::filesystem::exists(pdf));

    struct Case {
        std::vector<std::string> switches;
        const char* error;
    };
    const std::string notes = SaveNotes("notes.vesk");
    // Page ranges must start at 1 or above and must not run backwards, the note and page
    // selections exclude each other, and an unknown note path is named in the error.
    for (const Case& c : std::vector<Case> {
             { { "--pages", "3-2" }, "The pages are FROM-TO, two page numbers with FROM not above TO" },
             { { "--pages", "0-2" }, "The pages are FROM-TO, two page numbers with FROM not above TO" },
             { { "--marked", "--pages", "1-2" }, "Give only one of --marked, --note and --pages" },
             { { "--titles-only", "--text-only" }, "Give only one of --titles-only and --text-only" },
             { { "--note", "\\Gamma" }, "No note has the path \\Gamma" },
         }) {
        std::vector<std::string> arguments { "print", notes, pdf };
        arguments.insert(arguments.end(), c.switches.begin(), c.switches.end());
        result = Run(arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.LastErrorLine(), c.error);
        // Every refusal also leaves no PDF; the earlier refused run left none either, so a stale
        // file cannot hide a fault.
        EXPECT_FALSE(std::filesystem::exists(pdf)) << c.error;
    }
    // --marked is a print option, so ls refuses it.
    EXPECT_EQ(Run({ "ls", notes, "--marked" }).LastErrorLine(), "Option --marked does not apply to ls");
}

} // namespace
} // namespace vesk::cli_test
