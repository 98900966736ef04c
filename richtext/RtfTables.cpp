/*
 * Collects an RTF document's font and colour tables as the reader passes them entry by entry, then
 * answers which face, charset, code page and colour a number stands for. A font entry is built in
 * font_, nameBytes_ and name_ between startFont and endFont, which stores it in fonts_ and clears
 * that state. Name bytes are decoded in the entry's own code page, so charset and code-page words
 * must come before the name.
 */
#include "richtext/RtfTables.h"

#include "richtext/Utf8.h"

#include <algorithm>

namespace vesk {

void RtfTables::startFont(int number)
{
    // Ending the open entry first means an entry with no ';' is still stored when the next font
    // starts.
    endFont();
    building_ = number;
}

void RtfTables::setFontCharset(int charset)
{
    if (building_)
        font_.charset = charset;
}

void RtfTables::setFontCodePage(int codePage)
{
    if (building_)
        font_.codePage = codePage;
}

void RtfTables::fontNameByte(unsigned char byte, bool escaped)
{
    if (!building_)
        return;
    // Control bytes are dropped. The cap on pending bytes plus decoded characters stops a name
    // that has no ';' from growing without bound.
    if (byte == ';' && !escaped)
        endFont();
    else if (byte >= 0x20 && nameBytes_.size() + name_.size() < 4 * kMaxFaceLength)
        nameBytes_ += static_cast<char>(byte);
}

void RtfTables::fontNameCharacter(char32_t c)
{
    if (!building_)
        return;
    decoder_.decode(nameCodePage(), nameBytes_, name_);
    nameBytes_.clear();
    // \uN spells a character beyond the first plane as two surrogate halves; join them here, and
    // endFont drops any half left alone, which is no character and no valid UTF-8.
    const bool lowHalf = c >= 0xDC00 && c <= 0xDFFF;
    if (lowHalf && !name_.empty() && name_.back() >= 0xD800 && name_.back() <= 0xDBFF) {
        // For example, 0xD83D then 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        name_.back() = 0x10000 + ((name_.back() - 0xD800) << 10) + (c - 0xDC00);
        return;
    }
    if (name_.size() < kMaxFaceLength)
        name_ += c;
}

// Names are written in the font's code page, except those of symbol fonts, whose own code page
// holds signs instead of letters.
int RtfTables::nameCodePage() const
{
    const int codePage = font_.codePage > 0
        ? font_.codePage
        : CodePageDecoder::codePageOfCharset(font_.charset, documentCodePage_);
    return codePage == kPrivateSymbolCodePage ? documentCodePage_ : codePage;
}

void RtfTables::endFont()
{
    if (!building_)
        return;
    decoder_.decode(nameCodePage(), nameBytes_, name_);
    std::erase_if(name_, [](char32_t c) { return c >= 0xD800 && c <= 0xDFFF; });
    while (!name_.empty() && (name_.back() == U' ' || name_.back() == U';'))
        name_.pop_back();
    const auto first = std::min(name_.find_first_not_of(U' '), name_.size());
    font_.face = utf8::encode(std::u32string_view(name_).substr(first, kMaxFaceLength));
    // A repeated font number replaces the earlier entry even when the table is full. New numbers
    // beyond kMaxFonts are dropped.
    if (fonts_.size() < kMaxFonts || fonts_.count(*building_))
        fonts_[*building_] = std::move(font_);
    font_ = {};
    building_.reset();
    nameBytes_.clear();
    name_.clear();
}

void RtfTables::setRed(int value)
{
    colour_.automatic = false;
    // Out-of-range components are clamped, so 300 becomes 255 and -5 becomes 0.
    colour_.red = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

void RtfTables::setGreen(int value)
{
    colour_.automatic = false;
    colour_.green = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

void RtfTables::setBlue(int value)
{
    colour_.automatic = false;
    colour_.blue = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

void RtfTables::endColour()
{
    if (colours_.size() < kMaxColours)
        colours_.push_back(colour_);
    colour_ = {};
}

const RtfTables::Font* RtfTables::find(int font) const
{
    // A negative number looks up defaultFont_, which stays -1 until setDefaultFont is called.
    const auto found = fonts_.find(font >= 0 ? font : defaultFont_);
    return found == fonts_.end() ? nullptr : &found->second;
}

int RtfTables::codePageOf(int font) const
{
    const Font* f = find(font);
    if (!f)
        return documentCodePage_;
    if (f->codePage > 0)
        return f->codePage;
    if (f->charset == kSymbolCharset)
        return f->face == "Symbol" ? kSymbolFaceCodePage : kPrivateSymbolCodePage;
    return CodePageDecoder::codePageOfCharset(f->charset, documentCodePage_);
}

void RtfTables::applyFont(int font, CharFormat& format) const
{
    const Font* f = find(font);
    if (!f)
        return;
    if (!f->face.empty())
        format.face = f->face;
    if (f->charset >= 0)
        format.charset = static_cast<std::uint8_t>(std::clamp(f->charset, 0, 255));
}

TextColour RtfTables::colour(int index) const
{
    // Indexes out of range, including negative ones and indexes past dropped entries, give a
    // default TextColour. That is the same value as an entry written without components.
    return index >= 0 && static_cast<std::size_t>(index) < colours_.size()
        ? colours_[static_cast<std::size_t>(index)]
        : TextColour {};
}

} // namespace vesk
