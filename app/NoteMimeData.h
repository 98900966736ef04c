#pragma once

#include "core/VFont.h"
#include "formats/NoteText.h"

#include <QMimeData>
#include <QString>
#include <QStringList>
#include <memory>

namespace vesk {

class TNote;

// The MIME types the note clipboard formats travel under, in the order they are offered and
// preferred.
inline constexpr const char* kNoteMimeType = "application/x-vesk-note"; // "Vesk+ Note 1"
inline constexpr const char* kRtfMimeType = "text/rtf"; // "Rich Text Format"
inline constexpr const char* kTextMimeType = "text/plain";

// A copied note on the clipboard. It holds its own copy of the note with the whole subtree,
// taken when it is made, so later edits of the document do not change what was copied; each
// format is rendered only when a program asks for it, and afresh every time.
//
// Rendered for the programs of this desktop: the note record as it stands; RTF as the RTF
// writer gives it (7-bit ASCII); text as UTF-8 with lines ended by LF alone and without the 0
// byte that ends the text block, since X and Qt carry its length and Linux programs take CR as
// a character of its own.
class NoteMimeData : public QMimeData {
    Q_OBJECT

public:
    // The text font and the text options are those of the moment of copying: bodies that name no
    // font come out in that font, and text is wrapped as the options said then.
    NoteMimeData(const TNote& note, const TVFont& textFont, const TTextOptions& textOptions);
    ~NoteMimeData() override;

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    std::unique_ptr<TNote> note_;
    TVFont textFont_;
    TTextOptions textOptions_;
};

} // namespace vesk
