#include "app/NoteClipboard.h"

#include "app/NoteMimeData.h"
#include "core/DocView.h"
#include "core/KDocManager.h"
#include "core/Prompts.h"
#include "core/VeskData.h"
#include "formats/ClipFormats.h"
#include "formats/VClipboard.h"
#include "richtext/RtfReader.h"
#include "widgets/ModelText.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <span>
#include <string>
#include <string_view>

namespace vesk {

namespace {

// RTF as other programs label it. The first is ours; office suites add the others, and
// "text/richtext" is also the name of an older markup that is not RTF, so those two count only
// when they hold RTF.
constexpr const char* kRtfMimeTypes[] = { kRtfMimeType, "application/rtf", "text/richtext" };

constexpr const char* kTextUtf8MimeType = "text/plain;charset=utf-8";

// RTF and text are read in the font of the document shown in the main window. There is always
// one while the program runs; without it the platform's default font stands in.
TVFont currentTextFont()
{
    if (auto* document = dynamic_cast<TVeskDocument*>(DocManager().Document()))
        return document->TextFont();
    return TVFont {};
}

std::span<const std::byte> blockOf(const QByteArray& bytes)
{
    return std::as_bytes(std::span(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

bool offersText(const QMimeData& offered)
{
    return offered.hasFormat(QString::fromLatin1(kTextMimeType))
        || offered.hasFormat(QString::fromLatin1(kTextUtf8MimeType));
}

const QMimeData* offeredData()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->mimeData() : nullptr;
}

// A format the clipboard names but then delivers nothing for (the owner failed to render it, or
// went away) counts as not offered, and the next one is tried.
std::unique_ptr<TNote> noteFrom(const QMimeData& offered)
{
    const TVFont textFont = currentTextFont();
    const QString noteType = QString::fromLatin1(kNoteMimeType);
    if (offered.hasFormat(noteType)) {
        const QByteArray block = offered.data(noteType);
        if (!block.isEmpty())
            return NoteFromHandle(blockOf(block), cfVeskNote, textFont);
    }
    for (const char* type : kRtfMimeTypes) {
        const QString rtfType = QString::fromLatin1(type);
        if (!offered.hasFormat(rtfType))
            continue;
        const QByteArray block = offered.data(rtfType);
        if (block.isEmpty())
            continue;
        if (rtfType != QLatin1String(kRtfMimeType)
            && !RtfReader::isRtf(std::string_view(block.constData(), static_cast<std::size_t>(block.size()))))
            continue;
        return NoteFromHandle(blockOf(block), cfRichText, textFont);
    }
    if (offersText(offered)) {
        // QMimeData::text() knows the charsets of X and Qt; the note's text is Windows-1252.
        const std::string text = ModelText(offered.text());
        if (!text.empty())
            return NoteFromHandle(std::as_bytes(std::span(text.data(), text.size())), cfText, textFont);
    }
    return nullptr;
}

} // namespace

void CopyNoteToClipboard(const TNote& note)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard) {
        [[maybe_unused]] static const bool releasedAtQuit = static_cast<bool>(QObject::connect(
            QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &ReleaseClipboardNote));
        auto* data = new NoteMimeData(note, currentTextFont(), TextOptions());
        // The clipboard owns the object from here, also when it could not take it over.
        clipboard->setMimeData(data);
        if (clipboard->mimeData() == data)
            return;
    }
    prompts().message(MessageKind::Error, "Clipboard copy failed", "");
}

std::unique_ptr<TNote> PasteNoteFromClipboard()
{
    const QMimeData* offered = offeredData();
    return offered ? noteFrom(*offered) : nullptr;
}

bool ClipboardHasNote()
{
    const QMimeData* offered = offeredData();
    if (!offered)
        return false;
    if (offered->hasFormat(QString::fromLatin1(kNoteMimeType)) || offersText(*offered))
        return true;
    for (const char* type : kRtfMimeTypes) {
        if (offered->hasFormat(QString::fromLatin1(type)))
            return true;
    }
    return false;
}

void ReleaseClipboardNote()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard && qobject_cast<const NoteMimeData*>(clipboard->mimeData()))
        clipboard->clear();
}

} // namespace vesk
