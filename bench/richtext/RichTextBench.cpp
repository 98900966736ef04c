#include "bench/support/BodyBench.h"
#include "richtext/RichEditModel.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Throughput of the conversions every note body goes through: RTF to plain text (search, text
// export, the flat formats) and RTF read and written again (loading a note into the editor and
// committing it). The input is a few megabytes of note bodies of the kind the editor writes and
// of the kind WordPad wrote: paragraphs of mixed formatting, bullets, accented and Cyrillic
// text. BM_CopyBodies copies the same bytes, as the reference for the machine's speed.
namespace vesk {
namespace {

constexpr std::size_t kNotes = 1500;

class Words {
public:
    std::uint32_t next()
    {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }

    std::u32string word()
    {
        static const std::array<const char32_t*, 16> words
            = { U"note", U"meeting", U"Tuesday", U"café", U"résumé", U"project", U"the", U"and", U"of",
                  U"Привет", U"budget", U"€42", U"naïve", U"draft", U"follow-up", U"Zürich" };
        return words[next() % words.size()];
    }

private:
    std::uint32_t state_ = 42;
};

// A note body as the editor writes it.
std::string EditorBody(Words& words)
{
    CharFormat plain;
    plain.face = "Arial";
    plain.halfPoints = 20;
    RichText text(plain);
    std::size_t position = 0;
    const std::size_t paragraphs = 3 + words.next() % 8;
    for (std::size_t p = 0; p < paragraphs; ++p) {
        const std::size_t start = position;
        const std::size_t count = 10 + words.next() % 60;
        for (std::size_t w = 0; w < count; ++w) {
            CharFormat format = plain;
            format.bold = words.next() % 7 == 0;
            format.italic = words.next() % 9 == 0;
            if (words.next() % 13 == 0)
                format.colour = TextColour::Rgb(200, 0, 0);
            position = text.insertText(position, words.word() + U" ", format);
        }
        ParaFormat para;
        para.bullet = words.next() % 4 == 0;
        para.leftIndent = para.bullet ? 720 : 0;
        para.firstLineIndent = para.bullet ? -360 : 0;
        text.setParaFormat(start, 0, para);
        if (p + 1 < paragraphs)
            position = text.insertText(position, U"\r\n", plain);
    }
    return RtfWriter::write(text);
}

// A note body as WordPad wrote it.
std::string WordPadBody(Words& words)
{
    std::string rtf
        = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
          "{\\f1\\fnil\\fcharset204 Arial CYR;}}\r\n{\\*\\generator Msftedit 5.41.21.2509;}"
          "\\viewkind4\\uc1\\pard\\f0\\fs20 ";
    const std::size_t paragraphs = 3 + words.next() % 8;
    for (std::size_t p = 0; p < paragraphs; ++p) {
        const std::size_t count = 10 + words.next() % 60;
        for (std::size_t w = 0; w < count; ++w) {
            switch (words.next() % 8) {
            case 0:
                rtf += "\\b bold\\b0  ";
                break;
            case 1:
                rtf += "caf\\'e9 ";
                break;
            case 2:
                rtf += "\\f1\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2\\f0  ";
                break;
            case 3:
                rtf += "\\u8364?42 ";
                break;
            default:
                rtf += "meeting notes ";
                break;
            }
        }
        rtf += "\\par\r\n";
    }
    return rtf + "}\r\n";
}

const std::vector<std::string>& Bodies()
{
    static const std::vector<std::string> bodies = [] {
        Words words;
        std::vector<std::string> made;
        for (std::size_t i = 0; i < kNotes; ++i)
            made.push_back(i % 3 == 2 ? WordPadBody(words) : EditorBody(words));
        return made;
    }();
    return bodies;
}

void BM_CopyBodies(benchmark::State& state)
{
    sample::CopyBodies(state, Bodies());
}
BENCHMARK(BM_CopyBodies)->Unit(benchmark::kMillisecond);

// What RtfToText does with each body: the plain text straight from the reader.
void BM_RtfToText(benchmark::State& state)
{
    for (auto _ : state)
        for (const std::string& body : Bodies())
            benchmark::DoNotOptimize(RtfReader::readPlainText(body, RichEditModel::kMaxTextLength));
    state.SetBytesProcessed(state.iterations() * sample::TotalBytes(Bodies()));
}
BENCHMARK(BM_RtfToText)->Unit(benchmark::kMillisecond);

// The same plain text through the rich-text model: the body loaded into a control, its text taken.
void BM_RtfToTextThroughModel(benchmark::State& state)
{
    RichEditModel editor;
    for (auto _ : state) {
        for (const std::string& body : Bodies()) {
            editor.SetRTF(body);
            benchmark::DoNotOptimize(editor.GetPlainText());
        }
    }
    state.SetBytesProcessed(state.iterations() * sample::TotalBytes(Bodies()));
}
BENCHMARK(BM_RtfToTextThroughModel)->Unit(benchmark::kMillisecond);

void BM_RtfReadWrite(benchmark::State& state)
{
    for (auto _ : state) {
        for (const std::string& body : Bodies()) {
            const RtfReadResult read = RtfReader::read(body, CharFormat {}, RichEditModel::kMaxTextLength);
            benchmark::DoNotOptimize(RtfWriter::write(read.text));
        }
    }
    state.SetBytesProcessed(state.iterations() * sample::TotalBytes(Bodies()));
    state.counters["MB of RTF"] = static_cast<double>(sample::TotalBytes(Bodies())) / 1e6;
}
BENCHMARK(BM_RtfReadWrite)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vesk
