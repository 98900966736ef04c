/*
 * Tests the conversion between twips and text in a measurement unit. ParseMeasurement reads a
 * number and an optional unit word, and falls back to the process-wide default unit when the word
 * is missing or unknown. FormatMeasurement writes a value in the default unit with that unit's
 * number of decimals. Both take the decimal separator from TFormatSettings. The default unit is
 * global state, so every test that relies on it sets it through DefaultUnitScope.
 */
#include "util/MeasureUnit.h"

#include "util/Exceptions.h"

#include <gtest/gtest.h>

using namespace vesk;

namespace {

// Fixes the default unit for one test and gives the locale's choice back afterwards.
class DefaultUnitScope {
public:
    explicit DefaultUnitScope(TMeasureUnit unit) { SetDefaultUnit(unit); }
    // Setting muDefault rather than the earlier unit brings back the locale-derived choice, which
    // the last check of ConversionsAndTheDefault expects.
    ~DefaultUnitScope() { SetDefaultUnit(muDefault); }
};

// One parse: the text, the default unit in force while it is read, and the expected twips, 1440 of
// which make an inch.
struct ParseCase {
    const char* text;
    TMeasureUnit defaultUnit;
    std::int32_t twips;
};

class ParseMeasurementTest : public ::testing::TestWithParam<ParseCase> { };

TEST_P(ParseMeasurementTest, ReadsNumberAndUnit)
{
    const ParseCase& c = GetParam();
    DefaultUnitScope scope(c.defaultUnit);
    EXPECT_EQ(ParseMeasurement(c.text, TFormatSettings {}), c.twips) << "'" << c.text << "'";
}

// Worked cases: "5" under centimetres is 5 / 2.54 × 1440 = 2834.6, rounded to 2835. "72pt" is 72 ×
// 20 = 1440. Leading spaces are skipped and anything after the unit is ignored, so "  .5in and
// more" gives 720. An explicit unit beats the default, so "5 tw" under points stays 5. Empty text
// gives 0.
INSTANTIATE_TEST_SUITE_P(Texts, ParseMeasurementTest,
    ::testing::Values(ParseCase { "1 in", muCentimetres, 1440 }, ParseCase { "1\"", muCentimetres, 1440 },
        ParseCase { "1440 tw", muCentimetres, 1440 }, ParseCase { "72pt", muCentimetres, 1440 },
        ParseCase { "72 pts", muCentimetres, 1440 }, ParseCase { "2.54cm", muInches, 1440 },
        ParseCase { "25.4 mm", muInches, 1440 }, ParseCase { "  .5in and more", muCentimetres, 720 },
        ParseCase { "5", muInches, 7200 }, ParseCase { "5", muCentimetres, 2835 },
        // The unit word is case-sensitive: "IN" is no unit, so the default one applies.
        ParseCase { "1 IN", muCentimetres, 567 }, ParseCase { "1 IN", muInches, 1440 },
        ParseCase { "1 inch", muCentimetres, 567 }, ParseCase { "", muInches, 0 },
        // Halves go to the even twip.
        ParseCase { "2.5 tw", muInches, 2 }, ParseCase { "3.5 tw", muInches, 4 },
        ParseCase { "5 tw", muPoints, 5 }));

// The message quotes the number text that was scanned, with leading spaces dropped, and an empty
// quote when no digits come before the unit.
TEST(ParseMeasurement, MalformedNumbersRaiseTheConversionError)
{
    for (const auto& [text, message] : { std::pair { "cm", "'' is not a valid floating point value" },
             std::pair { "  1.2.3 cm", "'1.2.3' is not a valid floating point value" },
             std::pair { ". in", "'.' is not a valid floating point value" } }) {
        try {
            ParseMeasurement(text, TFormatSettings {});
            // Reached only if ParseMeasurement returned instead of throwing.
            ADD_FAILURE() << text;
        } catch (const EConvertError& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
    // 99999999 × 1440 is about 1.4e11 twips, beyond a 32-bit result, so this raises a range error
    // rather than a conversion error.
    EXPECT_THROW(ParseMeasurement("99999999 in", TFormatSettings {}), ERangeError);
}

TEST(ParseMeasurement, AcceptsTheLocaleDecimalSeparatorAndThePoint)
{
    TFormatSettings comma;
    comma.DecimalSeparator = ',';
    // With a comma as separator the point is still accepted, so both forms of 2.54 cm give 1440.
    EXPECT_EQ(ParseMeasurement("2,54 cm", comma), 1440);
    EXPECT_EQ(ParseMeasurement("2.54 cm", comma), 1440);
}

struct FormatCase {
    TMeasureUnit defaultUnit;
    std::int32_t twips;
    const char* text;
};

class FormatMeasurementTest : public ::testing::TestWithParam<FormatCase> { };

TEST_P(FormatMeasurementTest, ShowsTheDefaultUnitWithItsDecimals)
{
    const FormatCase& c = GetParam();
    DefaultUnitScope scope(c.defaultUnit);
    EXPECT_EQ(FormatMeasurement(c.twips, TFormatSettings {}), c.text);
}

// Inches show two decimals, centimetres one, and millimetres, points and twips none. 1440 twips
// are 2.54 cm, shown as "2.5 cm", and 25.4 mm, shown as "25 mm".
INSTANTIATE_TEST_SUITE_P(Units, FormatMeasurementTest,
    ::testing::Values(FormatCase { muInches, 1440, "1.00 in" }, FormatCase { muCentimetres, 1440, "2.5 cm" },
        FormatCase { muMillimetres, 1440, "25 mm" }, FormatCase { muPoints, 1440, "72 pt" },
        FormatCase { muTwips, 1440, "1440 tw" }, FormatCase { muInches, -720, "-0.50 in" },
        FormatCase { muCentimetres, 0, "0.0 cm" }));

TEST(FormatMeasurement, UsesTheLocaleDecimalSeparatorAndReadsBack)
{
    DefaultUnitScope scope(muCentimetres);
    TFormatSettings comma;
    comma.DecimalSeparator = ',';
    EXPECT_EQ(FormatMeasurement(1440, comma), "2,5 cm");
    // Round trip: 1417 twips are 2.4995 cm, formatted as "2,5 cm". That text parses to 2.5 / 2.54
    // × 1440 = 1417.3, which rounds back to 1417.
    EXPECT_EQ(ParseMeasurement(FormatMeasurement(1417, comma), comma), 1417);
}

TEST(MeasureUnits, ConversionsAndTheDefault)
{
    EXPECT_DOUBLE_EQ(ToUnit(1440, muInches), 1.0);
    EXPECT_DOUBLE_EQ(ToUnit(1440, muCentimetres), 2.54);
    EXPECT_DOUBLE_EQ(ToUnit(1440, muPoints), 72.0);
    EXPECT_EQ(ToUnit(1441, muTwips), 1441.0);
    // FromUnit rounds halves to the even integer, so 0.5 gives 0, 1.5 gives 2 and -2.5 gives -2.
    EXPECT_EQ(FromUnit(0.5, muTwips), 0);
    EXPECT_EQ(FromUnit(1.5, muTwips), 2);
    EXPECT_EQ(FromUnit(-2.5, muTwips), -2);
    {
        DefaultUnitScope scope(muPoints);
        EXPECT_EQ(DefaultUnit(), muPoints);
        // Under points, one default unit is 20 twips.
        EXPECT_EQ(FromUnit(1, muDefault), 20);
        EXPECT_STREQ(MeasureUnitInfo(muDefault).Symbol, "pt");
    }
    // Once the scope has ended, the default is back to the locale's choice.
    EXPECT_EQ(DefaultUnit(), IsMetric() ? muCentimetres : muInches);
    // Values outside the enumeration raise ERangeError both when the unit is looked up and when it
    // is set as the default.
    EXPECT_THROW(MeasureUnitInfo(static_cast<TMeasureUnit>(6)), ERangeError);
    EXPECT_THROW(SetDefaultUnit(static_cast<TMeasureUnit>(200)), ERangeError);
}

} // namespace
