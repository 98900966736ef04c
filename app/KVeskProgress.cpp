#include "app/KVeskProgress.h"

#include "widgets/ModelText.h"

#include <QLabel>

namespace vesk {

TKVeskProgress::TKVeskProgress(QLabel* panel)
    : panel_(panel)
{
}

void TKVeskProgress::SetPosition(std::int32_t position)
{
    // Repainting once per percent rather than once per note keeps a large save fast.
    const int before = Percent();
    TKProgress::SetPosition(position);
    if (Active() && Percent() != before)
        Show(Text() + " " + std::to_string(Percent()) + "%");
}

void TKVeskProgress::SetText(const std::string& text)
{
    TKProgress::SetText(text);
    Show(text);
}

void TKVeskProgress::Show(const std::string& text)
{
    panel_->setText(FromModelText(text));
    panel_->repaint();
}

} // namespace vesk
