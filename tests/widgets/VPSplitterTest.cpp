/*
 * Tests TVPSplitter in the main window's arrangement. SplitWindow builds a 600 x 400 window around
 * an outline and an editor, drags the bar with synthetic mouse events, and reads pane sizes after
 * letting layout run. Position is the bar's centre: with the 4-pixel bar the first pane is
 * Position - 2. The tests cover clamping to the margins, orientation switches, resizing, replacing
 * a pane, and storing the split through TSplitterSettings in a TempStore.
 */
#include "widgets/VPSplitter.h"

#include "app/SplitterSettings.h"
#include "tests/widgets/WidgetsTestSupport.h"

#include <QApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QMouseEvent>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace vesk {
namespace {

// The main window's arrangement: the outline and the editor, real controls whose own minimum
// sizes are larger than the margins.
struct SplitWindow {
    // Once the splitter is the central widget the window owns it; panes and size are set before
    // anything is shown.
    SplitWindow()
    {
        auto* splitter = new TVPSplitter;
        outline = new QListWidget;
        editor = new QTextEdit;
        splitter->SetLeftTopControl(outline);
        splitter->SetRightBottomControl(editor);
        window.setCentralWidget(splitter);
        window.resize(600, 400);
    }
    // The central widget is the splitter set in the constructor, so the cast holds.
    TVPSplitter& Splitter() { return *static_cast<TVPSplitter*>(window.centralWidget()); }
    void Show()
    {
        window.show();
        // Lets the first layout run, so that sizes can be read right after.
        QApplication::processEvents();
    }
    int Extent()
    {
        // soVertical puts the panes side by side, so the split runs along the width.
        return Splitter().Orientation() == TVPSplitter::soVertical ? Splitter().width() : Splitter().height();
    }
    // The panes' extents along the split, as they are drawn.
    int FirstPane()
    {
        QApplication::processEvents();
        return Splitter().Orientation() == TVPSplitter::soVertical ? outline->width() : outline->height();
    }
    int SecondPane()
    {
        QApplication::processEvents();
        return Splitter().Orientation() == TVPSplitter::soVertical ? editor->width() : editor->height();
    }
    // Drags the bar with the mouse so that its centre ends at the given place.
    void Drag(int to)
    {
        QWidget* bar = Splitter().handle(1);
        const bool sideBySide = Splitter().Orientation() == TVPSplitter::soVertical;
        // The middle of the bar, in the bar's own coordinates.
        const QPoint grab(TVPSplitter::BarThickness / 2, TVPSplitter::BarThickness / 2);
        // Takes a point in splitter coordinates and hands it to the bar as both a local and a
        // global position, as the window system delivers them.
        const auto send = [&](QEvent::Type type, QPoint inSplitter, Qt::MouseButtons buttons) {
            const QPoint global = Splitter().mapToGlobal(inSplitter);
            QMouseEvent event(
                type, bar->mapFromGlobal(global), global, Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(bar, &event);
        };
        const QPoint start = bar->mapTo(&Splitter(), grab);
        // Only the coordinate along the split moves.
        const QPoint end = sideBySide ? QPoint(to, start.y()) : QPoint(start.x(), to);
        send(QEvent::MouseButtonPress, start, Qt::LeftButton);
        send(QEvent::MouseMove, end, Qt::LeftButton);
        // The release carries no buttons still held.
        send(QEvent::MouseButtonRelease, end, Qt::NoButton);
    }

    QMainWindow window;
    QListWidget* outline;
    QTextEdit* editor;
};

TEST(Splitter, BothPanesSetShareTheSpaceHalfAndHalf)
{
    SplitWindow w;
    w.Show();
    ASSERT_EQ(w.Extent(), 600);
    // Half of 600 is 300; with 4 pixels for the bar, each pane gets 298.
    EXPECT_EQ(w.Splitter().Position(), 300);
    EXPECT_EQ(w.FirstPane(), 298);
    EXPECT_EQ(w.SecondPane(), 298);
    // Side by side, the bar shows the horizontal split cursor.
    EXPECT_EQ(w.Splitter().handle(1)->cursor().shape(), Qt::SplitHCursor);
}

struct PositionCase {
    TVPSplitter::TSplitOrientation orientation;
    int requested;
    int expected;
};

class SplitterPosition : public testing::TestWithParam<PositionCase> { };

// The window is 600 wide; its central area is 400 high less the status bar's nothing: the
// splitter is 600 x 400. The bar's leading edge stays between 20 and extent - 4 - 20.
TEST_P(SplitterPosition, StaysBetweenTheMargins)
{
    const PositionCase& c = GetParam();
    SplitWindow w;
    w.Show();
    w.Splitter().SetOrientation(c.orientation);
    w.Splitter().SetPosition(c.requested);
    EXPECT_EQ(w.Splitter().Position(), c.expected);
    EXPECT_EQ(w.FirstPane(), c.expected - 2);
    EXPECT_EQ(w.FirstPane() + TVPSplitter::BarThickness + w.SecondPane(), w.Extent());
    EXPECT_GE(w.SecondPane(), 20);
}

// With margins of 20 and half a bar of 2, the centre stays between 22 and extent - 22: 578 for the
// 600 width and 378 for the 400 height. So 5, -40 and 0 become 22, 590 becomes 578, and 500
// becomes 378.
INSTANTIATE_TEST_SUITE_P(Splitter, SplitterPosition,
    testing::Values(PositionCase { TVPSplitter::soVertical, 252, 252 },
        PositionCase { TVPSplitter::soVertical, 5, 22 }, PositionCase { TVPSplitter::soVertical, -40, 22 },
        PositionCase { TVPSplitter::soVertical, 590, 578 },
        PositionCase { TVPSplitter::soVertical, 577, 577 },
        PositionCase { TVPSplitter::soHorizontal, 150, 150 },
        PositionCase { TVPSplitter::soHorizontal, 0, 22 },
        PositionCase { TVPSplitter::soHorizontal, 500, 378 }));

TEST(Splitter, DraggingPastEitherMarginStopsTheBarThere)
{
    SplitWindow w;
    w.Show();
    w.Drag(200);
    EXPECT_EQ(w.Splitter().Position(), 200);
    w.Drag(-100);
    // Pulled past the left edge, the bar stops with the first pane at its 20-pixel margin.
    EXPECT_EQ(w.Splitter().Position(), 22);
    EXPECT_EQ(w.FirstPane(), 20);
    w.Drag(5000);
    EXPECT_EQ(w.Splitter().Position(), 578);
    EXPECT_EQ(w.SecondPane(), 20);
}

TEST(Splitter, SwitchingOrientationStacksThePanesHalfAndHalf)
{
    SplitWindow w;
    w.Show();
    w.Splitter().SetPosition(100);
    w.Splitter().SetOrientation(TVPSplitter::soHorizontal);
    // Switching recentres the bar: 400 / 2 = 200 when stacked, and 600 / 2 = 300 back side by
    // side, whatever position was set before.
    EXPECT_EQ(w.Splitter().Position(), 200);
    QApplication::processEvents();
    EXPECT_EQ(w.outline->width(), 600);
    EXPECT_EQ(w.editor->width(), 600);
    // The outline ends above the editor's top, so the panes are stacked.
    EXPECT_LT(w.outline->geometry().bottom(), w.editor->mapTo(&w.Splitter(), QPoint(0, 0)).y());
    EXPECT_EQ(w.Splitter().handle(1)->cursor().shape(), Qt::SplitVCursor);

    w.Splitter().SetPosition(120);
    w.Splitter().SetOrientation(TVPSplitter::soVertical);
    EXPECT_EQ(w.Splitter().Position(), 300);
}

TEST(Splitter, TheFirstPaneKeepsItsSizeWhileTheWindowIsResized)
{
    SplitWindow w;
    w.Show();
    w.Drag(252);
    w.window.resize(900, 400);
    QApplication::processEvents();
    EXPECT_EQ(w.Splitter().Position(), 252);
    // The second pane takes all the growth: 900 - 254 = 646.
    EXPECT_EQ(w.SecondPane(), 900 - 254);

    // Too narrow for the pane: the bar stays inside, the second pane keeps its margin.
    w.window.resize(200, 400);
    QApplication::processEvents();
    EXPECT_EQ(w.Splitter().Position(), 200 - 20 - 2);
    EXPECT_EQ(w.SecondPane(), 20);

    w.window.resize(700, 400);
    QApplication::processEvents();
    // Widened again, the bar returns to the 252 it was dragged to rather than staying at the
    // clamped 178.
    EXPECT_EQ(w.Splitter().Position(), 252);
}

TEST(Splitter, MarginsCanBeChanged)
{
    SplitWindow w;
    w.Splitter().SetLeftTopMargin(100);
    w.Splitter().SetRightBottomMargin(50);
    w.Show();
    w.Splitter().SetPosition(0);
    // Margins set before showing apply: 0 clamps to 100 + 2 = 102, and a drag to the far end stops
    // at 600 - 50 - 2 = 548.
    EXPECT_EQ(w.Splitter().Position(), 102);
    w.Drag(5000);
    EXPECT_EQ(w.Splitter().Position(), 600 - 50 - 2);
}

TEST(Splitter, ReplacingAPaneHandsTheOldOneBack)
{
    SplitWindow w;
    QWidget* old = w.outline;
    auto* other = new QListWidget;
    w.Splitter().SetLeftTopControl(other);
    // The old pane comes back unparented, so the test deletes it itself.
    EXPECT_EQ(old->parent(), nullptr);
    EXPECT_EQ(w.Splitter().LeftTopControl(), other);
    EXPECT_TRUE(w.Splitter().isAncestorOf(other));
    delete old;
}

// The settings of the splitter are loaded while the window is built, before it is shown: what
// was stored must be what the user sees once it is.
struct StoredSplit {
    // shownPosition is the position expected after the restart, once clamped.
    bool horizontal;
    int position;
    int shownPosition;
};

class SplitterSettingsRoundTrip : public testing::TestWithParam<StoredSplit> { };

TEST_P(SplitterSettingsRoundTrip, ARestartShowsTheBarWhereItWas)
{
    const StoredSplit& c = GetParam();
    test::TempStore store;
    {
        SplitWindow w;
        w.Show();
        TSplitterSettings settings(w.Splitter());
        auto config = store.Open();
        config->AddItem<TKConfigSplitter>("Split", settings);
        // Loaded before the splitter is changed, as the program does; the store is still empty at
        // this point.
        config->Load();
        if (c.horizontal)
            w.Splitter().SetOrientation(TVPSplitter::soHorizontal);
        w.Splitter().SetPosition(c.position);
        config->Modified = true;
        config->Save();
    }
    SplitWindow w;
    // Set while building and before loading, so the stored value has to win over it.
    w.Splitter().SetPosition(252);
    TSplitterSettings settings(w.Splitter());
    auto config = store.Open();
    config->AddItem<TKConfigSplitter>("Split", settings);
    // Loaded before Show, while the splitter has no size yet; the check comes once it is shown.
    config->Load();
    w.Show();
    EXPECT_EQ(w.Splitter().Orientation(), c.horizontal ? TVPSplitter::soHorizontal : TVPSplitter::soVertical);
    EXPECT_EQ(w.Splitter().Position(), c.shownPosition);
    EXPECT_EQ(w.FirstPane(), c.shownPosition - 2);
}

INSTANTIATE_TEST_SUITE_P(Splitter, SplitterSettingsRoundTrip,
    testing::Values(StoredSplit { false, 180, 180 }, StoredSplit { true, 150, 150 },
        StoredSplit { false, 560, 560 }, StoredSplit { true, 5, 22 }));

TEST(Splitter, AStoredPositionBelowTheMarginPutsTheBarAtTheMargin)
{
    SplitWindow w;
    TSplitterSettings settings(w.Splitter());
    // Set through the settings before the window is shown: 3 is below the margin, so once shown
    // the bar sits at 22 with a first pane of 20.
    settings.SetPosition(3);
    w.Show();
    EXPECT_EQ(settings.Position(), 22);
    EXPECT_EQ(w.FirstPane(), 20);
}

} // namespace
} // namespace vesk
