/*
 * Turns an expression written in Windows-1252 into the UTF-8 extended expression the C library
 * compiles, and converts search text the same way so both sides share one encoding.
 * ExpressionTranslator reads the input once, with pos_ as its cursor and out_ as the result. It
 * turns the word brackets into "\<" and "\>", anchors each top-level alternative when wholeWord is
 * set, and rewrites bracket ranges that reach above 127 so that every member byte is listed.
 * Utf8Table keeps each byte's encoding so that AppendLibraryText can size its output before
 * filling it.
 */
#include "search/RegexSyntax.h"

#include "util/Cp1252.h"

#include <algorithm>
#include <array>
#include <optional>

namespace vesk {

namespace {

class ExpressionTranslator {
public:
    ExpressionTranslator(std::string_view expression, bool wholeWord)
        : in_(expression)
        , wholeWord_(wholeWord)
    {
    }

    std::string Run()
    {
        if (wholeWord_)
            out_ += "\\<";
        while (pos_ < in_.size()) {
            if (At("[[:<:]]")) {
                out_ += "\\<";
                pos_ += 7;
            } else if (At("[[:>:]]")) {
                out_ += "\\>";
                pos_ += 7;
            } else {
                Outside();
            }
        }
        if (wholeWord_)
            out_ += "\\>";
        return std::move(out_);
    }

private:
    // One bracket element that stands for a single character, as the bytes it was written with.
    struct Element {
        unsigned char value;
        std::size_t begin;
        std::size_t end;
    };

    bool At(std::string_view token) const { return in_.substr(pos_, token.size()) == token; }

    void Append(unsigned char c) { cp1252::appendUtf8(out_, cp1252::toUnicode(c)); }

    void AppendSource(std::size_t begin, std::size_t end)
    {
        for (std::size_t i = begin; i < end; ++i)
            Append(static_cast<unsigned char>(in_[i]));
    }

    void Outside()
    {
        const char c = in_[pos_];
        switch (c) {
        // The backslash and the byte after it are copied as a pair, so an escaped "[", "(" or "|"
        // is never read as syntax; a trailing lone backslash is copied by itself.
        case '\\':
            AppendSource(pos_, std::min(pos_ + 2, in_.size()));
            pos_ = std::min(pos_ + 2, in_.size());
            return;
        case '[':
            Bracket();
            return;
        case '(':
            ++depth_;
            break;
        case ')':
            // Clamped at zero, so a stray ")" cannot stop a later top-level "|" from being
            // anchored.
            depth_ = std::max(depth_ - 1, 0);
            break;
        case '|':
            // Only top-level alternatives are split: "a|b" becomes "\<a\>|\<b\>" after the outer
            // anchors are added, so each alternative is anchored at both ends; depth_ leaves a "|"
            // inside parentheses alone.
            if (wholeWord_ && depth_ == 0) {
                out_ += "\\>|\\<";
                ++pos_;
                return;
            }
            break;
        default:
            break;
        }
        Append(static_cast<unsigned char>(c));
        ++pos_;
    }

    // Copies a bracket expression up to its closing "]". An unterminated one is copied to the end
    // for the library to reject.
    void Bracket()
    {
        out_ += '[';
        ++pos_;
        if (pos_ < in_.size() && in_[pos_] == '^') {
            out_ += '^';
            ++pos_;
        }
        // A "]" right after "[" or "[^" is a member of the set, not its end.
        if (pos_ < in_.size() && in_[pos_] == ']') {
            out_ += ']';
            ++pos_;
        }
        while (pos_ < in_.size() && in_[pos_] != ']') {
            // The byte after "[" is ":" or "=", and that byte names the closing ":]" or "=]".
            if (At("[:") || At("[=")) {
                CopyThrough(in_[pos_ + 1]);
                continue;
            }
            const std::optional<Element> low = SingleCharacter(pos_);
            // A "[." whose name is longer than one character is copied whole.
            if (!low) {
                CopyThrough('.');
                continue;
            }
            const std::size_t dash = low->end;
            // A "-" just before the closing "]" is a literal dash, as in "[a-]", so no range is
            // formed.
            if (dash + 1 < in_.size() && in_[dash] == '-' && in_[dash + 1] != ']') {
                if (const std::optional<Element> high = SingleCharacter(dash + 1)) {
                    Range(*low, *high);
                    pos_ = high->end;
                    continue;
                }
            }
            // A byte above 127 is written as its UTF-8 encoding, even if it was written as
            // "[.x.]"; an ASCII element keeps its source form.
            if (low->value >= 0x80)
                Append(low->value);
            else
                AppendSource(low->begin, low->end);
            pos_ = low->end;
        }
        if (pos_ < in_.size()) {
            out_ += ']';
            ++pos_;
        }
    }

    // A plain character or a collating symbol of one character at the given place.
    std::optional<Element> SingleCharacter(std::size_t at) const
    {
        // "[.x.]" takes five bytes: for "[.-.]" at position at, the value is "-" and end is at +
        // 5.
        if (in_.substr(at, 2) != "[.")
            return Element { static_cast<unsigned char>(in_[at]), at, at + 1 };
        if (at + 4 < in_.size() && in_.substr(at + 3, 2) == ".]")
            return Element { static_cast<unsigned char>(in_[at + 2]), at, at + 5 };
        return std::nullopt;
    }

    // Copies "[:name:]", "[=x=]" or a longer "[.name.]" up to its closing delimiter.
    void CopyThrough(char delimiter)
    {
        // Without a closing delimiter, CopyThrough copies the rest of the input.
        const char closing[] = { delimiter, ']', '\0' };
        const std::size_t close = in_.find(closing, pos_ + 2);
        const std::size_t end = close == std::string_view::npos ? in_.size() : close + 2;
        AppendSource(pos_, end);
        pos_ = end;
    }

    void Range(const Element& low, const Element& high)
    {
        // UTF-8 keeps ASCII as it is, so an all-ASCII range is copied unchanged.
        if (low.value < 0x80 && high.value < 0x80) {
            AppendSource(low.begin, high.end);
            return;
        }
        if (low.value > high.value) {
            // A reversed range is replaced by another reversed range, so the library still sees a
            // reversed range.
            out_ += "b-a";
            return;
        }
        // Windows-1252 orders a range by byte; NUL cannot occur in the compiled text.
        if (low.value < 0x80) {
            // Example "[A-é]" (0x41 to 0xE9): this writes "[.A.]-" and a collating symbol for
            // 0x7F, and then the encodings of the 106 bytes from 0x80 to 0xE9.
            AppendCollatingSymbol(std::max<unsigned char>(low.value, 1));
            out_ += '-';
            AppendCollatingSymbol(0x7F);
        }
        // These bytes are listed one by one because their code points do not follow byte order;
        // 0x80, for example, is the euro sign U+20AC.
        for (int c = std::max<int>(low.value, 0x80); c <= high.value; ++c)
            Append(static_cast<unsigned char>(c));
    }

    void AppendCollatingSymbol(unsigned char c)
    {
        out_ += "[.";
        out_ += static_cast<char>(c);
        out_ += ".]";
    }

    std::string_view in_;
    bool wholeWord_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    std::string out_;
};

struct Utf8Table {
    // Every byte's encoding, at most three bytes (the euro sign's U+20AC is the widest).
    std::array<std::array<char, 3>, 256> bytes {};
    std::array<unsigned char, 256> lengths {};

    Utf8Table()
    {
        for (int c = 0; c < 256; ++c) {
            std::string encoded;
            cp1252::appendUtf8(encoded, cp1252::toUnicode(static_cast<unsigned char>(c)));
            lengths[c] = static_cast<unsigned char>(encoded.size());
            std::copy(encoded.begin(), encoded.end(), bytes[c].begin());
        }
    }
};

} // namespace

void AppendLibraryText(std::string& out, std::string_view text)
{
    // The table is built once, on the first call.
    static const Utf8Table table;
    std::size_t size = 0;
    for (const char c : text)
        size += table.lengths[static_cast<unsigned char>(c)];
    // The first pass sums the encoded lengths, so out is resized only once before the second pass
    // fills it.
    std::size_t at = out.size();
    out.resize(at + size);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Windows-1252 agrees with ASCII below 0x80, so these bytes are copied without using the
        // table.
        if (byte < 0x80) {
            out[at++] = c;
        } else {
            for (unsigned char k = 0; k < table.lengths[byte]; ++k)
                out[at++] = table.bytes[byte][k];
        }
    }
}

std::string ToLibraryExpression(std::string_view expression, bool wholeWord)
{
    return ExpressionTranslator(expression, wholeWord).Run();
}

} // namespace vesk
