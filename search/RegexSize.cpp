#include "search/RegexSize.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace vesk {

namespace {

constexpr std::size_t kCap = MaxRegexTreeSize + 1;

std::size_t Add(std::size_t a, std::size_t b)
{
    return std::min(kCap, a + b);
}

std::size_t Multiply(std::size_t a, std::size_t b)
{
    return b != 0 && a > kCap / b ? kCap : std::min(kCap, a * b);
}

// One level of parentheses: the size of everything before the last atom, and of that atom,
// which a repetition that follows applies to.
struct Level {
    std::size_t before = 0;
    std::size_t last = 0;
    // The last atom is itself a repetition, or a group holding nothing but one: another
    // repetition stacked on it makes the library work through nested closures, which costs
    // time and memory exponential in the number stacked, so it counts double.
    bool lastRepeats = false;
    // How many repetitions are stacked on the last atom that way.
    int stacked = 0;
};

// Past three repetitions stacked on one atom the library's closures explode even where the tree
// stays small: "\<()+++++" never finishes compiling, "\<()++++" takes milliseconds.
constexpr int kMaxStackedRepetitions = 3;

// The end of a bracket expression that starts at open ('['), one past its closing ']'; a ']'
// right after the '[' or "[^" is a member, and so is anything within "[:" ":]", "[." ".]" and
// "[=" "=]". An unclosed bracket runs to the end, where the library will refuse it.
std::size_t SkipBracket(std::string_view expression, std::size_t open)
{
    std::size_t i = open + 1;
    if (i < expression.size() && expression[i] == '^')
        ++i;
    if (i < expression.size() && expression[i] == ']')
        ++i;
    while (i < expression.size() && expression[i] != ']') {
        if (expression[i] == '[' && i + 1 < expression.size()
            && (expression[i + 1] == ':' || expression[i + 1] == '.' || expression[i + 1] == '=')) {
            const char kind = expression[i + 1];
            std::size_t close = i + 2;
            while (
                close + 1 < expression.size() && !(expression[close] == kind && expression[close + 1] == ']'))
                ++close;
            i = close + 2;
            continue;
        }
        ++i;
    }
    return std::min(expression.size(), i + 1);
}

// How many copies of its operand a bound "{m}", "{m,}" or "{m,n}" at open makes, and where it
// ends; a malformed bound counts as one copy and is left to the library to refuse.
std::size_t ReadBound(std::string_view expression, std::size_t open, std::size_t& end)
{
    std::size_t i = open + 1;
    auto number = [&](std::size_t& value) {
        const std::size_t start = i;
        value = 0;
        while (i < expression.size() && std::isdigit(static_cast<unsigned char>(expression[i])))
            value = std::min(kCap, value * 10 + static_cast<std::size_t>(expression[i++] - '0'));
        return i > start;
    };
    std::size_t low = 0;
    std::size_t high = 0;
    const bool hasLow = number(low);
    bool openEnded = false;
    if (i < expression.size() && expression[i] == ',') {
        ++i;
        openEnded = !number(high);
    } else {
        high = low;
    }
    if (!hasLow || i >= expression.size() || expression[i] != '}') {
        end = open + 1;
        return 1;
    }
    end = i + 1;
    return std::max<std::size_t>(1, openEnded ? low + 1 : std::max(low, high));
}

} // namespace

std::size_t RegexTreeSize(std::string_view expression)
{
    std::vector<Level> levels(1);
    std::size_t i = 0;
    bool tooDeep = false;
    auto atom = [&](std::size_t size, int stacked) {
        Level& level = levels.back();
        level.before = Add(level.before, level.last);
        level.last = size;
        level.lastRepeats = stacked > 0;
        level.stacked = stacked;
    };
    // A repetition making the given number of copies of the last atom.
    auto repeat = [&](std::size_t copies) {
        Level& level = levels.back();
        const std::size_t operand = level.lastRepeats ? Multiply(level.last, 2) : level.last;
        level.last = Add(Multiply(operand, copies), 1);
        level.stacked = level.lastRepeats ? level.stacked + 1 : 1;
        level.lastRepeats = true;
        tooDeep = tooDeep || level.stacked > kMaxStackedRepetitions;
    };
    while (i < expression.size()) {
        const char c = expression[i];
        switch (c) {
        case '\\':
            atom(1, 0);
            i += 2;
            break;
        case '[':
            atom(1, 0);
            i = SkipBracket(expression, i);
            break;
        case '(':
            levels.emplace_back();
            ++i;
            break;
        case ')':
            if (levels.size() > 1) {
                const Level inner = levels.back();
                levels.pop_back();
                atom(Add(Add(inner.before, inner.last), 1), inner.before == 0 ? inner.stacked : 0);
            } else {
                atom(1, 0);
            }
            ++i;
            break;
        case '*':
        case '?':
            repeat(1);
            ++i;
            break;
        case '+':
            repeat(2);
            ++i;
            break;
        case '{': {
            std::size_t end = i + 1;
            repeat(ReadBound(expression, i, end));
            i = end;
            break;
        }
        default:
            atom(1, 0);
            ++i;
            break;
        }
    }
    if (tooDeep)
        return kCap;
    std::size_t total = 0;
    for (const Level& level : levels)
        total = Add(total, Add(level.before, level.last));
    return total;
}

} // namespace vesk
