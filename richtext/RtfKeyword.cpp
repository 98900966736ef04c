/*
 * Maps an RTF control word name to the RtfKeyword the reader acts on, or to Unknown for any other
 * name. On first lookup the entries of kKeywords are placed into a fixed open-addressed table with
 * linear probing. A lookup hashes the name and steps slot by slot until it finds the name or an
 * empty slot. Several names share one keyword, such as the underline styles and the
 * paragraph-level words.
 */
#include "richtext/RtfKeyword.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace vesk {

namespace {

using enum RtfKeyword;

// A lookup returns the keyword of the first slot on the probe path whose name matches.
constexpr std::pair<std::string_view, RtfKeyword> kKeywords[] = {
    { "fonttbl", FontTable },
    { "colortbl", ColourTable },
    { "pntext", NumberText },
    { "pn", Numbering },
    { "pntxta", NumberTextPart },
    { "pntxtb", NumberTextPart },
    { "upr", UnicodePair },
    { "ud", UnicodeTwin },

    // Groups whose content is not body text. Groups that start with \* and are not read
    // otherwise are passed over as well, so only the older, unmarked ones are listed.
    { "stylesheet", SkipGroup },
    { "info", SkipGroup },
    { "pict", SkipGroup },
    { "object", SkipGroup },
    { "objdata", SkipGroup },
    { "nonshppict", SkipGroup },
    { "shp", SkipGroup },
    { "shprslt", SkipGroup },
    { "do", SkipGroup },
    { "fldinst", SkipGroup },
    { "header", SkipGroup },
    { "headerl", SkipGroup },
    { "headerr", SkipGroup },
    { "headerf", SkipGroup },
    { "footer", SkipGroup },
    { "footerl", SkipGroup },
    { "footerr", SkipGroup },
    { "footerf", SkipGroup },
    { "ftnsep", SkipGroup },
    { "ftnsepc", SkipGroup },
    { "ftncn", SkipGroup },
    { "aftnsep", SkipGroup },
    { "aftnsepc", SkipGroup },
    { "aftncn", SkipGroup },
    { "annotation", SkipGroup },
    { "atnid", SkipGroup },
    { "atnauthor", SkipGroup },
    { "filetbl", SkipGroup },
    { "revtbl", SkipGroup },
    { "listtable", SkipGroup },
    { "listoverridetable", SkipGroup },
    { "rsidtbl", SkipGroup },
    { "xe", SkipGroup },
    { "tc", SkipGroup },
    { "txe", SkipGroup },
    { "template", SkipGroup },
    { "bkmkstart", SkipGroup },
    { "bkmkend", SkipGroup },
    { "themedata", SkipGroup },
    { "colorschememapping", SkipGroup },
    { "latentstyles", SkipGroup },
    { "datastore", SkipGroup },
    { "xmlnstbl", SkipGroup },
    { "generator", SkipGroup },

    { "ansi", Ansi },
    { "mac", Mac },
    { "pc", Pc },
    { "pca", Pca },
    { "ansicpg", AnsiCodePage },
    { "deff", DefaultFont },
    { "uc", UnicodeSkip },
    { "u", Unicode },
    { "bin", Binary },

    { "f", Font },
    { "fcharset", FontCharset },
    { "cpg", FontCodePage },
    { "red", Red },
    { "green", Green },
    { "blue", Blue },

    { "plain", Plain },
    { "fs", FontSize },
    { "b", Bold },
    { "i", Italic },
    { "ul", Underline },
    { "uld", Underline },
    { "uldash", Underline },
    { "uldashd", Underline },
    { "uldashdd", Underline },
    { "uldb", Underline },
    { "ulhwave", Underline },
    { "ulldash", Underline },
    { "ulth", Underline },
    { "ulthd", Underline },
    { "ulthdash", Underline },
    { "ulthdashd", Underline },
    { "ulthdashdd", Underline },
    { "ulthldash", Underline },
    { "ululdbwave", Underline },
    { "ulw", Underline },
    { "ulwave", Underline },
    { "ulnone", UnderlineNone },
    { "strike", Strike },
    { "striked", Strike },
    { "cf", Colour },
    { "v", Hidden },

    { "pard", ParagraphDefault },
    { "ql", AlignLeft },
    { "qr", AlignRight },
    { "qc", AlignCentre },
    { "qj", AlignJustify },
    { "qd", AlignJustify },
    { "li", LeftIndent },
    { "lin", LeftIndent },
    { "ri", RightIndent },
    { "rin", RightIndent },
    { "fi", FirstIndent },
    { "tx", TabStop },
    { "pnlvlblt", BulletLevel },
    { "pnlvlbody", NumberLevel },
    { "pnlvlcont", NumberLevel },
    { "pnlvl", NumberLevel },

    { "par", Par },
    { "line", Line },
    { "tab", Tab },
    { "cell", Cell },
    { "nestcell", Cell },
    { "row", Row },
    { "nestrow", Row },
    { "page", Page },
    { "sect", Section },
    { "emdash", EmDash },
    { "endash", EnDash },
    { "emspace", EmSpace },
    { "enspace", EnSpace },
    { "qmspace", QuarterEmSpace },
    { "bullet", Bullet },
    { "lquote", LeftQuote },
    { "rquote", RightQuote },
    { "ldblquote", LeftDoubleQuote },
    { "rdblquote", RightDoubleQuote },
};

// Every control word of a document is looked up, so the table is an open-addressed one with a
// cheap hash, sized to stay mostly empty: a lookup is a hash and one or two comparisons.
class KeywordTable {
public:
    KeywordTable()
    {
        // Each name goes to its hash slot or, if that is taken, to the next free slot after it,
        // wrapping at the end. The static_assert keeps the table under a quarter full, so a free
        // slot always exists and the loop ends.
        for (const auto& [name, word] : kKeywords) {
            std::size_t slot = slotOf(name);
            while (!slots_[slot].first.empty())
                slot = (slot + 1) % kSlots;
            slots_[slot] = { name, word };
        }
    }

    RtfKeyword find(std::string_view name) const
    {
        // The probe follows the same path as insertion and ends at the first empty slot.
        for (std::size_t slot = slotOf(name);; slot = (slot + 1) % kSlots) {
            const auto& [held, word] = slots_[slot];
            // The emptiness test comes before the comparison, so an empty name comes back Unknown.
            if (held.empty())
                return Unknown;
            if (same(held, name))
                return word;
        }
    }

private:
    static constexpr std::size_t kSlotBits = 10;
    static constexpr std::size_t kSlots = std::size_t { 1 } << kSlotBits;
    // kSlots is 2^10 = 1024, so the table holds fewer than 256 names.
    static_assert(std::size(kKeywords) < kSlots / 4);

    // Names are a few letters: a loop beats a call to memcmp.
    static bool same(std::string_view a, std::string_view b)
    {
        // Sizes are compared first, so the byte loop only runs on equal lengths.
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }

    // The length and the first two and last letters tell the words apart well enough.
    static std::size_t slotOf(std::string_view name)
    {
        // Guards the name[0] access below.
        if (name.empty())
            return 0;
        const auto letter
            = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(name[i])); };
        // Mixes the length with the first, second and last bytes by repeated multiplication by 131
        // in wrapping 32-bit arithmetic. A one-letter name such as "b" uses its only byte three
        // times: ((1 * 131 + 98) * 131 + 98) * 131 + 98.
        const std::uint32_t hash = ((static_cast<std::uint32_t>(name.size()) * 131 + letter(0)) * 131
                                       + letter(name.size() > 1 ? 1 : 0))
                * 131
            + letter(name.size() - 1);
        // Keeps the top kSlotBits bits of the product, giving a slot from 0 to 1023; the
        // multiplication carries differences in hash's low bits up into those top bits.
        return (hash * 0x9E3779B1u) >> (32 - kSlotBits);
    }

    // An empty name marks a free slot, and the value-initialised array starts with every slot
    // free.
    std::array<std::pair<std::string_view, RtfKeyword>, kSlots> slots_ {};
};

} // namespace

RtfKeyword lookupRtfKeyword(std::string_view name)
{
    // A function-local static is built once, on the first call, and C++ makes that initialisation
    // run once even when first calls overlap.
    static const KeywordTable table;
    return table.find(name);
}

} // namespace vesk
