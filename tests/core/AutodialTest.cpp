/*
 * Tests Autodial against scripted prompts and a fake telephony service that records each call.
 * Autodial asks for a number, starting from the text it is given, and dials the edited entry. It
 * reports a missing service or a refused call with a message. AutodialResultText is checked for
 * its known codes and for the fallback text used for any other code.
 */
#include "core/Autodial.h"

#include "core/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

// The telephony service as the test sets it up: whether it is there and what it answers.
class RecordingTelephony : public ITelephony {
public:
    bool installed = true;
    int result = 0;
    // Every number and application name passed to RequestMakeCall, in call order.
    std::vector<std::pair<std::string, std::string>> calls;

    bool Installed() const override { return installed; }
    int RequestMakeCall(const std::string& number, const std::string& appName) override
    {
        calls.emplace_back(number, appName);
        return result;
    }
};

class AutodialTest : public testing::Test {
protected:
    // The prompts are installed globally for Autodial to use, and TearDown removes them so that
    // nothing still points at them once the fixture is gone.
    void SetUp() override { setPrompts(&scripted); }
    void TearDown() override { setPrompts(nullptr); }

    ScriptedPrompts scripted;
    RecordingTelephony telephony;
};

TEST_F(AutodialTest, TheResultCodeTable)
{
    const struct {
        int code;
        const char* text;
    } cases[] = {
        { 0, "Connected" },
        { -1, "Dropped" },
        { -11, "Engaged/busy" },
        { -16, "Requst failed" },
        { -18, "Invalid pointer" },
        { -19, "Undefined Error -19" },
        { 3, "Undefined Error 3" },
    };
    // Codes without a text of their own, such as -19 and 3, fall back to "Undefined Error"
    // followed by the code.
    for (const auto& c : cases)
        EXPECT_EQ(AutodialResultText(c.code), c.text) << c.code;
}

TEST_F(AutodialTest, DialsTheNumberAsEditedFromTheSelection)
{
    scripted.pushInput(std::string("555 0199"));
    Autodial(telephony, "555");
    ASSERT_EQ(scripted.transcript().size(), 1u);
    EXPECT_EQ(scripted.transcript()[0].caption, "Dial Number");
    EXPECT_EQ(scripted.transcript()[0].text, "Number to dial");
    EXPECT_EQ(scripted.transcript()[0].initial, "555");
    ASSERT_EQ(telephony.calls.size(), 1u);
    EXPECT_EQ(telephony.calls[0], std::make_pair(std::string("555 0199"), std::string("Vesk+")));
}

TEST_F(AutodialTest, CancelMissingTelephonyAndRefusal)
{
    // A nullopt input stands for Cancel, so nothing is dialled and no second prompt follows.
    scripted.pushInput(std::nullopt);
    Autodial(telephony, "");
    EXPECT_TRUE(telephony.calls.empty());
    EXPECT_EQ(scripted.transcript().size(), 1u);

    scripted.clearTranscript();
    // The number is still asked for first, so the error is the second record.
    telephony.installed = false;
    scripted.pushInput(std::string("1"));
    Autodial(telephony, "");
    EXPECT_TRUE(telephony.calls.empty());
    ASSERT_EQ(scripted.transcript().size(), 2u);
    EXPECT_EQ(scripted.transcript()[1].messageKind, MessageKind::Error);
    EXPECT_EQ(scripted.transcript()[1].text,
        "Telephony does not appear to be installed on your system,\r\nso the Autodial feature cannot be "
        "used.");

    scripted.clearTranscript();
    telephony.installed = true;
    // A nonzero result is reported as a warning that shows the code's text.
    telephony.result = -12;
    scripted.pushInput(std::string("1"));
    Autodial(telephony, "");
    ASSERT_EQ(scripted.transcript().size(), 2u);
    EXPECT_EQ(scripted.transcript()[1].messageKind, MessageKind::Warning);
    EXPECT_EQ(scripted.transcript()[1].text, "Autodial failed:\r\nNo answer");
}

} // namespace
} // namespace vesk
