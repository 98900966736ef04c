/*
 * Tests that TVConfiguration starts with the program's defaults, writes each setting into the
 * store file under its value name, and reads it back after a restart, including the search and
 * replace histories. Each test first creates a ConfigFolder, and the first test shows the root
 * key's path becomes that folder's store file. The window items are tested through fakes of the
 * splitter and toolbar interfaces, plus a real MRU list and widget. They are registered with
 * AddItem before Load so that Load can hand the stored values to them. Stored values that are
 * malformed or name an unknown dock leave the items as they were.
 */
#include "config/VConfig.h"

#include "ConfigTestSupport.h"
#include "config/MRUFList.h"
#include "config/VConfigItems.h"
#include "util/LocaleInfo.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace vesk;
using vesk::test::ConfigFolder;
using vesk::test::StoreText;

namespace {

TEST(Settings, FirstStartHasTheProgramsDefaults)
{
    ConfigFolder folder;
    TVConfiguration config;
    config.Load();
    // Load points the root key at the store file of the folder created above.
    EXPECT_EQ(config.RootKey().Path(), folder.StoreFile());
    EXPECT_EQ(config.Header, "&l&f");
    EXPECT_EQ(config.Footer, "&c&p");
    EXPECT_EQ(config.Timestamp, 2);
    // The date and time formats default to the locale's short formats, so the test holds on any
    // locale.
    EXPECT_EQ(config.DateFormat, FormatSettings().ShortDateFormat);
    EXPECT_EQ(config.TimeFormat, FormatSettings().ShortTimeFormat);
    EXPECT_EQ(config.TimestampSuffix, " ");
    EXPECT_EQ(config.HistorySize, 20);
    EXPECT_FALSE(config.AutosaveOn);
    EXPECT_EQ(config.AutosaveInterval, 10);
    EXPECT_FALSE(config.Backups);
    EXPECT_TRUE(config.Tooltips);
    EXPECT_TRUE(config.Statusbar);
    EXPECT_TRUE(config.SearchHistory.empty());
    EXPECT_TRUE(config.UserName.empty());
}

TEST(Settings, SurviveARestartWithTheirValueNames)
{
    ConfigFolder folder;
    {
        TVConfiguration config;
        config.Load();
        // The one byte above the ASCII range checks that text changes form on the way to the file
        // and back, as the first line in the loop and the reload below show.
        config.Header = "Caf\xE9 &p";
        config.Timestamp = 1;
        // An empty suffix must be written as an empty string, not replaced by the default single
        // space.
        config.TimestampSuffix = "";
        config.AutosaveOn = true;
        config.AutosaveInterval = 25;
        config.Backups = true;
        config.Organisation = "Kestrix";
        config.Initials = "JB";
        config.Tooltips = false;
        config.Statusbar = false;
        config.UserName = "J. Bloggs";
        // Each new entry goes to the top, so "second" is saved as Search-1 and the count is 2.
        config.AddToHistory(config.SearchHistory, "first");
        config.AddToHistory(config.SearchHistory, "second");
        config.AddToHistory(config.ReplaceHistory, "with");
        config.Modified = true;
        config.Save();
    }
    // Read returns the raw store text, which is searched for each expected value line.
    const std::string text = folder.Read();
    // Numbers are stored as eight hex digits, so an interval of 25 appears as 00000019 and the
    // untouched history size of 20 as 00000014; booleans are stored as 1 and 0.
    for (const char* line : { "\"Header\"=\"Caf\xC3\xA9 &p\"", "\"Timestamp\"=dword:00000001",
             "\"Timestamp-Suffix\"=\"\"", "\"Search-Count\"=dword:00000002", "\"Search-1\"=\"second\"",
             "\"Replace-1\"=\"with\"", "\"History-Size\"=dword:00000014", "\"Autosave-On\"=dword:00000001",
             "\"Autosave-Interval\"=dword:00000019", "\"Backups\"=dword:00000001",
             "\"Organisation\"=\"Kestrix\"", "\"Initials\"=\"JB\"", "\"Tooltips\"=dword:00000000",
             "\"Statusbar\"=dword:00000000", "\"User-Name\"=\"J. Bloggs\"" })
        EXPECT_NE(text.find(line), std::string::npos) << line;

    TVConfiguration again;
    again.Load();
    EXPECT_EQ(again.Header, "Caf\xE9 &p");
    EXPECT_EQ(again.Timestamp, 1);
    EXPECT_EQ(again.TimestampSuffix, "");
    EXPECT_TRUE(again.AutosaveOn);
    EXPECT_EQ(again.AutosaveInterval, 25);
    EXPECT_TRUE(again.Backups);
    EXPECT_EQ(again.Organisation, "Kestrix");
    EXPECT_EQ(again.Initials, "JB");
    EXPECT_FALSE(again.Tooltips);
    EXPECT_FALSE(again.Statusbar);
    EXPECT_EQ(again.UserName, "J. Bloggs");
    // The reload keeps the newest-first order the history was saved in.
    EXPECT_EQ(again.SearchHistory, (std::vector<std::string> { "second", "first" }));
    EXPECT_EQ(again.ReplaceHistory, std::vector<std::string> { "with" });
}

TEST(Settings, HistoriesKeepTheirSizeAndMoveRepeatsToTheTop)
{
    ConfigFolder folder;
    TVConfiguration config;
    // Each entry goes on top, so after twenty additions the front is "text 20" and the back "text
    // 1".
    for (int i = 1; i <= 20; ++i)
        config.AddToHistory(config.SearchHistory, "text " + std::to_string(i));
    // The repeat is matched without regard to letter case, so "text 5" moves to the top in its
    // stored spelling and the size stays 20.
    config.AddToHistory(config.SearchHistory, "TEXT 5");
    EXPECT_EQ(config.SearchHistory.size(), 20u);
    EXPECT_EQ(config.SearchHistory.front(), "text 5");
    // A new entry at full size pushes out the oldest, "text 1", which leaves "text 2" at the back.
    config.AddToHistory(config.SearchHistory, "new");
    EXPECT_EQ(config.SearchHistory.size(), 20u);
    EXPECT_EQ(config.SearchHistory.front(), "new");
    EXPECT_EQ(config.SearchHistory.back(), "text 2");
}

// Splitter fake that records the order of its setters, so the reload test can check that
// orientation is restored before position.
class FakeSplitter : public IKConfigSplitter {
public:
    int Orientation() const override { return orientation; }
    void SetOrientation(int value) override
    {
        orientation = value;
        calls.push_back("orientation");
    }
    int Position() const override { return position; }
    void SetPosition(int value) override
    {
        position = value;
        calls.push_back("position");
    }
    int orientation = 0;
    // Starting values that a loaded setting must overwrite for the test to see it.
    int position = 252;
    std::vector<std::string> calls;
};

// Toolbar fake that can dock only at the top and left docks; an empty dock name means the toolbar
// floats.
class FakeToolbar : public IKConfigToolbar {
public:
    bool IsVisible() const override { return visible; }
    void SetVisible(bool value) override { visible = value; }
    std::string DockName() const override { return dock; }
    int DockLine() const override { return line; }
    int DockPos() const override { return position; }
    QRect FloatingBounds() const override { return bounds; }
    // Any other dock name is unknown, which lets a test store a dock that cannot be found.
    bool HasDock(const std::string& name) const override { return name == "CTopDock" || name == "CLeftDock"; }
    void Dock(const std::string& name, int dockLine, int dockPosition) override
    {
        dock = name;
        line = dockLine;
        position = dockPosition;
    }
    // Floating clears the dock name, which is how the reload test can tell that Float was called.
    void Float(const QRect& floating) override
    {
        dock.clear();
        bounds = floating;
    }
    bool visible = true;
    std::string dock = "CTopDock";
    int line = 0;
    // The unknown-dock test expects these defaults to stay untouched.
    int position = -2;
    QRect bounds;
};

// The five items the main window adds, over fakes of its splitter and toolbars.
struct WindowItems {
    WindowItems()
    {
        // Each item gets a key prefix, such as "MRU" for the recent list's Count and numbered
        // entries, and "TBMain" for the main toolbar's Visible, Dock, Line and Pos values.
        config.AddItem<TKConfigMRUList>("MRU", recent);
        config.AddItem<TKConfigSplitter>("Split", splitter);
        config.AddItem<TKConfigWinSize>("Win", window);
        config.AddItem<TKConfigToolbar>("TBMain", mainTools);
        config.AddItem<TKConfigToolbar>("TBFormat", formatTools);
        recent.SetMaximum(10);
    }
    TVConfiguration config;
    TMRUFileList recent;
    FakeSplitter splitter;
    QWidget window;
    FakeToolbar mainTools;
    FakeToolbar formatTools;
};

TEST(Settings, WindowItemsSurviveARestart)
{
    ConfigFolder folder;
    {
        WindowItems items;
        items.config.Load();
        // The file added last is the most recent one and is restored first.
        items.recent.AddFile("/home/u/b.vesk");
        items.recent.AddFile("/home/u/a.vesk");
        items.splitter.orientation = 1;
        items.splitter.position = 180;
        items.mainTools.line = 1;
        items.mainTools.position = 40;
        // The format toolbar is saved hidden and floating at these bounds, and it comes back
        // through Float.
        items.formatTools.visible = false;
        items.formatTools.dock.clear();
        items.formatTools.bounds = QRect(300, 200, 150, 30);
        items.config.Modified = true;
        items.config.Save();
    }
    WindowItems items;
    items.config.Load();
    EXPECT_EQ(items.recent.Items(), (std::vector<std::string> { "/home/u/a.vesk", "/home/u/b.vesk" }));
    EXPECT_EQ(items.splitter.orientation, 1);
    EXPECT_EQ(items.splitter.position, 180);
    // The fake recorded orientation first, then position.
    EXPECT_EQ(items.splitter.calls, (std::vector<std::string> { "orientation", "position" }));
    EXPECT_EQ(items.mainTools.dock, "CTopDock");
    EXPECT_EQ(items.mainTools.line, 1);
    EXPECT_EQ(items.mainTools.position, 40);
    EXPECT_FALSE(items.formatTools.visible);
    // An empty dock with the stored bounds shows that the toolbar was floated, not docked.
    EXPECT_EQ(items.formatTools.dock, "");
    EXPECT_EQ(items.formatTools.bounds, QRect(300, 200, 150, 30));
}

TEST(Settings, AnUnknownDockLeavesTheToolbarWhereItIs)
{
    ConfigFolder folder;
    folder.Write(
        StoreText("\"TBMain-Visible\"=dword:1\n\"TBMain-Dock\"=\"CNowhere\"\n\"TBMain-Line\"=dword:3\n"
                  "\"TBMain-Pos\"=dword:99\n"));
    WindowItems items;
    items.config.Load();
    EXPECT_EQ(items.mainTools.dock, "CTopDock");
    EXPECT_EQ(items.mainTools.line, 0);
    EXPECT_EQ(items.mainTools.position, -2);
}

TEST(Settings, ARecentListReadInPartReachesNoMenu)
{
    ConfigFolder folder;
    // The second entry is a number where a file name is expected.
    folder.Write(StoreText("\"MRU-Count\"=dword:2\n\"MRU-1\"=\"/a.vesk\"\n\"MRU-2\"=dword:5\n"));
    WindowItems items;
    items.recent.AddFile("/kept.vesk");
    items.config.Load();
    // The part that was read is dropped too: the list keeps what it held before Load, not
    // "/a.vesk".
    EXPECT_EQ(items.recent.Items(), std::vector<std::string> { "/kept.vesk" });
}

} // namespace
