/*
 * Tests Confirm through scripted prompts. Confirm asks a yes/no question without Cancel, under the
 * caption "Confirm", and returns true only for Yes. With no answer scripted the prompt gives No,
 * hence the third false.
 */
#include "core/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

// Installs the scripted prompts for one test.
class ConfirmTest : public ::testing::Test {
protected:
    void SetUp() override { setPrompts(&scripted); }
    void TearDown() override { setPrompts(nullptr); }
    ScriptedPrompts scripted;
};

TEST_F(ConfirmTest, AsksYesOrNoAndIsTrueOnlyForYes)
{
    scripted.pushAnswer(Answer::Yes);
    scripted.pushAnswer(Answer::No);
    EXPECT_TRUE(Confirm("Delete the note?"));
    EXPECT_FALSE(Confirm("Really?"));
    EXPECT_FALSE(Confirm("Unscripted?"));
    ASSERT_EQ(scripted.transcript().size(), 3u);
    EXPECT_EQ(scripted.transcript()[0].kind, PromptKind::Ask);
    EXPECT_EQ(scripted.transcript()[0].text, "Delete the note?");
    EXPECT_EQ(scripted.transcript()[0].caption, "Confirm");
    EXPECT_FALSE(scripted.transcript()[0].withCancel);
}

} // namespace
} // namespace vesk
