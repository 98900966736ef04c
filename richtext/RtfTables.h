#pragma once

#include "richtext/CodePageDecoder.h"
#include "richtext/RichFormat.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// The font and colour tables of an RTF document, as the reader meets them, and the document's
// code page. Fonts decide the code page of the bytes written in them.
namespace vesk {

class RtfTables {
public:
    static constexpr std::size_t kMaxFonts = 4096;
    static constexpr std::size_t kMaxColours = 4096;
    // Every run carries its face, so an endless name would be copied endlessly. The platform's
    // faces have at most 31 characters.
    static constexpr std::size_t kMaxFaceLength = 63;

    explicit RtfTables(CodePageDecoder& decoder)
        : decoder_(decoder)
    {
    }

    int documentCodePage() const { return documentCodePage_; }
    void setDocumentCodePage(int codePage) { documentCodePage_ = codePage; }
    void setDefaultFont(int font) { defaultFont_ = font; }

    // Font table entries: \fN starts one (ending the one before), a ';' or the end of the
    // entry's group ends it.
    void startFont(int number);
    bool inFont() const { return building_.has_value(); }
    void setFontCharset(int charset);
    void setFontCodePage(int codePage);
    // A raw ';' ends the entry, an escaped one (\'3b) is part of the name.
    void fontNameByte(unsigned char byte, bool escaped);
    void fontNameCharacter(char32_t c);
    void endFont();

    // Colour table entries: components, then ';'. An entry without components is the automatic
    // colour.
    void setRed(int value);
    void setGreen(int value);
    void setBlue(int value);
    void endColour();

    // For a font number, -1 meaning the default font.
    int codePageOf(int font) const;
    // Face and charset of the font into format; unknown fonts leave them as they are.
    void applyFont(int font, CharFormat& format) const;
    TextColour colour(int index) const;

private:
    struct Font {
        std::string face; // UTF-8
        int charset = -1; // -1: not given
        int codePage = 0; // 0: from the charset
    };

    const Font* find(int font) const;
    int nameCodePage() const;

    CodePageDecoder& decoder_;
    int documentCodePage_ = 1252;
    int defaultFont_ = -1;
    std::unordered_map<int, Font> fonts_;
    std::vector<TextColour> colours_;

    std::optional<int> building_;
    Font font_;
    std::string nameBytes_;
    std::u32string name_;
    TextColour colour_;
};

} // namespace vesk
