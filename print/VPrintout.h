#pragma once

#include "print/KPrintout.h"
#include "print/PrintOptions.h"

#include <cstdint>
#include <memory>
#include <string_view>

// The printout of a document's notes: each note's title (or its full path), indented by its
// depth, and its formatted text, flowing through the columns and pages of the engine. The print
// run and the preview drive the same object.
namespace vesk {

class IKPrintJob;
class IKRichTextRenderer;
class TNote;
class TVeskDocument;

enum TLocationState : std::uint8_t {
    lsDone = 0,
    lsStart = 1,
    lsTitle = 2,
    lsTextStart = 3,
    lsText = 4,
    lsNext = 5,
};

// Where the run stands: the note, the step within it, and where output resumes in the title
// (lsTitle) or in the text (lsText).
struct TNoteLocation {
    const TNote* Note = nullptr;
    TLocationState State = lsDone;
    std::int32_t Position = 0;
};

class TVPrintout : public TKPrintout {
public:
    static constexpr std::int32_t kTitleGap = 180;
    static constexpr std::int32_t kNoteGap = 360;

    // Takes the document's page setup and the header and footer texts (with their macros).
    TVPrintout(TVeskDocument& document, IKPrinter& printer, IKRichTextRenderer& renderer,
        std::string_view headerText, std::string_view footerText);
    ~TVPrintout() override;

    TVFont BorderFont() const override;
    void Prepare() override;
    bool HasPage(std::int32_t pageNumber) override;
    void PrintColumn() override;
    void Finish() override;

    // The scope and parts of the options, without printing: what the preview needs.
    void ApplyOptions(const TPrintOptions& options);
    // Prints the pages the options ask for on the job's printer, page by page, until they are
    // done or the job is aborted.
    void Print(const TPrintOptions& options, IKPrintJob& job);

    // The note after this one in a pre-order walk that leaves out the subtrees of notes flagged
    // not to be printed, and with markedOnly the notes that are not marked (but not their
    // children); nullptr after the last.
    static TNote* NextPrintableNote(const TNote& note, bool markedOnly);

    const TNoteLocation* Location() const { return location_.get(); }

    bool NoTitles = false;
    bool NoText = false;
    bool OneNotePerPage = false;
    bool LongTitles = false;
    bool MarkedOnly = false;
    std::int32_t TitleIndent = 0;
    std::int32_t TextIndent = 0;
    const TNote* SingleNote = nullptr;
    std::int32_t SelStart = 0;
    std::int32_t SelEnd = -1;

private:
    // One step of the note being printed; y is where the column's next line goes.
    void printTitle(TNoteLocation& at, std::int32_t& y);
    void printText(TNoteLocation& at, std::int32_t& y);
    void findNext(TNoteLocation& at);

    TVeskDocument& document_;
    IKRichTextRenderer& renderer_;
    std::unique_ptr<TNoteLocation> location_;
};

} // namespace vesk
