#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A page header or footer: three parts placed at the left, the centre and the right of the page.
namespace vesk {

class TKBorder {
public:
    std::string LeftText;
    std::string CentreText;
    std::string RightText;
    // Twips from the top edge to the header's line, or from the bottom edge to the top of the
    // footer's line.
    std::int32_t Offset = 720;

    bool IsEmpty() const { return LeftText.empty() && CentreText.empty() && RightText.empty(); }

    // Splits at the first "&l", "&c" and "&r", expected in that order; text before the first
    // code belongs to the left part, and the codes themselves are dropped.
    void SetText(std::string_view text);
};

} // namespace vesk
