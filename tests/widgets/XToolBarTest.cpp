/*
 * Tests how TXToolBar places itself in a QMainWindow: a dock named by a string, a row counted from
 * the window's edge and an offset along that row, or else floating bounds, plus a visibility kept
 * apart from Qt's own. ToolWindow builds a window with a menu bar, an editor and two bars in the
 * top row. Most tests move one bar and call Settle before reading geometry. The settings tests
 * place the bars, save them through TToolbarSettings into a TempStore, and load them into a fresh
 * window before it is shown.
 */
#include "widgets/XToolBar.h"

#include "app/ToolbarSettings.h"
#include "tests/widgets/WidgetsTestSupport.h"
#include "util/Exceptions.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace vesk {
namespace {

// The main window's two bars, placed the way the window sets them up: both in the top area's
// first row, "Main" at its start and "Format" to its right.
struct ToolWindow {
    ToolWindow()
    {
        // A menu bar above, as in the program, so the top tool area starts below it.
        window.setMenuBar(new QMenuBar);
        window.menuBar()->addMenu("&File");
        window.setCentralWidget(new QTextEdit);
        // Object name, title and owning window; the name appears in the error raised for a null
        // window (see NeedsAWindow).
        mainTools = new TXToolBar("CMainTools", "Main", &window);
        formatTools = new TXToolBar("CFormatTools", "Format", &window);
        for (const char* text : { "New", "Open", "Save", "Print" })
            mainTools->addAction(text);
        for (const char* text : { "Bold", "Italic", "Underline" })
            formatTools->addAction(text);
        // The offsets put Main at the row's start and Format to its right; the -2 reads back as
        // DockPos 0.
        mainTools->Dock(TXToolBar::TopDock, 0, -2);
        formatTools->Dock(TXToolBar::TopDock, 0, 411);
        window.resize(800, 600);
    }
    void Show()
    {
        window.show();
        QApplication::processEvents();
    }
    // Lets the window lay out what changed.
    void Settle() { QApplication::processEvents(); }

    QMainWindow window;
    TXToolBar* mainTools;
    TXToolBar* formatTools;
};

TEST(ToolBar, StartsInTheTopRowMainBeforeFormat)
{
    ToolWindow w;
    w.Show();
    for (TXToolBar* bar : { w.mainTools, w.formatTools }) {
        // Docking by the TopDock constant reads back as the dock's name.
        EXPECT_EQ(bar->DockName(), "CTopDock");
        EXPECT_EQ(bar->DockLine(), 0);
        // IsVisible is the bar's own flag, kept apart from Qt's isVisible (see
        // AClosedWindowsBarsStillCountAsVisible).
        EXPECT_TRUE(bar->IsVisible());
        EXPECT_FALSE(bar->IsFloating());
    }
    EXPECT_EQ(w.mainTools->DockPos(), 0);
    // Format's offset lies past Main's last pixel, so the two do not overlap.
    EXPECT_GT(w.formatTools->DockPos(), w.mainTools->DockPos() + w.mainTools->width() - 1);
    EXPECT_EQ(w.mainTools->y(), w.formatTools->y());
    EXPECT_EQ(w.mainTools->objectName(), "CMainTools");
    EXPECT_EQ(w.formatTools->windowTitle(), "Format");
}

struct EdgeCase {
    const char* dock;
    Qt::ToolBarArea area;
};

class ToolBarEdge : public testing::TestWithParam<EdgeCase> { };

TEST_P(ToolBarEdge, DocksOnTheEdgeNamed)
{
    const EdgeCase& c = GetParam();
    ToolWindow w;
    w.Show();
    // Dock also takes the dock's name as a string.
    w.mainTools->Dock(c.dock, 0, 0);
    w.Settle();
    EXPECT_EQ(w.mainTools->DockName(), c.dock);
    EXPECT_EQ(w.window.toolBarArea(w.mainTools), c.area);
    EXPECT_EQ(w.mainTools->DockLine(), 0);
    EXPECT_EQ(w.mainTools->DockPos(), 0);
    EXPECT_TRUE(w.mainTools->isVisible());
    const QRect bar = w.mainTools->geometry();
    const QRect central = w.window.centralWidget()->geometry();
    // The default branch is the right edge, the one area not named.
    switch (c.area) {
    case Qt::TopToolBarArea:
        EXPECT_LT(bar.bottom(), central.top());
        break;
    case Qt::BottomToolBarArea:
        EXPECT_GT(bar.top(), central.bottom());
        break;
    case Qt::LeftToolBarArea:
        EXPECT_LT(bar.right(), central.left());
        // On a side edge the bar turns vertical.
        EXPECT_EQ(w.mainTools->orientation(), Qt::Vertical);
        break;
    default:
        EXPECT_GT(bar.left(), central.right());
        EXPECT_EQ(w.mainTools->orientation(), Qt::Vertical);
    }
    // The other bar stays in the top row.
    EXPECT_EQ(w.formatTools->DockName(), "CTopDock");
    EXPECT_EQ(w.formatTools->DockLine(), 0);
    EXPECT_TRUE(w.formatTools->isVisible());
}

INSTANTIATE_TEST_SUITE_P(ToolBar, ToolBarEdge,
    testing::Values(EdgeCase { "CTopDock", Qt::TopToolBarArea },
        EdgeCase { "CLeftDock", Qt::LeftToolBarArea }, EdgeCase { "CRightDock", Qt::RightToolBarArea },
        EdgeCase { "CBottomDock", Qt::BottomToolBarArea }));

// Row 0 is the one at the window's edge, on every side.
TEST(ToolBar, ASecondRowLiesFurtherFromTheEdge)
{
    const struct {
        const char* dock;
        int outward; // +1 when the edge is at the larger coordinate
        bool horizontal;
    } docks[] = { { "CTopDock", -1, true }, { "CBottomDock", 1, true }, { "CLeftDock", -1, false },
        { "CRightDock", 1, false } };
    for (const auto& d : docks) {
        SCOPED_TRACE(d.dock);
        ToolWindow w;
        w.Show();
        w.mainTools->Dock(d.dock, 0, 0);
        w.formatTools->Dock(d.dock, 1, 0);
        w.Settle();
        EXPECT_EQ(w.mainTools->DockLine(), 0);
        EXPECT_EQ(w.formatTools->DockLine(), 1);
        // Rows stack across the edge: by y for top and bottom, by x for left and right.
        const int first = d.horizontal ? w.mainTools->y() : w.mainTools->x();
        const int second = d.horizontal ? w.formatTools->y() : w.formatTools->x();
        // For the top edge outward is -1: Format's row must lie below Main's, so second is not
        // less than first.
        EXPECT_EQ(second < first ? 1 : -1, d.outward);
        EXPECT_EQ(w.formatTools->DockPos(), w.mainTools->DockPos());
    }
}

TEST(ToolBar, ARowPastTheLastOpensOneNewRow)
{
    ToolWindow w;
    w.Show();
    // Row 7 with only row 0 in use opens row 1, not row 7.
    w.formatTools->Dock(TXToolBar::TopDock, 7, 0);
    w.Settle();
    EXPECT_EQ(w.formatTools->DockLine(), 1);
    EXPECT_GT(w.formatTools->y(), w.mainTools->y());
    // Back into the first row, which is now the only other one.
    w.formatTools->Dock(TXToolBar::TopDock, 0, 500);
    w.Settle();
    EXPECT_EQ(w.formatTools->DockLine(), 0);
    EXPECT_EQ(w.formatTools->y(), w.mainTools->y());
    // Offset 500 puts Format to the right of Main in the shared row.
    EXPECT_GT(w.formatTools->x(), w.mainTools->x());
}

TEST(ToolBar, TheOffsetOrdersTheBarsOfARow)
{
    ToolWindow w;
    w.Show();
    // Offset 1000 is past Format's 411, so Main moves after it.
    w.mainTools->Dock(TXToolBar::TopDock, 0, 1000);
    w.Settle();
    EXPECT_GT(w.mainTools->x(), w.formatTools->x());
    EXPECT_GT(w.mainTools->DockPos(), w.formatTools->DockPos());
    w.mainTools->Dock(TXToolBar::TopDock, 0, -2);
    w.Settle();
    EXPECT_LT(w.mainTools->x(), w.formatTools->x());
}

TEST(ToolBar, FloatsAtTheBoundsGivenAndDocksAgain)
{
    ToolWindow w;
    w.Show();
    const QRect bounds(120, 140, 200, 40);
    w.formatTools->Float(bounds);
    w.Settle();
    EXPECT_TRUE(w.formatTools->IsFloating());
    EXPECT_TRUE(w.formatTools->isWindow());
    EXPECT_TRUE(w.formatTools->isVisible());
    // A floating bar reports no dock name.
    EXPECT_EQ(w.formatTools->DockName(), "");
    EXPECT_EQ(w.formatTools->FloatingBounds(), bounds);
    // The main bar keeps the row to itself.
    EXPECT_EQ(w.mainTools->DockLine(), 0);

    // Docks again from floating, onto a different edge than the one it left.
    w.formatTools->Dock(TXToolBar::LeftDock, 0, 0);
    w.Settle();
    EXPECT_FALSE(w.formatTools->IsFloating());
    EXPECT_FALSE(w.formatTools->isWindow());
    EXPECT_EQ(w.formatTools->DockName(), "CLeftDock");
    EXPECT_TRUE(w.formatTools->isVisible());
}

// A torn-off bar keeps a place in its row without taking room: the rows that the other bars are
// in do not change with it.
TEST(ToolBar, AFloatingBarDoesNotCountAsARow)
{
    ToolWindow w;
    w.Show();
    w.mainTools->Dock(TXToolBar::TopDock, 1, 0);
    w.formatTools->Float(QRect(50, 50, 150, 30));
    w.Settle();
    // With Format afloat no other bar holds a top row, so Main lands in row 0.
    EXPECT_EQ(w.mainTools->DockLine(), 0);
    // Asking for row 1 again still gives row 0.
    w.mainTools->Dock(TXToolBar::TopDock, 1, 0);
    EXPECT_EQ(w.mainTools->DockLine(), 0);
}

TEST(ToolBar, HidingKeepsThePlace)
{
    ToolWindow w;
    w.Show();
    w.mainTools->Dock(TXToolBar::BottomDock, 0, 0);
    // Hidden after docking: both the own flag and Qt's visibility go false, while DockName is
    // kept.
    w.mainTools->SetVisible(false);
    w.Settle();
    EXPECT_FALSE(w.mainTools->IsVisible());
    EXPECT_FALSE(w.mainTools->isVisible());
    EXPECT_EQ(w.mainTools->DockName(), "CBottomDock");
    // Moving the other bar into the same area leaves the hidden one hidden.
    w.formatTools->Dock(TXToolBar::BottomDock, 0, 900);
    w.Settle();
    EXPECT_FALSE(w.mainTools->IsVisible());
    EXPECT_TRUE(w.formatTools->isVisible());
    w.mainTools->SetVisible(true);
    w.Settle();
    EXPECT_TRUE(w.mainTools->isVisible());
    // Shown again at its old place, offset 0, to the left of Format at 900.
    EXPECT_LT(w.mainTools->x(), w.formatTools->x());
}

TEST(ToolBar, AClosedWindowsBarsStillCountAsVisible)
{
    ToolWindow w;
    w.Show();
    w.formatTools->Float(QRect(10, 10, 150, 30));
    w.window.close();
    w.Settle();
    // IsVisible still reports true after the window closes, for the floating bar too; the settings
    // test saves after closing, so this is the value it stores.
    EXPECT_TRUE(w.mainTools->IsVisible());
    EXPECT_TRUE(w.formatTools->IsVisible());
}

TEST(ToolBar, AnUnknownDockLeavesTheBarWhereItIs)
{
    ToolWindow w;
    w.Show();
    EXPECT_FALSE(TXToolBar::HasDock("CNowhere"));
    EXPECT_TRUE(TXToolBar::HasDock("CRightDock"));
    // An unknown name leaves the bar untouched: row 1 and offset 50 are ignored as well.
    w.mainTools->Dock("CNowhere", 1, 50);
    EXPECT_EQ(w.mainTools->DockName(), "CTopDock");
    EXPECT_EQ(w.mainTools->DockLine(), 0);
    EXPECT_LT(w.mainTools->x(), w.formatTools->x());
}

TEST(ToolBar, NeedsAWindow)
{
    try {
        TXToolBar bar("CMainTools", "Main", nullptr);
        FAIL() << "a bar without a window was made";
    } catch (const ENilPointer& e) {
        // The message carries the bar's object name.
        EXPECT_STREQ(e.what(), "CMainTools XToolBar must be owned by a form");
    }
}

// Where the two bars are, as the settings keep it.
struct Place {
    // bounds counts only for a floating place; line and pos only for a docked one.
    bool visible;
    std::string dock; // "" floats
    int line;
    int pos;
    QRect bounds;
};

struct Arrangement {
    const char* name;
    Place main;
    Place format;
    // Main before Format in the same row.
    bool mainFirst;
};

// Places the bar first and sets visibility last, so a hidden bar still gets its dock or bounds.
void Apply(TXToolBar& bar, const Place& place)
{
    if (place.dock.empty())
        bar.Float(place.bounds);
    else
        bar.Dock(place.dock, place.line, place.pos);
    bar.SetVisible(place.visible);
}

// Checks both visibility flags, so a hidden bar must really be hidden, and the row or the floating
// bounds; offsets are compared only as an order, in the test itself.
void ExpectAt(const TXToolBar& bar, const Place& place)
{
    EXPECT_EQ(bar.IsVisible(), place.visible);
    EXPECT_EQ(bar.isVisible(), place.visible);
    EXPECT_EQ(bar.DockName(), place.dock);
    if (place.dock.empty()) {
        EXPECT_EQ(bar.FloatingBounds(), place.bounds);
    } else {
        EXPECT_EQ(bar.DockLine(), place.line);
    }
}

class ToolBarSettings : public testing::TestWithParam<Arrangement> { };

// Placed, saved while the window closes, then loaded into a new window that is not shown yet,
// as the program does at start-up.
TEST_P(ToolBarSettings, ARestartPutsTheBarsBack)
{
    const Arrangement& c = GetParam();
    test::TempStore store;
    {
        ToolWindow w;
        w.Show();
        // Format first, so that Main can be given a row behind it in any area.
        Apply(*w.formatTools, c.format);
        Apply(*w.mainTools, c.main);
        w.Settle();
        TToolbarSettings mainSettings(*w.mainTools);
        TToolbarSettings formatSettings(*w.formatTools);
        auto config = store.Open();
        config->AddItem<TKConfigToolbar>("TBMain", mainSettings);
        config->AddItem<TKConfigToolbar>("TBFormat", formatSettings);
        // Load reads an empty store here; the placement just made must come through it for the
        // saved values to match the case.
        config->Load();
        // Closed before saving, as the program does, which is why IsVisible must not follow Qt's
        // visibility.
        w.window.close();
        config->Modified = true;
        config->Save();
    }
    // A new window, not shown, with both bars in their default places.
    ToolWindow w;
    TToolbarSettings mainSettings(*w.mainTools);
    TToolbarSettings formatSettings(*w.formatTools);
    auto config = store.Open();
    config->AddItem<TKConfigToolbar>("TBMain", mainSettings);
    config->AddItem<TKConfigToolbar>("TBFormat", formatSettings);
    config->Load();
    w.Show();
    ExpectAt(*w.mainTools, c.main);
    ExpectAt(*w.formatTools, c.format);
    // The order is checked only when both bars share a visible row; the axis follows the dock.
    if (c.main.dock == c.format.dock && c.main.line == c.format.line && c.main.visible && c.format.visible) {
        const bool horizontal = c.main.dock == "CTopDock" || c.main.dock == "CBottomDock";
        const int main = horizontal ? w.mainTools->x() : w.mainTools->y();
        const int format = horizontal ? w.formatTools->x() : w.formatTools->y();
        EXPECT_EQ(main < format, c.mainFirst);
    }
}

// A null rectangle for docked places, whose bounds go unchecked.
const QRect NoBounds;

// FormatFirst and SideBySideOnTheLeft give Main the larger offset, so Format comes first; TwoRows
// and BottomRows put Main one row out; HiddenFloating hides both bars, one of them floating.
INSTANTIATE_TEST_SUITE_P(ToolBar, ToolBarSettings,
    testing::Values(Arrangement { "Defaults", { true, "CTopDock", 0, 0, NoBounds },
                        { true, "CTopDock", 0, 411, NoBounds }, true },
        Arrangement { "FormatFirst", { true, "CTopDock", 0, 600, NoBounds },
            { true, "CTopDock", 0, 0, NoBounds }, false },
        Arrangement {
            "TwoRows", { true, "CTopDock", 1, 0, NoBounds }, { true, "CTopDock", 0, 0, NoBounds }, true },
        Arrangement { "LeftAndRight", { true, "CLeftDock", 0, 0, NoBounds },
            { true, "CRightDock", 0, 0, NoBounds }, true },
        Arrangement { "BottomRows", { true, "CBottomDock", 1, 0, NoBounds },
            { true, "CBottomDock", 0, 0, NoBounds }, true },
        Arrangement { "SideBySideOnTheLeft", { true, "CLeftDock", 0, 300, NoBounds },
            { true, "CLeftDock", 0, 0, NoBounds }, false },
        Arrangement { "Floating", { true, "CTopDock", 0, 0, NoBounds },
            { true, "", 0, 0, QRect(300, 200, 150, 30) }, true },
        Arrangement { "HiddenFloating", { false, "CRightDock", 0, 0, NoBounds },
            { false, "", 0, 0, QRect(40, 60, 120, 30) }, true }),
    [](const testing::TestParamInfo<Arrangement>& info) { return std::string(info.param.name); });

} // namespace
} // namespace vesk
