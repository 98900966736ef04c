/*
 * Runs vesk-cli convert on small CSV files written into the fixture's scratch folder. The
 * top-level notes of the resulting document are compared with the expected titles and bodies. Two
 * parameterized tables cover the import options and the refused inputs, and each case's name field
 * becomes its test name. A refused case must exit with 1 and end with the given error line.
 */
#include "tests/cli/CliFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vesk {
namespace {

using cli_test::CliResult;
using cli_test::TitleAndBody;

// The CSV options of convert answer the "CSV Import" dialog.
using CliCSVOptionsTest = cli_test::CliFixture;

struct ImportCase {
    const char* name;
    std::string csv;
    std::vector<std::string> options;
    std::vector<TitleAndBody> notes;
};

// Three CRLF-ended records with Bob's phone left empty, for the empty-field and header-row cases.
const std::string kContacts = "Name,Phone,Town\r\nAnn,555,Leeds\r\nBob,,York\r\n";

// The first field becomes the title, and each other field becomes a CRLF-ended body line:
// "Ann,555,Leeds" gives title Ann and body "555\r\nLeeds\r\n". Without --header-row the header
// line is a note too, and it is expected after Bob, not first as in the file. --ignore-empty drops
// Bob's "Phone: " line. A doubled quote inside a quoted field stands for one quote. With double
// quoting, single quotes are ordinary text.
const ImportCase importCases[] = {
    { "Defaults", kContacts, {},
        { { "Ann", "555\r\nLeeds\r\n" }, { "Bob", "\r\nYork\r\n" }, { "Name", "Phone\r\nTown\r\n" } } },
    { "HeaderRow", kContacts, { "--header-row" },
        { { "Ann", "555\r\nLeeds\r\n" }, { "Bob", "\r\nYork\r\n" } } },
    { "FieldTitles", kContacts, { "--header-row", "--field-titles" },
        { { "Ann", "Phone: 555\r\nTown: Leeds\r\n" }, { "Bob", "Phone: \r\nTown: York\r\n" } } },
    { "IgnoreEmpty", kContacts, { "--header-row", "--field-titles", "--ignore-empty" },
        { { "Ann", "Phone: 555\r\nTown: Leeds\r\n" }, { "Bob", "Town: York\r\n" } } },
    { "Tab", "a,b\tc\r\n", { "--field-separator", "tab" }, { { "a,b", "c\r\n" } } },
    { "Semicolon", "a;b,c\r\n", { "--field-separator", "semicolon" }, { { "a", "b,c\r\n" } } },
    { "Colon", "a:b\r\n", { "--field-separator", "colon" }, { { "a", "b\r\n" } } },
    { "Comma", "a,b;c\r\n", { "--field-separator", "comma" }, { { "a", "b;c\r\n" } } },
    { "SingleQuote", "'a,b','it''s'\r\n", { "--quote", "single" }, { { "a,b", "it's\r\n" } } },
    { "DoubleQuote", "\"a,b\",'c'\r\n", { "--quote", "double" }, { { "a,b", "'c'\r\n" } } },
};

class CliCSVImportTest : public CliCSVOptionsTest, public ::testing::WithParamInterface<ImportCase> { };

TEST_P(CliCSVImportTest, OptionsShapeTheNotes)
{
    const ImportCase& c = GetParam();
    const std::string out = folder_.PathOf("out.vesk");
    // Write returns the file's path, which becomes the "from" argument.
    const CliResult result = Convert(Write("in.csv", c.csv), out, c.options);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(TopNotes(out), c.notes);
}

// The case name becomes the test name, so each name must be unique and usable as an identifier.
INSTANTIATE_TEST_SUITE_P(Cases, CliCSVImportTest, ::testing::ValuesIn(importCases),
    [](const ::testing::TestParamInfo<ImportCase>& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    std::string csv;
    std::vector<std::string> arguments;
    std::string message; // a leading "IN" stands for the CSV file's path
};

// TooManyFields has a one-field header with a two-field record; UnclosedQuote opens a quote that
// never closes.
const RefusedCase refusedCases[] = {
    { "UnknownSeparator", "a\r\n", { "--field-separator", "pipe" },
        "The field separator is comma, semicolon, colon or tab" },
    { "UnknownQuote", "a\r\n", { "--quote", "back" }, "The quote is double or single" },
    { "TooManyFields", "Name\r\nAnn,555\r\n", { "--header-row", "--field-titles" },
        "IN: Too many fields in record" },
    { "UnclosedQuote", "\"Ann,555\r\n", {}, "IN: Syntax error in quoted field" },
};

class CliCSVRefusedTest : public CliCSVOptionsTest, public ::testing::WithParamInterface<RefusedCase> { };

TEST_P(CliCSVRefusedTest, EndsWithTheMessage)
{
    const RefusedCase& c = GetParam();
    const std::string in = Write("in.csv", c.csv);
    const CliResult result = Convert(in, folder_.PathOf("out.vesk"), c.arguments);
    std::string expected = c.message;
    // rfind with position 0 is a prefix test; the two letters are replaced by the real path of the
    // written file.
    if (expected.rfind("IN", 0) == 0)
        expected.replace(0, 2, in);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.LastErrorLine(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CliCSVRefusedTest, ::testing::ValuesIn(refusedCases),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST_F(CliCSVOptionsTest, CSVOptionsGoOnlyWithConvert)
{
    // --header-row is a convert option, so ls refuses it by name.
    const CliResult result = Run({ "ls", Write("in.csv", "a\r\n"), "--header-row" });
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.LastErrorLine(), "Option --header-row does not apply to ls");
}

} // namespace
} // namespace vesk
