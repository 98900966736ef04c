#pragma once

#include <cstdint>
#include <string>

// The progress of a long load, save or print. Formats and file code advance it; the main window
// derives a reporter that shows it in the status bar.
namespace vesk {

class TKProgress {
public:
    TKProgress() = default;
    TKProgress(const TKProgress&) = delete;
    TKProgress& operator=(const TKProgress&) = delete;
    virtual ~TKProgress() = default;

    // Outside Start ... Finish these are ignored. A limit below 1 or below the position raises
    // ERangeError "Illegal progress limit"; a position outside 0..limit raises ERangeError
    // "Illegal progress value".
    virtual void SetLimit(std::int32_t limit);
    virtual void SetPosition(std::int32_t position);
    virtual void SetText(const std::string& text);

    // 0 while inactive.
    int Percent() const;

    void Start();
    // Shows the title followed by " Completed".
    void Finish();
    // Ends an operation that failed: inactive, and the text emptied, so that neither a stale
    // percentage nor the "Completed" of an earlier operation is left standing.
    void Cancel();

    std::int32_t Limit() const { return limit_; }
    std::int32_t Position() const { return position_; }
    const std::string& Text() const { return text_; }
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title) { title_ = title; }
    bool Active() const { return active_; }

protected:
    std::int32_t limit_ = 100;
    std::int32_t position_ = 0;
    std::string text_;
    std::string title_;
    bool active_ = false;
};

} // namespace vesk
