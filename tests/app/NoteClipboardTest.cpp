/*
 * Tests copying a note tree to the system clipboard and pasting one back. A copy offers the
 * program's note block, RTF and plain text through NoteMimeData, which renders each format only
 * when asked; a paste takes the richest usable format, falls back to RTF and then text, and gives
 * null when nothing fits. A damaged note block raises a read error rather than falling back, and
 * releasing clears only the program's own data. Each test uses the real clipboard and clears it in
 * TearDown so no test sees another's data; QMimeData objects are made with new because setMimeData
 * takes ownership of them.
 */
#include "app/NoteClipboard.h"

#include "app/NoteMimeData.h"
#include "core/VFont.h"
#include "core/VeskData.h"
#include "formats/ClipFormats.h"
#include "formats/VClipboard.h"
#include "tests/native/NativeTestSupport.h"
#include "util/Exceptions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace vesk {
namespace {

using namespace vesk::native_test;

// "Trip \xE9t\xE9" (Windows-1252) with an RTF body, flags, stamps and properties, and below it
// "Kid" with a plain body and a grandchild.
std::unique_ptr<TNote> SampleNote()
{
    // The fields a deep copy must carry: id, flags, created and modified stamps, typed properties
    // and two levels of children.
    auto note = std::make_unique<TNote>("Trip \xE9t\xE9");
    note->SetId(10);
    note->SetText("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Pack {\\b boots}\\par Leave at six}");
    note->SetFlags(NoteFlagBit(nfMarked) | NoteFlagBit(nfHighlight));
    note->SetCreated(EncodeDate(2003, 4, 5) + EncodeTime(6, 7, 8, 0));
    note->SetModified(EncodeDate(2004, 5, 6));
    note->Properties().SetInteger(3, 99);
    note->Properties().SetString(4, "kept");
    auto kid = std::make_unique<TNote>("Kid");
    kid->SetId(11);
    kid->SetText("plain body");
    // Inserting at -1 appends.
    kid->GetChildren().Insert(std::make_unique<TNote>("Grandchild"), -1);
    note->GetChildren().Insert(std::move(kid), -1);
    return note;
}

QClipboard& Clipboard()
{
    return *QGuiApplication::clipboard();
}

// Counts the formats rendered, as another program asking for them would make it do.
class CountingNoteMimeData : public NoteMimeData {
public:
    std::map<QString, int>& renders;

    CountingNoteMimeData(const TNote& note, std::map<QString, int>& counts)
        : NoteMimeData(note, TVFont {}, TTextOptions {})
        , renders(counts)
    {
    }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override
    {
        // Only formats actually produced are counted, so a request the base does not serve leaves
        // no entry.
        QVariant data = NoteMimeData::retrieveData(mimeType, type);
        if (data.isValid())
            ++renders[mimeType];
        return data;
    }
};

class NoteClipboardTest : public ::testing::Test {
protected:
    void TearDown() override { Clipboard().clear(); }
};

TEST_F(NoteClipboardTest, PasteGivesADeepCopyTakenAtCopyTime)
{
    std::unique_ptr<TNote> source = SampleNote();
    // Cloned before the copy, as the record of the tree at copy time.
    const std::unique_ptr<TNote> asCopied = source->Clone();
    CopyNoteToClipboard(*source);

    source->SetTitle("Changed");
    source->Children()->Items(0)->SetText("changed body");
    source->GetChildren().Insert(std::make_unique<TNote>("Added later"), -1);
    // The source is gone, so the paste can rest only on what the copy took.
    source.reset();

    ASSERT_TRUE(ClipboardHasNote());
    const std::unique_ptr<TNote> pasted = PasteNoteFromClipboard();
    ASSERT_NE(pasted, nullptr);
    // An empty difference means the trees match.
    EXPECT_EQ(TreeDifference(*asCopied, *pasted), "");
    const std::unique_ptr<TNote> again = PasteNoteFromClipboard();
    ASSERT_NE(again, nullptr);
    // Each paste builds a new tree, not a shared one.
    EXPECT_NE(again.get(), pasted.get());
    EXPECT_EQ(TreeDifference(*asCopied, *again), "");
}

TEST_F(NoteClipboardTest, OffersTheThreeFormatsInOrder)
{
    CopyNoteToClipboard(*SampleNote());
    const QMimeData* data = Clipboard().mimeData();
    ASSERT_NE(qobject_cast<const NoteMimeData*>(data), nullptr);
    // Richest first, the order a reader picks from.
    EXPECT_EQ(data->formats(), (QStringList { "application/x-vesk-note", "text/rtf", "text/plain" }));
    EXPECT_FALSE(data->hasFormat("text/html"));
}

TEST_F(NoteClipboardTest, TextIsUtf8WithLineFeedsAndNoZeroByte)
{
    TNote note("Caf\xE9 \x80");
    note.SetText("first\r\nsecond");
    CopyNoteToClipboard(note);
    // The text is the title, an empty line and the body, in UTF-8, with CRLF made LF and a closing
    // LF and no zero byte at the end.
    EXPECT_EQ(Clipboard().mimeData()->data("text/plain"),
        QByteArray("Caf\xC3\xA9 \xE2\x82\xAC\n\nfirst\nsecond\n"));
    EXPECT_EQ(Clipboard().text(), QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC\n\nfirst\nsecond\n"));
    EXPECT_TRUE(Clipboard().mimeData()->data("text/rtf").startsWith("{\\rtf1"));
}

TEST_F(NoteClipboardTest, FormatsAreRenderedOnlyWhenAskedFor)
{
    std::map<QString, int> renders;
    const std::unique_ptr<TNote> note = SampleNote();
    auto* data = new CountingNoteMimeData(*note, renders);
    Clipboard().setMimeData(data);
    EXPECT_TRUE(ClipboardHasNote());
    // Putting the data on the clipboard and checking for a note renders nothing.
    EXPECT_TRUE(renders.empty());

    ASSERT_NE(PasteNoteFromClipboard(), nullptr);
    // A paste renders only the note block, and once.
    EXPECT_EQ(renders, (std::map<QString, int> { { "application/x-vesk-note", 1 } }));

    data->data("text/plain");
    data->data("text/plain");
    // Nothing is cached: each request renders again, and the RTF is never asked for.
    EXPECT_EQ(renders["text/plain"], 2);
    EXPECT_EQ(renders.count("text/rtf"), 0u);
}

struct PreferenceCase {
    const char* name;
    std::vector<std::pair<const char*, std::string>> offered;
    const char* expectedTitle;
};

// The program's binary note format for a note with only a title, so a case can tell which format
// the paste used by the title.
std::string NoteBlock(const char* title)
{
    TNote note(title);
    const std::vector<std::byte> block = NoteToHandle(note, cfVeskNote, TVFont {});
    return std::string(reinterpret_cast<const char*>(block.data()), block.size());
}

class PastePreference : public NoteClipboardTest, public ::testing::WithParamInterface<PreferenceCase> { };

TEST_P(PastePreference, TakesTheRichestUsableFormat)
{
    auto* data = new QMimeData;
    for (const auto& [type, bytes] : GetParam().offered)
        data->setData(type, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    Clipboard().setMimeData(data);
    EXPECT_TRUE(ClipboardHasNote());
    const std::unique_ptr<TNote> pasted = PasteNoteFromClipboard();
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->Title(), GetParam().expectedTitle);
}

const std::string kRtf = "{\\rtf1\\ansi From RTF\\par body}";

// Each case's name becomes its test name; an empty note block counts as not offered, so RTF wins
// there.
INSTANTIATE_TEST_SUITE_P(Offers, PastePreference,
    ::testing::Values(PreferenceCase { "AllThree",
                          { { "text/plain", "From text\nbody" }, { "text/rtf", kRtf },
                              { "application/x-vesk-note", NoteBlock("From note") } },
                          "From note" },
        PreferenceCase {
            "RtfAndText", { { "text/plain", "From text\nbody" }, { "text/rtf", kRtf } }, "From RTF" },
        PreferenceCase { "TextOnly", { { "text/plain", "From text\nbody" } }, "From text" },
        PreferenceCase { "Utf8TextOnly", { { "text/plain;charset=utf-8", "From text\nbody" } }, "From text" },
        PreferenceCase {
            "ApplicationRtf", { { "text/plain", "From text" }, { "application/rtf", kRtf } }, "From RTF" },
        PreferenceCase {
            "RichtextHoldingRtf", { { "text/plain", "From text" }, { "text/richtext", kRtf } }, "From RTF" },
        PreferenceCase { "RichtextMarkupIsNotRtf",
            { { "text/plain", "From text" }, { "text/richtext", "<bold>From markup</bold>" } }, "From text" },
        PreferenceCase { "EmptyNoteBlockCountsAsNotOffered",
            { { "text/rtf", kRtf }, { "application/x-vesk-note", "" } }, "From RTF" }),
    [](const ::testing::TestParamInfo<PreferenceCase>& info) { return info.param.name; });

TEST_F(NoteClipboardTest, TextOnlyGivesANoteTitledFromTheFirstLine)
{
    // Leading empty and whitespace-only lines are skipped, so the third line gives the title.
    Clipboard().setText(QString::fromUtf8("\n  \t\n\xC3\x9C"
                                          "ber \xE2\x82\xAC 5\nline one\r\nline two"));
    const std::unique_ptr<TNote> pasted = PasteNoteFromClipboard();
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->Title(),
        "\xDC"
        "ber \x80 5");
    // The lines after the title become the body with CRLF line ends and a closing CRLF.
    EXPECT_EQ(pasted->Text(), "line one\r\nline two\r\n");
    EXPECT_FALSE(pasted->HasChildren());
}

TEST_F(NoteClipboardTest, DamagedNoteBlockRaisesTheReadError)
{
    const std::string block = NoteBlock("Cut short");
    auto* data = new QMimeData;
    data->setData(
        "application/x-vesk-note", QByteArray(block.data(), static_cast<qsizetype>(block.size() - 1)));
    // Usable text is offered too, but the damaged block raises instead of falling back to it.
    data->setText("Usable text");
    Clipboard().setMimeData(data);
    try {
        PasteNoteFromClipboard();
        ADD_FAILURE() << "a damaged note block was pasted";
    } catch (const EReadError& error) {
        EXPECT_STREQ(error.what(), "Stream read error");
    }
}

TEST_F(NoteClipboardTest, NothingUsableGivesNothing)
{
    Clipboard().clear();
    EXPECT_FALSE(ClipboardHasNote());
    EXPECT_EQ(PasteNoteFromClipboard(), nullptr);

    auto* data = new QMimeData;
    // Only an image is offered, which no paste path takes.
    data->setData("image/png", QByteArray("\x89PNG", 4));
    Clipboard().setMimeData(data);
    EXPECT_FALSE(ClipboardHasNote());
    EXPECT_EQ(PasteNoteFromClipboard(), nullptr);

    // Empty text gives no note.
    Clipboard().setText(QString());
    EXPECT_EQ(PasteNoteFromClipboard(), nullptr);
}

TEST_F(NoteClipboardTest, ReleaseEmptiesOnlyOurOwnNote)
{
    CopyNoteToClipboard(*SampleNote());
    ReleaseClipboardNote();
    EXPECT_FALSE(ClipboardHasNote());
    EXPECT_EQ(PasteNoteFromClipboard(), nullptr);

    // Data another program put there is left as it is.
    Clipboard().setText("Somebody else's");
    ReleaseClipboardNote();
    EXPECT_EQ(Clipboard().text(), "Somebody else's");
}

} // namespace
} // namespace vesk
