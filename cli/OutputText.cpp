/*
 * Turns outgoing text into UTF-8 with LF line ends. MessageLines converts model text
 * (Windows-1252) and then calls UnixLineEnds. ErrorLine first checks whether the bytes already are
 * valid UTF-8 to choose between the two, then folds the result into one line.
 */
#include "cli/OutputText.h"

#include "util/Cp1252.h"

#include <QByteArrayView>

namespace vesk::cli {

std::string UnixLineEnds(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] != '\r') {
            out += utf8[i];
            continue;
        }
        // A CR always becomes one LF, and an LF right after it is skipped, so "a\r\nb\rc" gives
        // "a\nb\nc".
        out += '\n';
        if (i + 1 < utf8.size() && utf8[i + 1] == '\n')
            ++i;
    }
    return out;
}

std::string MessageLines(std::string_view cp1252)
{
    return UnixLineEnds(cp1252::toUtf8(cp1252));
}

std::string ErrorLine(std::string_view message)
{
    std::string line = QByteArrayView(message.data(), static_cast<qsizetype>(message.size())).isValidUtf8()
        ? UnixLineEnds(message)
        : MessageLines(message);
    // Trailing line ends are dropped before the remaining ones become blanks, so "failed\n" ends
    // in no trailing space.
    while (!line.empty() && line.back() == '\n')
        line.pop_back();
    for (char& c : line)
        if (c == '\n')
            c = ' ';
    return line;
}

} // namespace vesk::cli
