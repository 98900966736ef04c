#include "core/NotePlainTexts.h"

#include "core/VUtility.h"
#include "core/VeskData.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>

namespace vesk {

namespace {

// A batch ends after this much RTF: enough work that starting the helper threads costs next to
// nothing, little enough that its texts take little memory.
constexpr std::size_t kBatchBytes = 4 << 20;
constexpr std::size_t kBatchNotes = 8192;
// The first batch is small and each next one twice as large, so that a walk that stops at one of
// the first notes (Find Next finding a match near by) has not waited for thousands.
constexpr std::size_t kFirstBatchNotes = 32;
// Threads take notes this many at a time, so that a few long bodies do not leave one waiting.
constexpr std::size_t kChunkNotes = 16;

} // namespace

TNotePlainTexts::TNotePlainTexts(
    std::vector<const TNote*> notes, TWanted wanted, TWorthReading worthReading, TFinish finish)
    : notes_(std::move(notes))
    , wanted_(std::move(wanted))
    , worthReading_(std::move(worthReading))
    , finish_(std::move(finish))
    , batchNotes_(kFirstBatchNotes)
{
}

bool TNotePlainTexts::Wanted(std::size_t index)
{
    reach(index);
    return batchWanted_[index - batchStart_] != 0;
}

const std::string& TNotePlainTexts::Text(std::size_t index)
{
    reach(index);
    return batch_[index - batchStart_];
}

void TNotePlainTexts::reach(std::size_t index)
{
    if (index < batchStart_ || index >= batchStart_ + batch_.size())
        convertBatchFrom(index);
}

void TNotePlainTexts::convertBatchFrom(std::size_t first)
{
    std::size_t end = first;
    for (std::size_t bytes = 0; end < notes_.size() && end - first < batchNotes_ && bytes < kBatchBytes;
         ++end)
        bytes += notes_[end]->Text().size();
    batchNotes_ = std::min(batchNotes_ * 2, kBatchNotes);
    batchStart_ = first;
    batch_.assign(end - first, std::string());
    batchWanted_.assign(end - first, 0);

    const auto convertOne = [&](std::size_t i) {
        const TNote& note = *notes_[first + i];
        if (worthReading_ && !worthReading_(note))
            return;
        std::string text = TVHelper::Helper().RtfToText(note.Text());
        if (!wanted_ || wanted_(note, text)) {
            if (finish_)
                finish_(note, text);
            batch_[i] = std::move(text);
            batchWanted_[i] = 1;
        }
    };
    std::atomic<std::size_t> next { 0 };
    const auto convert = [&] {
        for (std::size_t chunk; (chunk = next.fetch_add(kChunkNotes)) < batch_.size();)
            for (std::size_t i = chunk; i < std::min(chunk + kChunkNotes, batch_.size()); ++i)
                convertOne(i);
    };
    const std::size_t helpers = std::min<std::size_t>(
        std::max(std::thread::hardware_concurrency(), 1u) - 1, batch_.size() / kChunkNotes);
    // Out of memory is all a conversion can fail with; it is raised on the walking thread, as if
    // that thread had done all the work, once every thread has stopped.
    std::vector<std::exception_ptr> failures(helpers + 1);
    const auto guarded = [&](std::size_t slot) {
        try {
            convert();
        } catch (...) {
            failures[slot] = std::current_exception();
            next = batch_.size();
        }
    };
    std::vector<std::thread> threads;
    for (std::size_t t = 1; t <= helpers; ++t) {
        try {
            threads.emplace_back(guarded, t);
        } catch (const std::system_error&) {
            break; // no thread to be had: the walking thread does the work left
        }
    }
    guarded(0);
    for (std::thread& thread : threads)
        thread.join();
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

} // namespace vesk
