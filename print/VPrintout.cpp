/*
 * Drives the note printout as a state machine over a TNoteLocation. Prepare puts the location at
 * the single note, or else at the document root, in lsStart. Each PrintColumn call then steps it
 * through title, text and next-note states until the column fills, the page is done or the walk
 * ends. A note split across columns resumes from the saved Position: a character offset in the
 * title, or the renderer's position in the text. Print runs the page loop on a job and lays out
 * pages before a requested range in measure-only mode. ApplyOptions must come before Prepare,
 * because Prepare reads SingleNote.
 */
#include "print/VPrintout.h"

#include "core/DocView.h"
#include "print/KPrintCanvas.h"
#include "print/KPrintJob.h"
#include "print/KRichTextRenderer.h"
#include "print/PageSetup.h"
#include "util/Cp1252.h"

namespace vesk {

TVPrintout::TVPrintout(TVeskDocument& document, IKPrinter& printer, IKRichTextRenderer& renderer,
    std::string_view headerText, std::string_view footerText)
    // The header's macros print model text; the path is the system's, UTF-8.
    : TKPrintout(cp1252::fromUtf8(document.FileName()), cp1252::fromUtf8(document.FileName()), printer)
    , document_(document)
    , renderer_(renderer)
{
    // The page setup is copied once, at construction. The note-specific fields go to this object's
    // public members, which ApplyOptions leaves alone.
    const TPageSetup setup = TPageSetup::Read(document.Properties());
    SetMargins(setup.Margins);
    SetLandscape(setup.Landscape);
    SetColumns(setup.Columns);
    SetGutter(setup.Gutter);
    Header.Offset = setup.HeaderOffset;
    Footer.Offset = setup.FooterOffset;
    OneNotePerPage = setup.OneNotePerPage;
    LongTitles = setup.LongTitles;
    TitleIndent = setup.TitleIndent;
    TextIndent = setup.TextIndent;
    Header.SetText(headerText);
    Footer.SetText(footerText);
}

TVPrintout::~TVPrintout() = default;

TVFont TVPrintout::BorderFont() const
{
    return document_.HeaderFooterFont();
}

void TVPrintout::Prepare()
{
    TKPrintout::Prepare();
    location_ = std::make_unique<TNoteLocation>();
    // The start note itself is never checked for nfNoPrint or nfMarked; those filters apply only
    // to the notes that findNext reaches.
    location_->Note = SingleNote ? SingleNote : &document_.Root();
    location_->State = lsStart;
}

bool TVPrintout::HasPage(std::int32_t pageNumber)
{
    // No page count is kept. Every page from 1 on exists until the walk reaches lsDone, and none
    // does before Prepare or after Finish, while location_ is empty.
    return pageNumber >= 1 && location_ && location_->State != lsDone;
}

void TVPrintout::Finish()
{
    location_.reset();
    TKPrintout::Finish();
}

void TVPrintout::PrintColumn()
{
    TNoteLocation& at = *location_;
    std::int32_t y = ColumnRect().Top;
    // Each pass either moves the state on or sets ColumnFull or PageDone, so the loop ends once
    // per column. y starts again at the column's top on every call.
    while (!ColumnFull && !PageDone && at.State != lsDone) {
        switch (at.State) {
        case lsStart:
            // Position is reset because lsTitle uses it as the offset into the title string.
            at.Position = 0;
            Canvas()->SetFont(document_.PrintTitleFont());
            // Checks that one title line fits below y. With the column's Bottom at 14400, a line
            // height of 240 and y at 14300, the line would end at 14540, which is too low. Since y
            // is past the top, the column is full, and the note starts over in the next column
            // with the same state.
            if (y + LineHeight() <= ColumnRect().Bottom)
                at.State = NoTitles ? lsTextStart : lsTitle;
            else if (y > ColumnRect().Top)
                ColumnFull = true;
            else // A title line taller than a whole column fits in none: without it the printout ends.
                at.State = lsTextStart;
            break;
        case lsTitle:
            printTitle(at, y);
            break;
        case lsTextStart:
            // A note with no text, or a run with texts switched off, goes straight to the next
            // note without loading anything into the renderer.
            if (!NoText && !at.Note->Text().empty()) {
                renderer_.Load(at.Note->Text(), document_.TextFont());
                // A selection starts at the editor position SelStart; a whole note or the walk
                // starts at 0.
                at.Position = SingleNote ? SelStart : 0;
                at.State = lsText;
            } else {
                at.State = lsNext;
            }
            break;
        case lsText:
            printText(at, y);
            break;
        case lsNext:
            findNext(at);
            break;
        case lsDone:
            break;
        }
    }
}

void TVPrintout::printTitle(TNoteLocation& at, std::int32_t& y)
{
    const std::string title = LongTitles ? at.Note->GetPath() : at.Note->Title();
    Canvas()->SetFont(document_.PrintTitleFont());
    // An empty title takes no line and leaves no title gap.
    if (title.empty()) {
        at.State = lsTextStart;
        return;
    }
    TKRect rect = ColumnRect();
    // Titles move right by TitleIndent per level. With TitleIndent 360, a note whose Level() is 2
    // starts 720 twips in.
    rect.Left += TitleIndent * at.Note->Level();
    rect.Top = y;
    // A returned offset short of the title's length means the rest continues in the next column
    // from at.Position. Otherwise, rect's bottom marks where the next item starts.
    at.Position = WrapText(rect, title, at.Position, -1);
    if (at.Position < static_cast<std::int32_t>(title.size())) {
        ColumnFull = true;
        return;
    }
    // The title gap is left only when text may follow, so with NoText the titles follow one
    // another with no gap.
    y = rect.Bottom + (NoText ? 0 : kTitleGap);
    at.State = lsTextStart;
}

void TVPrintout::printText(TNoteLocation& at, std::int32_t& y)
{
    TKRect rect = ColumnRect();
    // Text indents by the note's title indent plus TextIndent.
    rect.Left += TitleIndent * at.Note->Level() + TextIndent;
    rect.Top = y;
    Canvas()->SetFont(document_.TextFont());
    // The end is SelEnd for a single note: -1, the whole text, unless a selection was given.
    // Measuring lays the text out without drawing, so pages before a page range still move the
    // position on. A non-negative result is where the next column resumes.
    const std::int32_t next = renderer_.FormatRange(
        at.Position, SingleNote ? SelEnd : -1, *Canvas(), rect, ColumnRect(), Measuring);
    if (next >= 0) {
        at.Position = next;
        ColumnFull = true;
        return;
    }
    y = rect.Bottom + kNoteGap;
    at.State = lsNext;
}

void TVPrintout::findNext(TNoteLocation& at)
{
    // A single note has no successor, so the run ends after it.
    TNote* next = SingleNote ? nullptr : NextPrintableNote(*at.Note, MarkedOnly);
    if (next) {
        at.Note = next;
        at.State = lsStart;
    } else {
        at.State = lsDone;
    }
    // The page also ends after the last note, which is harmless because the state is then lsDone.
    if (OneNotePerPage)
        PageDone = true;
}

namespace {

// The first note from index on in the list that may be printed.
TNote* FirstPrintable(const TNoteList& list, int index)
{
    // A skipped nfNoPrint note takes its whole subtree with it, since NextInWalk descends only
    // into the note it returned.
    for (; index < list.Count(); ++index) {
        TNote* note = list.Items(index);
        if (!note->HasFlag(nfNoPrint))
            return note;
    }
    return nullptr;
}

TNote* NextInWalk(const TNote& note)
{
    // Pre-order: the first printable child, or else the next printable sibling of the note, or of
    // the nearest ancestor that has one, climbing until a note has no parent list.
    if (const TNoteList* children = note.Children())
        if (TNote* child = FirstPrintable(*children, 0))
            return child;
    for (const TNote* up = &note; up && up->ParentList(); up = up->ParentNote())
        if (TNote* sibling = FirstPrintable(*up->ParentList(), up->Index() + 1))
            return sibling;
    return nullptr;
}

} // namespace

TNote* TVPrintout::NextPrintableNote(const TNote& note, bool markedOnly)
{
    TNote* next = NextInWalk(note);
    // Unmarked notes are stepped through rather than skipped with their subtree, so a marked child
    // of an unmarked note is still found.
    while (markedOnly && next && !next->HasFlag(nfMarked))
        next = NextInWalk(*next);
    return next;
}

void TVPrintout::ApplyOptions(const TPrintOptions& options)
{
    NoTitles = !options.Titles;
    NoText = !options.Texts;
    MarkedOnly = options.Scope == psMarkedNotes;
    // Both scopes print only options.Note. The selection range applies only to psSelection, so
    // psCurrentNote prints the whole text, from 0 to the end.
    const bool single = options.Scope == psCurrentNote || options.Scope == psSelection;
    SingleNote = single ? options.Note : nullptr;
    SelStart = options.Scope == psSelection ? options.SelStart : 0;
    SelEnd = options.Scope == psSelection ? options.SelEnd : -1;
}

void TVPrintout::Print(const TPrintOptions& options, IKPrintJob& job)
{
    job.SetCopies(options.Copies);
    ApplyOptions(options);
    const bool pageRange = options.Scope == psPages;
    job.BeginDoc();
    try {
        Prepare();
        bool previousMeasured = false;
        for (std::int32_t page = 1; !job.Aborted() && HasPage(page); ++page) {
            // Pages before the range are laid out on the first sheet without marking it.
            if (page > 1 && !previousMeasured)
                job.NewPage();
            // With FromPage 3 and ToPage 4, pages 1 and 2 are measured on the first sheet, page 3
            // is drawn on that same sheet, page 4 gets NewPage, and the loop stops after it.
            Measuring = pageRange && page < options.FromPage;
            job.ShowPage(page);
            BeginPage(page, job.Canvas());
            job.ProcessMessages();
            PrintPage();
            EndPage();
            previousMeasured = Measuring;
            // The loop stops at ToPage even when notes remain. With ToPage below FromPage, every
            // page up to ToPage is laid out in measure mode.
            if (pageRange && page >= options.ToPage)
                break;
            job.ProcessMessages();
        }
    } catch (...) {
        Finish();
        job.EndDoc();
        throw;
    }
    Finish();
    job.EndDoc();
}

} // namespace vesk
