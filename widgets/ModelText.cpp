/*
 * Maps model bytes through the cp1252 table, one character for each byte.
 */
#include "widgets/ModelText.h"

#include "util/Cp1252.h"

#include <QList>

namespace vesk {

QString FromModelText(std::string_view text)
{
    QString converted;
    converted.reserve(static_cast<qsizetype>(text.size()));
    for (const char byte : text) {
        converted.append(QChar(static_cast<char16_t>(cp1252::toUnicode(static_cast<unsigned char>(byte)))));
    }
    return converted;
}

QString DisplayText(std::string_view text)
{
    QString shown = FromModelText(text);
    // Only CR LF pairs are changed; a lone CR or LF stays as it is.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

std::string ModelText(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    // toUcs4 joins each surrogate pair first, so a character outside the BMP that the code page
    // lacks becomes a single '?' and not two.
    for (const uint codePoint : text.toUcs4()) {
        const int byte = cp1252::fromUnicode(static_cast<char32_t>(codePoint));
        bytes.push_back(byte < 0 ? '?' : static_cast<char>(byte));
    }
    return bytes;
}

} // namespace vesk
