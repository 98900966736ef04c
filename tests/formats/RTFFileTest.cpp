/*
 * Tests the RTF template and the note clipboard conversions. Export writes every note's heading
 * and then its body, in pre-order, and the result is read back both by our own RtfReader and by
 * the separate unrtf tool. Reading through the template or through the document manager always
 * ends in EInvalidOperation. NoteToRtf and RtfToNote turn a note, with or without children, into
 * one RTF body and back. The helpers near the top parse RTF into RichText and pull out the texts
 * and formats that the tests compare.
 */
#include "formats/RTFFile.h"

#include "TextFileTestSupport.h"
#include "core/DocView.h"
#include "core/KDocManager.h"
#include "core/VUtility.h"
#include "formats/ClipFormats.h"
#include "formats/NoteRtf.h"
#include "richtext/RichEditModel.h"
#include "richtext/RtfReader.h"
#include "storage/Stream.h"
#include "util/BaseUtil.h"
#include "util/Exceptions.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace vesk {
namespace {

using namespace std::string_literals;
using namespace vesk::testing;

// Checks the RTF signature, then parses with a default character format and the editor's length
// limit, and keeps only the text.
RichText readRtf(const std::string& rtf)
{
    EXPECT_TRUE(rtf.starts_with("{\\rtf1"));
    return RtfReader::read(rtf, CharFormat {}, RichEditModel::kMaxTextLength).text;
}

// Each paragraph is wrapped in a RichText of its own so that its ANSI text comes out separately,
// one string per paragraph; a paragraph with no text gives "".
std::vector<std::string> paragraphTexts(const RichText& text)
{
    std::vector<std::string> texts;
    for (const Paragraph& paragraph : text.paragraphs())
        texts.push_back(RichText::fromParagraphs({ paragraph }).ansiText());
    return texts;
}

// An empty paragraph has no runs, so its mark format stands in for the format of its first run.
// at() throws if the index is past the end.
const CharFormat& firstRunFormat(const RichText& text, std::size_t paragraph)
{
    const Paragraph& p = text.paragraphs().at(paragraph);
    return p.runs.empty() ? p.markFormat : p.runs.front().format;
}

// Two paragraphs in Courier New at 20 half-points, with "world" italic, so the first paragraph
// splits into a plain run and an italic run.
constexpr const char* kBodyRtf
    = "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier New;}}\\f0\\fs20 Hello \\i world\\i0\\par second}";

// DOCUMENT, then First (an RTF body) with its child Kid (a plain body of two lines), then Café
// with no body, in a document whose text font is 11-point Verdana.
class RtfExportTest : public ::testing::Test {
protected:
    RtfExportTest()
    {
        document.Initialize();
        document.TextFont().Name = "Verdana";
        document.TextFont().Size = 11;
        TNote* first = AddNote(document.Root(), "First", kBodyRtf);
        AddNote(*first, "Kid", "plain line1\r\nline2");
        AddNote(document.Root(), "Caf\xE9", "");
    }

    // Writes the whole document through the template into memory, with no progress object.
    std::string exported()
    {
        TRTFTemplate rtf;
        TMemoryStream stream;
        TDocIOContext context { &stream, &document, nullptr, 0 };
        rtf.Write(context);
        return StreamText(stream);
    }

    TVeskDocument document;
};

TEST_F(RtfExportTest, HeadingsThenBodiesInPreOrder)
{
    // Each heading is followed by its body's paragraphs. The empty strings are paragraphs with no
    // text, such as the empty bodies of the root and of Café.
    const RichText text = readRtf(exported());
    EXPECT_EQ(paragraphTexts(text),
        (std::vector<std::string> { "DOCUMENT", "", "First", "Hello world", "second", "Kid", "plain line1",
            "line2", "Caf\xE9", "", "" }));
    // 0, 2, 5 and 8 are the positions of DOCUMENT, First, Kid and Café in the list above.
    for (std::size_t heading : { 0u, 2u, 5u, 8u }) {
        EXPECT_EQ(firstRunFormat(text, heading), HeadingFormat()) << heading;
        EXPECT_EQ(text.paragraphs()[heading].format, ParaFormat {}) << heading;
    }
    // Pins the heading style itself, since the comparisons above only check headings against
    // HeadingFormat().
    EXPECT_EQ(HeadingFormat().face, "Arial");
    EXPECT_EQ(HeadingFormat().halfPoints, 32);
    EXPECT_TRUE(HeadingFormat().bold && HeadingFormat().underline);
    EXPECT_FALSE(HeadingFormat().italic || HeadingFormat().strikeOut);

    // The RTF body keeps its own formats.
    const Paragraph& hello = text.paragraphs()[3];
    ASSERT_EQ(hello.runs.size(), 2u);
    EXPECT_EQ(hello.runs[0].format.face, "Courier New");
    EXPECT_EQ(hello.runs[0].format.halfPoints, 20);
    EXPECT_FALSE(hello.runs[0].format.italic);
    EXPECT_TRUE(hello.runs[1].format.italic);
    // The plain body is in the document's text font, not in the heading style above it.
    const CharFormat textFont = FontToCharFormat(document.TextFont());
    // Paragraphs 6 and 7 are Kid's two plain lines.
    EXPECT_EQ(firstRunFormat(text, 6), textFont);
    EXPECT_EQ(firstRunFormat(text, 7), textFont);
}

// unrtf, an RTF reader that shares nothing with ours, sees every heading and body.
TEST_F(RtfExportTest, IndependentReaderSeesHeadingsAndBodies)
{
    // The process id in the name keeps runs that happen at the same time from sharing a file.
    const std::string path = GetTempDir() + "vesk-rtf-export-" + std::to_string(getpid()) + ".rtf";
    {
        TFileStream file(path, TFileMode::Create);
        const std::string rtf = exported();
        file.WriteBuffer(rtf.data(), rtf.size());
    }
    std::string output;
    // The path is single-quoted for the shell, and unrtf's error output is discarded so that only
    // its text is captured.
    FILE* pipe = popen(("unrtf --text '" + path + "' 2>/dev/null").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    for (std::size_t count; (count = fread(buffer, 1, sizeof buffer, pipe)) != 0;)
        output.append(buffer, count);
    // The file is removed before the status assertion, so it is gone even when unrtf fails.
    const int status = pclose(pipe);
    std::remove(path.c_str());
    ASSERT_EQ(status, 0) << "unrtf is installed by scripts/deps";

    // Its text follows a header of "###" lines and a rule of dashes.
    const std::size_t rule = output.find("-----\n");
    ASSERT_NE(rule, std::string::npos) << output;
    std::vector<std::string> lines;
    // Lines are collected from the one after the rule; empty lines are skipped, so empty
    // paragraphs do not appear in the list.
    std::size_t start = output.find('\n', rule) + 1;
    for (std::size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1) {
        if (end > start)
            lines.push_back(output.substr(start, end - start));
    }
    EXPECT_EQ(lines,
        (std::vector<std::string> {
            "DOCUMENT", "First", "Hello world", "second", "Kid", "plain line1", "line2", "Caf\xE9" }))
        << output;
}

// The template exports only; reading is covered by the tests that follow.
TEST(RtfTemplateTest, TemplateIsTheRtfExport)
{
    TRTFTemplate rtf;
    EXPECT_EQ(rtf.Name(), "RTF");
    EXPECT_EQ(rtf.Description(), "Rich Text Files");
    EXPECT_EQ(rtf.Pattern(), "*.rtf");
    EXPECT_EQ(rtf.DefaultExt(), "rtf");
    EXPECT_EQ(rtf.ClipFormat(), cfRichText);
    EXPECT_EQ(rtf.Flags(), tfExport);
}

struct CanReadCase {
    std::string start;
    bool recognised;
};

class RtfCanReadTest : public ::testing::TestWithParam<CanReadCase> { };

TEST_P(RtfCanReadTest, SignatureDecides)
{
    TRTFTemplate rtf;
    TextBlock stream(GetParam().start);
    EXPECT_EQ(rtf.CanRead(stream), GetParam().recognised) << GetParam().start;
}

// The signature must be exactly "{\rtf1" at the first byte: upper case, a leading blank, "{\rtf"
// cut short, rtf2 and an empty stream are all refused.
INSTANTIATE_TEST_SUITE_P(Cases, RtfCanReadTest,
    ::testing::Values(CanReadCase { "{\\rtf1\\ansi text}", true }, CanReadCase { "{\\rtf1", true },
        CanReadCase { "{\\RTF1\\ansi}", false }, CanReadCase { "{\\rtf", false }, CanReadCase { "", false },
        CanReadCase { " {\\rtf1", false }, CanReadCase { "{\\rtf2", false }));

TEST(RtfTemplateTest, ReadingIsRefused)
{
    TRTFTemplate rtf;
    TVeskDocument document;
    document.Initialize();
    TextBlock stream("{\\rtf1 x}");
    TDocIOContext context { &stream, &document, nullptr, 0 };
    // The try and FAIL check both the exception type and its message.
    try {
        rtf.Read(context);
        FAIL() << "read";
    } catch (const EInvalidOperation& error) {
        EXPECT_STREQ(error.what(), "RTF Load not supported");
    }
}

TEST(RtfTemplateTest, OpeningAnRtfFileFailsWithTheMessage)
{
    const std::string path = GetTempDir() + "vesk-rtf-open-" + std::to_string(getpid()) + ".rtf";
    {
        TFileStream file(path, TFileMode::Create);
        // 9 is the length of "{\rtf1 x}".
        file.WriteBuffer("{\\rtf1 x}", 9);
    }
    // The manager picks the RTF template for the file, and the template's refusal reaches the
    // caller with its message unchanged.
    TKDocManager manager;
    RegisterDocumentClass(manager);
    manager.RegisterTemplate(std::make_unique<TRTFTemplate>());
    try {
        manager.LoadDocument(path, nullptr, true);
        ADD_FAILURE() << "loaded";
    } catch (const EInvalidOperation& error) {
        EXPECT_STREQ(error.what(), "RTF Load not supported");
    }
    std::remove(path.c_str());
}

TVFont courier()
{
    TVFont font;
    font.Name = "Courier New";
    font.Size = 10;
    return font;
}

// Copying flattens the parent and its children into one body. The paste gives a single note with
// no children, in which each child is a heading paragraph followed by its body.
TEST(NoteRtfTest, CopiedNoteWithChildrenPastesAsOneNote)
{
    TNote parent("Parent");
    parent.SetText("{\\rtf1\\ansi Parent \\b body\\b0}");
    AddNote(parent, "C1", "one");
    AddNote(parent, "C2", "{\\rtf1 two}");
    TMemoryStream stream;
    NoteToRtf(stream, parent, courier());
    stream.SetPosition(0);

    TNote pasted;
    RtfToNote(stream, pasted, courier());
    EXPECT_EQ(pasted.Title(), "Parent");
    EXPECT_FALSE(pasted.HasChildren());
    const RichText body = readRtf(pasted.Text());
    EXPECT_EQ(
        paragraphTexts(body), (std::vector<std::string> { "Parent body", "C1", "one", "C2", "two", "" }));
    // Paragraph 1 is the C1 heading, and paragraph 2 is its plain body "one", written in the given
    // Courier font.
    EXPECT_EQ(firstRunFormat(body, 1), HeadingFormat());
    EXPECT_EQ(firstRunFormat(body, 2).face, "Courier New");
    EXPECT_TRUE(body.paragraphs()[0].runs.back().format.bold);
}

struct PasteCase {
    const char* name;
    std::string data;
    std::string title;
    std::string bodyText;
};

// The title is the first line, trimmed. Plain data stops at a zero byte. RTF data stops at the end
// of its group, so the bytes after it are ignored. A 300-character title is cut to 255.
const PasteCase pasteCases[] = {
    { "PlainText", "  Title \r\nline one\r\nline two", "Title", "line one\r\nline two" },
    { "OneLine", "Only", "Only", "" },
    { "Empty", "", "", "" },
    { "PlainTextEndsAtZero", "T\r\nb\0junk"s, "T", "b" },
    { "RtfRunsOnPastItsGroup", "{\\rtf1 Head\\par b\\'e9\\par}\0\0{junk"s, "Head", "b\xE9\r\n" },
    { "LongTitleCut", std::string(300, 'x') + "\r\nb", std::string(255, 'x'), "b" },
};

class RtfToNoteTest : public ::testing::TestWithParam<PasteCase> { };

TEST_P(RtfToNoteTest, TitleFromFirstLineBodyFromTheRest)
{
    const PasteCase& c = GetParam();
    TextBlock stream(c.data);
    // The note starts titled "old", so each case shows that the title is replaced.
    TNote note("old");
    RtfToNote(stream, note, courier());
    EXPECT_EQ(note.Title(), c.title);
    EXPECT_EQ(readRtf(note.Text()).ansiText(), c.bodyText);
}

INSTANTIATE_TEST_SUITE_P(Cases, RtfToNoteTest, ::testing::ValuesIn(pasteCases),
    [](const ::testing::TestParamInfo<PasteCase>& info) { return std::string(info.param.name); });

// One character over the editor's limit is refused in both directions. The note keeps its title,
// so the failed paste leaves the note unchanged.
TEST(NoteRtfTest, TextTooLongForTheEditorIsRefused)
{
    const std::string huge(RichEditModel::kMaxTextLength + 1, 'x');
    TNote note("Huge");
    note.SetText(huge);
    TMemoryStream out;
    EXPECT_THROW(NoteToRtf(out, note, courier()), EOutOfResources);
    TextBlock in(huge);
    try {
        RtfToNote(in, note, courier());
        FAIL() << "pasted";
    } catch (const EOutOfResources& error) {
        EXPECT_STREQ(error.what(), "Failed to import text to RichEdit");
    }
    EXPECT_EQ(note.Title(), "Huge");
}

TEST(NoteRtfTest, DeepTreeIsWrittenWithoutRecursion)
{
    constexpr int depth = 20000;
    TNote top("0");
    AddChain(top, depth);
    std::string rtf;
    // The small stack makes a writer that recursed once per level of nesting overflow.
    RunOnSmallStack([&] {
        TNoteRtfWriter writer(CharFormat {});
        writer.WriteNoteRtf(top);
        rtf = writer.Rtf();
    });
    const RichText content = readRtf(rtf);
    // Two paragraphs (heading and body) for each of the depth + 1 notes, plus one at the end.
    // Index 2 * depth is the heading of the deepest note, whose title is its depth.
    ASSERT_EQ(content.paragraphs().size(), 2u * (depth + 1) + 1);
    EXPECT_EQ(paragraphTexts(content)[2 * depth], std::to_string(depth));
}

} // namespace
} // namespace vesk
