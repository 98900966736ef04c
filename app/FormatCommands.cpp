#include "app/FormatCommands.h"

#include "app/CommandRegistry.h"
#include "app/CommandState.h"
#include "app/KRichEdit.h"
#include "app/NotesPane.h"
#include "core/VUtility.h"

namespace vesk {

namespace {

template <unsigned Style> bool SelectionHas(const ICommandState& state)
{
    return state.SelectionConsistently(Style);
}

} // namespace

TFormatCommands::TFormatCommands(TCommandRegistry& registry, TMainForm& window, TNotesPane& pane)
    : TCommandGroup(window, pane)
{
    using C = CommandId;
    registry.Add(C::FormatFont, NotYetImplemented, CanEdit);
    registry.Add(C::FormatPara, NotYetImplemented, CanEdit);
    registry.Add(C::FormatDefaultFont, NotYetImplemented);
    registry.Add(C::FormatBold, [this] { ToggleStyle(cffBold); }, CanEdit, SelectionHas<cffBold>);
    registry.Add(C::FormatItalic, [this] { ToggleStyle(cffItalic); }, CanEdit, SelectionHas<cffItalic>);
    registry.Add(C::FormatUnderline, [this] { ToggleStyle(cffUnderline); }, CanEdit, SelectionHas<cffUnderline>);
}

void TFormatCommands::ToggleStyle(unsigned style)
{
    TKRichEdit& editor = *pane_.Editor();
    const bool set = !editor.SelectionConsistently(style);
    CharFormat format;
    format.bold = style == cffBold && set;
    format.italic = style == cffItalic && set;
    format.underline = style == cffUnderline && set;
    editor.SetSelAttributes(format, style);
}

} // namespace vesk
