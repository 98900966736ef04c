/*
 * Progress state that may change only between Start and Finish or Cancel. Each setter checks its
 * value against the current limit or position, Percent is derived from both, and the two end calls
 * clear the active flag and reset the text.
 */
#include "util/KProgress.h"

#include "util/Exceptions.h"

namespace vesk {

void TKProgress::SetLimit(std::int32_t limit)
{
    if (!active_)
        return;
    // The check against the position means the limit cannot be lowered below work already
    // reported.
    if (limit < 1 || limit < position_)
        throw ERangeError("Illegal progress limit");
    limit_ = limit;
}

void TKProgress::SetPosition(std::int32_t position)
{
    if (!active_)
        return;
    if (position < 0 || position > limit_)
        throw ERangeError("Illegal progress value");
    position_ = position;
}

void TKProgress::SetText(const std::string& text)
{
    text_ = text;
}

int TKProgress::Percent() const
{
    if (!active_)
        return 0;
    // The 64-bit product cannot overflow, and limit_ is at least 1, both by default and through
    // SetLimit. Example: position 3 of limit 8 gives 300 / 8 = 37.
    return static_cast<int>(std::int64_t { position_ } * 100 / limit_);
}

void TKProgress::Start()
{
    position_ = 0;
    active_ = true;
}

void TKProgress::Finish()
{
    active_ = false;
    position_ = limit_;
    SetText(title_ + " Completed");
}

void TKProgress::Cancel()
{
    active_ = false;
    SetText("");
}

} // namespace vesk
