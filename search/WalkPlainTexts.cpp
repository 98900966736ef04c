#include "search/WalkPlainTexts.h"

#include "core/NotePlainTexts.h"
#include "core/VeskData.h"
#include "search/SearchOrder.h"

namespace vesk {

namespace {

// A walk asks for the notes one after another, or passes over a few (a locked note it stepped
// past, a note's title match it showed); further away it has started again elsewhere.
constexpr std::size_t kLookAhead = 4;

} // namespace

TWalkPlainTexts::TWalkPlainTexts(TNote& root, const TSearchPattern& pattern)
    : root_(root)
    , sieve_(pattern)
{
}

TWalkPlainTexts::~TWalkPlainTexts() = default;

const std::string& TWalkPlainTexts::Text(TNote& note)
{
    if (forgotten_.contains(&note)) {
        // Shown and perhaps changed by the walk itself: read as it is stored now.
        converted_ = StoredPlainText(note);
        return converted_;
    }
    std::size_t at = texts_ ? last_ : order_.size();
    while (at < order_.size() && at < last_ + kLookAhead && order_[at] != &note)
        ++at;
    if (at >= order_.size() || order_[at] != &note) {
        StartAt(note);
        at = 0;
    }
    last_ = at;
    return texts_->Wanted(at) ? texts_->Text(at) : empty_;
}

void TWalkPlainTexts::Forget(const TNote* note)
{
    if (note)
        forgotten_.insert(note);
}

void TWalkPlainTexts::StartAt(TNote& note)
{
    // The whole order once round from the note, so that the walk comes to no end of it; the
    // texts themselves are worked out a batch at a time as the walk comes to them.
    order_.clear();
    order_.push_back(&note);
    TSearchOrder order(root_, true);
    order.MoveTo(&note);
    // A note the order passes over stands for its subtree and never comes again: the first note
    // after it does.
    TNote* const first = order.Next(true);
    for (TNote* next = first; next && next != &note;) {
        order_.push_back(next);
        next = order.Next(true);
        if (next == first)
            break;
    }
    texts_ = std::make_unique<TNotePlainTexts>(std::vector<const TNote*>(order_.begin(), order_.end()),
        nullptr, [this](const TNote& each) { return sieve_.MayMatch(each); });
    last_ = 0;
}

} // namespace vesk
