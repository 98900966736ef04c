#include "MainFormTestSupport.h"

#include <QLabel>

namespace vesk {
namespace {

using MainFileErrors = MainFormFixture;

// A file that fails to open is named in the warning with the cause, and the status bar keeps no
// "Completed" of the load before it.
TEST_F(MainFileErrors, FailedOpenNamesTheFileAndLeavesNoCompletedStatus)
{
    addNote("Kept", false);
    const std::string saved = path("saved.vesk");
    scripted.pushFile(FileChoice { saved, 1, false });
    form->Run(CommandId::FileSave);
    DocManager().OpenFileByName(saved);
    ASSERT_EQ(form->StatusPanel(2)->text(), "Loading... Completed");

    scripted.clearTranscript();
    const std::string missing = path("missing.vesk");
    DocManager().OpenFileByName(missing);
    ASSERT_EQ(scripted.transcript().size(), 1u);
    EXPECT_EQ(scripted.transcript()[0].text, "Unable to load document:\r\n" + missing + "\r\nFile not found");
    EXPECT_FALSE(form->StatusPanel(2)->text().contains(QStringLiteral("Completed")));
}

} // namespace
} // namespace vesk
