/*
 * Runs the command-line convert and ls commands through the shared fixture to check how the text
 * import and export options change the result. Parameterized suites feed a table of options into
 * convert. Import cases compare the top-level notes of the produced document. Export cases first
 * build a document from a one-note text file, then compare the exported bytes. Refused cases
 * expect exit status 1 with a given last error line. Two further tests check that --encoding
 * decides how text and CSV input is decoded, and that text options are refused outside convert.
 */
#include "tests/cli/CliFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vesk {
namespace {

using cli_test::CliResult;
using cli_test::ReadWholeFile;
using cli_test::TitleAndBody;

// The text options of convert answer the "Text Import" and "Text Export" dialogs.
using CliTextOptionsTest = cli_test::CliFixture;

// Shared import input with CR LF line ends, a blank line inside Alpha and a "--" line. Only the
// separator cases treat the "--" line as a note break. Without --separator the whole text becomes
// one note titled by its first line, as the Defaults row expects.
const std::string kText
    = "Alpha\r\none\r\ntwo\r\n\r\nthree\r\n--\r\nBeta\r\nfour five six seven eight nine\r\n";

// One import run: the gtest case name, the extra convert arguments, and the expected title and
// body of each top-level note in order.
struct ImportCase {
    const char* name;
    std::vector<std::string> options;
    std::vector<TitleAndBody> notes;
};

// Read from the expectations: the first line becomes the title, body lines are joined into filled
// paragraphs with a leading tab, and the blank line starts a new paragraph. --no-indent drops the
// tab. --no-fill keeps the original lines, the blank one included, and also has no tab.
const ImportCase importCases[] = {
    { "Defaults", {}, { { "Alpha", "\tone two\r\n\tthree -- Beta four five six seven eight nine\r\n" } } },
    { "Separator", { "--separator", "--" },
        { { "Alpha", "\tone two\r\n\tthree\r\n" }, { "Beta", "\tfour five six seven eight nine\r\n" } } },
    { "NoIndent", { "--separator", "--", "--no-indent" },
        { { "Alpha", "one two\r\nthree\r\n" }, { "Beta", "four five six seven eight nine\r\n" } } },
    { "NoFill", { "--separator", "--", "--no-fill" },
        { { "Alpha", "one\r\ntwo\r\n\r\nthree\r\n" }, { "Beta", "four five six seven eight nine\r\n" } } },
};

// Joins the CLI fixture with the ImportCase parameter so each table row runs as a test of its own.
class CliTextImportTest : public CliTextOptionsTest, public ::testing::WithParamInterface<ImportCase> { };

TEST_P(CliTextImportTest, OptionsShapeTheNotes)
{
    const ImportCase& c = GetParam();
    const std::string out = folder_.PathOf("out.vesk");
    // The result of Write serves as the input path, so the file exists before convert starts.
    const CliResult result = Convert(Write("in.txt", kText), out, c.options);
    // ASSERT ends the case on failure so TopNotes never reads an output that was not written; the
    // streamed err puts the command's error text into the failure message.
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(TopNotes(out), c.notes);
}

// The lambda names each test after its row, for example
// Cases/CliTextImportTest.OptionsShapeTheNotes/NoFill, so every name in the table must be unique
// and a valid identifier.
INSTANTIATE_TEST_SUITE_P(Cases, CliTextImportTest, ::testing::ValuesIn(importCases),
    [](const ::testing::TestParamInfo<ImportCase>& info) { return std::string(info.param.name); });

// One export run: case name, convert options, and the exact bytes expected in the written text
// file.
struct ExportCase {
    const char* name;
    std::vector<std::string> options;
    std::string written;
};

// Ten words, 57 characters on one line. At wrap column 20 it breaks into "four five six seven"
// (19), "eight nine ten", "eleven twelve" and "thirteen". Defaults and NoWrap keep it on one line.
const std::string kLongBody = "four five six seven eight nine ten eleven twelve thirteen";

// Windows-1252 with CR LF is the text as Vesk+ 2.0 on Windows writes it.
const ExportCase exportCases[] = {
    { "Defaults", {}, "DOCUMENT\n\n\n=====\nBeta\n\n" + kLongBody + "\n\n" },
    { "Windows", { "--encoding", "windows-1252", "--line-ends", "crlf" },
        "DOCUMENT\r\n\r\n\r\n=====\r\nBeta\r\n\r\n" + kLongBody + "\r\n\r\n" },
    { "WrapColumn",
        { "--wrap-column", "20", "--separator", "#", "--encoding", "windows-1252", "--line-ends", "crlf" },
        "DOCUMENT\r\n\r\n\r\n#\r\nBeta\r\n\r\nfour five six seven\r\neight nine ten\r\neleven "
        "twelve\r\nthirteen\r\n\r\n" },
    { "NoWrap", { "--no-wrap", "--wrap-column", "20", "--encoding", "windows-1252", "--line-ends", "crlf" },
        "DOCUMENT\r\n\r\n\r\n=====\r\nBeta\r\n\r\n" + kLongBody + "\r\n\r\n" },
};

// Joins the CLI fixture with the ExportCase parameter so each export row runs separately.
class CliTextExportTest : public CliTextOptionsTest, public ::testing::WithParamInterface<ExportCase> { };

TEST_P(CliTextExportTest, OptionsShapeTheText)
{
    const ExportCase& c = GetParam();
    const std::string document = folder_.PathOf("in.vesk");
    // The document comes from converting a one-note text file with --no-fill, so the body stays
    // one long line and only the export options decide how it is wrapped.
    ASSERT_EQ(
        Run({ "convert", Write("in.txt", "Beta\r\n" + kLongBody + "\r\n"), document, "--no-fill" }).status,
        0);
    const std::string out = folder_.PathOf("out.txt");
    // Converting the document to a .txt path applies the row's options; the file is compared
    // whole, so encoding, line ends and separator all count.
    const CliResult result = Convert(document, out, c.options);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(ReadWholeFile(out), c.written);
}

INSTANTIATE_TEST_SUITE_P(Cases, CliTextExportTest, ::testing::ValuesIn(exportCases),
    [](const ::testing::TestParamInfo<ExportCase>& info) { return std::string(info.param.name); });

// One refused run: case name, the arguments that must be rejected, and the expected last error
// line.
struct RefusedCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string message;
};

// Range rows sit just outside the limits named in the messages: 19 and 257 for a wrap column of 20
// to 256, and an 11-character separator for a maximum of 10.
const RefusedCase refusedCases[] = {
    { "ColumnBelowRange", { "--wrap-column", "19" }, "The wrap column is a number from 20 to 256" },
    { "ColumnAboveRange", { "--wrap-column", "257" }, "The wrap column is a number from 20 to 256" },
    { "ColumnNotANumber", { "--wrap-column", "wide" }, "The wrap column is a number from 20 to 256" },
    { "SeparatorTooLong", { "--separator", "12345678901" }, "The separator takes at most 10 characters" },
    { "SeparatorOutsideWindows1252", { "--separator", "\xD0\x96" },
        "The separator holds characters that Windows-1252 cannot represent" },
    { "UnknownEncoding", { "--encoding", "latin-1" }, "The encoding is auto, utf-8 or windows-1252" },
    { "UnknownLineEnds", { "--line-ends", "cr" }, "The line ends are lf or crlf" },
};

class CliTextRefusedTest : public CliTextOptionsTest, public ::testing::WithParamInterface<RefusedCase> { };

TEST_P(CliTextRefusedTest, BadValueEndsWithTheMessage)
{
    const RefusedCase& c = GetParam();
    // The bad options go to an ordinary import convert. Only the exit status and the final stderr
    // line are checked, so any earlier error lines do not matter.
    const CliResult result = Convert(Write("in.txt", kText), folder_.PathOf("out.vesk"), c.arguments);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.LastErrorLine(), c.message);
}

INSTANTIATE_TEST_SUITE_P(Cases, CliTextRefusedTest, ::testing::ValuesIn(refusedCases),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// The same UTF-8 file, as text and as CSV, read in each encoding, and a Windows-1252 file.
TEST_F(CliTextOptionsTest, EncodingDecidesHowTextAndCsvFilesAreRead)
{
    // The same two-line text as UTF-8 bytes and as Windows-1252 bytes; each row pairs one of them
    // with an --encoding value and the title ls should print.
    const std::string utf8 = "Caf\xC3\xA9 \xE2\x82\xAC\r\nbody\r\n";
    const std::string windows = "Caf\xE9 \x80\r\nbody\r\n";
    struct Case {
        std::string file;
        std::vector<std::string> options;
        std::string title; // as vesk-cli shows it, UTF-8
    };
    // With no option or with auto, both byte forms give the same title. Forcing the other encoding
    // gives a different title, with '?' where utf-8 cannot read the Windows-1252 bytes. The .csv
    // rows check the same rules for CSV input.
    const Case cases[] = {
        { Write("utf8.txt", utf8), {}, "Caf\u00E9 \u20AC" },
        { Write("windows.txt", windows), { "--encoding", "auto" }, "Caf\u00E9 \u20AC" },
        { Write("utf8b.txt", utf8), { "--encoding", "windows-1252" }, "Caf\u00C3\u00A9 \u00E2\u201A\u00AC" },
        { Write("windowsb.txt", windows), { "--encoding", "utf-8" }, "Caf? ?" },
        { Write("utf8.csv", utf8), {}, "Caf\u00E9 \u20AC" },
        { Write("utf8b.csv", utf8), { "--encoding", "windows-1252" }, "Caf\u00C3\u00A9 \u00E2\u201A\u00AC" },
    };
    for (const Case& c : cases) {
        // Every row writes to the same output path and lists it right after its own convert.
        const std::string out = folder_.PathOf("out.vesk");
        const CliResult converted = Convert(c.file, out, c.options);
        ASSERT_EQ(converted.status, 0) << converted.err;
        const CliResult listed = Run({ "ls", out });
        // The title must end a line right after a backslash, so a title with extra text behind it
        // does not count as a match; the failure message shows the file and the full listing.
        EXPECT_NE(listed.out.find("\\" + c.title + "\n"), std::string::npos) << c.file << "\n" << listed.out;
    }
}

TEST_F(CliTextOptionsTest, TextOptionsGoOnlyWithConvert)
{
    // --no-fill takes no value and would be valid for convert, yet ls refuses it with status 1 and
    // a message naming both the option and the command.
    const CliResult result = Run({ "ls", Write("in.txt", kText), "--no-fill" });
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.LastErrorLine(), "Option --no-fill does not apply to ls");
}

} // namespace
} // namespace vesk
