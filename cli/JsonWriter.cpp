/*
 * JsonWriter appends indented JSON to a string the caller owns. levels_ holds one entry per open
 * container and records whether anything has been written in it yet. beforeValue uses that entry
 * to put a comma and a new indented line between siblings. afterKey_ keeps the value that follows
 * a Key on the key's line. Callers must balance every Begin with an End and follow each Key with
 * exactly one value; the writer does not check this.
 */
#include "cli/JsonWriter.h"

#include <charconv>
#include <cmath>

namespace vesk::cli {

void JsonWriter::newLine()
{
    out_ += '\n';
    // In begin, beforeValue runs before the push, so an opening bracket is indented at its
    // parent's depth. In end, the pop comes before newLine, so the closing bracket lines up with
    // the opening one.
    out_.append(2 * levels_.size(), ' ');
}

void JsonWriter::beforeValue()
{
    // A value that follows a key gets no comma and no line break; it comes right after ": ".
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // A top-level value needs no separator.
    if (levels_.empty())
        return;
    Level& level = levels_.back();
    // A comma goes before every value in a container except the first.
    if (!level.empty)
        out_ += ',';
    level.empty = false;
    newLine();
}

void JsonWriter::begin(char bracket, bool object)
{
    beforeValue();
    out_ += bracket;
    levels_.push_back({ object, true });
}

void JsonWriter::end(char bracket)
{
    const bool empty = levels_.back().empty;
    levels_.pop_back();
    // A container with nothing in it closes on the same line, giving "{}" or "[]".
    if (!empty)
        newLine();
    out_ += bracket;
}

void JsonWriter::BeginObject()
{
    begin('{', true);
}

void JsonWriter::EndObject()
{
    end('}');
}

void JsonWriter::BeginArray()
{
    begin('[', false);
}

void JsonWriter::EndArray()
{
    end(']');
}

void JsonWriter::Key(std::string_view name)
{
    beforeValue();
    writeString(name);
    out_ += ": ";
    afterKey_ = true;
}

void JsonWriter::String(std::string_view text)
{
    beforeValue();
    writeString(text);
}

void JsonWriter::writeString(std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out_ += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out_ += "\\\"";
            break;
        case '\\':
            out_ += "\\\\";
            break;
        case '\n':
            out_ += "\\n";
            break;
        case '\r':
            out_ += "\\r";
            break;
        case '\t':
            out_ += "\\t";
            break;
        default:
            if (byte < 0x20) {
                out_ += "\\u00";
                out_ += kHex[byte >> 4];
                out_ += kHex[byte & 0x0F];
            } else {
                out_ += c;
            }
        }
    }
    out_ += '"';
}

void JsonWriter::Null()
{
    // Null and Bool go through Number because they are bare literals that need the same separator
    // handling.
    Number("null");
}

void JsonWriter::Bool(bool value)
{
    Number(value ? "true" : "false");
}

void JsonWriter::Integer(std::int64_t value)
{
    // The longest int64, the minimum with its sign, is 20 characters, so 24 is enough.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    Number(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

void JsonWriter::Double(double value)
{
    if (!std::isfinite(value)) {
        Null();
        return;
    }
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string literal(buffer, static_cast<std::size_t>(result.ptr - buffer));
    // For example, 45000.0 comes out of to_chars as "45000" and becomes "45000.0", while 1e20
    // comes out as "1e+20" and is kept.
    if (literal.find_first_of(".e") == std::string::npos)
        literal += ".0";
    Number(literal);
}

void JsonWriter::Number(std::string_view literal)
{
    beforeValue();
    out_ += literal;
}

} // namespace vesk::cli
