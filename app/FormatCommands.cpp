/*
 * Registers the Format commands, which act on the notes pane's rich-text editor. Font, Paragraph
 * and the three styles are enabled by CanEdit. The styles also get a checked test from
 * SelectionHas, so they show as down while the whole selection carries the style. Font and
 * Paragraph open a dialog on the current attributes and apply only a result the dialog returns.
 */
#include "app/FormatCommands.h"

#include "app/CommandRegistry.h"
#include "app/CommandState.h"
#include "app/KRichEdit.h"
#include "app/Main.h"
#include "app/NotesPane.h"
#include "app/dialogs/FontForm.h"
#include "app/dialogs/ParagraphForm.h"
#include "core/DocView.h"
#include "core/VUtility.h"

namespace vesk {

namespace {

// One instance per style flag gives each style its own test with the signature that ICommandState
// tests take.
template <unsigned Style> bool SelectionHas(const ICommandState& state)
{
    return state.SelectionConsistently(Style);
}

} // namespace

TFormatCommands::TFormatCommands(TCommandRegistry& registry, TMainForm& window, TNotesPane& pane)
    : TCommandGroup(window, pane)
{
    using C = CommandId;
    registry.Add(C::FormatFont, [this] { OnFormatFont(); }, CanEdit);
    registry.Add(C::FormatPara, [this] { OnFormatPara(); }, CanEdit);
    // Default Font has no enable test, so OnFormatDefaultFont checks for a read-only editor
    // itself.
    registry.Add(C::FormatDefaultFont, [this] { OnFormatDefaultFont(); });
    registry.Add(C::FormatBold, [this] { ToggleStyle(cffBold); }, CanEdit, SelectionHas<cffBold>);
    registry.Add(C::FormatItalic, [this] { ToggleStyle(cffItalic); }, CanEdit, SelectionHas<cffItalic>);
    registry.Add(C::FormatUnderline, [this] { ToggleStyle(cffUnderline); }, CanEdit, SelectionHas<cffUnderline>);
}

void TFormatCommands::OnFormatFont()
{
    if (pane_.EditorReadOnly())
        return;
    TKRichEdit& editor = *pane_.Editor();
    if (const std::optional<CharFormat> chosen = TFontForm::Ask(&window_, editor.SelAttributes()))
        editor.SetSelAttributes(
            *chosen, cffFace | cffSize | cffBold | cffItalic | cffUnderline | cffStrikeOut | cffColour);
}

void TFormatCommands::OnFormatPara()
{
    if (pane_.EditorReadOnly())
        return;
    TKRichEdit& editor = *pane_.Editor();
    if (const std::optional<ParaFormat> chosen = TParagraphForm::Ask(&window_, editor.ParagraphFormat())) {
        editor.SetParagraphFormat(*chosen);
        editor.SetModified(true);
    }
}

void TFormatCommands::OnFormatDefaultFont()
{
    // The command stays enabled for a locked note, but a locked note's text must not change.
    if (pane_.EditorReadOnly())
        return;
    // Only face and size are reset, so bold, italic, colour and the other fields of the selection
    // stay as they were.
    pane_.Editor()->SetSelAttributes(FontToCharFormat(pane_.Document()->TextFont()), cffFace | cffSize);
}

void TFormatCommands::ToggleStyle(unsigned style)
{
    TKRichEdit& editor = *pane_.Editor();
    // A selection styled throughout has the style cleared; one styled partly or not at all has it
    // set everywhere.
    const bool set = !editor.SelectionConsistently(style);
    CharFormat format;
    // Only the field for the toggled style matters, because the mask passed below limits the
    // change to that one field.
    format.bold = style == cffBold && set;
    format.italic = style == cffItalic && set;
    format.underline = style == cffUnderline && set;
    editor.SetSelAttributes(format, style);
}

} // namespace vesk
