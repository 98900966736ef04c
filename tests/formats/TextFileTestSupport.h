#pragma once

// Small pieces the text and RTF format tests share.

#include "core/VeskData.h"
#include "storage/Stream.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <pthread.h>
#include <stdexcept>
#include <string>

namespace vesk::testing {

// A memory stream holding the text, positioned at its start.
class TextBlock final : public TMemoryStream {
public:
    explicit TextBlock(const std::string& text)
    {
        WriteBuffer(text.data(), text.size());
        SetPosition(0);
    }
};

inline std::string StreamText(TMemoryStream& stream)
{
    const auto bytes = stream.Bytes();
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Appends a child in the parent's own order.
inline TNote* AddNote(TNote& parent, const std::string& title, const std::string& text)
{
    auto note = std::make_unique<TNote>(title);
    note->SetText(text);
    TNote* added = note.get();
    parent.GetChildren().SetSortOrder(soNone);
    parent.GetChildren().Insert(std::move(note), -1);
    return added;
}

// A chain of notes, each the only child of the one before, titled by their depth from 0.
inline void AddChain(TNote& top, int depth)
{
    TNote* parent = &top;
    for (int i = 1; i <= depth; ++i)
        parent = AddNote(*parent, std::to_string(i), "");
}

// Runs the work on a thread whose stack holds only a few thousand calls, so that work which
// recurses once per level of a deep tree fails here rather than on a user's document.
inline void RunOnSmallStack(const std::function<void()>& work)
{
    struct Job {
        const std::function<void()>* work;
        std::exception_ptr error;
    } job { &work, nullptr };
    const auto run = [](void* data) -> void* {
        auto* job = static_cast<Job*>(data);
        try {
            (*job->work)();
        } catch (...) {
            job->error = std::current_exception();
        }
        return nullptr;
    };
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 256 * 1024);
    pthread_t thread;
    const int created = pthread_create(&thread, &attributes, run, &job);
    pthread_attr_destroy(&attributes);
    if (created != 0)
        throw std::runtime_error("pthread_create failed");
    pthread_join(thread, nullptr);
    if (job.error)
        std::rethrow_exception(job.error);
}

} // namespace vesk::testing
