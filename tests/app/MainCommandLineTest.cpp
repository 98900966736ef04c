#include "app/MainCommandLine.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

struct CommandLineCase {
    QStringList arguments;
    bool printMode;
    QString fileName;
};

class MainCommandLineTest : public testing::TestWithParam<CommandLineCase> { };

TEST_P(MainCommandLineTest, ParsesSwitchesAndTheFirstFileName)
{
    const TMainCommandLine parsed = ParseMainCommandLine(GetParam().arguments);
    EXPECT_EQ(parsed.printMode, GetParam().printMode);
    EXPECT_EQ(parsed.fileName, GetParam().fileName);
}

INSTANTIATE_TEST_SUITE_P(Cases, MainCommandLineTest,
    testing::Values(CommandLineCase { {}, false, {} },
        CommandLineCase { { "notes.vesk" }, false, "notes.vesk" },
        CommandLineCase { { "-p", "notes.vesk" }, true, "notes.vesk" },
        CommandLineCase { { "/print", "notes.vesk" }, true, "notes.vesk" },
        // Letter case matters: -P is some other switch and is skipped.
        CommandLineCase { { "-P", "notes.vesk" }, false, "notes.vesk" },
        CommandLineCase { { "-p" }, true, {} },
        // Only the first file counts; switches after it are ignored too.
        CommandLineCase { { "a.vesk", "b.vesk", "-p" }, false, "a.vesk" },
        CommandLineCase { { "/AUTOMATION", "-printer", "a.vesk" }, false, "a.vesk" },
        // An absolute path is a file name, not a slash switch.
        CommandLineCase { { "/home/user/notes.vesk" }, false, "/home/user/notes.vesk" }));

} // namespace
} // namespace vesk
