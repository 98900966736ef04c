/*
 * Checks dialogFileName, which adds a dialog's default extension to a typed file name, and
 * ScriptedPrompts, which answers prompts from queues filled beforehand and records each prompt in
 * a transcript. Answers come out in the order they were pushed, and once a queue is empty a fixed
 * answer is returned. PromptsScope makes a prompts object the one prompts() returns and restores
 * the previous one when it ends, so scopes must nest.
 */
#include "core/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

// One row: the name as typed, the dialog's default extension, and the name expected back.
struct DialogNameCase {
    const char* typed;
    const char* defaultExt;
    const char* expected;
};

// Lets gtest print a failing row as the typed name plus its extension.
void PrintTo(const DialogNameCase& c, std::ostream* out)
{
    *out << '"' << c.typed << "\" + " << c.defaultExt;
}

class DialogFileNameTest : public ::testing::TestWithParam<DialogNameCase> { };

TEST_P(DialogFileNameTest, AddsTheDefaultExtensionOnlyToANameWithoutOne)
{
    const auto& c = GetParam();
    EXPECT_EQ(dialogFileName(c.typed, c.defaultExt), c.expected);
}

// A dot only counts in the last path component. An empty extension, an empty name and a name
// ending in a slash all come back as typed.
INSTANTIATE_TEST_SUITE_P(Names, DialogFileNameTest,
    ::testing::Values(DialogNameCase { "notes", "&&&", "notes.&&&" },
        DialogNameCase { "/home/a/notes", "vesk", "/home/a/notes.vesk" },
        DialogNameCase { "notes.txt", "&&&", "notes.txt" },
        // A dot in a folder name is not an extension of the file.
        DialogNameCase { "/home/a.b/notes", "vesk", "/home/a.b/notes.vesk" },
        DialogNameCase { "notes", "", "notes" }, DialogNameCase { "", "vesk", "" },
        DialogNameCase { "/home/a/", "vesk", "/home/a/" }));

// Once the two queued answers are used up, a question that offers Cancel gets Cancel and one that
// does not gets No. The auto-save question gets No and the password prompt gets false. All six
// calls, whether answered from the queue or not, add a transcript entry.
TEST(ScriptedPromptsTest, AnswersInOrderThenFallsBackToTheHarmlessAnswer)
{
    ScriptedPrompts scripted;
    scripted.pushAnswer(Answer::Yes);
    scripted.pushAnswer(Answer::No);
    EXPECT_EQ(scripted.ask("q1", "", true), Answer::Yes);
    EXPECT_EQ(scripted.ask("q2", "", true), Answer::No);
    EXPECT_EQ(scripted.ask("q3", "", true), Answer::Cancel);
    EXPECT_EQ(scripted.ask("q4", "", false), Answer::No);
    EXPECT_EQ(scripted.askAutoSave("a", "Autosave "), AutoSaveAnswer::No);
    EXPECT_FALSE(scripted.password("notes.vesk"));
    ASSERT_EQ(scripted.transcript().size(), 6u);
    EXPECT_EQ(scripted.transcript()[2].text, "q3");
    EXPECT_TRUE(scripted.transcript()[2].withCancel);
    EXPECT_EQ(scripted.transcript()[5].kind, PromptKind::Password);
    EXPECT_EQ(scripted.unused(), 0u);
}

// The queued choice has no extension, so chooseFile adds the request's defaultExt just as
// dialogFileName does; the filter index passes through. A queued nullopt makes chooseFile return
// an empty result. The transcript records the request's initial name and caption.
TEST(ScriptedPromptsTest, FileChoiceGetsTheDialogsDefaultExtension)
{
    ScriptedPrompts scripted;
    scripted.pushFile(FileChoice { .fileName = "/tmp/notes", .filterIndex = 2 });
    scripted.pushFile(std::nullopt);
    FileRequest request;
    request.kind = FileDialogKind::Save;
    request.caption = "Save";
    request.fileName = "x";
    request.defaultExt = "&&&";
    const auto choice = scripted.chooseFile(request);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->fileName, "/tmp/notes.&&&");
    EXPECT_EQ(choice->filterIndex, 2);
    EXPECT_FALSE(scripted.chooseFile(request));
    EXPECT_EQ(scripted.transcript()[0].initial, "x");
    EXPECT_EQ(scripted.transcript()[0].caption, "Save");
}

// prompts() reaches the innermost scope's object. Once innerScope is destroyed, messages go to
// outer again, and each transcript ends up with exactly one entry.
TEST(ScriptedPromptsTest, ScopeRestoresThePreviousPrompts)
{
    ScriptedPrompts outer;
    ScriptedPrompts inner;
    PromptsScope outerScope(outer);
    {
        PromptsScope innerScope(inner);
        prompts().message(MessageKind::Warning, "inner", "");
    }
    prompts().message(MessageKind::Warning, "outer", "");
    ASSERT_EQ(inner.transcript().size(), 1u);
    ASSERT_EQ(outer.transcript().size(), 1u);
    EXPECT_EQ(outer.transcript()[0].text, "outer");
}

} // namespace
} // namespace vesk
