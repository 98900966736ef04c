#pragma once

#include "util/LocaleInfo.h"

#include <cstdint>
#include <string>
#include <string_view>

// Lengths are whole twips (1/1440 inch) everywhere; a unit only matters when a length is typed
// in or shown.
namespace vesk {

enum TMeasureUnit : std::uint8_t { muDefault, muTwips, muInches, muCentimetres, muMillimetres, muPoints };

struct TMeasureUnitInfo {
    const char* Symbol;
    int Decimals;
    double TwipsPerUnit;
};

// The row of a unit; muDefault gives the default unit's row. A value outside the enumeration
// raises ERangeError "Invalid measurement unit".
const TMeasureUnitInfo& MeasureUnitInfo(TMeasureUnit unit);

// Inches when the user's locale uses the US system, centimetres otherwise, unless set.
TMeasureUnit DefaultUnit();

// muDefault goes back to the locale's choice.
void SetDefaultUnit(TMeasureUnit unit);

double ToUnit(std::int32_t twips, TMeasureUnit unit);

// Rounded to the nearest twip, halves to even. A result outside 32 bits raises ERangeError
// "Measurement out of range".
std::int32_t FromUnit(double value, TMeasureUnit unit);

// A number and an optional unit word ("in" or a double quote, "cm", "mm", "pt" or "pts", "tw",
// case-sensitive); no known word means the default unit. The number may use a point or the
// locale's decimal separator. A malformed number raises EConvertError.
std::int32_t ParseMeasurement(std::string_view text);
std::int32_t ParseMeasurement(std::string_view text, const TFormatSettings& settings);

// In the default unit, with its decimals and symbol: "1.00 in", "2.5 cm".
std::string FormatMeasurement(std::int32_t twips);
std::string FormatMeasurement(std::int32_t twips, const TFormatSettings& settings);

} // namespace vesk
