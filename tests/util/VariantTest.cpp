/*
 * Tests TVariant, a tagged value that converts to integer, double, currency, boolean and string.
 * The conversions round halves to even, give True as -1, read dates as day counts with 1899-12-30
 * as day 0, and parse text as decimal or hexadecimal. Text that is no number, values that
 * overflow, null and unsupported type words raise EConvertError with a message naming both types.
 * Equality needs the same type as well as the same value.
 */
#include "util/Variant.h"

#include "util/Exceptions.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

struct ConversionCase {
    TVariant value;
    std::int32_t integer;
    double number;
    bool boolean;
    const char* text;
};

class VariantConversion : public testing::TestWithParam<ConversionCase> { };

TEST_P(VariantConversion, ConvertsLikeThePlatform)
{
    const ConversionCase& c = GetParam();
    EXPECT_EQ(c.value.ToInteger(), c.integer);
    EXPECT_EQ(c.value.ToDouble(), c.number);
    EXPECT_EQ(c.value.ToBool(), c.boolean);
    EXPECT_EQ(c.value.ToString(), c.text);
}

INSTANTIATE_TEST_SUITE_P(Kinds, VariantConversion,
    testing::Values(ConversionCase { TVariant(), 0, 0, false, "" },
        ConversionCase { TVariant::Smallint(-5), -5, -5, true, "-5" },
        ConversionCase { TVariant::Integer(1440), 1440, 1440, true, "1440" },
        ConversionCase { TVariant::Byte(0), 0, 0, false, "0" },
        ConversionCase { TVariant::Boolean(true), -1, -1, true, "True" },
        ConversionCase { TVariant::Boolean(false), 0, 0, false, "False" },
        ConversionCase { TVariant::Double(2.5), 2, 2.5, true, "2.5" },
        ConversionCase { TVariant::Double(3.5), 4, 3.5, true, "3.5" },
        ConversionCase { TVariant::Double(-1.0), -1, -1, true, "-1" },
        ConversionCase { TVariant::Currency({ 125000 }), 12, 12.5, true, "12.5" },
        ConversionCase { TVariant::Currency({ -1 }), 0, -0.0001, true, "-0.0001" },
        ConversionCase { TVariant::Date(36526.5), 36526, 36526.5, true, "2000-01-01 12:00:00" },
        ConversionCase { TVariant::Date(0), 0, 0, false, "1899-12-30" },
        ConversionCase { TVariant::String(" 123 "), 123, 123, true, " 123 " },
        ConversionCase { TVariant::String("-7.5"), -8, -7.5, true, "-7.5" },
        ConversionCase { TVariant::String("0"), 0, 0, false, "0" }));

TEST(Variant, LargeAndSmallDoublesUseTheShortExponentForm)
{
    // Very large and very small magnitudes print with a bare E and no leading plus or padded
    // exponent.
    EXPECT_EQ(TVariant::Double(1e20).ToString(), "1E20");
    EXPECT_EQ(TVariant::Double(1.5e-10).ToString(), "1.5E-10");
    EXPECT_EQ(TVariant::Double(0.1).ToString(), "0.1");
}

TEST(Variant, TextConvertsToIntegerInDecimalOrHexadecimal)
{
    EXPECT_EQ(TVariant::String("$1F").ToInteger(), 31);
    EXPECT_EQ(TVariant::String("0x10").ToInteger(), 16);
    // The lowest 32-bit integer still converts, while 2147483648 below overflows.
    EXPECT_EQ(TVariant::String("-2147483648").ToInteger(), -2147483648);
    EXPECT_TRUE(TVariant::String("TRUE").ToBool());
    EXPECT_FALSE(TVariant::String("false").ToBool());
}

TEST(Variant, TextThatIsNoNumberRaisesConvertError)
{
    // Inner spaces, a doubled sign, inf, nan and a bare $ with no digits are all rejected by every
    // numeric conversion.
    for (const char* text : { "", "abc", "12abc", "1 2", "--1", "inf", "nan", "$" }) {
        const TVariant value = TVariant::String(text);
        EXPECT_THROW(value.ToInteger(), EConvertError) << text;
        EXPECT_THROW(value.ToDouble(), EConvertError) << text;
        EXPECT_THROW(value.ToBool(), EConvertError) << text;
    }
    try {
        TVariant::String("abc").ToInteger();
        FAIL() << "no exception";
    } catch (const EConvertError& error) {
        EXPECT_STREQ(error.what(), "Could not convert variant of type (String) into type (Integer)");
    }
}

TEST(Variant, OutOfRangeIntegersRaiseConvertError)
{
    EXPECT_THROW(TVariant::String("2147483648").ToInteger(), EConvertError);
    EXPECT_THROW(TVariant::Double(3e9).ToInteger(), EConvertError);
    // Three billion whole units exceed the 32-bit integer range even though the currency value
    // itself is held.
    EXPECT_THROW(TVariant::Currency({ 3'000'000'000LL * 10000 }).ToInteger(), EConvertError);
    EXPECT_THROW(TVariant::Double(1e300).ToCurrency(), EConvertError);
}

TEST(Variant, NullAndUnsupportedTypesRefuseEveryConversion)
{
    for (const TVariant& value : { TVariant::Null(), TVariant::Unsupported(varSingle),
             TVariant::Unsupported(varByRef | varInteger) }) {
        EXPECT_THROW(value.ToInteger(), EConvertError);
        EXPECT_THROW(value.ToDouble(), EConvertError);
        EXPECT_THROW(value.ToCurrency(), EConvertError);
        EXPECT_THROW(value.ToBool(), EConvertError);
        EXPECT_THROW(value.ToString(), EConvertError);
    }
    try {
        TVariant::Null().ToString();
        FAIL() << "no exception";
    } catch (const EConvertError& error) {
        EXPECT_STREQ(error.what(), "Could not convert variant of type (Null) into type (String)");
    }
}

TEST(Variant, UnsupportedKeepsItsTypeWordButCannotImitateAHeldType)
{
    // An unsupported variant reports its type word unchanged.
    EXPECT_EQ(TVariant::Unsupported(varArray | varOleStr).VarType(), varArray | varOleStr);
    // Modifier names come before the base type name, separated by spaces.
    EXPECT_EQ(VarTypeName(varByRef | varArray | varInteger), "ByRef Array Integer");
    // A plain held type such as Integer cannot be wrapped as unsupported.
    EXPECT_THROW(TVariant::Unsupported(varInteger), EAssertionFailed);
}

TEST(Variant, EqualityNeedsTheSameTypeAndValue)
{
    EXPECT_EQ(TVariant::Integer(1), TVariant::Integer(1));
    EXPECT_NE(TVariant::Integer(1), TVariant::Smallint(1));
    EXPECT_NE(TVariant::Integer(1), TVariant::String("1"));
    EXPECT_NE(TVariant::Double(2), TVariant::Date(2));
    // Empty and Null are distinct values, and each answers only its own test.
    EXPECT_NE(TVariant(), TVariant::Null());
    EXPECT_TRUE(TVariant().IsEmpty());
    EXPECT_TRUE(TVariant::Null().IsNull());
}

} // namespace
} // namespace vesk
