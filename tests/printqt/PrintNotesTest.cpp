/*
 * Prints a ManualOrderDocument through PrintNotes to a PDF file on a Letter QPrinter with zero
 * page margins. The tests then check which notes appear, where their words land in points from the
 * paper's edge, and how the pages split. TPrintRun carries the options, header, footer and
 * callbacks. TPageSetup, written into the document's properties, carries margins, columns,
 * indents, orientation and one-note-per-page. The last test drives TPrintPages one page at a time.
 */
#include "printqt/PrintNotes.h"

#include "print/PageSetup.h"
#include "print/VPrintout.h"
#include "printqt/PrintPages.h"
#include "tests/storage/TempFolder.h"
#include "tests/support/ManualOrderDocument.h"
#include "tests/support/PdfText.h"
#include "util/Exceptions.h"

#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>

// A document's notes printed to a PDF file on Letter paper, read back with poppler's tools.
namespace vesk {
namespace {

class PrintNotesTest : public ::testing::Test {
protected:
    TNote* Add(
        const std::string& title, const std::string& body, TNote* parent = nullptr, TNoteFlags flags = 0)
    {
        return document.Add(title, body, parent, flags);
    }

    // The printout as a PDF file; its path.
    std::string Print(const TPrintRun& run, const std::string& name = "out.pdf")
    {
        // Zero page margins leave the document's setup as the only margin, so its default of 1440
        // twips reads back as 72 points.
        const std::string path = folder.PathOf(name);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(path));
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setPageMargins(QMarginsF(0, 0, 0, 0));
        PrintNotes(document, printer, run);
        return path;
    }

    // A run without header and footer, so that the pages hold only the notes.
    static TPrintRun Bare(TPrintOptions options = {})
    {
        TPrintRun run;
        run.Options = options;
        run.Header.clear();
        run.Footer.clear();
        return run;
    }

    // A body of numbered paragraphs, "Line 001" and on.
    static std::string NumberedLines(int count)
    {
        std::string body;
        for (int i = 1; i <= count; ++i) {
            char line[16];
            // For counts below 1000, a line is ten characters plus the terminator, well within 16.
            std::snprintf(line, sizeof line, "Line %03d\r\n", i);
            body += line;
        }
        return body;
    }

    // The numbers of the "Line NNN" paragraphs in the order the file draws them.
    static std::vector<int> LineNumbers(const std::vector<std::string>& pages)
    {
        // A prefix test: rfind at position 0 matches only at the start, and the number follows the
        // five characters of "Line ".
        std::vector<int> numbers;
        for (const std::string& page : pages)
            for (const std::string& line : test::TextLines(page))
                if (line.rfind("Line ", 0) == 0)
                    numbers.push_back(std::stoi(line.substr(5)));
        return numbers;
    }

    test::ManualOrderDocument document;
    test::TempFolder folder;
};

// "marked" drops the unmarked Alpha and Gamma but keeps their marked children and the root. It
// never reaches the hidden child under a no-print note. "current note" prints Gamma alone, without
// the root or its child. Beta's empty body adds no line, even in "text only".
TEST_F(PrintNotesTest, ScopesAndPartsChooseTheNotesInWalkOrder)
{
    TNote* alpha = Add("Alpha", "Body of Alpha");
    Add("Alpha one", "Body of Alpha one", alpha, NoteFlagBit(nfMarked));
    TNote* hidden = Add("Alpha two", "Body of Alpha two", alpha, NoteFlagBit(nfNoPrint));
    Add("Hidden child", "Body of Hidden child", hidden, NoteFlagBit(nfMarked));
    Add("Beta", "", nullptr, NoteFlagBit(nfMarked));
    TNote* gamma = Add("Gamma", "Body of Gamma");
    Add("Gamma one", "Body of Gamma one", gamma, NoteFlagBit(nfMarked));

    struct Case {
        const char* name;
        TPrintOptions options;
        std::vector<std::string> lines;
    };
    TPrintOptions marked;
    marked.Scope = psMarkedNotes;
    TPrintOptions current;
    current.Scope = psCurrentNote;
    current.Note = gamma;
    TPrintOptions titles;
    titles.Texts = false;
    TPrintOptions texts;
    texts.Titles = false;
    const std::vector<Case> cases {
        { "all", {},
            { "DOCUMENT", "Alpha", "Body of Alpha", "Alpha one", "Body of Alpha one", "Beta", "Gamma",
                "Body of Gamma", "Gamma one", "Body of Gamma one" } },
        // The root comes first whatever the scope; an unmarked note's marked children are printed.
        { "marked", marked,
            { "DOCUMENT", "Alpha one", "Body of Alpha one", "Beta", "Gamma one", "Body of Gamma one" } },
        { "current note", current, { "Gamma", "Body of Gamma" } },
        { "titles only", titles, { "DOCUMENT", "Alpha", "Alpha one", "Beta", "Gamma", "Gamma one" } },
        { "text only", texts,
            { "Body of Alpha", "Body of Alpha one", "Body of Gamma", "Body of Gamma one" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string pdf = Print(Bare(c.options));
        EXPECT_EQ(test::PdfPageCount(pdf), 1);
        const std::vector<std::string> pages = test::PdfPages(pdf);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(test::TextLines(pages[0]), c.lines);
    }
}

TEST_F(PrintNotesTest, GapsBetweenTitlesAndTexts)
{
    Add("One", "Text one");
    Add("Two", "Text two");
    // Maps each word to its vertical position. emplace keeps the first occurrence, so "Text" is
    // the one from "Text one".
    const auto tops = [&](const TPrintOptions& options) {
        std::map<std::string, double> found;
        for (const test::PdfWord& word : test::PdfWords(Print(Bare(options))))
            found.emplace(word.text, word.y);
        return found;
    };
    // Titles only: one under the other.
    TPrintOptions titlesOnly;
    titlesOnly.Texts = false;
    const std::map<std::string, double> titles = tops(titlesOnly);
    // The distance between two titles is the title line height that the other gaps are measured
    // against.
    const double titleLine = titles.at("Two") - titles.at("One");
    EXPECT_NEAR(titles.at("One") - titles.at("DOCUMENT"), titleLine, 0.5);
    // 180 twips (9 points) below a title when texts are printed.
    const std::map<std::string, double> both = tops({});
    EXPECT_NEAR(both.at("Text") - both.at("One"), titleLine + 9, 1);
    // 360 twips (18 points) below a text: one line of 8-point text and the gap.
    TPrintOptions textOnly;
    textOnly.Titles = false;
    const std::vector<test::PdfWord> words = test::PdfWords(Print(Bare(textOnly)));
    ASSERT_EQ(words.size(), 4u);
    // words[0] and words[2] are the two "Text" words, one note apart.
    EXPECT_NEAR(words[2].y - words[0].y, 18 + 9.5, 1.5);
}

// For one to three columns, with header and footer, checks three things. The 400 lines appear once
// each and in order, the tool's page count matches the pages read, and every page's header and
// footer show its own number.
TEST_F(PrintNotesTest, ALongNoteFlowsThroughColumnsAndPagesWithNoLineLostOrDoubled)
{
    Add("Long", NumberedLines(400));
    std::vector<int> all(400);
    for (int i = 0; i < 400; ++i)
        all[i] = i + 1;
    for (int columns : { 1, 2, 3 }) {
        SCOPED_TRACE(columns);
        TPageSetup setup;
        setup.Columns = columns;
        // Writing a new setup each round replaces the previous round's column count.
        setup.Write(document.Properties());
        TPrintRun run;
        run.Header = "&lHeader &p";
        run.Footer = "&cPage &p";
        const std::string pdf = Print(run);
        const std::vector<std::string> pages = test::PdfPages(pdf, "-raw");
        ASSERT_GT(pages.size(), 1u);
        EXPECT_EQ(static_cast<int>(pages.size()), test::PdfPageCount(pdf));
        EXPECT_EQ(LineNumbers(pages), all);
        for (std::size_t page = 0; page < pages.size(); ++page) {
            const std::vector<std::string> lines = test::TextLines(pages[page]);
            const std::string number = std::to_string(page + 1);
            EXPECT_NE(std::find(lines.begin(), lines.end(), "Header " + number), lines.end()) << pages[page];
            EXPECT_NE(std::find(lines.begin(), lines.end(), "Page " + number), lines.end()) << pages[page];
        }
        // Each column starts at its own left edge: one inch in, then every column width and
        // gutter further on (6.5 inches of print area on Letter paper).
        std::vector<double> lefts;
        // Distinct left edges of "Line" on page 1, merged when within 2 points, give one edge per
        // column. With 468 points of line and 36-point gutters, three columns are (468 - 72) / 3 =
        // 132 wide, at 72, 240 and 408.
        for (const test::PdfWord& word : test::PdfWords(pdf))
            if (word.page == 1 && word.text == "Line"
                && std::none_of(
                    lefts.begin(), lefts.end(), [&](double x) { return std::abs(x - word.x) < 2; }))
                lefts.push_back(word.x);
        std::sort(lefts.begin(), lefts.end());
        ASSERT_EQ(lefts.size(), static_cast<std::size_t>(columns));
        const double width = (468.0 - (columns - 1) * 36.0) / columns;
        for (int i = 0; i < columns; ++i)
            EXPECT_NEAR(lefts[i], 72 + i * (width + 36), 1.5);
    }
}

// Pages 2 and 3 of the range must match pages 2 and 3 of the whole print. So page 1 is still laid
// out to find where page 2 starts, but it is not written to the file.
TEST_F(PrintNotesTest, APageRangeMeasuresTheEarlierPagesAndPrintsOnlyTheRange)
{
    Add("Long", NumberedLines(300));
    const std::vector<std::string> whole = test::PdfPages(Print(Bare(), "whole.pdf"), "-raw");
    ASSERT_GE(whole.size(), 4u);
    TPrintOptions options;
    options.Scope = psPages;
    options.FromPage = 2;
    options.ToPage = 3;
    const std::string pdf = Print(Bare(options));
    EXPECT_EQ(test::PdfPageCount(pdf), 2);
    const std::vector<std::string> pages = test::PdfPages(pdf, "-raw");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], whole[1]);
    EXPECT_EQ(pages[1], whole[2]);
}

// A top margin of 2160 twips is 108 points. The root is indented zero levels, Parent one level and
// Child two, and each body sits one text indent past its own title.
TEST_F(PrintNotesTest, MarginsAndIndentsPlaceTheText)
{
    TNote* parent = Add("Parent", "Pbody");
    Add("Child", "Cbody", parent);
    TPageSetup setup;
    setup.Margins = { 2880, 2160, 1440, 1440 };
    setup.TitleIndent = 720;
    setup.TextIndent = 360;
    setup.Write(document.Properties());
    std::map<std::string, test::PdfWord> words;
    for (const test::PdfWord& word : test::PdfWords(Print(Bare())))
        words.emplace(word.text, word);
    // Points: margin 144, title indent 36 a level, text indent 18 more.
    EXPECT_NEAR(words.at("DOCUMENT").x, 144, 1.5);
    EXPECT_NEAR(words.at("DOCUMENT").y, 108, 3);
    EXPECT_NEAR(words.at("Parent").x, 144 + 36, 1.5);
    EXPECT_NEAR(words.at("Child").x, 144 + 72, 1.5);
    EXPECT_NEAR(words.at("Pbody").x, 144 + 36 + 18, 1.5);
    EXPECT_NEAR(words.at("Cbody").x, 144 + 72 + 18, 1.5);
}

TEST_F(PrintNotesTest, FormattedTextKeepsItsRunsFontsAndParagraphs)
{
    const std::string bullet
        = "{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}\\fi-360\\li360 ";
    Add("Formatted",
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fnil\\fcharset2 Symbol;}}"
        "{\\colortbl;\\red200\\green0\\blue0;}\\pard\\f0\\fs24 plain {\\b bold} {\\i italic} {\\cf1 "
        "red}\\par "
            + bullet + "listed\\par\\pard\\qc centred\\par\\pard\\tx2880 before\\tab after\\par}");
    const std::string pdf = Print(Bare());
    const std::vector<std::string> lines = test::TextLines(test::PdfPages(pdf).at(0));
    // The bold, italic and coloured runs of the RTF body come out as one text line, and the PDF's
    // font list must name bold and italic faces.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "plain bold italic red"), lines.end());
    const std::string fonts = test::PdfFonts(pdf);
    EXPECT_NE(fonts.find("Bold"), std::string::npos) << fonts;
    EXPECT_NE(fonts.find("Italic"), std::string::npos) << fonts;
    // Points from the page's left edge, one-inch margins: the bullet's text 360 twips in, the
    // tab stop at 2880 twips, the centred word around the middle of the 6.5-inch line.
    std::map<std::string, test::PdfWord> words;
    for (const test::PdfWord& word : test::PdfWords(pdf))
        words.emplace(word.text, word);
    EXPECT_NEAR(words.at("listed").x, 72 + 18, 1.5);
    EXPECT_NEAR(words.at("after").x, 72 + 144, 1.5);
    EXPECT_NEAR((words.at("centred").x + words.at("centred").right) / 2, 306, 1.5);
}

// The selection runs from index 4, the "t" of "two", up to but not including index 20. "one two
// three" is 13 characters, CR LF are 13 and 14, "four" is 15 to 18, and 19 is the blank. The
// note's title is printed, but the root's is not.
TEST_F(PrintNotesTest, ASelectionPrintsOnlyItsCharacters)
{
    TNote* note = Add("Words", "one two three\r\nfour five");
    TPrintOptions options;
    options.Scope = psSelection;
    options.Note = note;
    options.SelStart = 4;
    options.SelEnd = 20;
    EXPECT_EQ(test::TextLines(test::PdfPages(Print(Bare(options))).at(0)),
        (std::vector<std::string> { "Words", "two three", "four" }));
}

// Three pages: the first, not checked here, comes before the two notes, and each note starts its
// own page.
TEST_F(PrintNotesTest, OneNotePerPageStartsEveryNoteOnANewPage)
{
    Add("First", "1");
    Add("Second", "2");
    TPageSetup setup;
    setup.OneNotePerPage = true;
    setup.Write(document.Properties());
    const std::vector<std::string> pages = test::PdfPages(Print(Bare()));
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(test::TextLines(pages[1]), (std::vector<std::string> { "First", "1" }));
    EXPECT_EQ(test::TextLines(pages[2]), (std::vector<std::string> { "Second", "2" }));
}

// Aborted turns true once ShowPage has seen two pages, and the file ends with those two.
TEST_F(PrintNotesTest, AbortEndsTheDocumentAfterThePageBeingPrinted)
{
    Add("Long", NumberedLines(400));
    TPrintRun run = Bare();
    std::vector<std::int32_t> shown;
    run.ShowPage = [&](std::int32_t page) { shown.push_back(page); };
    run.Aborted = [&] { return shown.size() == 2; };
    const std::string pdf = Print(run);
    EXPECT_EQ(shown, (std::vector<std::int32_t> { 1, 2 }));
    EXPECT_EQ(test::PdfPageCount(pdf), 2);
}

// The same QPrinter is reused for landscape and then portrait, so the outputs show PrintNotes
// setting the orientation from each document rather than keeping the last one.
TEST_F(PrintNotesTest, EachDocumentSetsThePrintersOrientation)
{
    Add("Note", "Text");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    for (bool landscape : { true, false }) {
        TPageSetup setup;
        setup.Landscape = landscape;
        setup.Write(document.Properties());
        const std::string path = folder.PathOf(landscape ? "landscape.pdf" : "portrait.pdf");
        printer.setOutputFileName(QString::fromStdString(path));
        PrintNotes(document, printer, Bare());
        EXPECT_EQ(test::PdfPageSize(path).substr(0, 14), landscape ? "792 x 612 pts " : "612 x 792 pts ");
    }
}

// 12240 - 5400 - 5401 leaves 1439 twips, and PrintNotes passes the printout's error out.
TEST_F(PrintNotesTest, AnImpossiblePageSetupIsRefused)
{
    TPageSetup setup;
    setup.Margins = { 5400, 1440, 5401, 1440 };
    setup.Write(document.Properties());
    try {
        Print(Bare());
        ADD_FAILURE() << "printed";
    } catch (const EPrintout& error) {
        EXPECT_STREQ(error.what(), "Print Area too small - try reducing margins");
    }
}

// RenderNext draws one page into a QPicture and returns whether there was one. After page 1 the
// walk stands at a note with index below 10 out of 200, so later pages are not laid out ahead. The
// loop counts each page that rendered, and that count must equal Count() and the page count of a
// full PDF print of the same run.
TEST_F(PrintNotesTest, PagesRenderOneAtATimeAsThePrintRunPrintsThem)
{
    for (int i = 0; i < 200; ++i)
        Add("Note " + std::to_string(i), NumberedLines(20));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    TPrintPages pages(document, printer, TPrintRun {});
    QPicture first;
    QPainter painter(&first);
    ASSERT_TRUE(pages.RenderNext(painter));
    painter.end();
    // Page 1 leaves the walk near the start of the document.
    const TNote* reached = pages.Printout().Location()->Note;
    EXPECT_LT(reached->Index(), 10);
    EXPECT_GT(first.size(), 0u);

    int count = 1;
    for (bool more = true; more;) {
        QPicture page;
        QPainter each(&page);
        more = pages.RenderNext(each);
        count += more ? 1 : 0;
    }
    EXPECT_EQ(pages.Count(), count);
    EXPECT_EQ(test::PdfPageCount(Print(TPrintRun {})), count);
}

} // namespace
} // namespace vesk
