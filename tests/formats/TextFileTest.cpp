/*
 * Tests the text template and the single-note text functions. Import splits a text into notes at
 * separator lines, takes each title from its note's first line, and can fill and indent
 * paragraphs. Export writes the subtree in pre-order with separator lines, word wrapping, and a
 * choice of encoding and line ends. The import and export dialogs are answered by ScriptedPrompts,
 * whose transcript records what each dialog was shown. The dialogs store their choices in the one
 * process-wide TextOptions, so the fixture resets it after every test.
 */
#include "formats/TextFile.h"

#include "TextFileTestSupport.h"
#include "core/DocView.h"
#include "core/ScriptedPrompts.h"
#include "formats/ClipFormats.h"
#include "formats/NoteText.h"
#include "storage/Stream.h"
#include "tests/support/FullDiskStream.h"
#include "util/Exceptions.h"
#include "util/KProgress.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vesk {
namespace {

using namespace std::string_literals;
using namespace vesk::testing;
using TitleAndBody = std::pair<std::string, std::string>;

// What the text export writes for the note's subtree.
std::string ExportBytes(const TNote& note, const TTextOptions& options, TTextEncoding encoding, TLineEnds lineEnds)
{
    // Default options aside, this spells out the encoding and line ends, so tests can compare the
    // UTF-8/LF and Windows-1252/CRLF outputs.
    TMemoryStream stream;
    WriteNoteText(stream, note, options, encoding, lineEnds);
    return StreamText(stream);
}

std::vector<TitleAndBody> topNotes(TVeskDocument& document)
{
    std::vector<TitleAndBody> notes;
    // Children() is null while the root has none, which gives an empty list.
    if (const TNoteList* list = document.Root().Children()) {
        for (int i = 0; i < list->Count(); ++i)
            notes.emplace_back(list->Items(i)->Title(), list->Items(i)->Text());
    }
    return notes;
}

// The process keeps one set of text options; every test starts from the defaults and leaves
// them so.
class TextFileTest : public ::testing::Test {
protected:
    TextFileTest() { document.Initialize(); }
    // Restores the defaults after every test, including the choices that a scripted dialog stored.
    ~TextFileTest() override { TextOptions() = TTextOptions(); }

    TVeskDocument document;
};

struct ImportCase {
    const char* name;
    std::string text;
    bool fill;
    bool indent;
    std::string separator;
    std::vector<TitleAndBody> notes;
};

// Traced, TwoNotesFilled goes as follows. "Alpha" is the title, the empty line after it is
// skipped, and "one" and "two" are joined by a blank into one tab-indented paragraph. "=====" ends
// the note. A separator must match a whole line exactly, with case counting. CR, LF and CRLF each
// end a line, and a zero byte ends the text. An empty separator makes empty lines split notes, and
// the written bodies always use CRLF.
const ImportCase importCases[] = {
    { "TwoNotesFilled", "Alpha\r\n\r\none\r\ntwo\r\n=====\r\nBeta\r\nthree\r\n", true, true,
        "=====", { { "Alpha", "\tone two\r\n" }, { "Beta", "\tthree\r\n" } } },
    { "TwoNotesAsTheyStand", "Alpha\r\n\r\none\r\ntwo\r\n=====\r\nBeta\r\nthree\r\n", false, true,
        "=====", { { "Alpha", "one\r\ntwo\r\n" }, { "Beta", "three\r\n" } } },
    { "BlankLineEndsParagraph", "T\r\none\r\ntwo\r\n\r\nthree\r\n", true, true,
        "=====", { { "T", "\tone two\r\n\tthree\r\n" } } },
    { "NoIndent", "T\r\none\r\ntwo\r\n\r\nthree\r\n", true, false,
        "=====", { { "T", "one two\r\nthree\r\n" } } },
    { "IndentedLineStartsParagraph", "T\none\n  two\nthree\n", true, true,
        "=====", { { "T", "\tone\r\n\ttwo three\r\n" } } },
    { "BlankRunsAndEndsDropped", "T\n \t\none\n\n \n\ntwo\n  \n\n", true, true,
        "=====", { { "T", "\tone\r\n\ttwo\r\n" } } },
    { "ContinuedLineKeepsItsBlanks", "T\none \ntwo\n", true, false, "=====", { { "T", "one  two\r\n" } } },
    { "OnlySeparatorsAndEmptyLines", "\r\n=====\r\n\r\n=====\r\n", true, true, "=====", {} },
    { "Empty", "", true, true, "=====", {} },
    { "SeparatorWithTrailingBlankIsText", "A\nx\n===== \ny\n", false, true,
        "=====", { { "A", "x\r\n===== \r\ny\r\n" } } },
    { "SeparatorIsCaseSensitive", "A\nx\nEND\nend\nB\n", false, true, "end",
        { { "A", "x\r\nEND\r\n" }, { "B", "" } } },
    { "FileOrderKept", "Zeta\n=====\nAlpha\n=====\nMid\n", true, true,
        "=====", { { "Zeta", "" }, { "Alpha", "" }, { "Mid", "" } } },
    { "TitleTrimmed", "  \tTitle \x01\nbody\n", true, true, "=====", { { "Title", "\tbody\r\n" } } },
    { "AnyLineEndZeroEndsText", "A\rone\ntwo\r\n=====\rB\r\nb\0C\r\nlost"s, false, true,
        "=====", { { "A", "one\r\ntwo\r\n" }, { "B", "b\r\n" } } },
    { "EmptyLinesBeforeBodySkippedButNotBlankOnes", "T\n\n\n  x\n", false, true,
        "=====", { { "T", "  x\r\n" } } },
    { "EmptySeparatorSplitsAtEmptyLines", "A\na1\n\nB\nb1\nb2\n", false, true, "",
        { { "A", "a1\r\n" }, { "B", "b1\r\nb2\r\n" } } },
};

class TextImportTest : public TextFileTest, public ::testing::WithParamInterface<ImportCase> { };

// Through the template with the default prompts, whose dialog keeps the options it shows.
TEST_P(TextImportTest, NotesFromText)
{
    // The options are set directly; the default prompts return them unchanged from the dialog.
    const ImportCase& c = GetParam();
    TextOptions().FillParagraphs = c.fill;
    TextOptions().IndentParagraphs = c.indent;
    TextOptions().NoteSeparator = c.separator;
    TTextTemplate text;
    TextBlock stream(c.text);
    TDocIOContext context { &stream, &document, nullptr, 0 };
    text.Read(context);
    EXPECT_EQ(topNotes(document), c.notes);
    // The document counts as modified only when at least one note was added.
    EXPECT_EQ(document.Modified(), !c.notes.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, TextImportTest, ::testing::ValuesIn(importCases),
    [](const ::testing::TestParamInfo<ImportCase>& info) { return std::string(info.param.name); });

TEST_F(TextFileTest, ImportedNotesGetIdsAndLongTitlesAreCut)
{
    // With the default options and no dialog, each note gets a non-zero id of its own, and the
    // list stays unsorted, in file order.
    ImportText(document, std::string(300, 'x') + "\nbody\n=====\nSecond\n", TTextOptions());
    const TNoteList& list = *document.Root().Children();
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(0)->Title(), std::string(255, 'x'));
    EXPECT_NE(list.Items(0)->Id(), 0);
    EXPECT_NE(list.Items(0)->Id(), list.Items(1)->Id());
    EXPECT_EQ(list.SortOrder(), soNone);
}

TEST_F(TextFileTest, TemplateIsTheTextFormat)
{
    TTextTemplate text;
    EXPECT_EQ(text.Name(), "Text");
    EXPECT_EQ(text.Description(), "Text Files");
    EXPECT_EQ(text.Pattern(), "*.txt");
    EXPECT_EQ(text.DefaultExt(), "txt");
    EXPECT_EQ(text.ClipFormat(), cfText);
    EXPECT_EQ(text.Flags(), tfImport | tfExport);
    // Any bytes at all, binary included, are accepted as text.
    TextBlock binary(std::string("\0\x01\xff", 3));
    EXPECT_TRUE(text.CanRead(binary));
}

TEST_F(TextFileTest, ImportDialogShowsTheOptionsAndStoresTheChoice)
{
    ScriptedPrompts scripted;
    PromptsScope scope(scripted);
    // The dialog's answer is separator "--" with no filling and no indenting. The transcript shows
    // that the dialog was offered the defaults.
    scripted.pushTextImport({ "--", false, false });
    TTextTemplate text;
    TextBlock stream("A\none\ntwo\n--\nB\n");
    TKProgress progress;
    TDocIOContext context { &stream, &document, &progress, 0 };
    text.Read(context);

    ASSERT_EQ(scripted.transcript().size(), 1u);
    const PromptRecord& asked = scripted.transcript()[0];
    EXPECT_EQ(asked.kind, PromptKind::TextImport);
    EXPECT_EQ(asked.caption, "Text Import");
    EXPECT_EQ(asked.textImport.separator, "=====");
    EXPECT_TRUE(asked.textImport.fillParagraphs);
    EXPECT_TRUE(asked.textImport.indentParagraphs);

    EXPECT_EQ(topNotes(document), (std::vector<TitleAndBody> { { "A", "one\r\ntwo\r\n" }, { "B", "" } }));
    EXPECT_EQ(TextOptions().NoteSeparator, "--");
    EXPECT_FALSE(TextOptions().FillParagraphs);
    EXPECT_FALSE(TextOptions().IndentParagraphs);
    EXPECT_EQ(progress.Text(), "Loading... Completed");

    // The next import offers the last choice again.
    TVeskDocument second;
    second.Initialize();
    TextBlock again("C\n");
    TDocIOContext secondContext { &again, &second, nullptr, 0 };
    text.Read(secondContext);
    EXPECT_EQ(scripted.transcript()[1].textImport.separator, "--");
    EXPECT_FALSE(scripted.transcript()[1].textImport.fillParagraphs);
}

struct ExportDialogCase {
    const char* name;
    TextExportEntries chosen;
    TTextOptions stored;
};

// The stored options are listed as separator, fill, indent, wrap and column. The column is kept
// only when wrapping is on; otherwise it stays at 72. It is held to the range 20 to 256, and the
// separator is cut to ten characters.
const ExportDialogCase exportDialogCases[] = {
    { "Taken", { "#", true, 40 }, { "#", true, true, true, 40 } },
    { "ColumnIgnoredWithoutWrap", { "#", false, 40 }, { "#", true, true, false, 72 } },
    { "ColumnHeldToItsRange", { "#", true, 5 }, { "#", true, true, true, 20 } },
    { "ColumnHeldToItsRangeAbove", { "#", true, 1000 }, { "#", true, true, true, 256 } },
    { "SeparatorCutToTen", { "0123456789ABC", true, 72 }, { "0123456789", true, true, true, 72 } },
};

class TextExportDialogTest : public TextFileTest, public ::testing::WithParamInterface<ExportDialogCase> { };

TEST_P(TextExportDialogTest, StoresWhatTheDialogAllows)
{
    const ExportDialogCase& c = GetParam();
    ScriptedPrompts scripted;
    PromptsScope scope(scripted);
    scripted.pushTextExport(c.chosen);
    TTextTemplate text;
    TMemoryStream stream;
    TKProgress progress;
    TDocIOContext context { &stream, &document, &progress, 0 };
    text.Write(context);

    // Whatever is chosen, the dialog is first shown the defaults.
    ASSERT_EQ(scripted.transcript().size(), 1u);
    EXPECT_EQ(scripted.transcript()[0].caption, "Text Export");
    EXPECT_EQ(scripted.transcript()[0].textExport.separator, "=====");
    EXPECT_TRUE(scripted.transcript()[0].textExport.wrapText);
    EXPECT_EQ(scripted.transcript()[0].textExport.wrapColumn, 72);
    EXPECT_EQ(TextOptions().NoteSeparator, c.stored.NoteSeparator);
    EXPECT_EQ(TextOptions().WrapText, c.stored.WrapText);
    EXPECT_EQ(TextOptions().WrapColumn, c.stored.WrapColumn);
    EXPECT_EQ(progress.Text(), "Saving... Completed");
}

INSTANTIATE_TEST_SUITE_P(Cases, TextExportDialogTest, ::testing::ValuesIn(exportDialogCases),
    [](const ::testing::TestParamInfo<ExportDialogCase>& info) { return std::string(info.param.name); });

TEST_F(TextFileTest, ExportWritesTheTreeInPreOrderFromTheRoot)
{
    // The tree is A with child A1, then B. Every note after the root is introduced by a separator
    // line, then comes its title, an empty line, and its body; an empty body still ends with a
    // line end.
    TNote& root = document.Root();
    TNote* a = AddNote(root, "A", "body a");
    AddNote(*a, "A1", "");
    AddNote(root, "B", "b");
    TextOptions().ExportEncoding = TTextEncoding::Windows1252;
    TextOptions().ExportLineEnds = TLineEnds::CrLf;
    TTextTemplate text;
    TMemoryStream stream;
    TDocIOContext context { &stream, &document, nullptr, 0 };
    text.Write(context);
    EXPECT_EQ(StreamText(stream),
        "DOCUMENT\r\n\r\n\r\n"
        "=====\r\nA\r\n\r\nbody a\r\n"
        "=====\r\nA1\r\n\r\n\r\n"
        "=====\r\nB\r\n\r\nb\r\n");
}

TEST_F(TextFileTest, ExportWritesUtf8WithLfUnlessAskedForWindows1252AndCrLf)
{
    // The stored Windows-1252 bytes come out in UTF-8 as é, €, “ and ” under the default export.
    AddNote(document.Root(), "Caf\xE9", "\x80 1\r\n\x93two\x94");
    TTextTemplate text;
    // Each call answers its own dialog with the given entries.
    const auto exported = [&](const TextExportEntries& chosen) {
        ScriptedPrompts scripted;
        PromptsScope scope(scripted);
        scripted.pushTextExport(chosen);
        TMemoryStream stream;
        TDocIOContext context { &stream, &document, nullptr, 0 };
        text.Write(context);
        return StreamText(stream);
    };
    EXPECT_EQ(
        exported({ "=====", false, 72 }), "DOCUMENT\n\n\n=====\nCaf\u00E9\n\n\u20AC 1\n\u201Ctwo\u201D\n");
    EXPECT_EQ(TextOptions().ExportEncoding, TTextEncoding::Utf8);
    EXPECT_EQ(TextOptions().ExportLineEnds, TLineEnds::Lf);
    EXPECT_EQ(exported({ "=====", false, 72, TTextEncoding::Windows1252, TLineEnds::CrLf }),
        "DOCUMENT\r\n\r\n\r\n=====\r\nCaf\xE9\r\n\r\n\x80 1\r\n\x93two\x94\r\n");
    // The next export offers the last choice again.
    ScriptedPrompts scripted;
    PromptsScope scope(scripted);
    TMemoryStream stream;
    TDocIOContext context { &stream, &document, nullptr, 0 };
    text.Write(context);
    EXPECT_EQ(scripted.transcript()[0].textExport.encoding, TTextEncoding::Windows1252);
    EXPECT_EQ(scripted.transcript()[0].textExport.lineEnds, TLineEnds::CrLf);
}

struct EncodedImportCase {
    const char* name;
    std::string file;
    TTextEncoding encoding;
    std::string title;
};

// Automatic takes the text as UTF-8 when it is valid UTF-8 and as Windows-1252 otherwise, and it
// drops a byte order mark. Choosing Windows-1252 keeps the UTF-8 bytes as separate characters. A
// UTF-8 character with no Windows-1252 byte becomes "?".
const EncodedImportCase encodedImportCases[] = {
    { "Utf8Detected", "Caf\xC3\xA9 \xE2\x82\xAC\n", TTextEncoding::Automatic, "Caf\xE9 \x80" },
    { "ByteOrderMarkDropped",
        "\xEF\xBB\xBF"
        "Caf\xC3\xA9\n",
        TTextEncoding::Automatic, "Caf\xE9" },
    { "Windows1252Detected", "Caf\xE9 \x80\n", TTextEncoding::Automatic, "Caf\xE9 \x80" },
    { "Windows1252AsChosen", "Caf\xC3\xA9\n", TTextEncoding::Windows1252, "Caf\xC3\xA9" },
    { "CharacterWithoutAByte",
        "\xD0\x96"
        "ar\n",
        TTextEncoding::Utf8, "?ar" },
};

class TextEncodedImportTest : public TextFileTest,
                              public ::testing::WithParamInterface<EncodedImportCase> { };

TEST_P(TextEncodedImportTest, TitleInWindows1252)
{
    const EncodedImportCase& c = GetParam();
    ScriptedPrompts scripted;
    PromptsScope scope(scripted);
    scripted.pushTextImport({ "=====", true, true, c.encoding });
    TTextTemplate text;
    TextBlock stream(c.file + "body\n");
    TDocIOContext context { &stream, &document, nullptr, 0 };
    text.Read(context);
    // The dialog is offered Automatic each time, and the encoding chosen is stored afterwards.
    EXPECT_EQ(scripted.transcript()[0].textImport.encoding, TTextEncoding::Automatic);
    EXPECT_EQ(topNotes(document), (std::vector<TitleAndBody> { { c.title, "\tbody\r\n" } }));
    EXPECT_EQ(TextOptions().ImportEncoding, c.encoding);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextEncodedImportTest, ::testing::ValuesIn(encodedImportCases),
    [](const ::testing::TestParamInfo<EncodedImportCase>& info) { return std::string(info.param.name); });

// Both dialogs are cancelled. Each call throws ECancelled, and the document, both streams and the
// progress text stay untouched.
TEST_F(TextFileTest, CancelledDialogsReadAndWriteNothing)
{
    AddNote(document.Root(), "Kept", "body");
    ScriptedPrompts scripted;
    PromptsScope scope(scripted);
    scripted.pushTextImport(std::nullopt);
    scripted.pushTextExport(std::nullopt);
    TTextTemplate text;
    TKProgress progress;

    TextBlock file("New\nnote\n");
    TDocIOContext readContext { &file, &document, &progress, 0 };
    EXPECT_THROW(text.Read(readContext), ECancelled);
    EXPECT_EQ(topNotes(document), (std::vector<TitleAndBody> { { "Kept", "body" } }));
    EXPECT_EQ(file.Position(), 0);

    TMemoryStream written;
    TDocIOContext writeContext { &written, &document, &progress, 0 };
    EXPECT_THROW(text.Write(writeContext), ECancelled);
    EXPECT_EQ(written.Size(), 0);

    EXPECT_EQ(progress.Text(), "");
}

TEST_F(TextFileTest, ExportTakesThePlainTextOfRtfBodies)
{
    TNote note("R");
    // Only the plain text of the RTF body is exported: formatting is dropped and \par becomes a
    // line end.
    note.SetText("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 plain \\b bold\\b0\\par next}");
    TMemoryStream stream;
    WriteNoteText(stream, note, TTextOptions());
    EXPECT_EQ(StreamText(stream), "R\r\n\r\nplain bold\r\nnext\r\n");
}

struct WrapCase {
    const char* name;
    std::string body;
    bool wrap;
    int column;
    std::string written;
};

// A body no longer than the column is written as it stands. A longer one is wrapped as a whole. In
// LastLineOneBeyondTheColumn the body is 31 characters long, so "abcde fghij klmno" (17
// characters) cannot take " pqr", which would make 21, and pqr moves to a new line. The paragraph
// break gets an empty line.
const WrapCase wrapCases[] = {
    { "ShortBodyAsItStands", "one  two\r\nthree", true, 20, "one  two\r\nthree\r\n" },
    { "ExactlyTheColumn", "abcde fghij klmno pq", true, 20, "abcde fghij klmno pq\r\n" },
    { "LastLineOneBeyondTheColumn", "first line\r\nabcde fghij klmno pqr", true, 20,
        "first line\r\n\r\nabcde fghij klmno\r\npqr\r\n" },
    { "WrappedBetweenWords", "one two three four five six seven", true, 20,
        "one two three four\r\nfive six seven\r\n" },
    { "BlanksAndTabsBecomeOneBlank", "one  \t two three four five six seven", true, 20,
        "one two three four\r\nfive six seven\r\n" },
    { "ParagraphEndsGetAnEmptyLine", "first paragraph here\r\nsecond one", true, 20,
        "first paragraph here\r\n\r\nsecond one\r\n" },
    { "LongWordKeepsItsOwnLine", "a abcdefghijklmnopqrstuvwxyz b", true, 20,
        "a\r\nabcdefghijklmnopqrstuvwxyz\r\nb\r\n" },
    { "NoWrapLeavesLongLines", "one two three four five six seven", false, 20,
        "one two three four five six seven\r\n" },
};

class TextWrapTest : public TextFileTest, public ::testing::WithParamInterface<WrapCase> { };

TEST_P(TextWrapTest, BodyWritten)
{
    const WrapCase& c = GetParam();
    TTextOptions options;
    options.WrapText = c.wrap;
    options.WrapColumn = c.column;
    TNote note("T");
    note.SetText(c.body);
    TMemoryStream stream;
    WriteNoteText(stream, note, options);
    EXPECT_EQ(StreamText(stream), "T\r\n\r\n" + c.written);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextWrapTest, ::testing::ValuesIn(wrapCases),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST_F(TextFileTest, WrappedLinesNeverPassTheColumnUnlessOneWordDoes)
{
    std::string body;
    // Builds 400 words of 1 to 23 letters. Every 37th word is followed by a line end and every
    // other 5th word by " \t ".
    for (int i = 0; i < 400; ++i)
        body += std::string(static_cast<std::size_t>(1 + (i * 7) % 23), static_cast<char>('a' + i % 26))
            + ((i % 37 == 0) ? "\r\n" : (i % 5 == 0 ? " \t " : " "));
    TTextOptions options;
    options.WrapColumn = 20;
    TNote note("T");
    note.SetText(body);
    TMemoryStream stream;
    WriteNoteText(stream, note, options);
    std::istringstream lines(StreamText(stream));
    int count = 0;
    // getline splits at LF, so every line must still end in CR, and a line over 20 characters may
    // only be a single word.
    for (std::string line; std::getline(lines, line); ++count) {
        ASSERT_FALSE(line.empty());
        ASSERT_EQ(line.back(), '\r');
        line.pop_back();
        if (line.size() > 20) {
            EXPECT_EQ(line.find(' '), std::string::npos) << line;
        }
    }
    // 400 * 5 / 20 = 100 lines is a floor the wrapped output must exceed.
    EXPECT_GT(count, 400 * 5 / 20);
}

// The wrapping rules spelled out word by word.
std::string wrappedByTheRules(const std::string& text, std::size_t column)
{
    if (text.size() <= column)
        return text + "\r\n";
    std::string written;
    std::string line;
    std::string word;
    const auto flushLine = [&] {
        if (!line.empty())
            written += line + "\r\n";
        line.clear();
    };
    const auto addWord = [&] {
        if (word.empty())
            return;
        // The +1 counts the blank even on an empty line, but flushing an empty line writes
        // nothing, so a word that is too long still goes on a line of its own.
        if (line.size() + word.size() + 1 > column)
            flushLine();
        line += (line.empty() ? "" : " ") + word;
        word.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            addWord();
            flushLine();
            written += "\r\n";
            ++i;
        } else if (text[i] == ' ' || text[i] == '\t') {
            addWord();
        } else {
            word += text[i];
        }
    }
    addWord();
    flushLine();
    return written;
}

// Texts of every shape: plain lines the writer can take whole, and runs of blanks, tabs, blanks
// before line ends, words longer than the column and lines that end exactly at it.
TEST_F(TextFileTest, WrappingFollowsTheRulesWordByWord)
{
    const char* const pieces[] = { "word", "a", "caf\xe9", "abcdefghijklmnopqrstuvwxyz", " ", " ", " ", "  ",
        "\t", "\r\n", "\r\n\r\n", "x\ny", "\r" };
    // A fixed seed keeps the 400 random bodies the same on every run. Column 1 puts every word on
    // a line of its own.
    std::mt19937 random(7);
    for (int round = 0; round < 400; ++round) {
        std::string body;
        for (int count = static_cast<int>(random() % 60); count > 0; --count)
            body += pieces[random() % std::size(pieces)];
        for (const int column : { 1, 6, 20, 72 }) {
            TTextOptions options;
            options.WrapColumn = column;
            TNote note("T");
            note.SetText(body);
            TMemoryStream stream;
            WriteNoteText(stream, note, options);
            const std::string written = StreamText(stream);
            ASSERT_EQ(written, "T\r\n\r\n" + wrappedByTheRules(body, static_cast<std::size_t>(column)))
                << column << " [" << body << "]";
            // The explicit UTF-8/LF export must equal the default output re-encoded, so both paths
            // wrap in the same way.
            ASSERT_EQ(ExportBytes(note, options, TTextEncoding::Utf8, TLineEnds::Lf),
                EncodeText(written, TTextEncoding::Utf8, TLineEnds::Lf));
        }
    }
}

TEST_F(TextFileTest, DeepTreeIsWrittenWithoutRecursion)
{
    constexpr int depth = 20000;
    TNote top("0");
    AddChain(top, depth);
    TMemoryStream stream;
    // The small stack makes a writer that recursed once per note overflow.
    RunOnSmallStack([&] { WriteNoteText(stream, top, TTextOptions()); });
    const std::string written = StreamText(stream);
    // The deepest note comes last: separator, title, empty line and empty body.
    EXPECT_TRUE(written.ends_with("=====\r\n" + std::to_string(depth) + "\r\n\r\n\r\n"));
    std::size_t separators = 0;
    for (std::size_t at = 0; (at = written.find("=====", at)) != std::string::npos; ++at)
        ++separators;
    // There is one separator before each note but the top one.
    EXPECT_EQ(separators, static_cast<std::size_t>(depth));
}

// The notes of a large export are laid out on several threads a batch at a time and written a
// piece at a time: the whole must be the notes' own texts, one after the other in pre-order.
TEST_F(TextFileTest, LargeExportIsEachNoteInTurn)
{
    std::mt19937 random(19);
    const std::string bodies[] = { "{\\rtf1\\ansi plain \\b bold\\b0\\par caf\\'e9 next}",
        "short \x93quoted\x94", "one two three four five six seven eight nine ten eleven twelve thirteen",
        "line\r\n\r\nafter\ta  tab", "" };
    std::vector<const TNote*> preOrder { &document.Root() };
    TNote* parent = &document.Root();
    // Each note is added to the root or, one time in four, below the note just added. Either way
    // it lands last in pre-order, so preOrder follows the order in which notes were added.
    for (int i = 0; i < 3000; ++i) {
        TNote* note = AddNote(*parent, "Note " + std::to_string(i) + (i % 7 == 0 ? " \xE9t\xE9" : ""),
            bodies[random() % std::size(bodies)] + std::string(random() % 2000, 'x'));
        preOrder.push_back(note);
        parent = random() % 4 == 0 ? note : &document.Root();
    }
    struct Layout {
        TTextEncoding encoding;
        TLineEnds lineEnds;
        bool wrap;
    };
    for (const Layout& layout : { Layout { TTextEncoding::Utf8, TLineEnds::Lf, true },
             Layout { TTextEncoding::Windows1252, TLineEnds::CrLf, false } }) {
        TTextOptions options;
        options.WrapText = layout.wrap;
        options.WrapColumn = 20;
        const std::string separator = "=====" + std::string(layout.lineEnds == TLineEnds::Lf ? "\n" : "\r\n");
        std::string expected;
        for (const TNote* note : preOrder) {
            // A copy without children, so that each expected piece is that note's output alone.
            TNote alone(note->Title());
            alone.SetText(note->Text());
            expected += (expected.empty() ? "" : separator)
                + ExportBytes(alone, options, layout.encoding, layout.lineEnds);
        }
        // 2u << 20 is 2,097,152 bytes, so the export is large.
        ASSERT_GT(expected.size(), 2u << 20);
        EXPECT_EQ(ExportBytes(document.Root(), options, layout.encoding, layout.lineEnds), expected);
    }
}

struct NoteTextCase {
    const char* name;
    std::string block;
    std::string title;
    std::string body;
};

// Empty and blank lines before the title are skipped. Body lines end in CRLF, even after a bare LF
// or at the end of the block, and a zero byte ends the block.
const NoteTextCase noteTextCases[] = {
    { "TitleThenBody", "\r\n \t\r\nTitle line\r\nbody1\n\nbody2", "Title line", "body1\r\n\r\nbody2\r\n" },
    { "OnlyTitle", "Only\r\n", "Only", "" },
    { "Empty", "", "", "" },
    { "OnlyBlankLines", "  \r\n\t\r\n", "", "" },
    { "ZeroEndsTheBlock", "T\r\nb\0garbage\r\nmore"s, "T", "b\r\n" },
};

class ReadNoteTextTest : public ::testing::TestWithParam<NoteTextCase> { };

TEST_P(ReadNoteTextTest, NoteFromBlock)
{
    const NoteTextCase& c = GetParam();
    // Title and text start as "old", so each case shows both replaced, even by empty strings.
    TNote note("old");
    note.SetText("old");
    TextBlock stream(c.block);
    ReadNoteText(stream, note);
    EXPECT_EQ(note.Title(), c.title);
    EXPECT_EQ(note.Text(), c.body);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadNoteTextTest, ::testing::ValuesIn(noteTextCases),
    [](const ::testing::TestParamInfo<NoteTextCase>& info) { return std::string(info.param.name); });

TEST_F(TextFileTest, WriteFailureIsReported)
{
    TNote note("Title");
    note.SetText(std::string(20000, 'x'));
    // With room for 0 bytes the write fails at once, with 5 inside "Title\r\n", and with 9000
    // inside the 20000-character body.
    for (std::size_t room : { 0u, 5u, 9000u }) {
        test::TFullDiskStream stream(room);
        EXPECT_THROW(WriteNoteText(stream, note, TTextOptions()), EStreamError) << room;
    }
}

} // namespace
} // namespace vesk
