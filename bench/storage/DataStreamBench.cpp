// Typed encoding of 100,000 note-like records (id, title, a body of about 200 bytes, flags, two
// date-times) into a memory stream and back, next to a plain memcpy of the same encoded bytes.
#include "storage/DataStream.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int noteCount = 100000;

struct Note {
    std::int32_t id;
    std::string title;
    std::string body;
    std::uint8_t flags;
    double created;
    double modified;
};

const std::vector<Note>& notes()
{
    static const std::vector<Note> all = [] {
        std::vector<Note> list;
        list.reserve(noteCount);
        for (int i = 0; i < noteCount; ++i)
            list.push_back({ i + 1, "Note title number " + std::to_string(i),
                std::string(180 + i % 40, static_cast<char>('a' + i % 26)), static_cast<std::uint8_t>(i & 31),
                45000.0 + i / 1440.0, 45100.0 + i / 1440.0 });
        return list;
    }();
    return all;
}

// The order of these writes is the record layout: readNotes must read the same fields in the same
// order with the matching methods (String against LongString), or every later field is read from
// the wrong bytes.
void writeNotes(vesk::TDataStream& data)
{
    for (const Note& note : notes()) {
        data.WriteInteger(note.id);
        data.WriteString(note.title);
        data.WriteLongString(note.body);
        data.WriteByte(note.flags);
        data.WriteDateTime(note.created);
        data.WriteDateTime(note.modified);
    }
}

// Reads exactly noteCount records into the one Note, each overwriting the last, so only the final
// record survives; the stream must hold at least that many.
void readNotes(vesk::TDataStream& data, Note& note)
{
    for (int i = 0; i < noteCount; ++i) {
        note.id = data.ReadInteger();
        data.ReadString(note.title);
        data.ReadLongString(note.body);
        note.flags = data.ReadByte();
        note.created = data.ReadDateTime();
        note.modified = data.ReadDateTime();
    }
}

// Encodes all the notes into a fresh stream only to learn the byte count that the throughput
// figures are based on.
std::int64_t encodedSize()
{
    vesk::TMemoryStream memory;
    vesk::TDataStream data(memory);
    writeNotes(data);
    return memory.Size();
}

void BM_DataStreamWriteReadNotes(benchmark::State& state)
{
    Note note;
    for (auto _ : state) {
        vesk::TMemoryStream memory;
        vesk::TDataStream data(memory);
        writeNotes(data);
        // Rewinding is needed before reading; without it the reads would start at the end of what
        // was just written.
        memory.SetPosition(0);
        readNotes(data, note);
        benchmark::DoNotOptimize(note.id);
    }
    // encodedSize runs after the timing loop, so its own encoding is not counted.
    state.SetBytesProcessed(state.iterations() * encodedSize());
    state.SetItemsProcessed(state.iterations() * noteCount);
}
BENCHMARK(BM_DataStreamWriteReadNotes)->Unit(benchmark::kMillisecond);

// Writing into a stream that already has the room, so no growth or fresh pages are counted.
void BM_DataStreamWriteNotes(benchmark::State& state)
{
    vesk::TMemoryStream memory;
    vesk::TDataStream data(memory);
    // This first write grows the stream to its full size before timing starts, so each timed pass
    // only overwrites bytes that are already there.
    writeNotes(data);
    for (auto _ : state) {
        memory.SetPosition(0);
        writeNotes(data);
        // Keeps the compiler from treating the stream writes as dead stores.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * memory.Size());
    state.SetItemsProcessed(state.iterations() * noteCount);
}
BENCHMARK(BM_DataStreamWriteNotes)->Unit(benchmark::kMillisecond);

void BM_DataStreamReadNotes(benchmark::State& state)
{
    vesk::TMemoryStream memory;
    vesk::TDataStream data(memory);
    writeNotes(data);
    Note note;
    for (auto _ : state) {
        memory.SetPosition(0);
        readNotes(data, note);
        benchmark::DoNotOptimize(note.id);
    }
    // The stream was filled once before the loop and only read since, so Size is the encoded size
    // of one pass.
    state.SetBytesProcessed(state.iterations() * memory.Size());
    state.SetItemsProcessed(state.iterations() * noteCount);
}
BENCHMARK(BM_DataStreamReadNotes)->Unit(benchmark::kMillisecond);

// The reference: the encoded bytes copied out and back, as write and read would move them.
void BM_MemcpyNotesBytes(benchmark::State& state)
{
    const auto size = static_cast<std::size_t>(encodedSize());
    // What the bytes hold does not matter here; only the size, equal to the encoded notes, is
    // matched.
    std::vector<char> source(size, 'n');
    std::vector<char> target(size);
    for (auto _ : state) {
        // One copy out and one back per iteration, standing for the one write and the one read of
        // BM_DataStreamWriteReadNotes.
        std::memcpy(target.data(), source.data(), size);
        benchmark::ClobberMemory();
        std::memcpy(source.data(), target.data(), size);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
    state.SetItemsProcessed(state.iterations() * noteCount);
}
BENCHMARK(BM_MemcpyNotesBytes)->Unit(benchmark::kMillisecond);

} // namespace
