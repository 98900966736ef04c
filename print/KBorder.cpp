#include "print/KBorder.h"

namespace vesk {

namespace {

constexpr auto npos = std::string_view::npos;

// The text from start up to end (npos: to the end); codes out of order give an empty part
// rather than one running backwards.
std::string Between(std::string_view text, std::size_t start, std::size_t end)
{
    if (end == npos)
        end = text.size();
    return end > start ? std::string(text.substr(start, end - start)) : std::string();
}

} // namespace

void TKBorder::SetText(std::string_view text)
{
    const std::size_t left = text.find("&l");
    const std::size_t centre = text.find("&c");
    const std::size_t right = text.find("&r");

    LeftText = Between(text, left == npos ? 0 : left + 2, centre != npos ? centre : right);
    CentreText = centre == npos ? std::string() : Between(text, centre + 2, right);
    RightText = right == npos ? std::string() : Between(text, right + 2, npos);
}

} // namespace vesk
