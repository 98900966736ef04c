#pragma once

// Pieces every fuzz target shares: the rule for what a reader may throw, a check of the notes
// tree a reader built, and the seeds a target writes for its own corpus.
//
// A reader of outside data may refuse its input only with one of the program's exceptions.
// Anything else that escapes (std::bad_alloc, std::length_error, an out-of-range access caught
// by the sanitizers) is a fault, and so is a failed internal consistency check: valid or not,
// input must never reach one.

#include "core/VeskData.h"
#include "storage/Stream.h"
#include "util/Exceptions.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vesk::fuzz {

// Stops the run so that libFuzzer keeps the input.
[[noreturn]] inline void Fault(const char* what, const std::string& detail = {})
{
    std::fprintf(stderr, "fuzz fault: %s %s\n", what, detail.c_str());
    std::abort();
}

// Runs a reader; the program's own refusals are the expected outcome of bad input.
template <class Reader> bool Refused(Reader&& reader)
{
    try {
        std::forward<Reader>(reader)();
        return false;
    } catch (const EAssertionFailed& failure) {
        Fault("consistency check reached:", failure.what());
    } catch (const Exception&) {
        return true;
    }
}

// A memory stream holding a copy of the input.
inline void Fill(TMemoryStream& stream, std::span<const std::uint8_t> bytes)
{
    if (!bytes.empty())
        stream.WriteBuffer(bytes.data(), bytes.size());
    stream.SetPosition(0);
}

inline std::string Bytes(TMemoryStream& stream)
{
    const auto bytes = stream.Bytes();
    return { reinterpret_cast<const char*>(bytes.data()), bytes.size() };
}

// The shape a reader must leave the tree in: every note knows the list it is in and every list
// its owner, each note is reached once, and every sorted list is in its order.
inline void CheckTree(const TNote& root)
{
    std::vector<const TNote*> pending { &root };
    while (!pending.empty()) {
        const TNote* note = pending.back();
        pending.pop_back();
        const TNoteList* children = note->Children();
        if (!children)
            continue;
        if (children->Owner() != note)
            Fault("children list with a wrong owner");
        const TNoteCompare compare = NoteComparison(children->SortOrder());
        for (int i = 0; i < children->Count(); ++i) {
            const TNote* child = children->Items(i);
            if (child->ParentList() != children)
                Fault("note with a wrong parent list");
            if (children->IsSorted() && i > 0 && compare(children->Items(i - 1), child) > 0)
                Fault("sorted list out of order");
            pending.push_back(child);
        }
    }
}

// Seeds: when VESK_FUZZ_SEEDS names a folder, LLVMFuzzerInitialize has the target write its
// seeds there and ends the process before any fuzzing; scripts/fuzz does this first, so the
// seeds always come from the current writers rather than from files kept in the repository.
class SeedWriter {
public:
    explicit SeedWriter(std::filesystem::path folder)
        : folder_(std::move(folder))
    {
        std::filesystem::create_directories(folder_);
    }

    void add(const std::string& name, std::string_view bytes)
    {
        std::ofstream out(folder_ / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            Fault("cannot write the seed", (folder_ / name).string());
    }

private:
    std::filesystem::path folder_;
};

inline void WriteSeedsIfAsked(const std::function<void(SeedWriter&)>& writeSeeds)
{
    const char* folder = std::getenv("VESK_FUZZ_SEEDS");
    if (!folder || !*folder)
        return;
    SeedWriter writer(folder);
    writeSeeds(writer);
    std::exit(0);
}

} // namespace vesk::fuzz
