/*
 * Tests CSV import: SplitCSVRecord on single lines, and TCSVTemplate::Read turning the records of
 * a memory stream into top-level notes of a TVeskDocument. For each import the fixture fills the
 * stream and queues the answer the import dialog should give in a ScriptedPrompts. It installs
 * that script with PromptsScope for the read and reports the EDocView message, if any.
 * CSVOptions() holds the options kept between imports, so the fixture resets it to the defaults
 * before and after each test to stop one test's choices reaching another. Real sample files are
 * read from the folder named by VESK_TESTDATA.
 */
#include "formats/CSVFile.h"

#include "core/DocView.h"
#include "core/ScriptedPrompts.h"
#include "tests/native/NativeTestSupport.h"
#include "util/Exceptions.h"
#include "util/KProgress.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace vesk;

namespace {

using Notes = std::vector<std::pair<std::string, std::string>>;
using Fields = std::vector<std::string>;

// The value-initialised entries, used as the dialog's answer when a case gives none.
constexpr CSVImportEntries defaults;

// The parameters put ignoreEmpty third so that separator and quote can default; the return
// reorders them into the aggregate's field order.
CSVImportEntries withOptions(bool header, bool titles, bool ignoreEmpty,
    CSVFieldSeparator separator = CSVFieldSeparator::Comma, CSVQuoteChar quote = CSVQuoteChar::Double)
{
    return { header, titles, separator, quote, ignoreEmpty };
}

class CSVFile : public testing::Test {
protected:
    CSVFile()
    {
        document.Initialize();
        // Assignment through CSVOptions() shows it returns a reference to the stored options.
        CSVOptions() = defaults;
    }
    ~CSVFile() override { CSVOptions() = defaults; }

    // Imports with the dialog answered by `options`; the error's message, or nothing.
    std::optional<std::string> import(const std::string& bytes, const CSVImportEntries& options)
    {
        native_test::Fill(stream, bytes);
        return importStream(options);
    }

    // The script lives only for this call. Only EDocView is caught here, so an ECancelled from a
    // cancelled dialog passes through to the test.
    std::optional<std::string> importStream(const CSVImportEntries& options)
    {
        ScriptedPrompts script;
        script.pushCSVImport(options);
        PromptsScope scope(script);
        TDocIOContext context { &stream, &document, &progress, 0 };
        try {
            format.Read(context);
        } catch (const EDocView& e) {
            return e.what();
        }
        return std::nullopt;
    }

    // Title and body of every top-level note, in list order (by title in a new document).
    Notes notes() const
    {
        Notes found;
        if (const TNoteList* list = document.Root().Children())
            for (int i = 0; i < list->Count(); ++i)
                found.emplace_back(list->Items(i)->Title(), list->Items(i)->Text());
        return found;
    }

    TVeskDocument document;
    TCSVTemplate format;
    TKProgress progress;
    TMemoryStream stream;
};

// An empty line yields one empty field, and blanks around fields are kept. A doubled quote inside
// a quoted field becomes one quote, and a quote inside an unquoted field is literal. Only the
// quote character passed counts, so with ' the " is an ordinary character.
TEST(CSVSplit, FieldsOfOneRecord)
{
    struct Case {
        const char* line;
        char separator;
        char quote;
        Fields fields;
    };
    const Case cases[] = {
        { "", ',', '"', { "" } },
        { "a", ',', '"', { "a" } },
        { "a,b,c", ',', '"', { "a", "b", "c" } },
        { ",a,,", ',', '"', { "", "a", "", "" } },
        { " a , b ", ',', '"', { " a ", " b " } },
        { "a,\"x, \"\"y\"\" z\",c", ',', '"', { "a", "x, \"y\" z", "c" } },
        { "a,\"last\"", ',', '"', { "a", "last" } },
        { "\"\",\"\"\"\"", ',', '"', { "", "\"" } },
        { "in\"side\",x", ',', '"', { "in\"side\"", "x" } },
        { "a,b\tc,d", '\t', '"', { "a,b", "c,d" } },
        { "a;'b;c''s';d", ';', '\'', { "a", "b;c's", "d" } },
        { "\"a\":b", ':', '"', { "a", "b" } },
        { "'x\"y'", ',', '\'', { "x\"y" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitCSVRecord(c.line, c.separator, c.quote), c.fields) << c.line;
}

// Failures shown: an unclosed quote, text after the closing quote (even a single space before the
// separator), and three quotes, where the doubled pair leaves the field open.
TEST(CSVSplit, BadQuotedFieldsAreSyntaxErrors)
{
    for (const char* line : { "\"open", "a,\"open", "\"closed\"x,b", "\"a\" ,b", "\"\"\"" }) {
        try {
            SplitCSVRecord(line, ',', '"');
            ADD_FAILURE() << line;
        } catch (const EDocView& e) {
            EXPECT_STREQ(e.what(), "Syntax error in quoted field") << line;
        }
    }
}

// The first field becomes the title and each further field a CRLF-ended line of the body. With
// header titles, each line is prefixed with its column name and ": ". Ignoring empties drops both
// the empty field and its titled line. A lone CR ends a record, blank titles are trimmed, and a
// header-only file adds no notes.
TEST_F(CSVFile, RecordsBecomeNotes)
{
    struct Case {
        const char* what;
        std::string bytes;
        CSVImportEntries options;
        Notes notes;
    };
    // Bob's empty phone field shows how each option treats an empty value.
    const std::string contacts = "Name,Phone,Town\r\nAnn,555,Leeds\r\nBob,,York\r\n";
    const Case cases[] = {
        { "plain", "Ann,\"12, \"\"High\"\" St\",Leeds\nBob", defaults,
            { { "Ann", "12, \"High\" St\r\nLeeds\r\n" }, { "Bob", "" } } },
        { "header ignored", contacts, withOptions(true, false, false),
            { { "Ann", "555\r\nLeeds\r\n" }, { "Bob", "\r\nYork\r\n" } } },
        { "header titles", contacts, withOptions(true, true, false),
            { { "Ann", "Phone: 555\r\nTown: Leeds\r\n" }, { "Bob", "Phone: \r\nTown: York\r\n" } } },
        { "titles without empties", contacts, withOptions(true, true, true),
            { { "Ann", "Phone: 555\r\nTown: Leeds\r\n" }, { "Bob", "Town: York\r\n" } } },
        { "empties dropped", "a,,b,\n", withOptions(false, false, true), { { "a", "b\r\n" } } },
        { "fewer fields than titles", "T,x,y\nA,1\n", withOptions(true, true, false),
            { { "A", "x: 1\r\n" } } },
        { "empty line", "\r\nb,1", defaults, { { "", "" }, { "b", "1\r\n" } } },
        { "tab", "a,b\tc,d\r", withOptions(false, false, false, CSVFieldSeparator::Tab),
            { { "a,b", "c,d\r\n" } } },
        { "single quote", "'x;y';'it''s'",
            withOptions(false, false, false, CSVFieldSeparator::Semicolon, CSVQuoteChar::Single),
            { { "x;y", "it's\r\n" } } },
        { "colon, CR lines", "a:b\rc:d", withOptions(false, false, false, CSVFieldSeparator::Colon),
            { { "a", "b\r\n" }, { "c", "d\r\n" } } },
        { "title cleaned", "  padded  ,x", defaults, { { "padded", "x\r\n" } } },
        { "empty file", "", defaults, {} },
        { "only a header", "a,b\r\n", withOptions(true, true, false), {} },
        { "header never split unless titled", "\"bad\"header\nA,1", withOptions(true, false, false),
            { { "A", "1\r\n" } } },
    };
    for (const Case& c : cases) {
        // The document is reset for each case so notes() sees only that case's import.
        document.Initialize();
        EXPECT_EQ(import(c.bytes, c.options), std::nullopt) << c.what;
        EXPECT_EQ(notes(), c.notes) << c.what;
    }
}

// The error stops the import, but notes made from earlier records remain. Without a header row
// there are no column titles, so when titles are wanted any second field is already too many.
TEST_F(CSVFile, BadRecordsStopTheImportAndKeepWhatCameBefore)
{
    struct Case {
        const char* what;
        std::string bytes;
        CSVImportEntries options;
        const char* message;
        Notes notes;
    };
    const Case cases[] = {
        { "more fields than titles", "Name,Phone\nAnn,1\nBob,2,3\n", withOptions(true, true, false),
            "Too many fields in record", { { "Ann", "Phone: 1\r\n" } } },
        { "titles without a header row", "Ann\nBob,2\n", withOptions(false, true, false),
            "Too many fields in record", { { "Ann", "" } } },
        { "quote not closed", "a,b\n\"c,d\n", defaults, "Syntax error in quoted field",
            { { "a", "b\r\n" } } },
        { "text after the quote", "\"a\"b,c", defaults, "Syntax error in quoted field", {} },
    };
    for (const Case& c : cases) {
        document.Initialize();
        EXPECT_EQ(import(c.bytes, c.options), std::optional<std::string>(c.message)) << c.what;
        EXPECT_EQ(notes(), c.notes) << c.what;
    }
}

TEST_F(CSVFile, TheDialogShowsTheOptionsKeptFromTheLastImport)
{
    const CSVImportEntries chosen
        = withOptions(true, false, true, CSVFieldSeparator::Semicolon, CSVQuoteChar::Single);
    ScriptedPrompts script;
    script.pushCSVImport(chosen);
    PromptsScope scope(script);
    native_test::Fill(stream, "h\r\nA;'b;c'\r\n");
    TDocIOContext context { &stream, &document, &progress, 0 };
    format.Read(context);
    // The second import reads with a header row, so its only line is taken as the header and adds
    // no note.
    native_test::Fill(stream, "B;'d'");
    format.Read(context);

    ASSERT_EQ(script.transcript().size(), 2u);
    for (const PromptRecord& shown : script.transcript()) {
        EXPECT_EQ(shown.kind, PromptKind::CSVImport);
        EXPECT_EQ(shown.caption, "CSV Import");
    }
    // The first dialog showed the stored defaults, not the answer it then received; the second
    // shows the first answer.
    EXPECT_FALSE(script.transcript()[0].csvImport.hasHeaderRow);
    EXPECT_EQ(script.transcript()[1].csvImport.fieldSeparator, CSVFieldSeparator::Semicolon);
    EXPECT_TRUE(script.transcript()[1].csvImport.hasHeaderRow);
    EXPECT_EQ(notes(), (Notes { { "A", "b;c\r\n" } }));
    EXPECT_EQ(progress.Text(), "Loading... Completed");
}

// All three imports go into one document, and the sorted notes show how each encoding treats the
// bytes. With the defaults the UTF-8 bytes are stored as they are. The Windows1252 choice yields
// the single bytes E9 and 80. Automatic keeps bytes that are not valid UTF-8 unchanged.
TEST_F(CSVFile, TheEncodingChosenDecodesTheFile)
{
    const std::string utf8 = "Caf\xC3\xA9,\xE2\x82\xAC 5\r\n";
    CSVImportEntries options = defaults;
    ASSERT_EQ(import(utf8, options), std::nullopt);
    options.encoding = TTextEncoding::Windows1252;
    ASSERT_EQ(import(utf8, options), std::nullopt);
    options.encoding = TTextEncoding::Automatic;
    ASSERT_EQ(import("Th\xE9,\x80 3\r\n", options), std::nullopt);
    EXPECT_EQ(notes(),
        (Notes { { "Caf\xC3\xA9", "\xE2\x82\xAC 5\r\n" }, { "Caf\xE9", "\x80 5\r\n" },
            { "Th\xE9", "\x80 3\r\n" } }));
}

TEST_F(CSVFile, ACancelledDialogImportsNothing)
{
    ScriptedPrompts script;
    // An empty optional makes the scripted dialog act as cancelled.
    script.pushCSVImport(std::nullopt);
    PromptsScope scope(script);
    native_test::Fill(stream, "a,b\r\n");
    TDocIOContext context { &stream, &document, &progress, 0 };
    // The cancel surfaces as ECancelled. Nothing is imported, and the progress text is never set.
    EXPECT_THROW(format.Read(context), ECancelled);
    EXPECT_EQ(notes(), Notes {});
    EXPECT_EQ(progress.Text(), "");
}

TEST_F(CSVFile, AnyFileIsReadableAndNoneWritable)
{
    // Even a zero byte followed by FF is accepted by CanRead.
    native_test::Fill(stream, std::string("\x00\xFF", 2));
    EXPECT_TRUE(format.CanRead(stream));
    // A null progress is passed, since Write fails before any progress would be shown.
    TDocIOContext context { &stream, &document, nullptr, 0 };
    try {
        format.Write(context);
        ADD_FAILURE() << "written";
    } catch (const EDocView& e) {
        EXPECT_STREQ(e.what(), "CSV export not supported");
    }
}

// Each case checks the number of notes and that one given note is among them, or checks the
// import's error message instead.
TEST_F(CSVFile, RealFiles)
{
    struct Case {
        const char* file;
        CSVImportEntries options;
        std::size_t count;
        // One of the notes; or the error expected.
        std::pair<std::string, std::string> note;
        const char* error = nullptr;
    };
    const CSVImportEntries titled = withOptions(true, true, false);
    const Case cases[] = {
        { "maxmapper_comma_in_quotes.csv", titled, 1,
            { "John", "last: Doe\r\naddress: 120 any st.\r\ncity: Anytown, WW\r\nzip: 08123\r\n" } },
        { "maxmapper_escaped_quotes.csv", withOptions(true, false, false), 2, { "1", "ha \"ha\" ha\r\n" } },
        { "maxmapper_empty_crlf.csv", withOptions(true, true, true), 2, { "2", "b: 3\r\nc: 4\r\n" } },
        { "commonscsv_csv213_semicolon.csv", withOptions(true, true, false, CSVFieldSeparator::Semicolon), 1,
            { "27", "ADDRESS: \r\n" } },
        { "frictionless_issue-1138_semicolon_de.csv",
            withOptions(true, true, true, CSVFieldSeparator::Semicolon), 7,
            // A UTF-8 file: its "\u00E4" is one Windows-1252 letter in the note.
            { "10.07.2013", "Wasserstand: 145\r\nStatus: qualit\xE4tsgesichert\r\n" } },
        { "frictionless_table-with-accents_semicolon_cp1252.csv",
            withOptions(true, true, false, CSVFieldSeparator::Semicolon), 638,
            { "3 stars",
                "Quartier: All\r\nDate: 01-01-13\r\nAnn\xE9"
                "e: 2013\r\nOccupancy rate: 0,611553068\r\n"
                "Average Price: 81,20416129\r\nRevPAR: 49,66065393\r\nSource: Mkg\r\n" } },
        { "univocity_essential-mac_CR.csv", defaults, 0, {}, "Syntax error in quoted field" },
        { "maxmapper_newlines.csv", titled, 0, {}, "Syntax error in quoted field" },
    };
    // An unset variable fails the test rather than skipping it.
    const char* folder = std::getenv("VESK_TESTDATA");
    ASSERT_NE(folder, nullptr);
    for (const Case& c : cases) {
        document.Initialize();
        stream.LoadFromFile(std::string(folder) + "/csv/" + c.file);
        const std::optional<std::string> error = importStream(c.options);
        if (c.error) {
            EXPECT_EQ(error, std::optional<std::string>(c.error)) << c.file;
            continue;
        }
        ASSERT_EQ(error, std::nullopt) << c.file;
        const Notes found = notes();
        EXPECT_EQ(found.size(), c.count) << c.file;
        // Only one sample note per file is compared, since some files make hundreds of notes.
        EXPECT_NE(std::find(found.begin(), found.end(), c.note), found.end()) << c.file;
    }
}

} // namespace
