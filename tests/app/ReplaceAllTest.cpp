#include "app/KRichEdit.h"
#include "app/WindowSearchEditor.h"
#include "search/SearchEngine.h"
#include "tests/app/MainFormTestSupport.h"
#include "util/Exceptions.h"

#include <QLabel>
#include <string>
#include <vector>

// Replace All edits the notes the window does not show in the rich-text model. Whatever it
// changes must come out as taking each note through the window's editor would leave it: the
// stored RTF bytes, the carets, the note shown with its selection, text and undo.
namespace vesk {
namespace {

std::string Rtf(const std::string& body)
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New "
           "Roman;}{\\f2\\fswiss\\fcharset204 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}\\f0\\fs20 "
        + body + "}";
}

const char* const kBullet = "{\\pntext\\f0\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf0\\pnindent360{\\pntxtb\\'b7}}"
                            "\\fi-360\\li360 ";

struct SampleNote {
    const char* title;
    std::string text;
    bool locked = false;
    bool child = false;
};

// Formatting around, inside and across the matches, paragraph ends and empty paragraphs,
// bullets, alignment, Cyrillic beside the matches, a locked note, plain text and empty notes.
std::vector<SampleNote> SampleNotes()
{
    return {
        { "Runs", Rtf("a {\\b cat} and {\\i ca}t and c\\b a\\b0 t, {\\b\\i CAT}s\\par") },
        { "Paragraphs", Rtf("the cat\\par cat on a cat\\par\\par\\par cat") },
        { "Bullets", Rtf(std::string(kBullet) + "cat in a bullet\\par " + kBullet + "cat\\par\\pard cat") },
        { "Cyrillic", Rtf("\\f2\\u1082?\\u1086?\\u1090? cat\\u1082? \\f0 cat \\f2\\u1082?\\par") },
        { "Locked", Rtf("cat under lock"), true },
        { "Child", Rtf("\\cf1\\fs28 CAT\\cf0\\fs20  Cat cat\\ul cat\\ulnone\\strike  cat\\strike0"), false,
            true },
        { "Plain", "cat plain\r\ncat\r\n" },
        { "Empty", "" },
        { "Aligned", Rtf("\\qc cat\\par\\pard\\qr concatenate \\f1 cat\\f0 ") },
        { "Start", Rtf("first cat, {\\b caret here} then {\\i cat} and cat") },
        { "Nothing", Rtf("no match here") },
    };
}

// What Replace All leaves that the user can see or that gets saved.
struct Outcome {
    int count = 0;
    // The error that ended Replace All, if one did.
    std::string error;
    std::vector<std::string> texts;
    std::vector<int> carets;
    bool modified = false;
    std::string shown;
    int selStart = 0;
    int selLength = 0;
    std::string editorRtf;
    bool canUndo = false;
};

struct ReplaceAllCase {
    int options;
    const char* pattern;
    const char* replacement;
};

class ReplaceAllInModel : public MainFormFixture {
protected:
    void SetUp() override
    {
        MainFormFixture::SetUp();
        if (HasFatalFailure())
            return;
        for (const SampleNote& sample : SampleNotes()) {
            form->Pane().ShowNote(sample.child && !notes.empty() ? notes.back() : &root());
            TNote* made = addNote(sample.title, true);
            made->SetFlags(sample.locked ? NoteFlagBit(nfLocked) : 0);
            notes.push_back(made);
            texts.push_back(sample.text);
        }
    }

    // The notes as made, the one titled Start shown with the caret inside it.
    void restore()
    {
        form->Pane().ShowNote(nullptr);
        for (std::size_t i = 0; i < notes.size(); ++i) {
            notes[i]->SetText(texts[i]);
            notes[i]->SetCaretPos(0);
        }
        document().SetModified(false);
        for (TNote* made : notes)
            if (made->Title() == "Start")
                form->Pane().ShowNote(made);
        form->Pane().Editor()->SetSelection(14, 0);
    }

    Outcome replaceAll(const ReplaceAllCase& c, bool inWindow)
    {
        restore();
        QLabel hints;
        TWindowSearchEditor window(form->Pane(), hints);
        TSearchEngine engine(window);
        engine.SetReplaceAllInWindow(inWindow);
        window.BeginAction();
        Outcome out;
        try {
            out.count = engine.ReplaceAll(c.options, c.pattern, c.replacement);
        } catch (const EOutOfResources& error) {
            out.error = error.what();
        }
        window.EndAction();
        const TKRichEdit& editor = *form->Pane().Editor();
        out.shown = form->Pane().CurrentNote()->Title();
        out.selStart = editor.SelStart();
        out.selLength = editor.SelLength();
        out.editorRtf = editor.GetRTF();
        out.canUndo = editor.CanUndo();
        document().StoreAllEdits();
        out.modified = document().IsModified();
        for (const TNote* made : notes) {
            out.texts.push_back(made->Text());
            out.carets.push_back(made->CaretPos());
        }
        return out;
    }

    void expectSame(const Outcome& model, const Outcome& reference)
    {
        EXPECT_EQ(model.count, reference.count);
        EXPECT_EQ(model.error, reference.error);
        for (std::size_t i = 0; i < notes.size(); ++i) {
            EXPECT_EQ(model.texts[i], reference.texts[i]) << notes[i]->Title();
            EXPECT_EQ(model.carets[i], reference.carets[i]) << notes[i]->Title();
        }
        EXPECT_EQ(model.modified, reference.modified);
        EXPECT_EQ(model.shown, reference.shown);
        EXPECT_EQ(model.selStart, reference.selStart);
        EXPECT_EQ(model.selLength, reference.selLength);
        EXPECT_EQ(model.editorRtf, reference.editorRtf);
        EXPECT_EQ(model.canUndo, reference.canUndo);
    }

    std::vector<TNote*> notes;
    std::vector<std::string> texts;
};

TEST_F(ReplaceAllInModel, LeavesTheNotesAsTheWindowsEditorDoes)
{
    const ReplaceAllCase cases[] = {
        { 0, "cat", "dog" },
        { 0, "cat", "" },
        { foWholeWord, "cat", "a much longer replacement" },
        { foMatchCase, "CAT", "x" },
        { foRegularExpression, "c.t", "{\\rtf1 x}" },
        { foRegularExpression | foWholeWord, "ca?t", "\xe9t\xe9" },
        { 0, "a", "aa" },
        { 0, "t", "" },
        // The last matches lie in notes the window does not show at the start.
        { 0, "bullet", "list item" },
        { foRegularExpression, "bullet|under", "x" },
        { foWholeWord, "plain", "cat\r\ncat" },
    };
    for (const ReplaceAllCase& c : cases) {
        SCOPED_TRACE(
            std::string(c.pattern) + " -> " + c.replacement + " options " + std::to_string(c.options));
        const Outcome reference = replaceAll(c, true);
        const Outcome model = replaceAll(c, false);
        EXPECT_GT(reference.count, 0);
        expectSame(model, reference);
    }
}

// Near the editor's length limit the window decides: one replacement still fits, the next one
// is refused with the editor's error, and the notes hold what they held then.
TEST_F(ReplaceAllInModel, ReplacementsNearTheEditorsLimitAreMadeOrRefusedAsInTheWindow)
{
    const std::size_t limit = TKRichEdit::kMaxTypedLength;
    for (const std::size_t length : { limit - 2, limit }) {
        form->Pane().ShowNote(&root());
        notes.push_back(addNote("Long", true));
        // Lines of words, a line break counting two positions as it takes two bytes.
        std::string text;
        while (text.size() + 80 < length - 6)
            text += "lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempo\r\n";
        text.append(length - 6 - text.size(), 'x');
        texts.push_back(text + " zebra");
    }
    // The walk ends at the refusal: the next note keeps its match.
    notes.push_back(addNote("Short", true));
    texts.push_back("a zebra");
    const Outcome reference = replaceAll({ 0, "zebra", "zebras" }, true);
    const Outcome model = replaceAll({ 0, "zebra", "zebras" }, false);
    EXPECT_EQ(reference.error, "Failed to import text to RichEdit");
    EXPECT_NE(reference.texts[notes.size() - 3].find("zebras"), std::string::npos);
    EXPECT_EQ(reference.texts[notes.size() - 2], texts[notes.size() - 2]);
    EXPECT_EQ(reference.texts.back(), texts.back());
    expectSame(model, reference);
}

} // namespace
} // namespace vesk
