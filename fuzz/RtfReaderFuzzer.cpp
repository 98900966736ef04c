// The RTF reader: note bodies, pasted text and imported files. It promises never to fail, so
// any exception at all is a fault. What it reads must stay within the length asked for, and
// written out and read again it must stay the same model.

#include "FuzzSupport.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace vesk;
using namespace vesk::fuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    WriteSeedsIfAsked([](SeedWriter& seeds) {
        seeds.add("plain", "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Hello\\par}");
        seeds.add("formats",
            "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier New;}}"
            "{\\colortbl;\\red255\\green0\\blue0;}\\pard\\qc\\li720\\fi-360\\tx1440 "
            "{\\b bold}{\\i italic}{\\ul under}\\cf1 red\\f1\\fs28 big\\tab\\'e9\\u8364?\\par"
            "{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}bullet\\par}");
        seeds.add("table", "{\\rtf1\\trowd\\cellx1000\\cellx2000 a\\cell b\\cell\\row}");
        seeds.add("skipped",
            "{\\rtf1{\\info{\\title t}}{\\*\\generator g;}{\\pict\\pngblip 89504e47}{\\object x}"
            "{\\header h}\\bin4 abcd text}");
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider input(bytes, size);
    // The last byte picks the limit; the usual last bytes of a real file (a brace, a line end)
    // leave it at the note body's own, so seeds are read whole.
    static constexpr std::size_t limits[] = { 0, 1, 2, 7, 64, 255, 440, 65000 };
    const auto choice = input.ConsumeIntegral<std::uint8_t>();
    const std::size_t maxLength = choice >= 248 ? limits[choice - 248] : 1 << 20;
    const std::string rtf = input.ConsumeRemainingBytesAsString();
    RtfReader::isRtf(rtf);
    const RtfReadResult result = RtfReader::read(rtf, CharFormat {}, maxLength);
    if (result.text.length() > maxLength && !(maxLength == 0 && result.text.empty()))
        Fault("read more than the length asked for");
    result.text.ansiText();
    result.text.utf8Text();
    if (result.truncated)
        return 0;
    // The writer's RTF of a model must read back into the same model. Text the reader let
    // through in a form the writer cannot say comes back normalised once, so the check starts
    // from the first reading of written RTF.
    const RichText once = RtfReader::read(RtfWriter::write(result.text), CharFormat {}, maxLength).text;
    const RtfReadResult twice = RtfReader::read(RtfWriter::write(once), CharFormat {}, maxLength);
    if (twice.truncated || twice.text.paragraphs() != once.paragraphs())
        Fault("the written RTF reads back into another model");
    return 0;
}
