#include "RichTextTestSupport.h"
#include "richtext/RtfWriter.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <unicode/uchar.h>
#include <unistd.h>

// The plain text of every RTF file of other programs, checked against a converter this project
// does not contain: Debian's unrtf (scripts/deps installs it). It runs with its own "plain"
// output personality (unrtf/plain.conf), which is its plain-text one plus two things its stock
// --text output lacks: characters beyond Latin-1 come out as &#N; entities instead of '?', and
// its named characters (quotes, dashes, the no-break space ...) come out at all.
//
// Both texts are compared as the sequence of their visible characters:
// - all white space (Unicode White_Space) is removed, because unrtf's is not the editor's:
//   it ends a line after every tab, puts nothing between nested table cells and loses a
//   paragraph break that follows \u;
// - U+FFFD is removed, because for bytes and \u values that name no character unrtf prints
//   nothing or the lone surrogate where this reader puts U+FFFD;
// - a bullet (U+00B7 or U+2022) that begins a line, after white space only, is removed: unrtf
//   prints the \pntext picture of a bulleted paragraph, which the editor's plain text leaves
//   out because the bullet is a paragraph format, and prints the Symbol font's bullet byte as
//   U+00B7 where this reader gives U+2022.
// unrtf prints a HYPERLINK field's address instead of the text the field shows, so it reads the
// files with the field's name changed, which makes it show the result like any other field.
namespace vesk {
namespace {

using testing::ReadRtf;
using testing::RtfFile;
using testing::RtfFileNames;

// Files where unrtf is wrong, and how; their passages are checked in RealRtfFilesTest instead.
const std::map<std::string, std::string> kUnrtfWrongOnTheFile = {
    { "rtfpipe_RtfParserTest_5.rtf", "unrtf drops the minus sign that a '-' in the Symbol font stands for" },
    { "rtfpipe_RtfParserTest_6.rtf",
        "unrtf reads the Shift-JIS bytes of the \\fcharset78 (Mac Japanese) font as Mac Roman" },
    { "rtfpipe_RtfParserTest_8.rtf",
        "after a bullet's {\\pntext} group unrtf reads the GB2312 bytes of the current \\fcharset134 font "
        "as Windows-1252" },
    { "tika_testRTFVarious.rtf",
        "under \\uc2 unrtf skips one fallback byte instead of two, so the Japanese text gets stray "
        "characters" },
    { "tika_testRTFWordPadCzechCharacters.rtf",
        "unrtf loses the rest of a word after \\u8201? (\"n.\" and \"l.\")" },
};

// What we write avoids all of that but the unknown charset.
const std::map<std::string, std::string> kUnrtfWrongOnOurRtf = {
    { "rtfpipe_RtfParserTest_6.rtf", "unrtf cannot decode the ASCII text of a \\fcharset78 font either" },
};

std::filesystem::path ConfigDir()
{
    return std::filesystem::path(VESK_SOURCE_DIR) / "tests/richtext/unrtf";
}

std::string Quoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string Run(const std::string& command)
{
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return {};
    std::string out;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
        out.append(buffer, n);
    return out;
}

bool UnrtfInstalled()
{
    return !Run("command -v unrtf").empty();
}

// unrtf's text of an RTF document, decoded: the body only, comments removed, entities resolved
// (a surrogate pair given as two entities joined), other bytes taken as Latin-1.
std::u32string UnrtfText(std::string rtf)
{
    for (std::size_t at = rtf.find("HYPERLINK"); at != std::string::npos; at = rtf.find("HYPERLINK", at + 10))
        rtf.insert(at, "X");
    char name[] = "/tmp/vesk-unrtf-XXXXXX";
    const int descriptor = mkstemp(name);
    if (descriptor < 0)
        return U"(no temporary file)";
    const bool written = write(descriptor, rtf.data(), rtf.size()) == static_cast<ssize_t>(rtf.size());
    close(descriptor);
    const std::string out = written ? Run("unrtf --nopict -P " + Quoted(ConfigDir().string()) + " -t plain "
                                + Quoted(name) + " 2>/dev/null")
                                    : std::string();
    std::remove(name);

    std::string body = out.substr(std::min(out.size(), out.find("@@BODY@@") + 8));
    for (std::size_t at = body.find("<!--"); at != std::string::npos; at = body.find("<!--", at)) {
        const std::size_t end = body.find("-->", at);
        body.erase(at, end == std::string::npos ? std::string::npos : end + 3 - at);
    }
    std::u32string text;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body.compare(i, 2, "&#") == 0) {
            const std::size_t end = body.find(';', i);
            char32_t value = static_cast<char32_t>(std::strtoul(body.c_str() + i + 2, nullptr, 10));
            if (!text.empty() && text.back() >= 0xD800 && text.back() < 0xDC00 && value >= 0xDC00
                && value < 0xE000)
                text.back() = 0x10000 + ((text.back() - 0xD800) << 10) + (value - 0xDC00);
            else
                text += value;
            i = end;
        } else {
            text += static_cast<unsigned char>(body[i]);
        }
    }
    return text;
}

std::u32string Visible(const std::u32string& text)
{
    std::u32string out;
    bool lineStart = true;
    for (char32_t c : text) {
        const bool white = u_isUWhiteSpace(static_cast<UChar32>(c));
        if (lineStart && (c == 0x00B7 || c == 0x2022)) {
            lineStart = false;
            continue;
        }
        if (c == U'\n')
            lineStart = true;
        else if (!white)
            lineStart = false;
        if (!white && c != 0xFFFD && !(c >= 0xD800 && c < 0xE000))
            out += c;
    }
    return out;
}

::testing::AssertionResult SameVisibleText(const std::u32string& ours, const std::u32string& theirs)
{
    const std::u32string a = Visible(ours);
    const std::u32string b = Visible(theirs);
    if (a == b)
        return ::testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    const std::size_t from = at > 40 ? at - 40 : 0;
    return ::testing::AssertionFailure()
        << "first difference at visible character " << at << "\n  ours:  " << utf8::encode(a.substr(from, 80))
        << "\n  unrtf: " << utf8::encode(b.substr(from, 80));
}

TEST(UnrtfAgreementTest, PlainTextAgreesWithUnrtf)
{
    ASSERT_TRUE(UnrtfInstalled()) << "unrtf is missing; scripts/deps installs it";
    for (const std::string& name : RtfFileNames()) {
        if (kUnrtfWrongOnTheFile.count(name))
            continue;
        const std::string rtf = RtfFile(name);
        EXPECT_TRUE(SameVisibleText(ReadRtf(rtf).text(), UnrtfText(rtf))) << name;
    }
}

TEST(UnrtfAgreementTest, UnrtfReadsWhatWeWrite)
{
    ASSERT_TRUE(UnrtfInstalled()) << "unrtf is missing; scripts/deps installs it";
    for (const std::string& name : RtfFileNames()) {
        if (kUnrtfWrongOnOurRtf.count(name))
            continue;
        const RichText text = ReadRtf(RtfFile(name));
        EXPECT_TRUE(SameVisibleText(text.text(), UnrtfText(RtfWriter::write(text)))) << name;
    }
}

TEST(UnrtfAgreementTest, TheComparisonSeesADifference)
{
    ASSERT_TRUE(UnrtfInstalled()) << "unrtf is missing; scripts/deps installs it";
    const std::string rtf = R"({\rtf1\ansi caf\'e9 \u1046? {\b x}\par\tab y})";
    EXPECT_TRUE(SameVisibleText(U"café Ж x\r\n\ty", UnrtfText(rtf)));
    EXPECT_FALSE(SameVisibleText(U"cafe Ж x\r\n\ty", UnrtfText(rtf)));
}

} // namespace
} // namespace vesk
