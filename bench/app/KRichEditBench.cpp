#include "app/KRichEdit.h"
#include "bench/support/QtBenchMain.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>

// What moving from one note to another costs in the editor: the body of the note left is taken
// as RTF (it was modified) and the next note's body is loaded. Bodies are 50 KB of RTF as the
// editor writes it: paragraphs of mixed formatting, bullets, accented and Cyrillic words.
// BM_ReaderOnly and BM_WriterOnly are the model's own share of the same work, measured in the
// same run as the reference.
namespace vesk {
namespace {

constexpr std::size_t kBodyBytes = 50 * 1024;

std::string MakeBody(std::uint32_t seed)
{
    static const char32_t* const words[] = { U"note", U"meeting", U"Tuesday", U"café", U"résumé", U"project",
        U"the", U"and", U"of", U"Привет", U"budget", U"€42", U"naïve", U"draft", U"follow-up", U"Zürich" };
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    CharFormat plain;
    plain.face = "Arial";
    plain.halfPoints = 20;
    RichText text(plain);
    std::size_t position = 0;
    std::string rtf;
    while (rtf.size() < kBodyBytes) {
        const std::size_t start = position;
        for (std::size_t w = 0, count = 10 + next() % 60; w < count; ++w) {
            CharFormat format = plain;
            format.bold = next() % 7 == 0;
            format.italic = next() % 9 == 0;
            if (next() % 13 == 0)
                format.colour = TextColour::Rgb(200, 0, 0);
            position = text.insertText(position, std::u32string(words[next() % 16]) + U" ", format);
        }
        ParaFormat para;
        para.bullet = next() % 4 == 0;
        para.leftIndent = para.bullet ? 720 : 0;
        para.firstLineIndent = para.bullet ? -360 : 0;
        text.setParaFormat(start, 0, para);
        position = text.insertText(position, U"\r\n", plain);
        rtf = RtfWriter::write(text);
    }
    return rtf;
}

const std::string& Body(int which)
{
    static const std::string bodies[] = { MakeBody(1), MakeBody(2) };
    return bodies[which];
}

// An editor as the main window has it: shown, of a usual size.
class ShownEditor {
public:
    ShownEditor()
    {
        edit.resize(700, 500);
        edit.show();
        QApplication::processEvents();
    }
    TKRichEdit edit;
};

void BM_SwitchNotes(benchmark::State& state)
{
    ShownEditor shown;
    TKRichEdit& edit = shown.edit;
    TVFont font;
    font.Name = "Arial";
    font.Size = 10;
    edit.Reset(font);
    edit.SetRTF(Body(0));
    int current = 0;
    for (auto _ : state) {
        edit.SetModified(true);
        std::string committed = edit.GetRTF();
        benchmark::DoNotOptimize(committed.data());
        current = 1 - current;
        edit.Reset(font);
        edit.SetRTF(Body(current));
        // Layout and painting of the new note happen when the event loop runs.
        QApplication::processEvents();
    }
    state.SetBytesProcessed(
        state.iterations() * static_cast<std::int64_t>(Body(0).size() + Body(1).size()) / 2);
}
BENCHMARK(BM_SwitchNotes)->Unit(benchmark::kMillisecond);

void BM_SetRTF(benchmark::State& state)
{
    TKRichEdit edit;
    for (auto _ : state)
        edit.SetRTF(Body(0));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Body(0).size()));
}
BENCHMARK(BM_SetRTF)->Unit(benchmark::kMillisecond);

void BM_GetRTF(benchmark::State& state)
{
    TKRichEdit edit;
    edit.SetRTF(Body(0));
    for (auto _ : state) {
        std::string rtf = edit.GetRTF();
        benchmark::DoNotOptimize(rtf.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Body(0).size()));
}
BENCHMARK(BM_GetRTF)->Unit(benchmark::kMillisecond);

void BM_ReaderOnly(benchmark::State& state)
{
    for (auto _ : state) {
        RtfReadResult read = RtfReader::read(Body(0), CharFormat {}, 1u << 22);
        benchmark::DoNotOptimize(&read);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Body(0).size()));
}
BENCHMARK(BM_ReaderOnly)->Unit(benchmark::kMillisecond);

void BM_WriterOnly(benchmark::State& state)
{
    const RichText text = RtfReader::read(Body(0), CharFormat {}, 1u << 22).text;
    for (auto _ : state) {
        std::string rtf = RtfWriter::write(text);
        benchmark::DoNotOptimize(rtf.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Body(0).size()));
}
BENCHMARK(BM_WriterOnly)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vesk

int main(int argc, char** argv)
{
    return vesk::sample::RunWithApplication<QApplication>(argc, argv);
}
