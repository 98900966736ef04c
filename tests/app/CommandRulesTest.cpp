/*
 * Checks the main window's command registry. A fake ICommandState, whose answers are plain fields,
 * is passed to Enabled and Checked, and each test compares the verdict with what the rule should
 * give. Each test gets a fresh form with its own settings file in a temporary directory and
 * scripted prompts. The form is released before the prompt hook is cleared.
 */
#include "MainFormTestSupport.h"
#include "app/CommandState.h"
#include "richtext/RichFormat.h"


// Every enabling rule of the main window's commands, evaluated on plain states: the window is
// made but never shown.
namespace vesk {
namespace {

// The defaults describe a writable, unmodified document that has notes and an unfocused editor
// that can do nothing; each case changes only the fields it needs.
struct State : ICommandState {
    bool readOnly = false;
    bool modified = false;
    bool notes = true;
    bool editorFocused = false;
    bool editorReadOnly = false;
    bool canUndo = false;
    bool canRedo = false;
    bool canCopy = false;
    bool canPaste = false;
    bool canDelete = false;
    bool selection = false;
    unsigned styles = 0;
    bool clipboardNote = false;

    // There is always a document, so no case here reaches a rule that depends on having none.
    bool HasDocument() const override { return true; }
    bool DocumentReadOnly() const override { return readOnly; }
    bool DocumentModified() const override { return modified; }
    bool HasNotes() const override { return notes; }
    bool EditorFocused() const override { return editorFocused; }
    bool EditorReadOnly() const override { return editorReadOnly; }
    bool EditorCanUndo() const override { return canUndo; }
    bool EditorCanRedo() const override { return canRedo; }
    bool EditorCanCopy() const override { return canCopy; }
    bool EditorCanPaste() const override { return canPaste; }
    bool EditorCanDelete() const override { return canDelete; }
    bool EditorHasSelection() const override { return selection; }
    // True only when every bit of mask is set. With styles bold|italic, a bold mask gives true and
    // a bold|underline mask gives false.
    bool SelectionConsistently(unsigned mask) const override { return (styles & mask) == mask; }
    bool ClipboardHasNote() const override { return clipboardNote; }
};

class CommandRules : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterProgramTemplates();
        // The settings file lives in the per-test temporary directory, so no test reads or leaves
        // behind a real configuration.
        settings = std::make_unique<TVConfiguration>(dir.filePath(QStringLiteral("Vesk.reg")).toStdString());
        settings->UserName = "Tester";
        form = std::make_unique<TMainForm>(*settings);
        setPrompts(&scripted);
    }

    void TearDown() override
    {
        // The form goes first, while the scripted prompts are still installed, so anything it asks
        // while being destroyed still meets the script.
        form.reset();
        setPrompts(nullptr);
    }

    bool enabled(CommandId id, const State& state) const { return form->Commands().Enabled(id, state); }

    QTemporaryDir dir;
    ScriptedPrompts scripted;
    std::unique_ptr<TVConfiguration> settings;
    std::unique_ptr<TMainForm> form;
};

TEST_F(CommandRules, EveryCommandHasAHandler)
{
    // Walks every id strictly between None and Count and prints the id of any command without a
    // handler.
    for (int id = static_cast<int>(CommandId::None) + 1; id < static_cast<int>(CommandId::Count); ++id)
        EXPECT_TRUE(form->Commands().Has(static_cast<CommandId>(id))) << id;
}

// Takes a plain function pointer, which each captureless lambda below converts to, and returns a
// default State after that one change.
State With(void (*change)(State&))
{
    State state;
    change(state);
    return state;
}

TEST_F(CommandRules, EachRuleFollowsItsState)
{
    using C = CommandId;
    const struct {
        CommandId id;
        State state;
        bool enabled;
    } cases[] = {
        { C::FileSave, With([](State& s) { s.modified = true; }), true },
        { C::FileSave, With([](State& s) { s.modified = s.readOnly = true; }), false },
        { C::FileSave, State {}, false },
        { C::EditUndo, With([](State& s) { s.editorFocused = s.canUndo = true; }), true },
        { C::EditUndo, With([](State& s) { s.canUndo = true; }), false },
        { C::EditRedo, With([](State& s) { s.editorFocused = s.canRedo = true; }), true },
        { C::EditRedo, With([](State& s) { s.canRedo = true; }), false },
        // Outside the editor the clipboard commands act on the current note.
        { C::EditCut, State {}, true },
        { C::EditCut, With([](State& s) { s.readOnly = true; }), false },
        { C::EditCut, With([](State& s) { s.editorFocused = true; }), false },
        { C::EditCopy, With([](State& s) { s.readOnly = true; }), true },
        { C::EditCopy, With([](State& s) { s.editorFocused = true; }), false },
        { C::EditPaste, With([](State& s) { s.clipboardNote = true; }), true },
        { C::EditPaste, State {}, false },
        { C::EditPaste, With([](State& s) { s.clipboardNote = s.readOnly = true; }), false },
        { C::EditPaste, With([](State& s) { s.editorFocused = s.canPaste = true; }), true },
        { C::EditClear, State {}, true },
        { C::EditClear, With([](State& s) { s.readOnly = true; }), false },
        { C::EditClear, With([](State& s) { s.editorFocused = true; }), false },
        { C::EditClear, With([](State& s) { s.editorFocused = s.canDelete = true; }), true },
        { C::EditGoto, With([](State& s) { s.notes = false; }), false },
        { C::NoteNew, With([](State& s) { s.readOnly = true; }), false },
        { C::NoteNew, With([](State& s) { s.editorReadOnly = true; }), true },
        { C::ToolsFillText, With([](State& s) { s.selection = true; }), true },
        { C::ToolsFillText, State {}, false },
        { C::ToolsFillText, With([](State& s) { s.selection = s.editorReadOnly = true; }), false },
    };
    // A failure prints the command's number, since several cases share one command.
    for (const auto& test : cases)
        EXPECT_EQ(enabled(test.id, test.state), test.enabled) << static_cast<int>(test.id);
}

TEST_F(CommandRules, EditingCommandsNeedAWritableNote)
{
    using C = CommandId;
    // Each of these commands is enabled on the default state and turned off by either a read-only
    // editor or a read-only document.
    for (const CommandId id : { C::EditInsertFile, C::EditReplace, C::NoteRename, C::FormatFont, C::FormatPara,
             C::FormatBold, C::FormatItalic, C::FormatUnderline, C::ToolsTimestamp }) {
        EXPECT_TRUE(enabled(id, State {})) << static_cast<int>(id);
        EXPECT_FALSE(enabled(id, With([](State& s) { s.editorReadOnly = true; }))) << static_cast<int>(id);
        EXPECT_FALSE(enabled(id, With([](State& s) { s.readOnly = true; }))) << static_cast<int>(id);
    }
}

TEST_F(CommandRules, StyleButtonsShowTheSelectionsStyle)
{
    const TCommandRegistry& commands = form->Commands();
    // Bold and italic are set and underline is not, so only the underline button stays unchecked.
    const State boldItalic = With([](State& s) { s.styles = cffBold | cffItalic; });
    EXPECT_TRUE(commands.Checked(CommandId::FormatBold, boldItalic));
    EXPECT_TRUE(commands.Checked(CommandId::FormatItalic, boldItalic));
    EXPECT_FALSE(commands.Checked(CommandId::FormatUnderline, boldItalic));
    // NoteMark has no checked state at all, whatever the selection.
    EXPECT_FALSE(commands.Checkable(CommandId::NoteMark));
}

} // namespace
} // namespace vesk
