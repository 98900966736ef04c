/*
 * Converts a page setup to and from a document's numbered property list, one property per field.
 * Read starts from a default-constructed setup, so each property the list lacks keeps its member
 * default. Write stores every field, defaults included.
 */
#include "print/PageSetup.h"

#include "core/KProperty.h"

namespace vesk {

TPageSetup TPageSetup::Read(const TKPropertyList& properties)
{
    // The fallbacks come from the member initializers. For example, a list with no pidColumns
    // entry gives Columns 1, and one without pidGutter gives a gutter of 720 twips.
    const TPageSetup defaults;
    TPageSetup setup;
    setup.Columns = properties.GetInteger(pidColumns, defaults.Columns);
    setup.Margins.Left = properties.GetInteger(pidLeftMargin, defaults.Margins.Left);
    setup.Margins.Top = properties.GetInteger(pidTopMargin, defaults.Margins.Top);
    setup.Margins.Right = properties.GetInteger(pidRightMargin, defaults.Margins.Right);
    setup.Margins.Bottom = properties.GetInteger(pidBottomMargin, defaults.Margins.Bottom);
    setup.Gutter = properties.GetInteger(pidGutter, defaults.Gutter);
    setup.Landscape = properties.GetBool(pidLandscape, defaults.Landscape);
    setup.LongTitles = properties.GetBool(pidLongTitles, defaults.LongTitles);
    setup.OneNotePerPage = properties.GetBool(pidOneNotePerPage, defaults.OneNotePerPage);
    setup.HeaderOffset = properties.GetInteger(pidHeaderOffset, defaults.HeaderOffset);
    setup.FooterOffset = properties.GetInteger(pidFooterOffset, defaults.FooterOffset);
    setup.TitleIndent = properties.GetInteger(pidTitleIndent, defaults.TitleIndent);
    setup.TextIndent = properties.GetInteger(pidTextIndent, defaults.TextIndent);
    return setup;
}

// All thirteen fields are written even when they equal the defaults, so a later Read does not fall
// back on the initializers for any of them.
void TPageSetup::Write(TKPropertyList& properties) const
{
    properties.SetInteger(pidColumns, Columns);
    properties.SetInteger(pidLeftMargin, Margins.Left);
    properties.SetInteger(pidTopMargin, Margins.Top);
    properties.SetInteger(pidRightMargin, Margins.Right);
    properties.SetInteger(pidBottomMargin, Margins.Bottom);
    properties.SetInteger(pidGutter, Gutter);
    properties.SetBool(pidLandscape, Landscape);
    properties.SetBool(pidLongTitles, LongTitles);
    properties.SetBool(pidOneNotePerPage, OneNotePerPage);
    properties.SetInteger(pidHeaderOffset, HeaderOffset);
    properties.SetInteger(pidFooterOffset, FooterOffset);
    properties.SetInteger(pidTitleIndent, TitleIndent);
    properties.SetInteger(pidTextIndent, TextIndent);
}

} // namespace vesk
