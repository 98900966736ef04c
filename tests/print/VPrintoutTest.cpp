/*
 * Drives TVPrintout over a small document with a renderer that sets one character a line. The
 * order is Prepare, then BeginPage, PrintPage and EndPage for each page HasPage allows, then
 * Finish. The page setup stored in the document's properties sets the geometry. The fixture's
 * printer, document and renderer outlive each printout.
 */
#include "print/VPrintout.h"

#include "core/DocView.h"
#include "print/KRichTextRenderer.h"
#include "print/PageSetup.h"
#include "tests/print/FakePrintDevice.h"
#include "tests/support/ManualOrderDocument.h"

#include <gtest/gtest.h>

// The notes printout's walk and flow, on the fixed-pitch fake device (characters 100 twips
// wide, lines 200 high) with a renderer that sets one character a line.
namespace vesk {
namespace {

using testing::FakeCanvas;
using testing::FakePrinter;

// Each character of a body is one line 200 twips high, drawn as itself.
class OneCharacterLines : public IKRichTextRenderer {
public:
    void Load(std::string_view text, const TVFont&) override { text_ = text; }
    // Draws one character every 200 twips from rect.Top while a whole line fits above rect.Bottom,
    // then moves rect.Bottom to just below the last line. It returns the index to resume at, or -1
    // when the range is done. measureOnly advances the same way without drawing, and an end below
    // zero means the end of the text.
    std::int32_t FormatRange(std::int32_t start, std::int32_t end, IKPrintCanvas& canvas, TKRect& rect,
        const TKRect&, bool measureOnly) override
    {
        if (end < 0)
            end = static_cast<std::int32_t>(text_.size());
        std::int32_t y = rect.Top;
        for (; start < end && y + 200 <= rect.Bottom; ++start, y += 200)
            if (!measureOnly)
                canvas.TextOut(rect.Left, y, text_.substr(start, 1));
        rect.Bottom = y;
        return start < end ? start : -1;
    }

private:
    std::string text_;
};

class VPrintoutTest : public ::testing::Test {
protected:
    // The setup is written to the document so that every TVPrintout built on it reads these
    // margins.
    VPrintoutTest()
    {
        // A print area of 2000 x 1600 twips: twenty characters and eight lines a column.
        printer.pageSize = { 4000, 3600 };
        TPageSetup setup;
        setup.Margins = { 1000, 1000, 1000, 1000 };
        setup.Write(document.Properties());
    }

    TNote* Add(
        const std::string& title, const std::string& body, TNote* parent = nullptr, TNoteFlags flags = 0)
    {
        return document.Add(title, body, parent, flags);
    }

    // Every page's drawn texts, until the printout has no more pages (at most 50).
    std::vector<std::vector<std::string>> Pages(TVPrintout& printout)
    {
        // The loop stops after 50 pages even if HasPage stays true, and each page gets a fresh
        // canvas.
        std::vector<std::vector<std::string>> pages;
        printout.Prepare();
        for (std::int32_t page = 1; printout.HasPage(page) && page <= 50; ++page) {
            FakeCanvas canvas;
            printout.BeginPage(page, canvas);
            printout.PrintPage();
            printout.EndPage();
            pages.push_back(canvas.Texts());
        }
        printout.Finish();
        return pages;
    }

    test::ManualOrderDocument document;
    FakePrinter printer;
    OneCharacterLines renderer;
};

// The walk goes in document order from the root. A no-print note hides its whole subtree, so the
// marked A2x is never reached. In marked mode, unmarked notes are passed over but their marked
// children are not.
TEST_F(VPrintoutTest, NextPrintableNoteSkipsNoPrintSubtreesAndUnmarkedNotes)
{
    TNote* a = Add("A", "");
    TNote* a1 = Add("A1", "", a, NoteFlagBit(nfMarked));
    TNote* a2 = Add("A2", "", a, NoteFlagBit(nfNoPrint));
    Add("A2x", "", a2, NoteFlagBit(nfMarked));
    TNote* b = Add("B", "", nullptr, NoteFlagBit(nfNoPrint));
    Add("B1", "", b);
    TNote* c = Add("C", "");
    TNote* c1 = Add("C1", "", c, NoteFlagBit(nfMarked));

    std::vector<const TNote*> walk;
    for (const TNote* note = &document.Root(); (note = TVPrintout::NextPrintableNote(*note, false));)
        walk.push_back(note);
    EXPECT_EQ(walk, (std::vector<const TNote*> { a, a1, c, c1 }));
    std::vector<const TNote*> marked;
    for (const TNote* note = &document.Root(); (note = TVPrintout::NextPrintableNote(*note, true));)
        marked.push_back(note);
    EXPECT_EQ(marked, (std::vector<const TNote*> { a1, c1 }));
}

// The 31-character title wraps at 20 characters into two lines. The twelve body characters then
// run on: three on page 1, eight filling page 2 and the last on page 3.
TEST_F(VPrintoutTest, TitlesAndTextsFlowOnThroughColumnsAndPages)
{
    // "DOCUMENT" and the 180-twip gap below a title leave the note's title two lines and its
    // text three on the first page.
    Add("Title of twenty chrs and a tail", "abcdefghijkl");
    TVPrintout printout(document, printer, renderer, "", "");
    const std::vector<std::vector<std::string>> expected {
        { "DOCUMENT", "Title of twenty chrs", "and a tail", "a", "b", "c" },
        { "d", "e", "f", "g", "h", "i", "j", "k" },
        { "l" },
    };
    EXPECT_EQ(Pages(printout), expected);
}

// Each word is four characters, so three words with their blanks take 14 of a column's 15
// characters, and a fourth would need 19. The 24 words make eight lines, and with "DOCUMENT" the
// ninth line moves into the second column.
TEST_F(VPrintoutTest, ALongTitleContinuesInTheNextColumn)
{
    TPageSetup setup = TPageSetup::Read(document.Properties());
    setup.Columns = 2;
    setup.Gutter = 0;
    setup.Write(document.Properties());
    // Two columns of fifteen characters and eight lines.
    printer.pageSize = { 5000, 3600 };
    std::string title;
    std::vector<std::string> lines { "DOCUMENT" };
    for (int word = 1; word <= 24; ++word) {
        const std::string text = (word < 10 ? "wd0" : "wd") + std::to_string(word);
        title += (word > 1 ? " " : "") + text;
        if (word % 3 == 1)
            lines.push_back(text);
        else
            lines.back() += " " + text;
    }
    Add(title, "");
    TVPrintout printout(document, printer, renderer, "", "");
    printout.NoText = true;
    EXPECT_EQ(Pages(printout), (std::vector<std::vector<std::string>> { lines }));
}

// Every title in "Arial" measures 2000 twips against a 1600-twip column. Neither "DOCUMENT" nor
// "Huge" is printed, while the body still is.
TEST_F(VPrintoutTest, ATitleTallerThanAColumnIsLeftOut)
{
    struct TallTitles : FakeCanvas {
        std::int32_t TextHeight(std::string_view) override { return fontName == "Arial" ? 2000 : 200; }
    };
    Add("Huge", "xy");
    TVPrintout printout(document, printer, renderer, "", "");
    std::vector<std::vector<std::string>> pages;
    printout.Prepare();
    for (std::int32_t page = 1; printout.HasPage(page) && page <= 50; ++page) {
        TallTitles canvas;
        printout.BeginPage(page, canvas);
        printout.PrintPage();
        printout.EndPage();
        pages.push_back(canvas.Texts());
    }
    EXPECT_EQ(pages, (std::vector<std::vector<std::string>> { { "x", "y" } }));
}

// Reading the defaults stores nothing. A written setup reads back equal, with the first field (3)
// under integer 6, the last field (9) under integer 21, and a set flag under boolean 15.
TEST(PageSetupTest, ANewDocumentHasTheDefaultsAndAStoredSetupReadsBack)
{
    TKPropertyList properties;
    const TPageSetup defaults = TPageSetup::Read(properties);
    EXPECT_EQ(defaults.Margins, (TKRect { 1440, 1440, 1440, 1440 }));
    EXPECT_EQ(defaults.Columns, 1);
    EXPECT_EQ(defaults.Gutter, 720);
    EXPECT_FALSE(defaults.Landscape);
    EXPECT_EQ(defaults.HeaderOffset, 720);
    EXPECT_EQ(defaults.FooterOffset, 720);
    EXPECT_EQ(defaults.TitleIndent, 0);
    EXPECT_EQ(defaults.TextIndent, 0);
    EXPECT_EQ(properties.Count(), 0);

    const TPageSetup stored { 3, { 1, 2, 3, 4 }, 5, true, true, true, 6, 7, 8, 9 };
    stored.Write(properties);
    EXPECT_EQ(TPageSetup::Read(properties), stored);
    EXPECT_TRUE(properties.GetBool(15, false));
    EXPECT_EQ(properties.GetInteger(6, 0), 3);
    EXPECT_EQ(properties.GetInteger(21, 0), 9);
}

} // namespace
} // namespace vesk
