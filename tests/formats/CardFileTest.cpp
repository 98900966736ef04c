/*
 * Tests reading and writing card files through TCardTemplate. Helper functions build file images
 * with ByteWriter. cardFile lays down a signature, a 16-bit card count, one index entry per card
 * and then each card's data, with the offsets computed so each entry points at its own block. The
 * other builders make card data in the plain and object layouts, along with the nested object and
 * presentation records those layouts carry. The fixture reads an image into its document or writes
 * a document back to bytes. readInto lets a second document receive a round trip, and results are
 * compared as title/body pairs of the top-level list.
 */
#include "formats/CardFile.h"

#include "core/DocView.h"
#include "core/VUtility.h"
#include "tests/native/NativeTestSupport.h"
#include "util/Exceptions.h"
#include "util/KProgress.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using namespace vesk;
using native_test::ByteWriter;

namespace {

// One card as the file holds it: the index line's 41 bytes come from `line`, padded with zeros,
// and `data` is everything at the card's data offset.
struct Card {
    std::string line;
    std::string data;
    // A value of 1 here makes the read fail with "Illegal data in file".
    std::uint8_t flag = 0;
};

// An "RRG" image carries an extra 32-bit value after the signature, so its count sits later than
// in "MGC". The first data offset is the header size plus one entry size per card. Each entry is 6
// zero bytes, the offset, the flag byte and the padded line.
std::string cardFile(const std::string& signature, const std::vector<Card>& cards)
{
    ByteWriter out;
    out.raw(signature);
    if (signature == "RRG")
        out.u32(7);
    out.u16(static_cast<std::uint16_t>(cards.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(out.size() + CardIndexEntrySize * cards.size());
    for (const Card& card : cards) {
        std::string line = card.line;
        // resize pads with zero bytes, or truncates a longer line.
        line.resize(CardIndexLineSize, '\0');
        out.zeros(6).u32(offset).u8(card.flag).raw(line);
        offset += static_cast<std::uint32_t>(card.data.size());
    }
    for (const Card& card : cards)
        out.raw(card.data);
    return out.bytes();
}

// The 16-bit length comes first; texts over 65535 bytes would wrap through the cast.
std::string wordText(const std::string& text)
{
    return ByteWriter().u16(static_cast<std::uint16_t>(text.size())).raw(text).bytes();
}

// Plain card data: the picture's bytes behind their word count, then the text.
std::string plainData(const std::string& picture, const std::string& text)
{
    return ByteWriter().u16(static_cast<std::uint16_t>(picture.size())).raw(picture).bytes() + wordText(text);
}

// Card data with objects: a nonzero word and the object when there is one, then the text.
std::string objectData(const std::string& object, const std::string& text)
{
    return ByteWriter().u16(object.empty() ? 0 : 1).raw(object).bytes() + wordText(text);
}

// The text behind ByteWriter's longString length field.
std::string lengthText(const std::string& text)
{
    return ByteWriter().longString(text).bytes();
}

// A presentation of a picture class; the writers of OLE 1 streams count a closing 0 byte in the
// class name.
std::string picturePresentation(
    const std::string& className, const std::string& data, std::uint32_t version = 1)
{
    // Fields in order: version, the value 5, the class name with its counted zero byte, two 32-bit
    // values, then the data. The version parameter lets a case give one the reader refuses.
    return ByteWriter()
        .u32(version)
        .u32(5)
        .raw(lengthText(className + '\0'))
        .u32(100)
        .u32(200)
        .longString(data)
        .bytes();
}

// A presentation in a clipboard format, named when its number is 0.
std::string clipboardPresentation(std::uint32_t format, const std::string& name, const std::string& data)
{
    // The class name is always "Package", and the format's name is written only when the format
    // number is 0.
    ByteWriter out;
    out.u32(0x0501).u32(5).raw(lengthText("Package")).u32(format);
    if (format == 0)
        out.raw(lengthText(name));
    return out.longString(data).bytes();
}

// Three names and the native data come before the presentation. The version parameter lets a case
// give 0x0502, which the reader rejects.
std::string embeddedObject(
    const std::string& native, const std::string& presentation, std::uint32_t version = 0x0501)
{
    return ByteWriter()
        .u32(42)
        .u32(version)
        .u32(2)
        .raw(lengthText("PBrush"))
        .raw(lengthText("topic"))
        .raw(lengthText("item"))
        .longString(native)
        .raw(presentation)
        .bytes();
}

// Four names and two zero words come before the presentation; there is no native data.
std::string linkedObject(const std::string& presentation)
{
    return ByteWriter()
        .u32(43)
        .u32(0x0501)
        .u32(1)
        .raw(lengthText("Word.Document"))
        .raw(lengthText("C:\\doc.doc"))
        .raw(lengthText("bookmark"))
        .raw(lengthText("\\\\server\\share"))
        .u32(0)
        .u32(0)
        .raw(presentation)
        .bytes();
}

// The picture follows the class name and two values directly, with no separate presentation
// record.
std::string staticObject(const std::string& picture)
{
    return ByteWriter()
        .u32(44)
        .u32(0x0501)
        .u32(3)
        .raw(lengthText("METAFILEPICT"))
        .u32(10)
        .u32(20)
        .longString(picture)
        .bytes();
}

using Notes = std::vector<std::pair<std::string, std::string>>;

// Title and body of every top-level note, in list order.
Notes topLevel(const TVeskDocument& document)
{
    Notes found;
    if (const TNoteList* list = document.Root().Children())
        for (int i = 0; i < list->Count(); ++i)
            found.emplace_back(list->Items(i)->Title(), list->Items(i)->Text());
    return found;
}

class CardFile : public testing::Test {
protected:
    // Initialize gives each test's document its root before any read.
    CardFile() { document.Initialize(); }

    void read(const std::string& bytes)
    {
        native_test::Fill(stream, bytes);
        TDocIOContext context { &stream, &document, &progress, 0 };
        format.Read(context);
    }

    std::string write(TVeskDocument& source)
    {
        TMemoryStream out;
        TDocIOContext context { &out, &source, &progress, 0 };
        format.Write(context);
        return native_test::BytesOf(out);
    }

    // Passing a null progress shows that Read works without one.
    void readInto(TVeskDocument& target, const std::string& bytes)
    {
        native_test::Fill(stream, bytes);
        TDocIOContext context { &stream, &target, nullptr, 0 };
        format.Read(context);
    }

    TVeskDocument document;
    TCardTemplate format;
    TKProgress progress;
    TMemoryStream stream;
};

// Only the "MGC" and "RRG" signatures are accepted, with case mattering. "DKO" is refused here
// even though Read reports it with its own message, and inputs shorter than three bytes fail.
TEST_F(CardFile, RecognisesBothReadableSignaturesOnly)
{
    const std::pair<std::string, bool> cases[] = {
        { "MGC\x01\x00", true },
        { "RRG", true },
        { "DKO\x01\x00", false },
        { "mgc", false },
        { "MG", false },
        { "", false },
    };
    for (const auto& [bytes, expected] : cases) {
        native_test::Fill(stream, bytes);
        EXPECT_EQ(format.CanRead(stream), expected) << bytes;
    }
}

TEST_F(CardFile, ReadsTheRealThreeCardFile)
{
    const char* folder = std::getenv("VESK_TESTDATA");
    ASSERT_NE(folder, nullptr);
    stream.LoadFromFile(std::string(folder) + "/cardfile/crdfile_abc.crd");
    TDocIOContext context { &stream, &document, &progress, 0 };
    format.Read(context);
    EXPECT_EQ(topLevel(document),
        (Notes { { "A", "111111111111" }, { "B", "222222222222" }, { "C", "333333333333" } }));
    // After a read the document keeps the format it was read with as its template.
    EXPECT_EQ(document.Template(), &format);
    EXPECT_EQ(progress.Text(), "Loading... Completed");
}

TEST_F(CardFile, PlainCardsSkipPicturesAndLoseBlanksAroundTheIndexLine)
{
    // The tab before and byte 1 after the second line are trimmed with the blanks. The 300 picture
    // bytes are skipped by their word count. The notes come back sorted, so "Picture" precedes
    // "Smith, J.".
    read(cardFile("MGC",
        { { "  Smith, J.  ", plainData("", "Phone 555\r\nLeeds") },
            { "\tPicture\x01", plainData(std::string(300, '\xFF'), "under the picture") } }));
    EXPECT_EQ(topLevel(document),
        (Notes { { "Picture", "under the picture" }, { "Smith, J.", "Phone 555\r\nLeeds" } }));
}

TEST_F(CardFile, ObjectCardsImportTheirTextOnly)
{
    // Every kind of object is skipped so that only the text is kept. The 70000-byte DIB shows that
    // a presentation is not limited to a 16-bit length.
    read(cardFile("RRG",
        { { "1 none", objectData("", "plain") },
            { "2 metafile",
                objectData(embeddedObject("native", picturePresentation("METAFILEPICT", "wmf")), "t2") },
            { "3 bitmap", objectData(embeddedObject("", picturePresentation("BITMAP", "bmp")), "t3") },
            { "4 dib",
                objectData(embeddedObject("n", picturePresentation("DIB", std::string(70000, 'd'))), "t4") },
            { "5 numbered", objectData(embeddedObject("n", clipboardPresentation(49300, "", "x")), "t5") },
            { "6 named", objectData(linkedObject(clipboardPresentation(0, "Link Source", "yy")), "t6") },
            { "7 static", objectData(staticObject("picture"), "t7") } }));
    EXPECT_EQ(topLevel(document),
        (Notes { { "1 none", "plain" }, { "2 metafile", "t2" }, { "3 bitmap", "t3" }, { "4 dib", "t4" },
            { "5 numbered", "t5" }, { "6 named", "t6" }, { "7 static", "t7" } }));
}

TEST_F(CardFile, AFileOfNoCardsImportsNothing)
{
    read(cardFile("MGC", {}));
    EXPECT_TRUE(topLevel(document).empty());
    // With no cards, the progress is not left active.
    EXPECT_FALSE(progress.Active());
}

TEST_F(CardFile, DamagedFilesFailWithTheirMessage)
{
    const std::string good = cardFile("MGC", { { "A", plainData("", "text") } });
    std::string offsetPastEnd = good;
    // The entry's offset starts at byte 5 + 6. Setting its low byte to 0x7F turns the offset 57
    // into 127, past the 65-byte file.
    offsetPastEnd[5 + 6] = '\x7F';
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    };
    const Case cases[] = {
        { "unicode", "DKO\x00\x00", "UNICODE Cardfiles are not supported" },
        { "unknown", "XYZ\x00\x00", "Not a recognised Cardfile" },
        { "flag", cardFile("MGC", { { "A", plainData("", "t"), 1 } }), "Illegal data in file" },
        { "object version",
            cardFile("RRG",
                { { "A", objectData(embeddedObject("", picturePresentation("DIB", ""), 0x0502), "t") } }),
            "Error skipping OLE object" },
        { "presentation version",
            cardFile("RRG",
                { { "A", objectData(embeddedObject("", picturePresentation("DIB", "", 0x0200)), "t") } }),
            "Error skipping presentation object" },
        { "short signature", "MG", "Stream read error" },
        { "index cut short", good.substr(0, 40), "Stream read error" },
        { "offset past the end", offsetPastEnd, "Stream read error" },
        { "picture past the end", cardFile("MGC", { { "A", ByteWriter().u16(500).raw("abc").bytes() } }),
            "Stream read error" },
        { "text cut short", good.substr(0, good.size() - 1), "Stream read error" },
        { "negative name length",
            cardFile("RRG", { { "A", objectData(ByteWriter().u32(1).u32(1).u32(2).i32(-5).bytes(), "t") } }),
            "Stream read error" },
        { "huge native data",
            cardFile("RRG",
                { { "A",
                    objectData(ByteWriter()
                                   .u32(1)
                                   .u32(1)
                                   .u32(2)
                                   .raw(lengthText("C") + lengthText("t") + lengthText("i"))
                                   .u32(0x7FFFFFF0)
                                   .bytes(),
                        "t") } }),
            "Stream read error" },
    };
    for (const Case& c : cases) {
        TVeskDocument fresh;
        fresh.Initialize();
        native_test::Fill(stream, c.bytes);
        TDocIOContext context { &stream, &fresh, &progress, 0 };
        try {
            format.Read(context);
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), c.message) << c.what;
            const std::string message = c.message;
            // Each message maps to an exception class: read errors are EReadError, the "Error…"
            // and flag messages are ECorruptFile, and the rest are EFileFormat.
            if (message == "Stream read error")
                EXPECT_NE(dynamic_cast<const EReadError*>(&e), nullptr) << c.what;
            else if (message.starts_with("Error") || message == "Illegal data in file")
                EXPECT_NE(dynamic_cast<const ECorruptFile*>(&e), nullptr) << c.what;
            else
                EXPECT_NE(dynamic_cast<const EFileFormat*>(&e), nullptr) << c.what;
        }
    }
}

TEST_F(CardFile, WritesThePlainLayout)
{
    auto note = std::make_unique<TNote>("Smith");
    note->SetText("Phone");
    document.AddNote(std::move(note));

    // The root is written as a card too, so two notes give a count of 2.
    std::string expected = ByteWriter().raw("MGC").u16(2).bytes();
    const std::uint32_t firstData = 5 + 2 * 52;
    std::string documentLine("DOCUMENT");
    documentLine.resize(41, '\0');
    std::string smithLine("Smith");
    smithLine.resize(41, '\0');
    // The root's data is two zero words (no picture, empty text), 4 bytes, so Smith's data starts
    // at firstData + 4.
    expected += ByteWriter().zeros(6).u32(firstData).u8(0).raw(documentLine).bytes();
    expected += ByteWriter().zeros(6).u32(firstData + 4).u8(0).raw(smithLine).bytes();
    expected += ByteWriter().u16(0).u16(0).u16(0).u16(5).raw("Phone").bytes();
    EXPECT_EQ(write(document), expected);
    EXPECT_EQ(progress.Text(), "Saving... Completed");
}

TEST_F(CardFile, CutsTitlesBodiesAndTheNumberOfCards)
{
    // 40 parents of 49 children each, 2000 notes in all, the parents in the user's order.
    document.Root().GetChildren().SetSortOrder(soNone);
    // Two characters, a letter from the tens digit and a digit from the units, e.g. 25 gives "C5".
    auto name = [](int n) {
        return std::string { static_cast<char>('A' + n / 10), static_cast<char>('0' + n % 10) };
    };
    const std::string longTitle = std::string(40, 'T') + "0123456789";
    const std::string rtf = "{\\rtf1\\ansi Bold {\\b text}\\par}";
    for (int p = 0; p < 40; ++p) {
        auto parent = std::make_unique<TNote>(p == 0 ? longTitle : name(p));
        if (p == 0)
            parent->SetText(std::string(440, 'x') + std::string(160, 'y'));
        if (p == 1)
            parent->SetText(rtf);
        TNote* added = parent.get();
        document.AddNote(std::move(parent));
        for (int c = 0; c < 49; ++c)
            document.AddChild(std::make_unique<TNote>(name(p) + "-" + name(c)), added);
    }

    const std::string bytes = write(document);
    // The count is read little-endian from bytes 3 and 4. Of the root plus 2000 notes, only 1260
    // cards are written.
    ASSERT_EQ(static_cast<unsigned char>(bytes[3]) | static_cast<unsigned char>(bytes[4]) << 8, 1260);
    // Entry i starts at 5 + 52 × i, and its line is 11 bytes in; c_str stops at the first padding
    // zero.
    auto titleAt = [&](int i) { return std::string(bytes.c_str() + 5 + 52 * i + 11); };
    EXPECT_EQ(titleAt(0), "DOCUMENT");
    EXPECT_EQ(titleAt(1), std::string(40, 'T'));
    EXPECT_EQ(titleAt(2), "A0-A0");
    EXPECT_EQ(titleAt(51), "A1");
    // Each parent is followed by its 49 children, so parent p sits at 1 + 50 × p. 1259 = 1 + 50 ×
    // 25 + 8 gives the 8th child of parent 25: "C5-A7".
    EXPECT_EQ(titleAt(1259), "C5-A7");

    TVeskDocument back;
    back.Initialize();
    readInto(back, bytes);
    const Notes cards = topLevel(back);
    ASSERT_EQ(cards.size(), 1260u);
    // The tree comes back flat: every card is a top-level note.
    EXPECT_FALSE(back.Root().Children()->Items(0)->HasChildren());
    const std::string plain = TVHelper::Helper().RtfToText(rtf);
    EXPECT_NE(plain, rtf);
    for (const auto& [title, text] : cards) {
        if (title == std::string(40, 'T')) {
            // The 600-character body was cut to its first 440 characters, and the title to 40.
            EXPECT_EQ(text, std::string(440, 'x'));
        }
        if (title == "A1") {
            // The RTF body was written as its plain-text conversion.
            EXPECT_EQ(text, plain);
        }
    }
}

TEST_F(CardFile, ExportThenImportGivesTheNotesFlattened)
{
    auto parent = std::make_unique<TNote>("Parent");
    parent->SetText("Top\r\nLevel");
    TNote* added = parent.get();
    document.AddNote(std::move(parent));
    auto child = std::make_unique<TNote>("Child \xE9t\xE9");
    child->SetText("Inner");
    document.AddChild(std::move(child), added);

    TVeskDocument back;
    back.Initialize();
    readInto(back, write(document));
    // The hierarchy is flattened and the root returns as an empty "DOCUMENT" note. The notes sort
    // by title, and the single-byte accented title survives unchanged.
    EXPECT_EQ(topLevel(back),
        (Notes { { "Child \xE9t\xE9", "Inner" }, { "DOCUMENT", "" }, { "Parent", "Top\r\nLevel" } }));
}

} // namespace
