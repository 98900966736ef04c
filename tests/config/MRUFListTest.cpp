/*
 * Checks the recent-files list, which keeps names newest first and reports a chosen entry through
 * the MRUItemClick signal. It places numbered entries in a File menu before a given action, either
 * in a submenu or behind a separator. FileMenu builds a menu like the main window's and sets the
 * list's options before attaching it. The tests cover ordering and repeats, the maximum count,
 * removal on click, loading a stored list, escaping of captions, and shortening long paths to a
 * width.
 */
#include "config/MRUFList.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace vesk;

namespace {

// The File menu as the main window builds it, with the list attached before Save.
struct FileMenu {
    // The options are set before the list is attached to the menu, with Save as the action the
    // entries go before.
    FileMenu()
    {
        menu.addAction(QStringLiteral("&Open..."));
        save = menu.addAction(QStringLiteral("&Save"));
        menu.addAction(QStringLiteral("E&xit"));
        list.SetMaximum(10);
        list.SetUseSubmenu(true);
        list.SetInsertSeparator(false);
        list.SetSubmenuName(QStringLiteral("&Reopen"));
        list.SetFileMenu(&menu, save);
    }

    // Separators are shown as "-" so one caption list describes the whole menu layout.
    QStringList Captions(const QMenu& of) const
    {
        QStringList captions;
        for (QAction* action : of.actions())
            captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return captions;
    }

    QMenu menu;
    QAction* save = nullptr;
    TMRUFileList list;
};

TEST(RecentFiles, NewestFirstNumberedInTheReopenSubmenuBeforeSave)
{
    FileMenu file;
    EXPECT_EQ(file.Captions(file.menu), (QStringList { "&Open...", "&Save", "E&xit" }))
        << "no submenu when empty";
    // Adding A again moves it to the front instead of adding a second entry, so four adds leave
    // three names.
    for (const char* name : { "/d/A.vesk", "/d/B.vesk", "/d/C.vesk", "/d/A.vesk" })
        file.list.AddFile(name);
    EXPECT_EQ(file.list.Items(), (std::vector<std::string> { "/d/A.vesk", "/d/C.vesk", "/d/B.vesk" }));
    EXPECT_EQ(file.Captions(file.menu), (QStringList { "&Open...", "&Reopen", "&Save", "E&xit" }));
    ASSERT_NE(file.list.Submenu(), nullptr);
    // Entries are numbered from 1 with an ampersand before the digit, so the digit acts as the
    // keyboard accelerator.
    EXPECT_EQ(file.Captions(*file.list.Submenu()),
        (QStringList { "&1 /d/A.vesk", "&2 /d/C.vesk", "&3 /d/B.vesk" }));
}

// Names are compared with case, so the two spellings stay as two entries.
TEST(RecentFiles, NamesDifferingInCaseAreTwoFiles)
{
    TMRUFileList list;
    list.AddFile("/d/notes.vesk");
    list.AddFile("/d/Notes.vesk");
    EXPECT_EQ(list.Items().size(), 2u);
}

TEST(RecentFiles, TheEleventhFileDropsTheOldestAndALowerMaximumTrims)
{
    FileMenu file;
    // With a maximum of 10, the eleventh add pushes out /f1; lowering the maximum to 3 keeps only
    // the newest three and shrinks the submenu to match.
    for (int i = 1; i <= 11; ++i)
        file.list.AddFile("/f" + std::to_string(i));
    ASSERT_EQ(file.list.Items().size(), 10u);
    EXPECT_EQ(file.list.Items().front(), "/f11");
    EXPECT_EQ(file.list.Items().back(), "/f2");
    EXPECT_EQ(file.list.Submenu()->actions().size(), 10);
    file.list.SetMaximum(3);
    EXPECT_EQ(file.list.Items(), (std::vector<std::string> { "/f11", "/f10", "/f9" }));
    EXPECT_EQ(file.list.Submenu()->actions().size(), 3);
}

TEST(RecentFiles, AChosenEntryLeavesTheListBeforeItIsReported)
{
    FileMenu file;
    file.list.SetItems({ "/a", "/b", "/c" });
    std::vector<std::string> reported;
    std::vector<std::string> listWhenReported;
    // The slot copies the list at the moment of the signal, to show that the entry is already
    // removed when it is reported.
    QObject::connect(&file.list, &TMRUFileList::MRUItemClick, [&](const std::string& name) {
        reported.push_back(name);
        listWhenReported = file.list.Items();
    });
    // Triggering the second action reports /b.
    file.list.Submenu()->actions().at(1)->trigger();
    EXPECT_EQ(reported, std::vector<std::string> { "/b" });
    EXPECT_EQ(listWhenReported, (std::vector<std::string> { "/a", "/c" }));
    // Posted deferred deletes are run before the rebuilt submenu is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(file.Captions(*file.list.Submenu()), (QStringList { "&1 /a", "&2 /c" }));

    file.list.SetRemoveOnClick(false);
    // ClickItem counts from 1 like the captions, so 2 picks /c of /a and /c; with remove-on-click
    // off the list keeps both names.
    file.list.ClickItem(2);
    EXPECT_EQ(reported.back(), "/c");
    EXPECT_EQ(file.list.Items().size(), 2u);
}

TEST(RecentFiles, ALoadedListKeepsItsOrderAndSkipsEmptyNames)
{
    TMRUFileList list;
    list.SetMaximum(10);
    list.AddFile("/old");
    // SetItems replaces the list in the given order and drops the empty name; /old remains only
    // because it is among the new items.
    list.SetItems({ "/1", "", "/2", "/old" });
    EXPECT_EQ(list.Items(), (std::vector<std::string> { "/1", "/2", "/old" }));
}

TEST(RecentFiles, ASeparatorAndEntriesInTheMenuItselfWithoutSubmenu)
{
    QMenu menu;
    QAction* save = menu.addAction(QStringLiteral("&Save"));
    TMRUFileList list;
    list.SetFileMenu(&menu, save);
    // The ampersand in the name is doubled in the caption, so Qt shows it as text instead of
    // treating it as an accelerator.
    list.AddFile("/x & y");
    // With default settings the list adds a separator and then its entry, both above Save.
    ASSERT_EQ(menu.actions().size(), 3);
    EXPECT_TRUE(menu.actions().at(0)->isSeparator());
    EXPECT_EQ(menu.actions().at(1)->text(), QStringLiteral("&1 /x && y"));
    EXPECT_EQ(menu.actions().at(2), save);
}

struct ShortenCase {
    const char* path;
    const char* shown;
};

class ShortenPath : public testing::TestWithParam<ShortenCase> { };

// The width is that of the expected text itself, so the cases hold in any font.
TEST_P(ShortenPath, ReplacesLeadingFoldersAndKeepsTheFileName)
{
    // The width is the advance of the expected text, so ShortenPath must return exactly that
    // string under the menu font.
    const QFontMetrics metrics(QApplication::font("QMenu"));
    const QString shown = QString::fromUtf8(GetParam().shown);
    const int width = metrics.horizontalAdvance(shown);
    EXPECT_EQ(TMRUFileList::ShortenPath(QString::fromUtf8(GetParam().path), metrics, width), shown);
}

// Read from the rows: leading folders after the root slash give way to "..." one at a time. Once
// only the file name remains, the root slash goes as well. A relative path starts with "...", and
// a bare file name stays as it is.
INSTANTIATE_TEST_SUITE_P(Paths, ShortenPath,
    testing::Values(ShortenCase { "/home/user/notes/work.vesk", "/home/user/notes/work.vesk" },
        ShortenCase { "/home/user/notes/work.vesk", "/.../notes/work.vesk" },
        ShortenCase { "/home/user/notes/work.vesk", "/.../work.vesk" },
        ShortenCase { "/home/user/notes/a-very-long-file-name.vesk", ".../a-very-long-file-name.vesk" },
        ShortenCase { "relative/dir/file.vesk", ".../dir/file.vesk" },
        ShortenCase { "file.vesk", "file.vesk" }));

TEST(RecentFiles, ADeepPathFitsTheCaptionWidth)
{
    FileMenu file;
    // Two 40-character folders make the full path too wide for the caption.
    const std::string deep
        = "/home/user/" + std::string(40, 'd') + "/" + std::string(40, 'e') + "/notes.vesk";
    file.list.AddFile(deep);
    const QString caption = file.list.Submenu()->actions().at(0)->text();
    EXPECT_TRUE(caption.startsWith("&1 /.../")) << caption.toStdString();
    EXPECT_TRUE(caption.endsWith("/notes.vesk")) << caption.toStdString();
    // The caption after the three-character "&1 " prefix fits in 200 pixels of the submenu's font.
    EXPECT_LE(QFontMetrics(file.list.Submenu()->font()).horizontalAdvance(caption.mid(3)), 200);
}

} // namespace
