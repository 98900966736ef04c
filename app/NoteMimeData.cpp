#include "app/NoteMimeData.h"

#include "core/VeskData.h"
#include "formats/ClipFormats.h"
#include "formats/VClipboard.h"
#include "util/Cp1252.h"
#include "util/Exceptions.h"

#include <QByteArray>
#include <string>
#include <string_view>

namespace vesk {

namespace {

// The text block of the note for this desktop: UTF-8, LF line ends, no closing 0 byte.
QByteArray desktopText(const std::vector<std::byte>& block)
{
    std::string_view text(reinterpret_cast<const char*>(block.data()), block.size());
    text = text.substr(0, text.find('\0'));
    const std::string utf8 = cp1252::toUtf8(text);
    QByteArray out;
    out.reserve(static_cast<qsizetype>(utf8.size()));
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] != '\r') {
            out.append(utf8[i]);
            continue;
        }
        out.append('\n');
        if (i + 1 < utf8.size() && utf8[i + 1] == '\n')
            ++i;
    }
    return out;
}

QByteArray bytesOf(const std::vector<std::byte>& block)
{
    return QByteArray(reinterpret_cast<const char*>(block.data()), static_cast<qsizetype>(block.size()));
}

} // namespace

NoteMimeData::NoteMimeData(const TNote& note, const TVFont& textFont, const TTextOptions& textOptions)
    : note_(note.Clone())
    , textFont_(textFont)
    , textOptions_(textOptions)
{
}

NoteMimeData::~NoteMimeData() = default;

QStringList NoteMimeData::formats() const
{
    return { QString::fromLatin1(kNoteMimeType), QString::fromLatin1(kRtfMimeType),
        QString::fromLatin1(kTextMimeType) };
}

bool NoteMimeData::hasFormat(const QString& mimeType) const
{
    return formats().contains(mimeType);
}

QVariant NoteMimeData::retrieveData(const QString& mimeType, QMetaType) const
{
    // Qt asks from inside its event handling, where an exception must not pass, and a program
    // asking for a format the note cannot be rendered in is told there is no such data.
    try {
        if (mimeType == QLatin1String(kNoteMimeType))
            return bytesOf(NoteToHandle(*note_, cfVeskNote, textFont_, textOptions_));
        if (mimeType == QLatin1String(kRtfMimeType))
            return bytesOf(NoteToHandle(*note_, cfRichText, textFont_, textOptions_));
        if (mimeType == QLatin1String(kTextMimeType))
            return desktopText(NoteToHandle(*note_, cfText, textFont_, textOptions_));
    } catch (const Exception&) {
        return {};
    }
    return {};
}

} // namespace vesk
