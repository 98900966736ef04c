/*
 * Runs the editor tools, the format dialogs, Insert File and the document properties through the
 * main window's commands. The fixture makes one note and puts the focus in its editor. Each test
 * sets the editor's text and selection with type, queues any dialog answers with WhenModal or
 * scripted.pushFile, runs a CommandId, and then checks the editor, the note, the document or the
 * prompt transcript. Settings and document fields are changed before a command is run, so that the
 * command reads them.
 */
#include "core/TextTools.h"

#include "MainFormTestSupport.h"
#include "ModalDialogs.h"
#include "storage/OlePropSet.h"
#include "util/MeasureUnit.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextEdit>
#include <fstream>

namespace vesk {
namespace {

using testing::ClickButton;
using testing::TypeText;
using testing::WhenModal;

// The text tools on the real window: a note is shown and the editor has the focus.
class TextTools : public MainFormFixture {
protected:
    void SetUp() override
    {
        MainFormFixture::SetUp();
        note = addNote("Note", false);
        focus(editor());
    }

    // Looked up on each call, so it names the editor the pane holds at that moment.
    TKRichEdit* editor() const { return form->Pane().Editor(); }

    // The editor's text and a selection in it, as the user would leave them.
    void type(const std::string& text, int selStart, int selLength)
    {
        // The selection is set after the text is in place, so the positions count into the new
        // text.
        editor()->ImportPlainText(text);
        editor()->SetSelection(selStart, selLength);
    }

    // Binary mode writes the bytes exactly as given, so the "\r\n" or lone "\n" line ends and the
    // 8-bit or UTF-8 bytes reach the file unchanged. The returned path is what a FileChoice hands
    // to the command.
    std::string write(const char* name, const std::string& bytes) const
    {
        const std::string file = path(name);
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    // Only valid once a command has recorded a prompt, since back() on an empty transcript has no
    // element to return.
    const PromptRecord& lastPrompt() const { return scripted.transcript().back(); }

    // Set by SetUp. The word count test reads its stored text to see that the command committed
    // the editor.
    TNote* note = nullptr;
};

TEST_F(TextTools, TimestampWithoutADatePictureHasNoLeadingBlank)
{
    settings->Timestamp = tsDateAndTime;
    settings->DateFormat = "";
    settings->TimeFormat = "hh:nn";
    settings->TimestampSuffix = "";
    // The "x" is selected, so the stamp replaces it and lands between the brackets. The pattern
    // then requires the result to be exactly "[hh:mm]", with no blank left where the empty date
    // picture was.
    type("[x]", 1, 1);
    form->Run(CommandId::ToolsTimestamp);
    const QString text = QString::fromStdString(editor()->GetPlainText());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\[\\d\\d:\\d\\d\\]$")).match(text).hasMatch())
        << text.toStdString();

    settings->Timestamp = tsDate;
    settings->DateFormat = "'year' yyyy";
    settings->TimestampSuffix = "!";
    // The whole text is reselected so the second stamp replaces the first. The quoted 'year' comes
    // out literally, followed by the four-digit year and the "!" suffix.
    editor()->SetSelection(0, editor()->GetTextLength());
    form->Run(CommandId::ToolsTimestamp);
    EXPECT_EQ(editor()->GetPlainText(), "year " + std::to_string(QDate::currentDate().year()) + "!");
}

TEST_F(TextTools, WordCountOfTheNoteAndOfTheSelection)
{
    form->Run(CommandId::ToolsWordCount);
    EXPECT_EQ(lastPrompt().messageKind, MessageKind::Information);
    // An empty note reports zero for every count.
    EXPECT_EQ(lastPrompt().text, "Word Count\r\nParagraphs: 0\r\nWords: 0\r\nCharacters: 0");

    type("one two\r\n\r\nthree", 0, 0);
    form->Run(CommandId::ToolsWordCount);
    // The 16 characters are "one two" (7), the two line breaks at 2 each (4) and "three" (5). The
    // empty paragraph between them is not counted as a paragraph.
    EXPECT_EQ(lastPrompt().text, "Word Count\r\nParagraphs: 2\r\nWords: 3\r\nCharacters: 16");
    // Counting commits the editor.
    EXPECT_NE(note->Text().find("three"), std::string::npos);

    // Positions 4 to 12 hold "two\r\n\r\nth": 3 + 4 + 2 = 9 characters. That gives two words,
    // "two" and the partial "th", spread over two paragraphs.
    editor()->SetSelection(4, 9);
    form->Run(CommandId::ToolsWordCount);
    EXPECT_EQ(lastPrompt().text, "Selection Word Count\r\nParagraphs: 2\r\nWords: 2\r\nCharacters: 9");
}

TEST_F(TextTools, FillTextJoinsTheSelectedLinesOnly)
{
    // The selection starts at 6, just after "keep\r\n", so "keep" lies outside it and is not
    // joined.
    type("keep\r\na\r\nb\r\n\r\nc\r\n indented\r\nend\r\n", 6, 28);
    ASSERT_EQ(editor()->SelectedPlainText(), "a\r\nb\r\n\r\nc\r\n indented\r\nend\r\n");
    ASSERT_TRUE(enabled("MToolsFillText"));
    form->Run(CommandId::ToolsFillText);
    // The empty line ends "a b" and is removed. The line starting with a blank does not join onto
    // "c", and "end" joins onto " indented".
    EXPECT_EQ(editor()->GetPlainText(), "keep\r\na b\r\nc\r\n indented end\r\n");

    editor()->SetSelection(0, 0);
    // With nothing selected, the Fill Text menu entry is disabled.
    EXPECT_FALSE(enabled("MToolsFillText"));
}

TEST_F(TextTools, InsertFileTakesTextAndRtfMarkupAsTheyAre)
{
    // A file of Vesk+ 2.0 in Windows-1252, and one made on Linux in UTF-8.
    for (const char* bytes : { "caf\xE9\r\nline", "caf\xC3\xA9\nline" }) {
        // Each pass begins from "[]" with the caret between the brackets, so the inserted text
        // must appear inside them.
        editor()->SetSelection(0, editor()->GetTextLength());
        type("[]", 1, 0);
        scripted.pushFile(FileChoice { write("plain.txt", bytes), 1, false });
        form->Run(CommandId::EditInsertFile);
        // Both files end up as the same editor text. The UTF-8 pair becomes the single 8-bit byte,
        // and the lone "\n" becomes "\r\n".
        EXPECT_EQ(editor()->GetPlainText(), "[caf\xE9\r\nline]") << bytes;
    }
    const FileRequest& request = scripted.transcript().back().file;
    EXPECT_EQ(request.caption, "Insert File");
    ASSERT_EQ(request.filters.size(), 2u);
    EXPECT_EQ(request.filters[0].description + "|" + request.filters[0].pattern, "Text Files|*.txt");
    EXPECT_EQ(request.filters[1].description + "|" + request.filters[1].pattern, "RTF Files|*.rtf");

    const std::string rtf = "{\\rtf1\\ansi {\\b bold}}";
    editor()->SetSelection(0, editor()->GetTextLength());
    // The second field picks the second filter, RTF Files.
    scripted.pushFile(FileChoice { write("marked.rtf", rtf), 2, false });
    form->Run(CommandId::EditInsertFile);
    // The RTF markup is inserted as plain characters rather than parsed, so the word "bold" does
    // not come out bold.
    EXPECT_EQ(editor()->GetPlainText(), rtf);
    EXPECT_FALSE(editor()->SelAttributes().bold);
}

TEST_F(TextTools, InsertFileThatCannotBeReadLeavesTheEditorAlone)
{
    type("text", 4, 0);
    // A missing file and a directory both fail to load as a file. Each must give a warning and
    // leave "text" untouched.
    for (const std::string& unreadable : { path("missing.txt"), dir.path().toStdString() }) {
        scripted.pushFile(FileChoice { unreadable, 1, false });
        form->Run(CommandId::EditInsertFile);
        EXPECT_EQ(lastPrompt().messageKind, MessageKind::Warning) << unreadable;
        EXPECT_EQ(lastPrompt().text, "Unable to load file") << unreadable;
        EXPECT_EQ(editor()->GetPlainText(), "text");
    }
}

TEST_F(TextTools, FontTakesTheChosenFaceSizeStylesAndColour)
{
    type("plain", 0, 5);
    WhenModal([](QWidget* dialog) {
        auto* chooser = dialog->findChild<QFontDialog*>(QStringLiteral("CFontChooser"));
        ASSERT_NE(chooser, nullptr);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(14);
        font.setBold(true);
        font.setUnderline(true);
        chooser->setCurrentFont(font);
        // The colour picker is a second modal, opened from inside the font dialog. It is answered
        // before CColour is clicked, so the callback is waiting when the picker shows.
        WhenModal(
            [](QWidget* colours) {
                auto* picker = qobject_cast<QColorDialog*>(colours);
                ASSERT_NE(picker, nullptr);
                picker->setCurrentColor(QColor(200, 10, 20));
                picker->accept();
            },
            dialog);
        dialog->findChild<QPushButton*>(QStringLiteral("CColour"))->click();
        // The dialog's own buttons, not those Qt's chooser keeps hidden inside it.
        dialog->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly)
            ->button(QDialogButtonBox::Ok)
            ->click();
    });
    form->Run(CommandId::FormatFont);
    const CharFormat format = editor()->SelAttributes();
    EXPECT_EQ(format.face, "DejaVu Sans");
    // Sizes are held in half points, so 14 pt is stored as 28.
    EXPECT_EQ(format.halfPoints, 28);
    EXPECT_TRUE(format.bold);
    EXPECT_FALSE(format.italic);
    EXPECT_TRUE(format.underline);
    EXPECT_EQ(format.colour, TextColour::Rgb(200, 10, 20));
}

TEST_F(TextTools, ParagraphShowsAndSetsAlignmentBulletsIndentsAndTabs)
{
    // Inches make the dialog show the 720-twip indent as 0.50 in (720 / 1440).
    SetDefaultUnit(muInches);
    type("one\r\ntwo", 0, 0);
    ParaFormat right;
    right.alignment = TextAlignment::Right;
    right.leftIndent = 720;
    editor()->SetParagraphFormat(right);
    // The selection runs from 0 to 6, past "one\r\n" into "two", so it covers both paragraphs. The
    // loop below checks each of them.
    editor()->SetSelection(0, 6);
    // Cleared here so the check at the end shows that the dialog itself marked the editor
    // modified.
    editor()->SetModified(false);
    WhenModal([](QWidget* dialog) {
        auto* alignment = dialog->findChild<QComboBox*>(QStringLiteral("CAlignment"));
        EXPECT_EQ(alignment->currentText(), QStringLiteral("Right"));
        auto* left = dialog->findChild<QLineEdit*>(QStringLiteral("CLeftIndent"));
        EXPECT_EQ(left->text(), QStringLiteral("0.50 in"));
        alignment->setCurrentIndex(2);
        dialog->findChild<QCheckBox*>(QStringLiteral("CBullets"))->setChecked(true);
        left->selectAll();
        TypeText(left, QStringLiteral("2.54 CM"));
        auto* after = dialog->findChild<QLineEdit*>(QStringLiteral("CSpaceAfter"));
        after->selectAll();
        TypeText(after, QStringLiteral("12 pt"));
        auto* tabs = dialog->findChild<QLineEdit*>(QStringLiteral("CTabStops"));
        TypeText(tabs, QStringLiteral("2 in; 1 in"));
        ClickButton(dialog, QDialogButtonBox::Ok);
    });
    form->Run(CommandId::FormatPara);
    // The unit is restored so that later tests see the default again.
    SetDefaultUnit(muDefault);
    for (int start : { 0, 6 }) {
        editor()->SetSelection(start, 0);
        const ParaFormat format = editor()->ParagraphFormat();
        EXPECT_EQ(format.alignment, TextAlignment::Centre) << start;
        EXPECT_TRUE(format.bullet);
        // "2.54 CM" is one inch (1440 twips), which shows that the unit is read
        // case-insensitively. "12 pt" becomes 240 twips, and the tab stops come back in ascending
        // order.
        EXPECT_EQ(format.leftIndent, 1440);
        EXPECT_EQ(format.spaceBefore, 0);
        EXPECT_EQ(format.spaceAfter, 240);
        EXPECT_EQ(format.tabStops, (std::vector<std::int32_t> { 1440, 2880 }));
    }
    EXPECT_TRUE(editor()->Modified());
}

TEST_F(TextTools, DefaultFontTakesTheDocumentsFaceAndSizeAndKeepsTheStyle)
{
    document().TextFont().Name = "DejaVu Serif";
    document().TextFont().Size = 15;
    type("word", 0, 4);
    form->Run(CommandId::FormatBold);
    form->Run(CommandId::FormatDefaultFont);
    const CharFormat format = editor()->SelAttributes();
    EXPECT_EQ(format.face, "DejaVu Serif");
    // The 15-point size becomes 30 half points, and the bold applied just before survives the face
    // change.
    EXPECT_EQ(format.halfPoints, 30);
    EXPECT_TRUE(format.bold);
}

TEST_F(TextTools, PropertiesRoundTripThroughASave)
{
    document().SetModified(false);
    WhenModal([](QWidget* dialog) { ClickButton(dialog, QDialogButtonBox::Cancel); });
    form->Run(CommandId::FileProperties);
    // Cancel must leave the document unmodified.
    EXPECT_FALSE(document().Modified());

    WhenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Summary Information"));
        EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("CAuthor"))->text(), QStringLiteral("Tester"));
        dialog->findChild<QLineEdit*>(QStringLiteral("CTitle"))->setText(QStringLiteral("Caf\u00e9 list"));
        dialog->findChild<QLineEdit*>(QStringLiteral("CSubject"))->setText(QStringLiteral("Food"));
        dialog->findChild<QLineEdit*>(QStringLiteral("CKeywords"))->setText(QStringLiteral("milk; eggs"));
        dialog->findChild<QTextEdit*>(QStringLiteral("CComments"))
            ->setPlainText(QStringLiteral("two\nlines"));
        ClickButton(dialog, QDialogButtonBox::Ok);
    });
    form->Run(CommandId::FileProperties);
    EXPECT_TRUE(document().Modified());

    const std::string file = path("summary.vesk");
    scripted.pushFile(FileChoice { file, 1, false });
    form->Run(CommandId::FileSave);
    // A new document comes in between the save and the reopen, so the values below are read back
    // from the file.
    form->Run(CommandId::FileNew);
    DocManager().OpenFileByName(file);
    const TSummaryInformation& info = *document().SummaryInfo();
    EXPECT_EQ(info.Title(), "Caf\xE9 list");
    EXPECT_EQ(info.Subject(), "Food");
    EXPECT_EQ(info.Author(), "Tester");
    EXPECT_EQ(info.Keywords(), "milk; eggs");
    // The "\n" typed in the comments comes back as "\r\n", and the title comes back as 8-bit text.
    EXPECT_EQ(info.Comments(), "two\r\nlines");

    WhenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("CRevNumber"))->text(), QStringLiteral("2"));
        EXPECT_EQ(
            dialog->findChild<QLabel*>(QStringLiteral("CLastAuthor"))->text(), QStringLiteral("Tester"));
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("CLastPrinted"))->text(), QString());
        ClickButton(dialog, QDialogButtonBox::Ok);
    });
    form->Run(CommandId::FileProperties);
}

TEST_F(TextTools, NoneOfTheToolsSaysItIsNotImplemented)
{
    type("555 0100", 0, 8);
    // Every dialog is closed as soon as it shows; the commands' own messages are recorded.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    // Every 5 ms the timer rejects whatever modal dialog is active, so no command stays blocked
    // waiting on a dialog.
    closer.start(5);
    for (const CommandId id : { CommandId::FormatFont, CommandId::FormatPara, CommandId::FormatDefaultFont,
             CommandId::EditInsertFile, CommandId::ToolsTimestamp, CommandId::ToolsWordCount,
             CommandId::ToolsFillText, CommandId::ToolsAutodial, CommandId::ToolsGlossaryModify,
             CommandId::FileProperties }) {
        // Reselected before each command, because earlier commands can change the text or the
        // selection.
        editor()->SetSelection(0, 3);
        form->Run(id);
        // The whole transcript is scanned after each command, so a message from any of the
        // commands so far fails the check.
        for (const PromptRecord& record : scripted.transcript())
            EXPECT_NE(record.text, "Feature Not Yet Implemented") << static_cast<int>(id);
    }
}

} // namespace
} // namespace vesk
