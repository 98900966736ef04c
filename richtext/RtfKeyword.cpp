#include "richtext/RtfKeyword.h"

#include <unordered_map>

namespace vesk {

namespace {

using enum RtfKeyword;

const std::unordered_map<std::string_view, RtfKeyword>& keywords()
{
    static const std::unordered_map<std::string_view, RtfKeyword> table {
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
        { "sb", SpaceBefore },
        { "sa", SpaceAfter },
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
    return table;
}

} // namespace

RtfKeyword lookupRtfKeyword(std::string_view name)
{
    const auto& table = keywords();
    const auto found = table.find(name);
    return found == table.end() ? Unknown : found->second;
}

} // namespace vesk
