/*
 * Checks the conversions between a note and a clipboard block, made by NoteToHandle and
 * NoteFromHandle, for the native note record, plain text and RTF. Most tests render the same
 * sample note, then either compare the bytes with an expected layout or read the block back and
 * check the title, body and children. The native record carries a whole subtree across. Text and
 * RTF flatten the subtree into one note, taking its first non-blank line as the title. Failures
 * are checked by exception type and message: a record cut short raises EReadError, and any other
 * format number raises EConvertError.
 */
#include "formats/VClipboard.h"

#include "core/VFont.h"
#include "core/VUtility.h"
#include "core/VeskData.h"
#include "formats/ClipFormats.h"
#include "formats/NoteRtf.h"
#include "richtext/RichEditModel.h"
#include "richtext/RtfReader.h"
#include "tests/native/NativeTestSupport.h"
#include "util/Exceptions.h"

#include <gtest/gtest.h>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace vesk {
namespace {

using namespace std::string_literals;
using namespace vesk::native_test;

// Every conversion is handed this font, and the RTF test expects plain bodies to come out in its
// character format.
const TVFont kTextFont { "Verdana", 11, 0, clWindowText };

// Views the string's characters as bytes without copying them, so the span is only valid while the
// string lives.
std::span<const std::byte> blockOf(const std::string& bytes)
{
    return std::as_bytes(std::span(bytes.data(), bytes.size()));
}

// The inverse of blockOf: rendered blocks become strings, so whole layouts can be compared at
// once.
std::string textOf(const std::vector<std::byte>& block)
{
    return std::string(reinterpret_cast<const char*>(block.data()), block.size());
}

// Renders each paragraph on its own, so a test checks where paragraphs break as well as what they
// hold; an empty paragraph gives an empty string.
std::vector<std::string> paragraphTexts(const RichText& text)
{
    std::vector<std::string> texts;
    for (const Paragraph& paragraph : text.paragraphs())
        texts.push_back(RichText::fromParagraphs({ paragraph }).ansiText());
    return texts;
}

// A paragraph with no runs still has a mark format, so the empty trailing paragraphs can be
// checked too; at() throws if the index passes the last paragraph.
const CharFormat& firstRunFormat(const RichText& text, std::size_t paragraph)
{
    const Paragraph& p = text.paragraphs().at(paragraph);
    return p.runs.empty() ? p.markFormat : p.runs.front().format;
}

// "Recipes" with an RTF body, flags, time stamps and properties, and under it "Kid" with a plain
// body of two lines and "Caf\xE9" with none.
std::unique_ptr<TNote> SampleNote()
{
    auto note = std::make_unique<TNote>("Recipes");
    note->SetId(41);
    note->SetText("{\\rtf1\\ansi{\\fonttbl{\\f0 Courier New;}}\\f0\\fs20 Hello \\i world\\i0\\par second}");
    note->SetFlags(NoteFlagBit(nfMarked) | NoteFlagBit(nfLocked));
    note->SetCreated(EncodeDate(2001, 2, 3) + EncodeTime(4, 5, 6, 0));
    note->SetModified(EncodeDate(2002, 3, 4));
    note->Properties().SetInteger(5, 12);
    note->Properties().SetString(6, "value");
    // Turning sorting off before the inserts keeps Kid ahead of "Caf\xE9", and the expected texts
    // and paragraph lists depend on that order.
    note->GetChildren().SetSortOrder(soNone);
    auto kid = std::make_unique<TNote>("Kid");
    kid->SetId(42);
    kid->SetText("plain line1\r\nline2");
    note->GetChildren().Insert(std::move(kid), -1);
    auto cafe = std::make_unique<TNote>("Caf\xE9");
    cafe->SetId(43);
    note->GetChildren().Insert(std::move(cafe), -1);
    return note;
}

// Blocks handed over by the platform may be longer than the data they hold.
class NoteFormatRoundTrip : public ::testing::TestWithParam<std::size_t> { };

TEST_P(NoteFormatRoundTrip, KeepsTheWholeSubtreeWithEveryField)
{
    // The fixed seed makes the 80-note random tree the same on every run, and the sample note adds
    // RTF, flags, time stamps and properties beneath it.
    std::mt19937 random(7);
    TVeskData data;
    FillRandomTree(data, random, 80);
    TNote& source = *data.Root().Children()->Items(0);
    source.GetChildren().Insert(SampleNote(), -1);

    std::vector<std::byte> block = NoteToHandle(source, cfVeskNote, kTextFont);
    // Fills the extra length with 0xA5 bytes: the reader must stop at the record's own end and
    // ignore whatever follows.
    block.resize(block.size() + GetParam(), std::byte { 0xA5 });
    const std::unique_ptr<TNote> pasted = NoteFromHandle(block, cfVeskNote, kTextFont);

    EXPECT_EQ(TreeDifference(source, *pasted), "");
    // The pasted note comes back detached, owned only by the returned pointer.
    EXPECT_EQ(pasted->ParentList(), nullptr);
}

// No padding, one stray byte, and a block far longer than the record.
INSTANTIATE_TEST_SUITE_P(Padding, NoteFormatRoundTrip, ::testing::Values(0u, 1u, 8192u));

TEST(VClipboardTest, NoteFormatIsTheBareRecord)
{
    TNote note("A");
    note.SetId(7);
    note.SetText("b");
    note.SetCreated(0);
    note.SetModified(0);
    // Zero time stamps make both 64-bit fields all zero, so the expected bytes need no date
    // encoding; the record ends with a 16-bit zero.
    const std::string expected
        = ByteWriter().i32(7).u32(0).u64(0).u64(0).shortString("A").longString("b").u16(0).bytes();
    EXPECT_EQ(textOf(NoteToHandle(note, cfVeskNote, kTextFont)), expected);
}

TEST(VClipboardTest, TextIsTitleThenBodyForEachNoteThenOneZeroByte)
{
    const std::unique_ptr<TNote> note = SampleNote();
    // Default options: each note's title, then a blank line, then its body as plain text with the
    // RTF italics dropped. Notes are separated by "=====" lines, and the block ends with a single
    // NUL. "Caf\xE9" has no body, so a blank line follows its own blank line.
    EXPECT_EQ(textOf(NoteToHandle(*note, cfText, kTextFont, TTextOptions {})),
        "Recipes\r\n\r\nHello world\r\nsecond\r\n"
        "=====\r\nKid\r\n\r\nplain line1\r\nline2\r\n"
        "=====\r\nCaf\xE9\r\n\r\n\r\n"s
            + '\0');
}

TEST(VClipboardTest, TextFollowsTheWrapOptions)
{
    TNote note("Short");
    note.SetText("one two three four five six seven");
    TTextOptions options;
    options.WrapColumn = 20;
    options.NoteSeparator = "--";
    // "one two three four" is 18 characters; adding " five" would make 23, past column 20, so the
    // line breaks there. The "--" separator never shows, because there is only one note.
    EXPECT_EQ(textOf(NoteToHandle(note, cfText, kTextFont, options)),
        "Short\r\n\r\none two three four\r\nfive six seven\r\n"s + '\0');
}

TEST(VClipboardTest, RtfIsHeadingsThenBodiesInTheTextFont)
{
    const std::unique_ptr<TNote> note = SampleNote();
    const std::string rtf = textOf(NoteToHandle(*note, cfRichText, kTextFont));
    ASSERT_TRUE(RtfReader::isRtf(rtf));
    // Titles 0, 3 and 6 become heading paragraphs. The RTF body keeps its own Courier New face,
    // while the plain body of Kid takes the text font. Two empty paragraphs close the document.
    const RichText text = RtfReader::read(rtf, CharFormat {}, RichEditModel::kMaxTextLength).text;
    EXPECT_EQ(paragraphTexts(text),
        (std::vector<std::string> {
            "Recipes", "Hello world", "second", "Kid", "plain line1", "line2", "Caf\xE9", "", "" }));
    for (std::size_t heading : { 0u, 3u, 6u })
        EXPECT_EQ(firstRunFormat(text, heading), HeadingFormat()) << heading;
    EXPECT_EQ(firstRunFormat(text, 1).face, "Courier New");
    EXPECT_EQ(firstRunFormat(text, 4), FontToCharFormat(kTextFont));
}

TEST(VClipboardTest, NoteFromRtfTakesTheFirstLineAsTitleAndTheRestAsBody)
{
    const std::unique_ptr<TNote> note = SampleNote();
    const std::unique_ptr<TNote> pasted
        = NoteFromHandle(NoteToHandle(*note, cfRichText, kTextFont), cfRichText, kTextFont);
    EXPECT_EQ(pasted->Title(), "Recipes");
    EXPECT_FALSE(pasted->HasChildren());
    ASSERT_TRUE(RtfReader::isRtf(pasted->Text()));
    const RichText body = RtfReader::read(pasted->Text(), CharFormat {}, RichEditModel::kMaxTextLength).text;
    EXPECT_EQ(paragraphTexts(body),
        (std::vector<std::string> {
            "Hello world", "second", "Kid", "plain line1", "line2", "Caf\xE9", "", "" }));
    EXPECT_EQ(firstRunFormat(body, 2), HeadingFormat());
}

TEST(VClipboardTest, NoteFromTextSkipsBlankLinesBeforeTheTitle)
{
    const std::string block
        = " \t\r\n\r\nMy title\r\nline one\nline two\rline three"s + '\0' + "after the end";
    const std::unique_ptr<TNote> pasted = NoteFromHandle(blockOf(block), cfText, kTextFont);
    EXPECT_EQ(pasted->Title(), "My title");
    EXPECT_EQ(pasted->Text(), "line one\r\nline two\r\nline three\r\n");
    EXPECT_FALSE(pasted->HasChildren());
}

TEST(VClipboardTest, NoteFromTextOfOurOwnRendering)
{
    const std::unique_ptr<TNote> note = SampleNote();
    const std::unique_ptr<TNote> pasted
        = NoteFromHandle(NoteToHandle(*note, cfText, kTextFont), cfText, kTextFont);
    EXPECT_EQ(pasted->Title(), "Recipes");
    // Only blank lines before the title are skipped, so the blank line rendered after "Recipes"
    // becomes the body's leading CRLF. The "=====" separators stay in the body as plain lines, and
    // the closing NUL is dropped.
    EXPECT_EQ(pasted->Text(),
        "\r\nHello world\r\nsecond\r\n=====\r\nKid\r\n\r\nplain "
        "line1\r\nline2\r\n=====\r\nCaf\xE9\r\n\r\n\r\n");
}

TEST(VClipboardTest, EmptyTextGivesANoteWithNeitherTitleNorBody)
{
    // No bytes, a lone NUL, and lines holding only whitespace all give an empty note.
    for (const std::string& block : { ""s, "\0"s, " \r\n\t\r\n"s }) {
        const std::unique_ptr<TNote> pasted = NoteFromHandle(blockOf(block), cfText, kTextFont);
        EXPECT_EQ(pasted->Title(), "");
        EXPECT_EQ(pasted->Text(), "");
    }
}

// The readers see the block and nothing after it, even where the data itself has no end.
TEST(VClipboardTest, ReadersStopAtTheEndOfTheBlock)
{
    const std::string memory = "Title\r\nbody text{\\b MORE}}";
    // The text span ends just before the brace, and the RTF span just after "text", so the RTF
    // group is never closed and the second group lies outside the span.
    const std::span<const std::byte> text = blockOf(memory).first(memory.find("{"));
    const std::unique_ptr<TNote> fromText = NoteFromHandle(text, cfText, kTextFont);
    EXPECT_EQ(fromText->Title(), "Title");
    EXPECT_EQ(fromText->Text(), "body text\r\n");

    const std::string rtfMemory = "{\\rtf1 Title\\par body text}{\\rtf1 MORE}";
    const std::unique_ptr<TNote> fromRtf
        = NoteFromHandle(blockOf(rtfMemory).first(rtfMemory.find("text") + 4), cfRichText, kTextFont);
    EXPECT_EQ(fromRtf->Title(), "Title");
    EXPECT_EQ(TVHelper::Helper().RtfToText(fromRtf->Text()), "body text");
}

TEST(VClipboardTest, NoteRecordCutShortIsAReadError)
{
    const std::unique_ptr<TNote> note = SampleNote();
    const std::vector<std::byte> block = NoteToHandle(*note, cfVeskNote, kTextFont);
    // Every prefix shorter than the whole record, from zero bytes up, must fail with the read
    // error rather than yield a partial note.
    for (std::size_t length = 0; length < block.size(); ++length) {
        try {
            NoteFromHandle(std::span(block).first(length), cfVeskNote, kTextFont);
            ADD_FAILURE() << "read a note from " << length << " of " << block.size() << " bytes";
        } catch (const EReadError& error) {
            EXPECT_STREQ(error.what(), "Stream read error") << length;
        }
    }
}

TEST(VClipboardTest, OtherFormatsAreUnsupported)
{
    TNote note("x");
    const std::string block = "x";
    // Each number is refused both when rendering and when reading, with the same message.
    for (std::uint16_t format : { 0, 2, 8, 0xC002, 0xFFFF }) {
        try {
            NoteToHandle(note, format, kTextFont);
            ADD_FAILURE() << "rendered format " << format;
        } catch (const EConvertError& error) {
            EXPECT_STREQ(error.what(), "Unsupported clipboard format");
        }
        try {
            NoteFromHandle(blockOf(block), format, kTextFont);
            ADD_FAILURE() << "read format " << format;
        } catch (const EConvertError& error) {
            EXPECT_STREQ(error.what(), "Unsupported clipboard format");
        }
    }
}

} // namespace
} // namespace vesk
