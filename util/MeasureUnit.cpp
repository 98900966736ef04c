/*
 * Converts between lengths stored as whole twips and the lengths a user types or sees in inches,
 * centimetres, millimetres, points or twips. Every entry point resolves muDefault through
 * DefaultUnit. DefaultUnit uses the unit SetDefaultUnit stored, or asks the locale when none is
 * stored. ParseMeasurement reads a number and a unit word and passes them to FromUnit.
 * FormatMeasurement goes the other way through ToUnit and the unit's row in Units, which supplies
 * the symbol and decimals.
 */
#include "util/MeasureUnit.h"

#include "util/BaseUtil.h"
#include "util/Exceptions.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>

namespace vesk {

namespace {

// Indexed by unit − 1; muDefault borrows the row of the default unit.
constexpr TMeasureUnitInfo Units[] = {
    { "tw", 0, 1.0 },
    { "in", 2, 1440.0 },
    { "cm", 1, 1440.0 / 2.54 },
    { "mm", 0, 144.0 / 2.54 },
    { "pt", 0, 20.0 },
};

// Shared by every thread through the atomic. muDefault here means no unit is stored, so
// DefaultUnit asks the locale again on each call.
std::atomic<TMeasureUnit> chosenDefault { muDefault };

void checkUnit(TMeasureUnit unit)
{
    if (unit > muPoints)
        throw ERangeError("Invalid measurement unit");
}

TMeasureUnit resolve(TMeasureUnit unit)
{
    checkUnit(unit);
    return unit == muDefault ? DefaultUnit() : unit;
}

TMeasureUnit unitOfWord(std::string_view word)
{
    if (word == "in" || word == "\"")
        return muInches;
    if (word == "cm")
        return muCentimetres;
    if (word == "mm")
        return muMillimetres;
    if (word == "pt" || word == "pts")
        return muPoints;
    if (word == "tw")
        return muTwips;
    return muDefault;
}

} // namespace

const TMeasureUnitInfo& MeasureUnitInfo(TMeasureUnit unit)
{
    return Units[resolve(unit) - 1];
}

TMeasureUnit DefaultUnit()
{
    const TMeasureUnit unit = chosenDefault.load();
    if (unit != muDefault)
        return unit;
    return IsMetric() ? muCentimetres : muInches;
}

void SetDefaultUnit(TMeasureUnit unit)
{
    checkUnit(unit);
    chosenDefault.store(unit);
}

double ToUnit(std::int32_t twips, TMeasureUnit unit)
{
    const TMeasureUnit resolved = resolve(unit);
    if (resolved == muTwips)
        return twips;
    return twips * (1.0 / Units[resolved - 1].TwipsPerUnit);
}

std::int32_t FromUnit(double value, TMeasureUnit unit)
{
    // nearbyint rounds in the default mode, to nearest with halves to even.
    const double twips = std::nearbyint(value * MeasureUnitInfo(unit).TwipsPerUnit);
    // The negated test also rejects a NaN or infinite product. For example, 2.5 cm is 2.5 × 566.93
    // = 1417.3 twips, stored as 1417.
    if (!(twips >= std::numeric_limits<std::int32_t>::min()
            && twips <= std::numeric_limits<std::int32_t>::max()))
        throw ERangeError("Measurement out of range");
    return static_cast<std::int32_t>(twips);
}

std::int32_t ParseMeasurement(std::string_view text, const TFormatSettings& settings)
{
    if (text.empty())
        return 0;
    int position = 1;
    const int length = static_cast<int>(text.size());
    SkipWhite(text, position);
    std::string number;
    // The number takes digits and either '.' or the locale's separator, each stored as '.' because
    // from_chars reads only '.'. With a ',' separator, "2,5" becomes "2.5".
    for (; position <= length; ++position) {
        const char c = text[position - 1];
        if (IsDigit(c))
            number += c;
        else if (c == '.' || c == settings.DecimalSeparator)
            number += '.';
        else
            break;
    }
    const int numberEnd = position;
    SkipWhite(text, position);
    const int wordStart = position;
    while (position <= length && !IsWhite(text[position - 1]))
        ++position;
    const TMeasureUnit unit = unitOfWord(text.substr(wordStart - 1, position - wordStart));

    double value = 0;
    const auto [end, error]
        = std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::fixed);
    // The unit word is found before the number is checked. So "1.2.3 cm" fails here, because
    // from_chars stops at the second point, short of the end. Text with no digits, such as "cm",
    // fails here too.
    if (number.empty() || error != std::errc() || end != number.data() + number.size()) {
        // numberEnd - 1 is the 0-based index just past the number, so subtracting its length gives
        // where it began. For "  1.5in", numberEnd is 6 and the quoted text is the 3 characters
        // from index 2, in the user's own separator.
        const std::size_t numberStart = static_cast<std::size_t>(numberEnd - 1) - number.size();
        throw EConvertError("'" + std::string(text.substr(numberStart, number.size()))
            + "' is not a valid floating point value");
    }
    return FromUnit(value, unit);
}

std::int32_t ParseMeasurement(std::string_view text)
{
    return ParseMeasurement(text, FormatSettings());
}

std::string FormatMeasurement(std::int32_t twips, const TFormatSettings& settings)
{
    const TMeasureUnit unit = DefaultUnit();
    const TMeasureUnitInfo& info = MeasureUnitInfo(unit);
    char buffer[64];
    // info.Decimals fixes the digits shown: 1440 twips is "1.00" in inches, and 2.54 in
    // centimetres rounds to "2.5".
    const auto result = std::to_chars(
        buffer, buffer + sizeof buffer, ToUnit(twips, unit), std::chars_format::fixed, info.Decimals);
    std::string text(buffer, result.ptr);
    for (char& c : text) {
        if (c == '.')
            c = settings.DecimalSeparator;
    }
    return text + ' ' + info.Symbol;
}

std::string FormatMeasurement(std::int32_t twips)
{
    return FormatMeasurement(twips, FormatSettings());
}

} // namespace vesk
