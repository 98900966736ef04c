#include "app/SplitterSettings.h"

#include "widgets/VPSplitter.h"

namespace vesk {

int TSplitterSettings::Orientation() const
{
    return splitter_.Orientation();
}

void TSplitterSettings::SetOrientation(int orientation)
{
    // Only the two stored values mean anything; any other number is taken as side by side.
    splitter_.SetOrientation(
        orientation == TVPSplitter::soHorizontal ? TVPSplitter::soHorizontal : TVPSplitter::soVertical);
}

int TSplitterSettings::Position() const
{
    return splitter_.Position();
}

void TSplitterSettings::SetPosition(int position)
{
    splitter_.SetPosition(position);
}

} // namespace vesk
