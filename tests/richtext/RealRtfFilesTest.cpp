#include "RichTextTestSupport.h"
#include "richtext/RichEditModel.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <gtest/gtest.h>

// The RTF files of other programs (tests/data/external/rtf): each reads whole, keeps a passage
// whose text is known, and comes back equal after writing and reading again.
namespace vesk {
namespace {

using testing::ReadRtf;
using testing::RtfFile;
using testing::RtfFileNames;

TEST(RealRtfFilesTest, EveryFileReadsWholeAndRoundTrips)
{
    const std::vector<std::string> names = RtfFileNames();
    ASSERT_GE(names.size(), 30u);
    for (const std::string& name : names) {
        const std::string rtf = RtfFile(name);
        const RtfReadResult read = RtfReader::read(rtf, CharFormat {}, RichEditModel::kMaxTextLength);
        EXPECT_FALSE(read.truncated) << name;
        EXPECT_EQ(ReadRtf(RtfWriter::write(read.text)), read.text) << name;
    }
}

struct Passage {
    const char* file;
    // UTF-8 with CR LF breaks. Where a code page is involved, the expected characters were
    // decoded from the file's bytes by Python's codecs, not by this reader.
    const char* text;
};

void PrintTo(const Passage& passage, std::ostream* out)
{
    *out << passage.file;
}

class RealRtfPassage : public ::testing::TestWithParam<Passage> { };

TEST_P(RealRtfPassage, HoldsTheKnownText)
{
    const std::string plain = ReadRtf(RtfFile(GetParam().file)).utf8Text();
    EXPECT_NE(plain.find(GetParam().text), std::string::npos) << plain.substr(0, 2000);
}

const Passage kPassages[] = {
    { "tika_testRTFWindowsCodepage1250.rtf", "zażółć gęślą jaźń\r\nZAŻÓŁĆ GĘŚLĄ JAŹŃ\r\n" },
    { "tika_testRTFWordPadCzechCharacters.rtf", "Článek týdne\r\nČást svitku" },
    // \u8201 is a thin space; a converter that loses the letters after it drops "n." and "l.".
    { "tika_testRTFWordPadCzechCharacters.rtf", "2. stol. př.\u2009n.\u2009l. a zaniklo" },
    { "striprtf_bytes.rtf", "УХВАЛА" },
    { "tika_testRTFWithCurlyBraces.rtf", "{ some text inside curly brackets }" },
    { "rtfpipe_Issue34.rtf", "У Х В А Л А" },
    { "tika_testRTF-ms932.rtf", "Hello\r\nこんにちは\r\nTest\r\nテスト" },
    { "rtfpipe_RtfParserTest_5.rtf", "バージョン 8.5" },
    // A Symbol-font "-" is the minus sign, then a tab and Shift-JIS text.
    { "rtfpipe_RtfParserTest_5.rtf", "\u2212\t製品ガイド" },
    // Charset 78 (Mac Japanese) under \mac\ansicpg10001.
    { "rtfpipe_RtfParserTest_6.rtf", "SuperCollider 3 シンセサーバー構造" },
    // GB2312 text right after a bullet's \pntext group, in the font that was current before it.
    { "rtfpipe_RtfParserTest_8.rtf", "实验功能 - 队列窗" },
    { "striprtf_issue_28.rtf", "印刷情况" },
    { "tika_testRTFUnicodeGothic.rtf", "𐌲𐌿𐍄𐌹𐍃𐌺" },
    { "tika_testRTFInvalidUnicode.rtf",
        "Unpaired hi \uFFFD here Unpaired lo \uFFFD here Mismatched pair \uFFFD\uFFFD here" },
    // \uc2 fallbacks of two bytes each.
    { "tika_testRTFVarious.rtf", "ゾルゲと尾崎、淡々と最期" },
    { "tika_testRTFVarious.rtf", "（ＧＨＱ）" },
    { "tika_testRTFVarious.rtf", "This is a footnote." },
    { "tika_testRTFTableCellSeparation.rtf", "a\tb\r\nc\td\r\n" },
    { "striprtf_pages_table_sample.rtf", "Header A\tHeader B\tHeader C\r\nA1\tB1\tC1" },
    { "tika_testRTFListMicrosoftWord.rtf", "A short ordered list:\r\n1.\tone\r\n2.\ttwo" },
    { "rtfpipe_List.rtf", "Paragraph\r\nBullet\r\nBullet 2\r\nParagraph 2\r\n1.\tList 1" },
    { "tika_testRTFUmlautSpaces2.rtf", "Übersicht" },
    { "tika_testRTFHexEscapeInsideWord.rtf", "ESPÍRITO SANTO" },
    { "striprtf_mac_textedit_hyperlink.rtf", "Second one is: github (real)" },
};
INSTANTIATE_TEST_SUITE_P(Files, RealRtfPassage, ::testing::ValuesIn(kPassages));

TEST(RealRtfFilesTest, BinaryPictureDataDoesNotEndGroups)
{
    // The picture's \bin data holds a '}'. Taken as a brace it would close the object early and
    // let the three tabs after the picture, still inside the object, into the text.
    EXPECT_EQ(ReadRtf(RtfFile("tika_testBinControlWord.rtf")).text(), U"");
}

TEST(RealRtfFilesTest, FormatsOfAWordPadList)
{
    const RichText text = ReadRtf(RtfFile("rtfpipe_List.rtf"));
    ASSERT_GE(text.paragraphs().size(), 6u);
    const Paragraph& bullet = text.paragraphs()[1];
    EXPECT_TRUE(bullet.format.bullet);
    EXPECT_EQ(bullet.format.leftIndent, 720);
    EXPECT_EQ(bullet.format.firstLineIndent, -360);
    EXPECT_EQ(bullet.runs.at(0).format.face, "Calibri");
    EXPECT_EQ(bullet.runs.at(0).format.halfPoints, 22);
    EXPECT_FALSE(text.paragraphs()[4].format.bullet); // "1. List 1"
}

TEST(RealRtfFilesTest, FormatsOfATextEditDocument)
{
    const RichText text = ReadRtf(RtfFile("rtfpipe_os_x_text_edit_faces_mixed.rtf"));
    bool sawBoldItalicUnderlined = false;
    for (const Paragraph& paragraph : text.paragraphs()) {
        for (const TextRun& run : paragraph.runs) {
            if (run.text.starts_with(U"bold&underlined&italics"))
                sawBoldItalicUnderlined = run.format.bold && run.format.italic && run.format.underline;
        }
    }
    EXPECT_TRUE(sawBoldItalicUnderlined);
}

} // namespace
} // namespace vesk
