#pragma once

#include "config/VConfigItems.h"

// What the settings store asks of the main window's splitter. The splitter sits below the
// settings in the build, so it is answered here, where both can be seen.
namespace vesk {

class TVPSplitter;

class TSplitterSettings : public IKConfigSplitter {
public:
    explicit TSplitterSettings(TVPSplitter& splitter)
        : splitter_(splitter)
    {
    }
    int Orientation() const override;
    void SetOrientation(int orientation) override;
    int Position() const override;
    void SetPosition(int position) override;

private:
    TVPSplitter& splitter_;
};

} // namespace vesk
