/*
 * Drives the single help window from dialogs, F1, the Help menu and the window's own search, index
 * and history. Before each help request the browser is set back to index.html, so the page and
 * anchor read afterwards prove where the request went. Modal dialogs are handled inside a callback
 * that asks for help and then rejects the dialog so Run returns. Modeless dialogs are found by
 * object name, and dialogs the fixture answers unseen are built directly.
 */
#include "MainFormTestSupport.h"
#include "ModalDialogs.h"
#include "app/dialogs/AutoSaveForm.h"
#include "app/dialogs/CSVImportForm.h"
#include "app/dialogs/HelpWindow.h"
#include "app/dialogs/NoteAddForm.h"
#include "app/dialogs/TextExportForm.h"
#include "app/dialogs/TextImportForm.h"
#include "app/dialogs/UserInfoForm.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextTable>
#include <QToolButton>
#include <tuple>

namespace vesk {
namespace {

using testing::WhenModal;

using HelpWindow = MainFormFixture;

template <typename T> T* Part(const char* name)
{
    // The help window is a single shared instance, so each test reaches its parts by object name;
    // a missing part records a failure naming it.
    T* part = THelpWindow::Instance().findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(part, nullptr) << name;
    return part;
}

// The page and anchor the help window shows, as "page#anchor".
std::string Shown()
{
    const QUrl source = Part<QTextBrowser>("CBrowser")->source();
    // A page opened without an anchor gives an empty fragment, so it reads as, for example,
    // "index.html#".
    return (source.fileName() + QLatin1Char('#') + source.fragment()).toStdString();
}

QPushButton* HelpButton(QWidget* dialog)
{
    // A Help button in a button box comes first; otherwise a push button named CHelp; otherwise
    // there is none.
    for (QDialogButtonBox* box : dialog->findChildren<QDialogButtonBox*>())
        if (QPushButton* help = box->button(QDialogButtonBox::Help))
            return help;
    return dialog->findChild<QPushButton*>(QStringLiteral("CHelp"));
}

TEST_F(HelpWindow, EachDialogsHelpButtonAndF1OpenItsAnchor)
{
    const struct {
        CommandId command;
        const char* shown;
        // The cases marked false must have no help button at all, which the check after Run
        // enforces.
        bool button = true; // else F1 alone
    } cases[] = {
        { CommandId::EditQuery, "query.html#query" },
        { CommandId::NoteProperties, "note-properties.html#note-properties" },
        { CommandId::ToolsOptions, "options.html#options" },
        { CommandId::FilePageSetup, "page-setup.html#page-setup" },
        { CommandId::FilePrint, "print.html#print" },
        { CommandId::HelpSysInfo, "system-information.html#system-information" },
        { CommandId::FileProperties, "summary-information.html#summary-information" },
        { CommandId::ToolsGlossaryModify, "editing.html#glossary" },
        { CommandId::FilePrintPreview, "print-preview.html#print-preview", false },
        { CommandId::ToolsViewMarks, "note-list.html#note-list" },
    };
    // The command runs below start with one marked note in place.
    addNote("First", false);
    form->Run(CommandId::NoteMark);
    for (const auto& c : cases) {
        std::string byButton, byKey;
        bool helpVisible = false, hasButton = false;
        WhenModal([&](QWidget* dialog) {
            Part<QTextBrowser>("CBrowser")->setSource(QUrl(QStringLiteral("index.html")));
            if (QPushButton* help = HelpButton(dialog)) {
                hasButton = true;
                help->click();
                byButton = Shown();
                helpVisible = THelpWindow::Instance().isVisible();
            }
            Part<QTextBrowser>("CBrowser")->setSource(QUrl(QStringLiteral("index.html")));
            // F1 goes to the focused widget, where a real key press would land, or to the dialog
            // when nothing has focus.
            QWidget* focused = dialog->focusWidget() ? dialog->focusWidget() : dialog;
            QTest::keyClick(focused, Qt::Key_F1);
            byKey = Shown();
            // Closing the help window and rejecting the dialog ends the modal loop so that Run
            // returns for the next case.
            THelpWindow::Instance().close();
            static_cast<QDialog*>(dialog)->reject();
        });
        form->Run(c.command);
        EXPECT_EQ(hasButton, c.button) << c.shown;
        if (c.button) {
            EXPECT_EQ(byButton, c.shown);
            EXPECT_TRUE(helpVisible) << c.shown;
        }
        EXPECT_EQ(byKey, c.shown);
    }
}

// Find and Replace stay open beside the main window.
TEST_F(HelpWindow, TheSearchDialogsHelpButtonsAndF1OpenTheirAnchors)
{
    const std::tuple<CommandId, const char*, const char*> cases[] = {
        { CommandId::EditFind, "TSearchForm", "find.html#find" },
        { CommandId::EditReplace, "TReplaceForm", "replace.html#replace" },
    };
    for (const auto& [command, name, shown] : cases) {
        form->Run(command);
        // These dialogs stay open after Run returns, so they are found as children of the main
        // form by object name and closed at the end of each case.
        auto* dialog = form->findChild<QDialog*>(QString::fromLatin1(name));
        ASSERT_NE(dialog, nullptr) << name;
        Part<QTextBrowser>("CBrowser")->setSource(QUrl(QStringLiteral("index.html")));
        HelpButton(dialog)->click();
        EXPECT_EQ(Shown(), shown);
        Part<QTextBrowser>("CBrowser")->setSource(QUrl(QStringLiteral("index.html")));
        QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_F1);
        EXPECT_EQ(Shown(), shown) << "F1";
        dialog->close();
    }
    THelpWindow::Instance().close();
}

// The dialogs the model's questions bring up, which the fixture answers without showing them.
TEST_F(HelpWindow, TheQuestionDialogsHelpButtonsOpenTheirAnchors)
{
    // Constructed but never shown, so nothing has focus and F1 goes to the dialog itself.
    TNoteAddForm noteAdd(form.get());
    TUserInfoForm userInfo(form.get(), {});
    TAutoSaveForm autoSave(form.get());
    TTextImportForm textImport(form.get());
    TTextExportForm textExport(form.get());
    TCSVImportForm csvImport(form.get());
    const std::pair<QDialog*, const char*> cases[] = {
        { &noteAdd, "note-add.html#note-add" },
        { &userInfo, "user-information.html#user-information" },
        { &autoSave, "autosave.html#autosave" },
        { &textImport, "import-export.html#text-import-options" },
        { &textExport, "import-export.html#text-export-options" },
        { &csvImport, "import-export.html#csv-import-options" },
    };
    for (const auto& [dialog, shown] : cases) {
        Part<QTextBrowser>("CBrowser")->setSource(QUrl(QStringLiteral("index.html")));
        HelpButton(dialog)->click();
        EXPECT_EQ(Shown(), shown);
        Part<QTextBrowser>("CBrowser")->setSource(QUrl(QStringLiteral("index.html")));
        QTest::keyClick(dialog, Qt::Key_F1);
        EXPECT_EQ(Shown(), shown) << "F1";
    }
    THelpWindow::Instance().close();
}

// The page's stylesheet reaches the help window: its tables get their rules, which the browser
// draws only from the stylesheet.
TEST_F(HelpWindow, PagesWearTheirStylesheet)
{
    auto* browser = Part<QTextBrowser>("CBrowser");
    browser->setSource(QUrl(QStringLiteral("summary-information.html")));
    QTextTable* table = nullptr;
    // The first top-level frame that is a table is the one checked; a border above zero means the
    // stylesheet's table rules reached the browser.
    for (QTextFrame* frame : browser->document()->rootFrame()->childFrames())
        if ((table = qobject_cast<QTextTable*>(frame)))
            break;
    ASSERT_NE(table, nullptr);
    EXPECT_GT(table->format().border(), 0);
}

TEST_F(HelpWindow, F1OnTheOutlineAndTheHelpMenuOpenTheirPages)
{
    form->Pane().Titles()->setFocus();
    QTest::keyClick(form->Pane().Titles(), Qt::Key_F1);
    // F1 on the outline opens the outline anchor of the main window page; the Help menu commands
    // below open their pages without an anchor.
    EXPECT_EQ(Shown(), "main-window.html#outline");
    form->Run(CommandId::HelpTopics);
    EXPECT_EQ(Shown(), "index.html#");
    form->Run(CommandId::HelpHelp);
    EXPECT_EQ(Shown(), "using-help.html#");
    form->Run(CommandId::HelpSearch);
    // Search shows the tab that holds the search box and makes the help window visible.
    EXPECT_EQ(Part<QTabWidget>("CTabs")->currentWidget(), Part<QLineEdit>("CSearchText")->parentWidget());
    EXPECT_TRUE(THelpWindow::Instance().isVisible());
    THelpWindow::Instance().close();
}

TEST_F(HelpWindow, SearchListsTheOnePageHoldingAWordAndHighlightsIt)
{
    THelpWindow::Instance().ShowSearch();
    auto* hits = Part<QListWidget>("CSearchHits");
    // Upper case is given on purpose, so the single hit shows that the search ignores letter case.
    Part<QLineEdit>("CSearchText")->setText(QStringLiteral("GUTTER"));
    Part<QPushButton>("BSearch")->click();
    ASSERT_EQ(hits->count(), 1);
    EXPECT_EQ(hits->item(0)->text(), "Page Setup");
    emit hits->itemActivated(hits->item(0));
    EXPECT_EQ(Shown(), "page-setup.html#");
    // Activating the hit opens its page, and the browser's extra selections carry the highlight of
    // the word.
    EXPECT_FALSE(Part<QTextBrowser>("CBrowser")->extraSelections().isEmpty());

    Part<QLineEdit>("CSearchText")->setText(QStringLiteral("gutter xylophone"));
    Part<QPushButton>("BSearch")->click();
    ASSERT_EQ(hits->count(), 1);
    // No page holds both words, and the single row left carries no page in its user data.
    EXPECT_TRUE(hits->item(0)->data(Qt::UserRole).toString().isEmpty()) << "a page holds a word of none";
    THelpWindow::Instance().close();
}

TEST_F(HelpWindow, TheIndexOpensAKeywordsPageAndBackAndForwardRetraceTheWay)
{
    THelpWindow::Instance().ShowContents();
    auto* filter = Part<QLineEdit>("CIndexFilter");
    // Typing the prefix moves the index to the first entry starting with "password", and Return
    // opens its page.
    QTest::keyClicks(filter, QStringLiteral("passw"));
    ASSERT_NE(Part<QListWidget>("CIndex")->currentItem(), nullptr);
    EXPECT_TRUE(Part<QListWidget>("CIndex")->currentItem()->text().startsWith(QStringLiteral("password")));
    QTest::keyClick(filter, Qt::Key_Return);
    EXPECT_EQ(Shown(), "password.html#");

    auto* back = Part<QToolButton>("BBack");
    auto* forward = Part<QToolButton>("BForward");
    ASSERT_TRUE(back->isEnabled());
    back->click();
    // Back returns to index.html, the page shown before the index jump; forward re-opens the
    // keyword page and is then disabled at the end of the history.
    EXPECT_EQ(Shown(), "index.html#");
    ASSERT_TRUE(forward->isEnabled());
    forward->click();
    EXPECT_EQ(Shown(), "password.html#");
    EXPECT_FALSE(forward->isEnabled());
    THelpWindow::Instance().close();
}

} // namespace
} // namespace vesk
