/*
 * Checks TKPrintout on the fake twip device. Prepare turns margins, columns and gutter into the
 * print area and column rectangles. BeginPage binds a canvas and draws the borders, and TextOutAt,
 * ExpandMacros and WrapText then work on that page. The tests set values first, call Prepare next,
 * and call BeginPage before anything draws. Geometry errors come from Prepare and range errors
 * from the setters.
 */
#include "print/KPrintout.h"

#include "tests/print/FakePrintDevice.h"
#include "util/AppInfo.h"
#include "util/DateFormat.h"
#include "util/DateTime.h"
#include "util/Exceptions.h"
#include "util/LocaleInfo.h"

#include <gtest/gtest.h>

// The printout engine: geometry, columns, borders and their macros, and word wrapping, measured
// on a fixed-pitch fake device whose pixels are twips.
namespace vesk {
namespace {

using testing::FakeCanvas;
using testing::FakePrinter;

// Supplies a fixed title and file name for the macros and a border font named "Border", so border
// text can be told from the rest. Every page is present, and each PrintColumn call records the
// current column's rectangle.
class TestPrintout : public TKPrintout {
public:
    explicit TestPrintout(IKPrinter& printer)
        : TKPrintout("Title", "/home/ann/notes/Work.vesk", printer)
    {
    }
    TVFont BorderFont() const override { return TVFont { "Border" }; }
    bool HasPage(std::int32_t) override { return true; }
    void PrintColumn() override { columns.push_back(ColumnRect()); }

    std::vector<TKRect> columns;
};

class KPrintoutTest : public ::testing::Test {
protected:
    FakePrinter printer;
    FakeCanvas canvas;
    TestPrintout printout { printer };
};

// No margins are set, and the expected rectangle leaves 2160 twips on each side, so the one column
// is 10080 - 2160 = 7920 wide.
TEST_F(KPrintoutTest, DefaultGeometryOnLetterPaper)
{
    printout.Prepare();
    EXPECT_EQ(printout.PaperSize().X, 12240);
    EXPECT_EQ(printout.PaperSize().Y, 15840);
    EXPECT_EQ(printout.PrintArea(), (TKRect { 2160, 2160, 10080, 13680 }));
    EXPECT_EQ(printout.ColumnWidth(), 7920);
}

// Pixels become twips as pixels * 1440 / 600, so the offset gives 180 and 432. The left margin
// lies 1440 - 180 = 1260 past the printable origin. The top margin of 100 minus 432 gives an area
// starting at 0, and right and bottom take no offset.
TEST_F(KPrintoutTest, DevicePixelsConvertWithIntegerArithmeticAndOffsetsMoveOnlyTheTopLeft)
{
    // 600 dpi Letter with a printable origin 75 pixels (180 twips) in, 0.3 inch down.
    printer.pixelsPerInch = 600;
    printer.pageSize = { 5100, 6600 };
    printer.offset = { 75, 180 };
    printout.SetMargins({ 1440, 100, 1441, 1440 });
    printout.Prepare();
    EXPECT_EQ(printout.PhysicalOffset().X, 180);
    EXPECT_EQ(printout.PhysicalOffset().Y, 432);
    EXPECT_EQ(printout.PrintArea(), (TKRect { 1260, 0, 12240 - 1441, 15840 - 1440 }));

    // 1441 twips are 600.41 pixels: a line drawn there starts at pixel 600.
    printout.BeginPage(1, canvas);
    canvas.drawn.clear();
    // Twips to pixels truncate: 1441 * 600 / 1440 = 600.4 gives 600, and 2881 gives 1200.
    printout.TextOutAt(1441, 2881, "x");
    EXPECT_EQ(canvas.drawn.at(0).x, 600);
    EXPECT_EQ(canvas.drawn.at(0).y, 1200);
    // 200 pixels of line height are 480 twips.
    EXPECT_EQ(printout.LineHeight(), 480);
}

// The cases fit a width of (7920 - (columns - 1) * gutter) / columns, with each column one width
// plus one gutter after the last. Two columns with a 720 gutter are 3600 wide, at 2160 and 6480.
TEST_F(KPrintoutTest, ColumnsSplitThePrintAreaWithGutters)
{
    struct Case {
        std::int32_t columns;
        std::int32_t gutter;
        std::int32_t width;
    };
    // A 7920-twip print area.
    for (const Case& c :
        { Case { 1, 720, 7920 }, Case { 2, 720, 3600 }, Case { 3, 0, 2640 }, Case { 4, 240, 1800 } }) {
        SCOPED_TRACE(c.columns);
        TestPrintout columns(printer);
        columns.SetColumns(c.columns);
        columns.SetGutter(c.gutter);
        columns.Prepare();
        columns.BeginPage(1, canvas);
        columns.PrintPage();
        ASSERT_EQ(columns.columns.size(), static_cast<std::size_t>(c.columns));
        for (std::int32_t i = 0; i < c.columns; ++i)
            EXPECT_EQ(columns.columns[i],
                (TKRect { 2160 + i * (c.width + c.gutter), 2160, 2160 + i * (c.width + c.gutter) + c.width,
                    13680 }));
    }
}

// Integer division may leave the last column short of the edge by fewer twips than there are
// columns. Seven columns are (24480 - 6 * 180) / 7 = 3342 wide, and the last ends at 6 * 3522 +
// 3342 = 24474.
TEST_F(KPrintoutTest, EveryColumnCountFromOneToTwelveFitsSideBySideInsideThePrintArea)
{
    // Ledger paper in landscape without margins leaves 24480 twips, enough for twelve columns.
    printer.pageSize = { 24480, 15840 };
    for (std::int32_t count = 1; count <= 12; ++count) {
        SCOPED_TRACE(count);
        TestPrintout columns(printer);
        columns.SetMargins({ 0, 0, 0, 0 });
        columns.SetColumns(count);
        columns.SetGutter(180);
        columns.Prepare();
        columns.BeginPage(1, canvas);
        columns.PrintPage();
        ASSERT_EQ(columns.columns.size(), static_cast<std::size_t>(count));
        EXPECT_EQ(columns.columns.front().Left, 0);
        EXPECT_LE(columns.columns.back().Right, 24480);
        EXPECT_GT(columns.columns.back().Right, 24480 - count);
        for (std::size_t i = 1; i < columns.columns.size(); ++i)
            EXPECT_EQ(columns.columns[i].Left, columns.columns[i - 1].Right + 180);
    }
}

// Setting PageDone in a column stops PrintPage there, so only one of the three columns is
// recorded.
TEST_F(KPrintoutTest, PageDoneEndsThePageBeforeItsLastColumns)
{
    struct StopAfterFirst : TestPrintout {
        using TestPrintout::TestPrintout;
        void PrintColumn() override
        {
            TestPrintout::PrintColumn();
            PageDone = true;
        }
    } printout(printer);
    printout.SetColumns(3);
    printout.Prepare();
    printout.BeginPage(1, canvas);
    printout.PrintPage();
    EXPECT_EQ(printout.columns.size(), 1u);
}

// The areas are 1439 twips wide (12240 - 5400 - 5401) or high (15840 - 7200 - 7201). Five columns
// would be (7920 - 4 * 720) / 5 = 1008 wide, and these are refused too.
TEST_F(KPrintoutTest, GeometryErrors)
{
    struct Case {
        TKRect margins;
        std::int32_t columns;
        const char* message;
    };
    for (const Case& c : {
             // 12240 - 5400 - 5401 = 1439 twips wide.
             Case { { 5400, 1440, 5401, 1440 }, 1, "Print Area too small - try reducing margins" },
             Case { { 1440, 7200, 1440, 7201 }, 1, "Print Area too small - try reducing margins" },
             // Twelve columns with 720 gutters on 7920 twips leave no width at all.
             Case { { 2160, 2160, 2160, 2160 }, 12, "Columns too small - try reducing number" },
             Case { { 2160, 2160, 2160, 2160 }, 5, "Columns too small - try reducing number" },
         }) {
        SCOPED_TRACE(c.message);
        TestPrintout printout(printer);
        printout.SetMargins(c.margins);
        printout.SetColumns(c.columns);
        try {
            printout.Prepare();
            ADD_FAILURE() << "no error";
        } catch (const EPrintout& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

// A rejected value throws and leaves the old one stored. The inner catch checks the message, then
// rethrows so EXPECT_THROW still sees the exception.
TEST_F(KPrintoutTest, IllegalColumnsAndGutterKeepTheOldValue)
{
    printout.SetColumns(3);
    printout.SetGutter(100);
    for (std::int32_t columns : { 0, 13, -1 }) {
        EXPECT_THROW(
            {
                try {
                    printout.SetColumns(columns);
                } catch (const EPrintout& error) {
                    EXPECT_STREQ(error.what(), "Illegal number of columns");
                    throw;
                }
            },
            EPrintout);
    }
    EXPECT_EQ(printout.Columns(), 3);
    try {
        printout.SetGutter(-1);
        ADD_FAILURE() << "no error";
    } catch (const EPrintout& error) {
        EXPECT_STREQ(error.what(), "Illegal gutter value");
    }
    EXPECT_EQ(printout.Gutter(), 100);
}

// The "old" fill shows that SetText resets all three parts. Text before "&l" is dropped. The left
// part runs to "&c", or to "&r" when there is no "&c". The centre runs from "&c" to "&r", and the
// right from the first "&r" to the end. Other codes stay as text. In "&rR&cC" the "&r" comes
// first, so the centre between "&c" and it is empty.
TEST(KBorderTest, SetTextSplitsAtTheFirstCodes)
{
    struct Case {
        const char* text;
        const char* left;
        const char* centre;
        const char* right;
    };
    for (const Case& c : {
             Case { "&l&f", "&f", "", "" },
             Case { "&c&p", "", "&p", "" },
             Case { "Notes &cPage &p&r&d", "Notes ", "Page &p", "&d" },
             Case { "Before&lLeft&rRight", "Left", "", "Right" },
             Case { "plain text", "plain text", "", "" },
             Case { "&r&p&l", "", "", "&p&l" },
             // Codes out of order: the left part runs up to "&c" as it finds it.
             Case { "&rR&cC", "&rR", "", "R&cC" },
             Case { "", "", "", "" },
         }) {
        SCOPED_TRACE(c.text);
        TKBorder border;
        border.LeftText = border.CentreText = border.RightText = "old";
        border.SetText(c.text);
        EXPECT_EQ(border.LeftText, c.left);
        EXPECT_EQ(border.CentreText, c.centre);
        EXPECT_EQ(border.RightText, c.right);
        EXPECT_EQ(border.IsEmpty(),
            std::string(c.left).empty() && std::string(c.centre).empty() && std::string(c.right).empty());
    }
}

// Page 3 comes from BeginPage. "&&" gives "&", and a "&" at the end stays. An unknown code such as
// "&l" or "&x" loses its "&" but keeps its letter.
TEST_F(KPrintoutTest, MacrosExpand)
{
    AppInfo().UserName = "Ann Smith";
    AppInfo().Organisation = "Kestrix";
    const TDateTime date = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0);
    printout.SetPrintDate(date);
    printout.Prepare();
    printout.BeginPage(3, canvas);
    const TFormatSettings& locale = FormatSettings();
    struct Case {
        std::string text;
        std::string expanded;
    };
    for (const Case& c : {
             Case { "&T", "Title" },
             Case { "&F", "/home/ann/notes/Work.vesk" },
             Case { "&f", "Work.vesk" },
             Case { "&D", FormatDateTime(locale.LongDateFormat, date) },
             Case { "&d", FormatDateTime(locale.ShortDateFormat, date) },
             Case { "&t", FormatDateTime(locale.LongTimeFormat, date) },
             Case { "Page &p of &&", "Page 3 of &" },
             Case { "&N, &O", "Ann Smith, Kestrix" },
             Case { "100%&", "100%&" },
             Case { "&p&l", "3l" },
             Case { "&x&", "x&" },
         }) {
        EXPECT_EQ(printout.ExpandMacros(c.text), c.expanded) << c.text;
    }
    // If both date formats gave the same text, "&D" and "&d" could be swapped unnoticed.
    EXPECT_NE(printout.ExpandMacros("&d"), printout.ExpandMacros("&D"));
}

// "Right" is 5 * 100 wide and ends at the print area's right edge. The footer's "Page 12" is 700
// wide and starts at (12240 - 700) / 2 = 5770, its offset of 500 above the paper's bottom. The
// header sits 720 below the top.
TEST_F(KPrintoutTest, BordersAreDrawnAtTheirEdgesUnlessMeasuring)
{
    printout.Header.SetText("&l&f&rRight");
    printout.Footer.SetText("&cPage &p");
    printout.Footer.Offset = 500;
    printout.Prepare();
    printout.BeginPage(12, canvas);
    const std::vector<testing::DrawnText> expected {
        { 2160, 720, "Work.vesk", "Border" },
        { 10080 - 500, 720, "Right", "Border" },
        { (12240 - 700) / 2, 15840 - 500, "Page 12", "Border" },
    };
    EXPECT_EQ(canvas.drawn, expected);
    EXPECT_TRUE(canvas.transparent);

    canvas.drawn.clear();
    // EndPage drops the canvas. While Measuring is set, neither the borders nor TextOutAt draw.
    printout.EndPage();
    EXPECT_EQ(printout.Canvas(), nullptr);
    printout.Measuring = true;
    printout.BeginPage(13, canvas);
    printout.TextOutAt(0, 0, "measured only");
    EXPECT_TRUE(canvas.drawn.empty());
}

// WrapText returns the index just past what it consumed and moves rect.Bottom to the last line's
// bottom. Traced: "one two" in 600 twips fits six characters, so the line breaks at the blank.
// "two" lands at 1200, the result is 7 and the bottom is 1400. A break that opens an empty line
// still costs 200 twips, and a final LF costs none.
TEST_F(KPrintoutTest, WrapText)
{
    struct Line {
        std::int32_t y;
        std::string text;
        bool operator==(const Line&) const = default;
    };
    struct Case {
        const char* name;
        std::string text;
        std::int32_t width;
        std::int32_t height;
        std::int32_t start;
        std::int32_t end;
        std::vector<Line> lines;
        std::int32_t result;
        std::int32_t bottom;
    };
    // Characters are 100 twips wide, lines 200 high; rectangles start at (1000, 1000).
    for (const Case& c : std::vector<Case> {
             { "breaks after the last blank that fits", "one two", 600, 2000, 0, -1,
                 { { 1000, "one" }, { 1200, "two" } }, 7, 1400 },
             { "cuts a word wider than the rectangle", "abcdefghij", 400, 2000, 0, -1,
                 { { 1000, "abcd" }, { 1200, "efgh" }, { 1400, "ij" } }, 10, 1600 },
             { "keeps blank lines between CR LF lines", "a\r\n\r\nb", 400, 2000, 0, -1,
                 { { 1000, "a" }, { 1400, "b" } }, 6, 1600 },
             { "keeps blank lines between LF lines", "a\n\nb\n", 400, 2000, 0, -1,
                 { { 1000, "a" }, { 1400, "b" } }, 5, 1600 },
             { "an empty first line takes its height", "\nb", 400, 2000, 0, -1, { { 1200, "b" } }, 2, 1400 },
             { "skips the blanks after a break", "one   two", 400, 2000, 0, -1,
                 { { 1000, "one " }, { 1200, "two" } }, 9, 1400 },
             { "stops where the height runs out", "one two three", 400, 400, 0, -1,
                 { { 1000, "one" }, { 1200, "two" } }, 8, 1400 },
             { "a part of the text", "one two three", 2000, 2000, 4, 7, { { 1000, "two" } }, 7, 1200 },
             { "a narrower column still advances", "abc", 50, 2000, 0, -1,
                 { { 1000, "a" }, { 1200, "b" }, { 1400, "c" } }, 3, 1600 },
         }) {
        SCOPED_TRACE(c.name);
        printout.Prepare();
        canvas.drawn.clear();
        printout.BeginPage(1, canvas);
        TKRect rect { 1000, 1000, 1000 + c.width, 1000 + c.height };
        // An end of -1 means the end of the text. When the height runs out, the result is where
        // the rest begins: 8 for "three".
        EXPECT_EQ(printout.WrapText(rect, c.text, c.start, c.end), c.result);
        std::vector<Line> lines;
        for (const testing::DrawnText& drawn : canvas.drawn) {
            EXPECT_EQ(drawn.x, 1000);
            lines.push_back({ drawn.y, drawn.text });
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(rect.Bottom, c.bottom);
    }
}

// An empty range returns its start, draws nothing and keeps the rectangle.
TEST_F(KPrintoutTest, WrapTextOfAnEmptyRangeLeavesTheRectangle)
{
    printout.Prepare();
    printout.BeginPage(1, canvas);
    TKRect rect { 0, 0, 1000, 1000 };
    EXPECT_EQ(printout.WrapText(rect, "text", 2, 2), 2);
    EXPECT_EQ(rect, (TKRect { 0, 0, 1000, 1000 }));
    EXPECT_TRUE(canvas.drawn.empty());
}

} // namespace
} // namespace vesk
