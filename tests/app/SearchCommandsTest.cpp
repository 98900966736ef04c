#include "app/dialogs/QueryForm.h"
#include "app/dialogs/ReplaceForm.h"
#include "app/dialogs/SearchForm.h"
#include "core/VUtility.h"
#include "search/SearchEngine.h"
#include "tests/app/MainFormTestSupport.h"
#include "tests/app/ModalDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <map>
#include <vector>

// Find, Replace, Go To and Query on the real window, through its commands and dialogs.
namespace vesk {
namespace {

using namespace vesk::testing;

class SearchCommands : public MainFormFixture {
protected:
    // A top-level note of the given title and plain text; top-level notes are kept by title.
    TNote* note(const std::string& title, const std::string& text, TNoteFlags flags = 0)
    {
        form->Pane().ShowNote(&root());
        TNote* made = addNote(title, true);
        made->SetText(text);
        made->SetFlags(flags);
        return made;
    }

    // Loads the note afresh and puts the caret where the user clicked.
    void show(TNote* shown, int caret = 0)
    {
        form->Pane().ShowNote(nullptr);
        form->Pane().ShowNote(shown);
        form->Pane().Editor()->SetSelection(caret, 0);
    }

    // "Title start+length" of the note shown and the editor's selection.
    std::string where() const
    {
        const TKRichEdit& editor = *form->Pane().Editor();
        return form->Pane().CurrentNote()->Title() + " " + std::to_string(editor.SelStart()) + "+"
            + std::to_string(editor.SelLength());
    }

    // The messages shown since the last call, as "Plain: text", "Warning: text" or "Error: text".
    std::vector<std::string> messages()
    {
        static const char* const kinds[] = { "Plain: ", "Information: ", "Warning: ", "Error: " };
        std::vector<std::string> shown;
        for (const PromptRecord& record : scripted.transcript())
            if (record.kind == PromptKind::Message)
                shown.push_back(kinds[static_cast<int>(record.messageKind)] + record.text);
        scripted.clearTranscript();
        return shown;
    }

    std::string stored(const TNote* of) const
    {
        document().StoreAllEdits();
        return TVHelper::Helper().RtfToText(of->Text());
    }

    template <class Form> Form* open(CommandId command, const char* name)
    {
        form->Run(command);
        auto* dialog = dynamic_cast<Form*>(form->findChild<QWidget*>(QString::fromLatin1(name)));
        EXPECT_TRUE(dialog && dialog->isVisible());
        return dialog;
    }
    TSearchForm* openFind() { return open<TSearchForm>(CommandId::EditFind, "TSearchForm"); }
    TReplaceForm* openReplace() { return open<TReplaceForm>(CommandId::EditReplace, "TReplaceForm"); }

    static QComboBox* box(QWidget* dialog, const char* name)
    {
        return dialog->findChild<QComboBox*>(QString::fromLatin1(name));
    }
    static QCheckBox* check(QWidget* dialog, const char* name)
    {
        return dialog->findChild<QCheckBox*>(QString::fromLatin1(name));
    }
    static void click(QWidget* dialog, const char* button)
    {
        dialog->findChild<QPushButton*>(QString::fromLatin1(button))->click();
    }
    static QStringList items(QComboBox* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
        return texts;
    }

    // Clicks the button of the dialog with the text typed, and says where the editor stands.
    std::string clickWith(QWidget* dialog, const char* button, const QString& text)
    {
        box(dialog, "CPattern")->setEditText(text);
        click(dialog, button);
        return where();
    }
};

TEST_F(SearchCommands, FindNextWalksTheNotesWrapsAndFindsTheStartNotesEarlierTextLast)
{
    TNote* a = note("A", "cat one cat");
    note("B", "dog");
    note("C", "a cat");
    show(a, 5);
    TSearchForm* find = openFind();
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i)
        seen.push_back(clickWith(find, "CFind", QStringLiteral("cat")));
    EXPECT_EQ(seen, (std::vector<std::string> { "A 8+3", "C 2+3", "A 0+3", "A 8+3" }));
    EXPECT_TRUE(messages().empty());

    // Enter in the text runs the default button, Find Next.
    QTest::keyClick(box(find, "CPattern")->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(where(), "C 2+3");
    EXPECT_EQ(items(box(find, "CPattern")), QStringList());

    EXPECT_EQ(clickWith(find, "CFind", QStringLiteral("zebra")), "C 2+3");
    EXPECT_EQ(messages(), std::vector<std::string> { "Plain: Text not found" });
    // An empty text leaves nothing to click.
    box(find, "CPattern")->setEditText(QString());
    EXPECT_FALSE(find->findChild<QPushButton*>(QStringLiteral("CFind"))->isEnabled());
    EXPECT_TRUE(find->isVisible());
}

// The user may type between two clicks: the next one searches what the editor holds now.
TEST_F(SearchCommands, FindNextSearchesTextTypedSinceTheLastClick)
{
    TNote* a = note("A", "cat");
    note("B", "none");
    show(a);
    TSearchForm* find = openFind();
    EXPECT_EQ(clickWith(find, "CFind", QStringLiteral("cat")), "A 0+3");
    form->Pane().Editor()->SetSelection(3, 0);
    QTest::keyClicks(form->Pane().Editor(), " cat");
    form->Pane().Editor()->SetSelection(0, 3);
    EXPECT_EQ(clickWith(find, "CFind", QStringLiteral("cat")), "A 4+3");
}

TEST_F(SearchCommands, IncludeTitlesChangedBetweenTwoClicksTakesEffect)
{
    TNote* a = note("A", "none");
    note("B cat", "none");
    note("C", "cat");
    show(a);
    TSearchForm* find = openFind();
    check(find, "CIncTitles")->setChecked(false);
    EXPECT_EQ(clickWith(find, "CFind", QStringLiteral("cat")), "C 0+3");
    show(a);
    check(find, "CIncTitles")->setChecked(true);
    // A title match shows the note with its first character selected.
    EXPECT_EQ(clickWith(find, "CFind", QStringLiteral("cat")), "B cat 0+1");
}

TEST_F(SearchCommands, ReplaceAllPassesOverLockedNotesAndItsOwnInsertions)
{
    TNote* a = note("A", "cat and cat");
    TNote* b = note("B", "cat", NoteFlagBit(nfLocked));
    TNote* c = note("C", "a cat");
    show(a);
    TReplaceForm* replace = openReplace();
    box(replace, "CReplaceText")->setEditText(QStringLiteral("cats"));
    clickWith(replace, "CReplaceAll", QStringLiteral("cat"));
    EXPECT_EQ(messages(), std::vector<std::string> { "Plain: 3 replacements made" });
    EXPECT_EQ(stored(a), "cats and cats");
    EXPECT_EQ(stored(b), "cat");
    EXPECT_EQ(stored(c), "a cats");

    // With nothing selected, Replace replaces the next match at once and selects the one after.
    show(a);
    box(replace, "CReplaceText")->setEditText(QStringLiteral("dog"));
    EXPECT_EQ(clickWith(replace, "CReplace", QStringLiteral("cats")), "A 8+4");
    EXPECT_EQ(form->Pane().Editor()->GetPlainText(), "dog and cats");
    EXPECT_TRUE(messages().empty());
}

struct GoToCase {
    const char* current;
    const char* answer;
    const char* shown;
    std::vector<std::string> messages;
};

TEST_F(SearchCommands, GoToFindsTheNextTitleWrappingBackToTheCurrentNote)
{
    const GoToCase cases[] = {
        { "Beta", "GAM", "Gamma", {} },
        { "Gamma", "alp", "Alpha", {} },
        // Only the current note's own title holds it: the search comes back to it.
        { "Beta", "bet", "Beta", {} },
        { "Beta", "zzz", "Beta", { "Warning: Text not found" } },
    };
    std::map<std::string, TNote*> notes;
    for (const char* title : { "Alpha", "Beta", "Gamma" })
        notes[title] = note(title, "");
    std::string last;
    scripted.clearTranscript();
    for (const GoToCase& each : cases) {
        show(notes[each.current]);
        scripted.pushInput(std::string(each.answer));
        form->Run(CommandId::EditGoto);
        EXPECT_EQ(form->Pane().CurrentNote()->Title(), each.shown) << each.answer;
        ASSERT_FALSE(scripted.transcript().empty());
        // The box starts with the answer given last time.
        EXPECT_EQ(scripted.transcript().front().initial, last);
        EXPECT_EQ(scripted.transcript().front().caption, "Goto");
        last = each.answer;
        EXPECT_EQ(messages(), each.messages) << each.answer;
    }
}

TEST_F(SearchCommands, QueryMatchesAllWordsInTheTitleOrAllInTheTextAndListsTheMarks)
{
    note("red", "green");
    TNote* both = note("Both", "red and green");
    QStringList listed;
    WhenModal([&](QWidget* query) {
        box(query, "CPattern")->setEditText(QStringLiteral("red green"));
        WhenModal(
            [&](QWidget* list) {
                auto* entries = list->findChild<QListWidget*>(QStringLiteral("CList"));
                for (int i = 0; i < entries->count(); ++i)
                    listed << entries->item(i)->text();
                list->close();
            },
            query);
        ClickButton(query, QDialogButtonBox::Ok);
    });
    form->Run(CommandId::EditQuery);
    EXPECT_EQ(document().Marked(), std::vector<TNote*> { both });
    EXPECT_EQ(listed.size(), 1);
    EXPECT_TRUE(messages().empty());

    WhenModal([&](QWidget* query) {
        // The words typed last are at the top of the list.
        EXPECT_EQ(items(box(query, "CPattern")).value(0), QStringLiteral("red green"));
        box(query, "CPattern")->setEditText(QStringLiteral("blue"));
        ClickButton(query, QDialogButtonBox::Ok);
    });
    form->Run(CommandId::EditQuery);
    EXPECT_TRUE(document().Marked().empty());
    EXPECT_EQ(messages(), std::vector<std::string> { "Plain: No note matches criteria" });
}

TEST_F(SearchCommands, HistoriesOutliveTheWindow)
{
    TSearchForm* find = openFind();
    box(find, "CPattern")->setEditText(QStringLiteral("alpha"));
    click(find, "CClose");
    TReplaceForm* replace = openReplace();
    box(replace, "CPattern")->setEditText(QStringLiteral("beta"));
    box(replace, "CReplaceText")->setEditText(QStringLiteral("gamma"));
    click(replace, "CClose");

    form.reset();
    settings = std::make_unique<TVConfiguration>(dir.filePath(QStringLiteral("Vesk.reg")).toStdString());
    form = std::make_unique<TMainForm>(*settings);
    setPrompts(&scripted);
    form->show();

    EXPECT_EQ(items(box(openFind(), "CPattern")),
        (QStringList { QStringLiteral("beta"), QStringLiteral("alpha") }));
    EXPECT_EQ(items(box(openReplace(), "CReplaceText")), QStringList { QStringLiteral("gamma") });
}

TEST_F(SearchCommands, RegularExpressionsAreOfferedAndABadOneLeavesTheDialogOpen)
{
    TNote* a = note("A", "a cut");
    show(a);
    TReplaceForm* replace = openReplace();
    EXPECT_TRUE(check(replace, "CRegex")->isEnabled());
    EXPECT_FALSE(check(replace, "CIncTitles")->isVisible());
    TSearchForm* find = openFind();
    ASSERT_TRUE(check(find, "CRegex")->isEnabled());
    check(find, "CRegex")->setChecked(true);
    EXPECT_EQ(clickWith(find, "CFind", QStringLiteral("c.t")), "A 2+3");

    clickWith(find, "CFind", QStringLiteral("c(t"));
    const std::vector<std::string> shown = messages();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].rfind("Error: Regular Expression error: ", 0), 0U) << shown[0];
    EXPECT_TRUE(find->isVisible());
}

// A walk through many notes lets the window repaint and answer Escape; everything else waits.
class SearchCommandsLongWalk : public SearchCommands {
protected:
    void SetUp() override
    {
        SearchCommands::SetUp();
        auto bulk = std::make_unique<TNote>("Bulk");
        for (int i = 0; i < kNotes; ++i) {
            auto child = std::make_unique<TNote>("Note " + std::to_string(i));
            child->SetText("nothing to see here");
            bulk->GetChildren().Insert(std::move(child), -1);
        }
        // Added as a load adds notes, and shown as after a load.
        document().AddNote(std::move(bulk));
        form->Pane().Rebuild(false);
        show(&root());
    }

    // Clicks the button with Escape pressed in the dialog as soon as the walk lets the window
    // have its events; what the window showed then is kept.
    void clickAndEscape(QWidget* dialog, const char* button, const QString& text)
    {
        QTimer::singleShot(0, form.get(), [this, dialog] {
            progress = form->StatusPanel(2)->text();
            busy
                = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            QTest::keyClick(box(dialog, "CPattern")->lineEdit(), Qt::Key_Escape);
        });
        clickWith(dialog, button, text);
    }

    void expectStopped(QWidget* dialog)
    {
        EXPECT_TRUE(progress.startsWith(QStringLiteral("Searching... "))) << progress.toStdString();
        EXPECT_TRUE(busy);
        EXPECT_EQ(form->StatusPanel(2)->text(), QStringLiteral("Search stopped"));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // The Escape went to the walk, not to the dialog.
        EXPECT_TRUE(dialog->isVisible());
    }

    static constexpr int kNotes = 600;
    QString progress;
    bool busy = false;
};

TEST_F(SearchCommandsLongWalk, FindNextStopsQuietly)
{
    TSearchForm* find = openFind();
    clickAndEscape(find, "CFind", QStringLiteral("absent"));
    EXPECT_EQ(where(), "DOCUMENT 0+0");
    EXPECT_TRUE(messages().empty());
    expectStopped(find);

    // Left alone, the same walk goes round and says so.
    click(find, "CFind");
    EXPECT_EQ(messages(), std::vector<std::string> { "Plain: Text not found" });
    EXPECT_EQ(form->StatusPanel(2)->text(), QString());
}

// Every note holds a match, so the walk never searches a note in vain; it stops all the same.
TEST_F(SearchCommandsLongWalk, ReplaceAllStopsAndReportsWhatItReplaced)
{
    TReplaceForm* replace = openReplace();
    box(replace, "CReplaceText")->setEditText(QStringLiteral("something"));
    clickAndEscape(replace, "CReplaceAll", QStringLiteral("nothing"));
    const std::vector<std::string> shown = messages();
    ASSERT_EQ(shown.size(), 1U);
    const int replaced = std::stoi(shown[0].substr(std::string("Plain: ").size()));
    EXPECT_GT(replaced, 0);
    EXPECT_LT(replaced, kNotes);
    EXPECT_EQ(shown[0], "Plain: " + std::to_string(replaced) + " replacements made");
    expectStopped(replace);
}

} // namespace
} // namespace vesk
