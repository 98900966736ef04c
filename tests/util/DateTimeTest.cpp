/*
 * Checks the conversions between TDateTime, which counts days from 30 December 1899 with the time
 * of day as a fraction, and calendar parts, Unix seconds, 100-nanosecond intervals and file times.
 * File times are UTC while TDateTime is local, so ZoneTest fixes the process time zone through TZ
 * and restores it after each test. The tests also pin down rounding to the millisecond, conversion
 * errors, zero handling and the behaviour at the ends of the 64-bit range.
 */
#include "util/DateTime.h"

#include "util/Exceptions.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <utility>

using namespace vesk;

namespace {

// Runs each test in a fixed time zone and puts the caller's back afterwards. Central European
// time has daylight saving, so the rule of the date, not of today, is exercised.
class ZoneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An unset TZ is kept distinct from an empty one, so TearDown can restore exactly the
        // state it found.
        if (const char* tz = std::getenv("TZ"))
            saved_ = tz;
        // POSIX TZ rule: one hour east of UTC, with summer time from the last Sunday of March to
        // the last Sunday of October at 03:00.
        useZone("CET-1CEST,M3.5.0,M10.5.0/3");
    }
    void TearDown() override
    {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        // tzset makes the C library read TZ again; without it the old zone could stay in effect
        // for later tests.
        tzset();
    }
    static void useZone(const char* zone)
    {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

// File-time ticks of 100 ns from 1601 to 1970: 11,644,473,600 seconds times 10,000,000.
constexpr TFileTime UnixEpochFileTime = 116'444'736'000'000'000;

TDateTime at(int y, int m, int d, int h = 0, int n = 0, int s = 0, int ms = 0)
{
    return ComposeDateTime(EncodeDate(y, m, d), EncodeTime(h, n, s, ms));
}

} // namespace

TEST(DateTime, DayNumbersCountFromTheLastDaysOf1899)
{
    struct Case {
        int y, m, d;
        // Held as double because EncodeDate returns a TDateTime, which is compared directly.
        double days;
    };
    // Day counts from Python's datetime (proleptic Gregorian).
    for (const Case& c : { Case { 1899, 12, 30, 0 }, Case { 1899, 12, 29, -1 }, Case { 1970, 1, 1, 25569 },
             Case { 1900, 3, 1, 61 }, Case { 2000, 2, 29, 36585 }, Case { 1600, 2, 29, -109512 },
             Case { 1, 1, 1, -693593 }, Case { 9999, 12, 31, 2958465 } }) {
        // 1 March 1900 is day 61, so 1900 is treated as a common year, as the proleptic Gregorian
        // calendar requires.
        EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.days) << c.y << "-" << c.m << "-" << c.d;
        const TDateParts back = DecodeDate(c.days);
        EXPECT_EQ(back.Year, c.y);
        EXPECT_EQ(back.Month, c.m);
        EXPECT_EQ(back.Day, c.d);
    }
}

TEST(DateTime, BeforeTheEpochTheFractionStillCountsFromTheStartOfTheDay)
{
    // The whole part -1 picks the day and the .25 runs forward from its midnight, so 06:00 is
    // -1.25, not -0.75.
    EXPECT_EQ(at(1899, 12, 29, 6), -1.25);
    const TDateParts date = DecodeDate(-1.25);
    EXPECT_EQ(date.Day, 29);
    EXPECT_EQ(DecodeTime(-1.25).Hour, 6);
    // -0.5 is the day 0 at noon, like 0.5.
    EXPECT_EQ(DecodeDate(-0.5).Day, 30);
    EXPECT_EQ(DecodeTime(-0.5).Hour, 12);
    // DayOfWeek numbers Sunday 1 through Saturday 7; day 0, 30 December 1899, is a Saturday.
    EXPECT_EQ(DayOfWeek(-1.25), 6); // Friday
    EXPECT_EQ(DayOfWeek(0), 7); // Saturday
    EXPECT_EQ(DayOfWeek(EncodeDate(1999, 6, 1)), 3); // Tuesday
}

TEST(DateTime, DecodingRoundsToTheMillisecond)
{
    // This is less than a millisecond short of day 36526, 1 January 2000, so decoding rounds it up
    // into the next day.
    const TDateParts date = DecodeDate(36525.99999999999);
    EXPECT_EQ(date.Year, 2000);
    EXPECT_EQ(date.Day, 1);
    const TTimeParts time = DecodeTime(at(1999, 6, 1, 16, 9, 0, 999));
    EXPECT_EQ(time.Minute, 9);
    EXPECT_EQ(time.Second, 0);
    EXPECT_EQ(time.MilliSecond, 999);
}

TEST(DateTime, BadArgumentsRaiseConversionErrors)
{
    // 1900 is not a leap year; year 0, month 13, hour 24 and 1000 ms are each out of range.
    EXPECT_THROW(EncodeDate(1900, 2, 29), EConvertError);
    EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
    EXPECT_THROW(EncodeDate(2000, 13, 1), EConvertError);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 0, 0, 1000), EConvertError);
    try {
        EncodeDate(2001, 2, 29);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Invalid argument to date encode");
    }
    // NaN and values far beyond any calendar date cannot be decoded either.
    EXPECT_THROW(DecodeDate(std::numeric_limits<double>::quiet_NaN()), EConvertError);
    EXPECT_THROW(DecodeTime(1e300), EConvertError);
}

TEST(DateTime, UnixSecondsConvertWithoutZoneShift)
{
    // Unix 0 maps to 0.0 rather than to day 25569, while one day later gives the ordinary 25570.
    EXPECT_EQ(UnixToDateTime(0), 0.0);
    EXPECT_EQ(UnixToDateTime(86400), 25570.0);
    EXPECT_EQ(UnixToDateTime(-2'209'226'400), -1.25); // 29 December 1899 06:00
    // The extremes of int64 must yield finite values instead of overflowing.
    EXPECT_TRUE(std::isfinite(UnixToDateTime(std::numeric_limits<std::int64_t>::min())));
    EXPECT_TRUE(std::isfinite(UnixToDateTime(std::numeric_limits<std::int64_t>::max())));
    EXPECT_EQ(DateTimeToUnix(25569.5), 43200);
    // 16:09:00 is not exact in binary; the seconds must not come out one short.
    EXPECT_EQ(DateTimeToUnix(at(1999, 6, 1, 16, 9)), 928'253'340);
    // Day 1.0 is 25,568 days before the Unix epoch, so the result is negative, while the values
    // below 1.0 tried next all give 0.
    EXPECT_EQ(DateTimeToUnix(1.0), (1 - 25569) * 86400LL);
    EXPECT_EQ(DateTimeToUnix(0.99), 0);
    EXPECT_EQ(DateTimeToUnix(-1.25), 0);
    EXPECT_EQ(DateTimeToUnix(-40000.0), 0);
}

TEST(DateTime, IntervalsAreHundredsOfNanoseconds)
{
    // 3 seconds times 10,000,000 ticks; the int32 minimum times ten million still fits in 64 bits.
    EXPECT_EQ(SecondsToInterval(3), 30'000'000);
    EXPECT_EQ(SecondsToInterval(std::numeric_limits<std::int32_t>::min()), -21'474'836'480'000'000LL);
    // 29,999,999 ticks is 2.9999999 s, truncated toward zero in both signs.
    EXPECT_EQ(IntervalToSeconds(29'999'999), 2);
    EXPECT_EQ(IntervalToSeconds(-29'999'999), -2);
}

TEST_F(ZoneTest, FileTimesAreUtcAndDateTimesLocal)
{
    // 1 January 1970 01:00 in Central Europe (winter, UTC+1) is the Unix epoch.
    EXPECT_EQ(DateTimeToFileTime(at(1970, 1, 1, 1)), UnixEpochFileTime);
    EXPECT_EQ(FileTimeToDateTime(UnixEpochFileTime), at(1970, 1, 1, 1));
    // Summer time: 1 July 2021 12:00 local is 10:00 UTC.
    EXPECT_EQ(DateTimeToFileTime(at(2021, 7, 1, 12)), 132'696'072'000'000'000);
    EXPECT_EQ(FileTimeToDateTime(132'696'072'000'000'000), at(2021, 7, 1, 12));

    useZone("UTC0");
    // In UTC, the Unix epoch as a TDateTime is exactly the Unix epoch file time.
    EXPECT_EQ(DateTimeToFileTime(UnixDateDelta), UnixEpochFileTime);
    EXPECT_EQ(DateTimeToFileTime(-1.25), 94'352'472'000'000'000);
    EXPECT_EQ(FileTimeToDateTime(94'352'472'000'000'000), -1.25);
}

// The same instant asked for again after the zone changed is the new zone's local time.
TEST_F(ZoneTest, ZoneChangeBetweenTwoAsksForOneSecondCounts)
{
    EXPECT_EQ(FileTimeToDateTime(UnixEpochFileTime), at(1970, 1, 1, 1));
    useZone("UTC0");
    EXPECT_EQ(FileTimeToDateTime(UnixEpochFileTime), at(1970, 1, 1));
    useZone("EST5");
    EXPECT_EQ(FileTimeToDateTime(UnixEpochFileTime), at(1969, 12, 31, 19));
}

// A whole part of zero means no date, whatever the fraction, so 0.75 and -0.5 give file time 0,
// and file time 0 gives 0.0.
TEST_F(ZoneTest, ZeroAndDaylessValuesStayZero)
{
    EXPECT_EQ(DateTimeToFileTime(0.0), 0);
    EXPECT_EQ(DateTimeToFileTime(0.75), 0);
    EXPECT_EQ(DateTimeToFileTime(-0.5), 0);
    EXPECT_EQ(FileTimeToDateTime(0), 0.0);
}

TEST_F(ZoneTest, FileTimesKeepMillisecondsAndSurviveAnyValue)
{
    const TDateTime stamp = at(2004, 2, 29, 23, 59, 59, 123);
    const TFileTime fileTime = DateTimeToFileTime(stamp);
    // 123 ms is 1,230,000 ticks past the whole second.
    EXPECT_EQ(fileTime % 10'000'000, 1'230'000);
    // The 100-nanosecond ticks below a millisecond are dropped.
    EXPECT_EQ(FileTimeToDateTime(fileTime + 9'999), stamp);

    // Whatever a damaged file holds comes back, to the millisecond, at the ends of the range.
    constexpr TFileTime max = std::numeric_limits<TFileTime>::max();
    constexpr TFileTime min = std::numeric_limits<TFileTime>::min();
    // Each pair is a stored value and what writing it back yields. int64 max ends in 5807, so it
    // is trimmed down to a whole millisecond. -1 tick floors to -10,000, and 5678 is dropped from
    // the large value.
    for (const auto& [stored, written] : { std::pair { max, max - 5'807 }, std::pair { min, min },
             std::pair { TFileTime { -1 }, TFileTime { -10'000 } },
             std::pair { TFileTime { 123'456'789'012'345'678 }, TFileTime { 123'456'789'012'340'000 } } }) {
        const TDateTime value = FileTimeToDateTime(stored);
        EXPECT_TRUE(std::isfinite(value));
        EXPECT_EQ(DateTimeToFileTime(value), written) << stored;
    }
    // 200 million days lies beyond the range and saturates at the maximum, while infinity and NaN
    // raise instead.
    EXPECT_EQ(DateTimeToFileTime(2.0e8), max);
    EXPECT_THROW(DateTimeToFileTime(std::numeric_limits<double>::infinity()), EConvertError);
    EXPECT_THROW(DateTimeToFileTime(std::numeric_limits<double>::quiet_NaN()), EConvertError);
}

TEST_F(ZoneTest, NowIsTheLocalClock)
{
    useZone("UTC0");
    const TDateTime expected = UnixToDateTime(std::time(nullptr));
    // The tolerance of two seconds is expressed in days.
    EXPECT_NEAR(Now(), expected, 2.0 / 86400);
}
