/*
 * Checks TTextStream over memory streams. readAllLines collects every line until the end of the
 * stream. The parameterized cases cover the three line ends, empty text, high bytes and line ends
 * at a buffer border. A write test expects CR LF after each line.
 */
#include "storage/TextStream.h"

#include "tests/storage/StreamBytes.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

using test::BytesOf;
using test::Fill;

std::vector<std::string> readAllLines(const std::string& text)
{
    TMemoryStream memory;
    Fill(memory, BytesOf(text));
    TTextStream stream(memory);
    std::vector<std::string> lines;
    // The do-while reads at least once, so empty text gives one empty line, and a final line end
    // adds no extra empty line ("a\r\n" gives only "a").
    do {
        lines.emplace_back();
        stream.ReadLine(lines.back());
    } while (!stream.Eof());
    return lines;
}

struct LinesCase {
    std::string text;
    std::vector<std::string> lines;
};

class TextStreamLines : public testing::TestWithParam<LinesCase> { };

TEST_P(TextStreamLines, EndAtCrLfOrCrOrLf)
{
    EXPECT_EQ(readAllLines(GetParam().text), GetParam().lines);
}

// BufferSize - 1 characters put the following CR at index BufferSize - 1, the last of the first
// BufferSize bytes, and any LF after it at index BufferSize.
const std::string block(TBufferStream::BufferSize - 1, 'x');

// In "a\n\rb\r\r", LF followed by CR counts as two line ends, giving an empty line, while CR LF
// counts as one.
INSTANTIATE_TEST_SUITE_P(Texts, TextStreamLines,
    testing::Values(LinesCase { "a\rb\r\nc", { "a", "b", "c" } }, LinesCase { "", { "" } },
        LinesCase { "a\r\n", { "a" } }, LinesCase { "\n\n", { "", "" } },
        LinesCase { "a\n\rb\r\r", { "a", "", "b", "" } },
        LinesCase { "caf\xE9\r\n\x80", { "caf\xE9", "\x80" } },
        // Line ends on the border of two buffer blocks.
        LinesCase { block + "\ry", { block, "y" } }, LinesCase { block + "\r\nz", { block, "z" } },
        LinesCase { block + "ab\rc", { block + "ab", "c" } }));

TEST(TextStream, WritesLinesWithCrLf)
{
    TMemoryStream memory;
    {
        TTextStream stream(memory);
        stream.WriteLine("first");
        stream.WriteChar('x');
        stream.WriteEol();
        stream.WriteLine("");
    }
    EXPECT_EQ(test::BytesOf(memory), BytesOf("first\r\nx\r\n\r\n"));
}

} // namespace
} // namespace vesk
