#pragma once

#include "util/KProgress.h"

class QLabel;

// The progress of loading, saving and printing, shown in the status bar's hint panel as the
// progress text, a blank and the percentage ("Saving... 40%"). The panel repaints at once, since
// the work runs on the one thread and no event is handled until it ends.
namespace vesk {

class TKVeskProgress : public TKProgress {
public:
    explicit TKVeskProgress(QLabel* panel);

    void SetPosition(std::int32_t position) override;
    void SetText(const std::string& text) override;

private:
    void Show(const std::string& text);

    QLabel* panel_;
};

} // namespace vesk
