/*
 * One parameterised test compares PlainOf's output with the expected string of each TextCase. Four
 * tables of named cases, each registered as its own instantiation, feed it by kind of construct.
 * PrintTo lets gtest show a failing case by its name rather than by the struct's bytes. A separate
 * plain test checks how RtfReader::isRtf recognises the signature.
 */
#include "RichTextTestSupport.h"
#include "richtext/RtfReader.h"

#include <gtest/gtest.h>

// What each RTF construct contributes to the text. Expected texts are UTF-8 with CR LF breaks.
namespace vesk {
namespace {

using testing::PlainOf;

struct TextCase {
    const char* name;
    const char* rtf;
    const char* text;
};

// gtest finds this overload by argument-dependent lookup, because it sits in the same namespace as
// TextCase.
void PrintTo(const TextCase& c, std::ostream* out)
{
    *out << c.name;
}

// An empty fixture is enough: it only binds TextCase as the parameter type.
class RtfReaderText : public ::testing::TestWithParam<TextCase> { };

TEST_P(RtfReaderText, GivesTheTextAReaderShows)
{
    EXPECT_EQ(PlainOf(GetParam().rtf), GetParam().text);
}

// Structural rules: raw CR and LF add nothing, while a backslash before a line end is a paragraph
// break. Of two blanks after \b only the first ends the word. Unknown words vanish with their
// parameters, and nothing after the document's closing brace is read.
const TextCase kStructure[] = {
    { "Plain", R"({\rtf1 Hello})", "Hello" },
    { "Par", R"({\rtf1 a\par b})", "a\r\nb" },
    { "ParAtTheEndLeavesAnEmptyParagraph", R"({\rtf1 a\par})", "a\r\n" },
    { "LineStartsAParagraph", R"({\rtf1 a\line b})", "a\r\nb" },
    { "PageAndSectionStartParagraphs", R"({\rtf1 a\page b\sect c})", "a\r\nb\r\nc" },
    { "BackslashNewlineIsAPar", "{\\rtf1 a\\\nb\\\r\nc}", "a\r\nb\r\nc" },
    { "RawLineEndsAreNothing", "{\\rtf1 a\r\nb\nc\rd}", "abcd" },
    { "Tab", R"({\rtf1 a\tab b})", "a\tb" },
    { "RawTab", "{\\rtf1 a\tb}", "a\tb" },
    { "BlankEndsAControlWordOnce", R"({\rtf1\b  x})", " x" },
    { "EscapedBracesAndBackslash", R"({\rtf1 \{x\}\\})", "{x}\\" },
    { "UnknownWordsShowNothing", R"({\rtf1 a\foo123 b\bar c})", "abc" },
    { "NegativeParameterDelimits", R"({\rtf1\fi-360 x})", "x" },
    { "TextAfterTheDocumentIsIgnored", R"({\rtf1 a}b{c})", "a" },
    { "GroupsNestFreely", R"({\rtf1 a{b{c}d}e})", "abcde" },
};
INSTANTIATE_TEST_SUITE_P(Structure, RtfReaderText, ::testing::ValuesIn(kStructure));

const TextCase kCharacters[] = {
    { "HexByteInTheDocumentCodePage", R"({\rtf1\ansi caf\'e9})", "café" },
    { "RawUpperHalfByte", "{\\rtf1\\ansi caf\xe9}", "café" },
    { "Cp1250", R"({\rtf1\ansi\ansicpg1250 \'9a})", "š" },
    { "Cp1251", R"({\rtf1\ansi\ansicpg1251 \'e6})", "ж" },
    { "Cp1252", R"({\rtf1\ansi\ansicpg1252 \'80})", "€" },
    { "Cp1253", R"({\rtf1\ansi\ansicpg1253 \'e1})", "α" },
    { "Cp1254", R"({\rtf1\ansi\ansicpg1254 \'fe})", "ş" },
    { "Cp1255", R"({\rtf1\ansi\ansicpg1255 \'e0})", "א" },
    { "Cp1256", R"({\rtf1\ansi\ansicpg1256 \'c7})", "ا" },
    { "Cp1257", R"({\rtf1\ansi\ansicpg1257 \'e0})", "ą" },
    { "Cp1258", R"({\rtf1\ansi\ansicpg1258 \'d0})", "Đ" },
    { "Cp874", R"({\rtf1\ansi\ansicpg874 \'a1})", "ก" },
    { "MacRoman", R"({\rtf1\mac \'8e})", "é" },
    { "UnknownCodePageFallsBackTo1252", R"({\rtf1\ansi\ansicpg99999 \'e9})", "é" },
    { "Cp932PairOfHexBytes", R"({\rtf1\ansi\ansicpg932 \'82\'a0})", "あ" },
    { "Cp932TrailByteWrittenAsALetter", R"({\rtf1\ansi\ansicpg932 \'81e})", "‘" },
    { "Cp936", R"({\rtf1\ansi\ansicpg936 \'c4\'e3})", "你" },
    { "Cp949", R"({\rtf1\ansi\ansicpg949 \'b0\'a1})", "가" },
    { "Cp950", R"({\rtf1\ansi\ansicpg950 \'a4\'40})", "一" },
    { "LoneLeadByteIsReplaced", R"({\rtf1\ansi\ansicpg932 \'82}x)", "\xEF\xBF\xBD" },
    { "FontCharsetOverridesTheDocumentCodePage",
        R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fcharset204 Arial;}{\f1\fcharset0 Arial;}}\f0\'e6\f1\'e6})",
        "жæ" },
    { "FontWithoutCharsetUsesTheDocumentCodePage", R"({\rtf1\ansi\ansicpg1251{\fonttbl{\f0 Times;}}\f0\'e6})",
        "ж" },
    { "CodePageOfTheFontEntry", R"({\rtf1\ansi{\fonttbl{\f0\cpg1253 Greek;}}\f0\'e1})", "α" },
    { "DefaultFontDecidesWithoutF", R"({\rtf1\ansi\deff1{\fonttbl{\f0 A;}{\f1\fcharset238 B;}}\'9a})", "š" },
    { "FontTableWithoutGroups",
        R"({\rtf1\ansi{\fonttbl\f0\fswiss\fcharset0 Helvetica;\f1\fnil\fcharset204 Cyr;}\f1 \'e6\f0 \'e6})",
        "жæ" },
    { "SymbolFace", R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset2 Symbol;}}\f1 a\'b7D\'a3\'e5\'f2\f0 a})",
        "α•Δ≤∑∫a" },
    { "OtherSymbolFacesGoToPrivateUse", R"({\rtf1{\fonttbl{\f1\fcharset2 Wingdings;}}\f1 J})",
        "\xEF\x81\x8A" },
    { "UnicodeWithFallback", R"({\rtf1 \u8364?x})", "€x" },
    { "UnicodeSkipsTwo", R"({\rtf1\uc2 \u8364\'80\'80x})", "€x" },
    { "UnicodeWithoutFallback", R"({\rtf1\uc0\u8364 x})", "€x" },
    { "UnicodeSkipBelongsToTheGroup", R"({\rtf1 {\uc2 \u8364??}\u8364?x})", "€€x" },
    { "UnicodeNegative", R"({\rtf1 \u-4064?})", "\xEF\x80\xA0" },
    { "UnicodeSurrogatePair", R"({\rtf1 \u-10179?\u-8704?})", "😀" },
    { "UnpairedHighSurrogate", R"({\rtf1 \u-10179?x})", "\xEF\xBF\xBDx" },
    { "UnpairedLowSurrogate", R"({\rtf1 x\u-8704?})", "x\xEF\xBF\xBD" },
    { "UnicodeOutOfRange", R"({\rtf1 \u9999999?})", "\xEF\xBF\xBD" },
    { "SymbolFaceUnicodeFromPrivateUse", R"({\rtf1{\fonttbl{\f1\fcharset2 Symbol;}}\f1\u-3913?})", "•" },
    { "ControlWordEndsTheFallback", R"({\rtf1\uc2 \u8364?\tab x})", "€\tx" },
    { "NamedCharacters", R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})", "—–•‘’“”" },
    { "Spaces", R"({\rtf1 a\~b\emspace\enspace\qmspace})",
        "a\xC2\xA0"
        "b\xE2\x80\x83\xE2\x80\x82\xE2\x80\x85" },
    { "Hyphens", R"({\rtf1 a\-b\_c})",
        "ab\xE2\x80\x91"
        "c" },
};
INSTANTIATE_TEST_SUITE_P(Characters, RtfReaderText, ::testing::ValuesIn(kCharacters));

const TextCase kDestinations[] = {
    { "IgnorableUnknownGroup", R"({\rtf1 a{\*\unknown b{c}}d})", "ad" },
    { "DocumentInformation", R"({\rtf1{\info{\title T}{\author A}}a})", "a" },
    { "StyleSheet", R"({\rtf1{\stylesheet{\s0 Normal;}}a})", "a" },
    { "Picture", R"({\rtf1 a{\pict\wmetafile8 0a0b{}\}}b})", "ab" },
    { "PictureInShapes", R"({\rtf1 a{\*\shppict{\pict\pngblip 00}}{\nonshppict{\pict\wmetafile8 00}}b})",
        "ab" },
    { "Object", R"({\rtf1 a{\object\objemb{\*\objclass PBrush}{\*\objdata 0102}{\result{\pict 00}}}b})",
        "ab" },
    { "HeaderAndFooter", R"({\rtf1{\header h}{\footer f}a})", "a" },
    { "FieldShowsItsResult", R"({\rtf1 {\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}})", "link" },
    { "FieldInstructionWithoutStar", R"({\rtf1 {\field{\fldinst PAGE}{\fldrslt 1}}})", "1" },
    { "FootnoteTextStaysInline", R"({\rtf1 a{\footnote\pard note}b})", "anoteb" },
    { "HiddenText", R"({\rtf1 a{\v hidden}b\v c\v0 d})", "abd" },
    { "BinaryData", "{\\rtf1 a\\bin3 {}}b}", "ab" },
    { "BinaryDataInsideASkippedGroup", "{\\rtf1 a{\\pict\\bin2 }}x}b}", "ab" },
    { "BinaryCountBeyondTheEnd", "{\\rtf1 a\\bin99 b}", "a" },
    { "UnicodePairReadsTheUnicodeTwin", R"({\rtf1 {\upr{ansi}{\*\ud{uni \u8364?}}}x})", "uni €x" },
    { "FontNamesAreNotText",
        R"({\rtf1{\fonttbl{\f0\fswiss{\*\panose 020b}Arial;}}{\colortbl;\red1\green2\blue3;}a})", "a" },
};
INSTANTIATE_TEST_SUITE_P(Destinations, RtfReaderText, ::testing::ValuesIn(kDestinations));

// Bullet text in \pntext is dropped while number text and \listtext stay, and \pnlvlblt holds
// until \pard. Cells and nested cells end in tabs, except that a row's last cell gives way to the
// row's paragraph break, so rows end in a break rather than a trailing tab.
const TextCase kListsAndTables[] = {
    { "NumberTextOfANumberedParagraphIsText", R"({\rtf1\pard{\pntext 1.\tab}{\*\pn\pnlvlbody\pndec}x\par})",
        "1.\tx\r\n" },
    { "BulletPictureIsNotText", R"({\rtf1\pard{\pntext\f1\'b7\tab}{\*\pn\pnlvlblt{\pntxtb\'b7}}x\par y})",
        "x\r\ny" },
    { "BulletHoldsUntilPard", R"({\rtf1\pard{\*\pn\pnlvlblt}x\par{\pntext\'b7\tab}y\par\pard{\pntext z}w})",
        "x\r\ny\r\nzw" },
    { "ListTextIsText", R"({\rtf1{\listtext 1.\tab}x\par})", "1.\tx\r\n" },
    { "TableCellsAreTabsAndRowsParagraphs",
        R"({\rtf1\trowd\cellx1000\cellx2000\pard\intbl a\cell b\cell\row\pard c})", "a\tb\r\nc" },
    { "EmptyCellsKeepTheirTabs", R"({\rtf1\trowd\intbl a\cell\cell b\cell\row})", "a\t\tb\r\n" },
    { "NestedCells", R"({\rtf1\intbl a\nestcell b\nestcell\nestrow c\cell\row})", "a\tb\r\nc\r\n" },
    { "ParagraphInsideACell", R"({\rtf1\intbl a\par b\cell c\cell\row})", "a\r\nb\tc\r\n" },
};
INSTANTIATE_TEST_SUITE_P(ListsAndTables, RtfReaderText, ::testing::ValuesIn(kListsAndTables));

// The signature is case-sensitive and must start at the first byte. \rtf without a version number
// is enough, and empty input is not RTF.
TEST(RtfReaderTest, RecognisesRtfByItsSignature)
{
    EXPECT_TRUE(RtfReader::isRtf("{\\rtf1\\ansi x}"));
    EXPECT_TRUE(RtfReader::isRtf("{\\rtf"));
    EXPECT_FALSE(RtfReader::isRtf("{\\RTF1 x}"));
    EXPECT_FALSE(RtfReader::isRtf(" {\\rtf1 x}"));
    EXPECT_FALSE(RtfReader::isRtf("plain text"));
    EXPECT_FALSE(RtfReader::isRtf(""));
}

} // namespace
} // namespace vesk
