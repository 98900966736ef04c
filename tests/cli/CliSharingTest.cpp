#include "storage/OlePropSet.h"
#include "tests/cli/CliFixture.h"

#include <chrono>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace vesk {
namespace {

using cli_test::CliProcess;
using cli_test::CliResult;

class CliSharingTest : public cli_test::CliFixture {
protected:
    std::string SaveNotes(const std::string& name, const std::string& title)
    {
        std::unique_ptr<TKDocument> made = manager_.CreateDocument();
        cli_test::AddNote(
            static_cast<TVeskDocument&>(*made), static_cast<TVeskDocument&>(*made).Root(), title, "");
        const std::string path = folder_.PathOf(name);
        made->SaveDocument(path, manager_.DefaultTemplate());
        return path;
    }
};

// A named pipe with nothing at its other end is refused at once, by name.
TEST_F(CliSharingTest, NamedPipeIsRefusedWithoutWaiting)
{
    const std::string pipe = folder_.PathOf("notes.vesk");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const CliResult result
        = CliProcess({ "info", pipe }, {}, folder_.Path().string()).WaitAtMost(std::chrono::seconds(60));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.LastErrorLine(), pipe + ": This is a named pipe, not a file");
}

// While a Vesk+ window (here this test process) has a document open for writing, vesk-cli still
// reads it, but does not write over it.
TEST_F(CliSharingTest, DocumentOpenInAWindowIsReadButNotWritten)
{
    const std::string open = SaveNotes("open.vesk", "Open");
    const std::string source = SaveNotes("source.vesk", "Source");
    std::unique_ptr<TKDocument> window = manager_.LoadDocument(open, nullptr, false);
    ASSERT_FALSE(window->ReadOnly());
    const std::string before = cli_test::ReadWholeFile(open);

    const CliResult listed = Run({ "ls", open });
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out, "\\Open\n");

    const CliResult written = Convert(source, open, {});
    EXPECT_EQ(written.status, 1);
    EXPECT_EQ(written.LastErrorLine(), open + " is in use by another Vesk+ window");
    EXPECT_EQ(cli_test::ReadWholeFile(open), before);

    window.reset();
    const CliResult free = Convert(source, open, {});
    EXPECT_EQ(free.status, 0) << free.err;
    EXPECT_EQ(TopNotes(open).at(0).first, "Source");
}

} // namespace
} // namespace vesk
