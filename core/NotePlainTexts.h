#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

class TNote;

// The plain text of many notes' bodies (TVHelper::RtfToText), read in a fixed order by a walk
// on one thread, and worked out a batch ahead on every core: the bodies of different notes are
// independent work, and turning RTF into text is nearly all the cost of searching or exporting
// a document. Nothing is kept beyond the current batch, so memory stays that of a few megabytes
// of text whatever the document's size.
class TNotePlainTexts {
public:
    // Whether the walk wants the note with this text at all; asked on any thread, right after
    // the conversion, so that a test that turns most notes away is shared out as well.
    using TWanted = std::function<bool(const TNote& note, std::string_view text)>;
    // Whether the walk may want the note, asked on any thread before its text is worked out:
    // false spares the conversion, and the note is not wanted.
    using TWorthReading = std::function<bool(const TNote& note)>;
    // Turns a wanted note's text into what the walk reads, on any thread: work done per note,
    // such as laying the text out for a file, is shared out with the conversion.
    using TFinish = std::function<void(const TNote& note, std::string& text)>;

    explicit TNotePlainTexts(std::vector<const TNote*> notes, TWanted wanted = nullptr,
        TWorthReading worthReading = nullptr, TFinish finish = nullptr);

    std::size_t Count() const { return notes_.size(); }
    const TNote& Note(std::size_t index) const { return *notes_[index]; }
    // Indexes are asked in increasing order, Wanted before Text. Text is valid until the next
    // call, and empty for a note not wanted.
    bool Wanted(std::size_t index);
    const std::string& Text(std::size_t index);

private:
    void reach(std::size_t index);
    void convertBatchFrom(std::size_t first);

    std::vector<const TNote*> notes_;
    TWanted wanted_;
    TWorthReading worthReading_;
    TFinish finish_;
    std::size_t batchStart_ = 0;
    // The most notes of the next batch.
    std::size_t batchNotes_;
    std::vector<std::string> batch_;
    std::vector<char> batchWanted_; // not vector<bool>: threads set neighbouring entries at once
};

} // namespace vesk
