/*
 * Parses and writes registry export text. The text has a header line, bracketed key lines below
 * HKEY_CURRENT_USER, and name=value lines under the latest key. ParseRegFile takes lines one at a
 * time from Lines and throws ERegFileError naming the line at the first fault; ReadOther may take
 * further lines for a continued value. RegFileText goes the other way, escaping strings with
 * AppendQuoted in a form that ReadQuoted restores.
 */
#include "registry/RegFileFormat.h"

#include "util/BaseUtil.h"

#include <algorithm>
#include <cstdio>

namespace vesk {

namespace {

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kOldHeader = "REGEDIT4";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Compared without regard to case; the backslash belongs to the prefix, so what follows it is the
// key path.
constexpr std::string_view kRoot = "HKEY_CURRENT_USER\\";
constexpr std::string_view kNumberPrefix = "dword:";

[[noreturn]] void Fail(int line, const std::string& what)
{
    throw ERegFileError("line " + std::to_string(line) + ": " + what);
}

bool IsControl(unsigned char byte)
{
    return byte < 0x20 || byte == 0x7F;
}

bool IsBlank(std::string_view line)
{
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

bool StartsWithFolded(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && SameRegName(text.substr(0, prefix.size()), prefix);
}

// The lines of the text, without their CR LF, LF or CR-less endings, numbered from 1.
class Lines {
public:
    explicit Lines(std::string_view text)
        : rest_(text)
    {
    }

    bool Next(std::string_view& line)
    {
        // A text that ends with a line break has no empty line after it.
        if (done_ || rest_.empty())
            return false;
        const std::size_t end = rest_.find('\n');
        line = rest_.substr(0, end);
        // A last line without a line break is still returned, and done_ ends the next call.
        if (end == std::string_view::npos)
            done_ = true;
        else
            rest_.remove_prefix(end + 1);
        // Only one CR is stripped, so "a\r\r\n" leaves "a\r" as the line.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        ++number_;
        return true;
    }

    int Number() const { return number_; }

private:
    std::string_view rest_;
    int number_ = 0;
    bool done_ = false;
};

// The quoted string that starts at pos, unescaped; pos ends after the closing quote.
std::string ReadQuoted(std::string_view line, std::size_t& pos, int lineNumber)
{
    std::string text;
    ++pos;
    while (true) {
        if (pos >= line.size())
            Fail(lineNumber, "a string without its closing quote");
        const char c = line[pos++];
        if (c == '"')
            return text;
        if (c != '\\') {
            // A raw tab is accepted, though AppendQuoted never writes one; every other control
            // byte must come escaped.
            if (c != '\t' && IsControl(static_cast<unsigned char>(c)))
                Fail(lineNumber, "a control character in a string");
            text += c;
            continue;
        }
        if (pos >= line.size())
            Fail(lineNumber, "a string without its closing quote");
        const char escaped = line[pos++];
        switch (escaped) {
        case '\\':
        case '"':
            text += escaped;
            break;
        case 'n':
            text += '\n';
            break;
        case 'r':
            text += '\r';
            break;
        case 't':
            text += '\t';
            break;
        case 'x': {
            const int high = pos < line.size() ? HexDigitValue(line[pos]) : -1;
            const int low = pos + 1 < line.size() ? HexDigitValue(line[pos + 1]) : -1;
            if (high < 0 || low < 0)
                Fail(lineNumber, "\\x without two hexadecimal digits");
            // "\x41" gives 4 * 16 + 1 = 65; both digits must be present, so "\x4" at the end of a
            // line fails.
            text += static_cast<char>(high * 16 + low);
            pos += 2;
            break;
        }
        default:
            Fail(lineNumber, "an unknown escape in a string");
        }
    }
}

std::uint32_t ReadNumber(std::string_view digits, int lineNumber)
{
    // With at most eight digits the value always fits in 32 bits: "ffffffff" is 4294967295, and a
    // ninth digit is refused rather than wrapped.
    if (digits.empty() || digits.size() > 8)
        Fail(lineNumber, "a dword without one to eight hexadecimal digits");
    std::uint32_t number = 0;
    for (char c : digits) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            Fail(lineNumber, "a dword without one to eight hexadecimal digits");
        number = number * 16 + static_cast<std::uint32_t>(digit);
    }
    return number;
}

// A value of a kind this program does not use: "kind:data", maybe continued on the lines after
// it by a backslash at the end of each line but the last.
std::string ReadOther(std::string_view data, Lines& lines)
{
    const int first = lines.Number();
    const std::size_t colon = data.find(':');
    const std::string_view kind = data.substr(0, colon);
    // The kind is letters, digits and parentheses, as in "hex(2):41,00"; past the colon only
    // control bytes are checked.
    const bool kindValid = colon != std::string_view::npos && !kind.empty()
        && std::all_of(kind.begin(), kind.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '('
                   || c == ')';
           });
    if (!kindValid)
        Fail(first, "a value that is no string, dword or kind:data");
    std::string joined(data);
    // Each trailing backslash is dropped and the next line, without its leading blanks, is
    // appended: "hex:01,\" followed by "  02" gives "hex:01,02".
    while (!joined.empty() && joined.back() == '\\') {
        joined.pop_back();
        std::string_view next;
        if (!lines.Next(next))
            Fail(lines.Number(), "a continued value at the end of the file");
        next.remove_prefix(std::min(next.find_first_not_of(" \t"), next.size()));
        joined += next;
    }
    // The check runs after the join, so a control byte on any continuation line reports the number
    // of the last line read.
    if (std::any_of(
            joined.begin(), joined.end(), [](char c) { return IsControl(static_cast<unsigned char>(c)); }))
        Fail(lines.Number(), "a control character in a value");
    return joined;
}

void AppendQuoted(std::string& out, std::string_view text)
{
    out += '"';
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (IsControl(byte)) {
                char escaped[5];
                // Five bytes hold the backslash, the x, two uppercase digits and the terminator;
                // bytes of 0x80 and above go out as they are.
                std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

} // namespace

TRegHive ParseRegFile(std::string_view text)
{
    // The byte order mark is skipped so that the header compares exactly; the header itself must
    // match in case.
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    Lines lines(text);
    std::string_view line;
    // Empty text has no first line and fails as not a registry file.
    if (!lines.Next(line) || (line != kHeader && line != kOldHeader))
        Fail(1, "not a registry file");

    TRegHive hive;
    TRegValues* key = nullptr;
    while (lines.Next(line)) {
        const int number = lines.Number();
        // IsBlank is tested first, so front() is only read on a line that is not empty.
        if (IsBlank(line) || line.front() == ';')
            continue;
        if (line.front() == '[') {
            if (line.size() < 2 || line.back() != ']')
                Fail(number, "a key without its closing bracket");
            const std::string_view path = line.substr(1, line.size() - 2);
            if (!StartsWithFolded(path, kRoot))
                Fail(number, "a key outside HKEY_CURRENT_USER");
            // Checked here so that a bad path fails as ERegFileError with its line number, before
            // CreateKey could throw its own exception.
            if (!ValidKeyPath(path.substr(kRoot.size())))
                Fail(number, "an invalid key name");
            // A key named again, in any letter case, returns the same entry, so the values from
            // both sections merge.
            key = &hive.CreateKey(path.substr(kRoot.size()));
            continue;
        }
        if (!key)
            Fail(number, "a value before the first key");

        std::string name;
        // For "@", the default value, the name stays empty and "=" is expected right after it at
        // index 1.
        std::size_t pos = 1;
        if (line.front() == '"') {
            pos = 0;
            name = ReadQuoted(line, pos, number);
        } else if (line.front() != '@') {
            Fail(number, "a line that is no key, value or comment");
        }
        // A quoted name can hold control bytes through escapes such as \n, so it is checked after
        // unescaping.
        if (!ValidValueName(name))
            Fail(number, "an invalid value name");
        if (pos >= line.size() || line[pos] != '=')
            Fail(number, "a value name without \"=\"");
        const std::string_view data = line.substr(pos + 1);

        // A value named again under the same key replaces the earlier one, so the later line wins.
        TRegValue value;
        if (data.starts_with('"')) {
            std::size_t end = 0;
            value = TRegValue::String(ReadQuoted(data, end, number));
            // end counts from the start of data; anything after the closing quote, even a space,
            // fails.
            if (end != data.size())
                Fail(number, "text after a string");
        } else if (StartsWithFolded(data, kNumberPrefix)) {
            value = TRegValue::Number(ReadNumber(data.substr(kNumberPrefix.size()), number));
        } else {
            value = { TRegValue::Kind::Other, ReadOther(data, lines), 0 };
        }
        (*key)[name] = std::move(value);
    }
    return hive;
}

std::string RegFileText(const TRegHive& hive)
{
    std::string out(kHeader);
    out += '\n';
    // Keys come out in the hive's case-blind order, each after a blank line; an empty hive gives
    // the header line alone.
    for (const auto& [path, values] : hive.AllKeys()) {
        out += "\n[";
        out += kRoot;
        out += path;
        out += "]\n";
        for (const auto& [name, value] : values) {
            if (name.empty())
                out += '@';
            else
                AppendQuoted(out, name);
            out += '=';
            switch (value.kind) {
            case TRegValue::Kind::String:
                AppendQuoted(out, value.text);
                break;
            case TRegValue::Kind::Number: {
                char digits[9];
                // Always eight lowercase digits, so 255 is written as "dword:000000ff"; the buffer
                // holds them and the terminator.
                std::snprintf(digits, sizeof digits, "%08x", value.number);
                out += kNumberPrefix;
                out += digits;
                break;
            }
            case TRegValue::Kind::Other:
                // Other data goes out as stored, on one line, because ReadOther joined its
                // continuations.
                out += value.text;
                break;
            }
            out += '\n';
        }
    }
    return out;
}

} // namespace vesk
