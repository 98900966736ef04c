/*
 * Checks FormatDateTime picture strings against one fixed sample instant, and the 12-hour clock,
 * locale separators and names, nested locale pictures and out-of-range values. It also checks the
 * picture lists that FillDateFormats and FillTimeFormats build, and the settings
 * LocaleFormatSettings gives for the C locale. Most expectations use default TFormatSettings,
 * whose separators are '/' and ':' and whose names are English.
 */
#include "util/DateFormat.h"

#include "util/Exceptions.h"

#include <gtest/gtest.h>

using namespace vesk;

namespace {

// The sample the options dialog shows: 1 June 1999, 16:09:00, a Tuesday.
TDateTime sample()
{
    return ComposeDateTime(EncodeDate(1999, 6, 1), EncodeTime(16, 9, 0, 0));
}

// Pairs a picture with the exact text it must produce for the sample under default settings.
struct PictureCase {
    const char* picture;
    const char* expected;
};

class FormatDateTimeTest : public ::testing::TestWithParam<PictureCase> { };

TEST_P(FormatDateTimeTest, RendersTheSample)
{
    EXPECT_EQ(FormatDateTime(GetParam().picture, sample(), TFormatSettings {}), GetParam().expected);
}

// The default short date picture puts the month first, so "ddddd" gives 06/01/99. "c" is the short
// date plus the long time, and an empty picture behaves like "c". In "h:nna/p" the hour 16 becomes
// 4 and the afternoon letter is p. In "'o''clock' h" the doubled quote closes one quoted run and
// opens the next, so no quote character is printed. "zzz" pads milliseconds to three digits and
// "z" does not.
INSTANTIATE_TEST_SUITE_P(Pictures, FormatDateTimeTest,
    ::testing::Values(PictureCase { "d mmm yy", "1 Jun 99" }, PictureCase { "d mmm yyyy", "1 Jun 1999" },
        PictureCase { "ddmmmyy", "01Jun99" }, PictureCase { "dd/mm/yy", "01/06/99" },
        PictureCase { "mm/dd/yy", "06/01/99" }, PictureCase { "yy/mm/dd", "99/06/01" },
        PictureCase { "d mmmm, yyyy", "1 June, 1999" },
        PictureCase { "ddd, d mmmm yyyy", "Tue, 1 June 1999" },
        PictureCase { "mmmmm d, yyyy", "June 1, 1999" }, PictureCase { "dddd", "Tuesday" },
        PictureCase { "DDD MMM Y", "Tue Jun 99" }, PictureCase { "yyy", "1999" },
        PictureCase { "m/d", "6/1" }, PictureCase { "hh:nn", "16:09" }, PictureCase { "h:n:s", "16:9:0" },
        PictureCase { "hhnn", "1609" }, PictureCase { "h:nna/p", "4:09p" },
        PictureCase { "hh:nnA/P", "04:09P" }, PictureCase { "h:nn am/pm", "4:09 pm" },
        PictureCase { "hh:nn AM/PM", "04:09 PM" }, PictureCase { "h:nn ampm", "4:09 PM" },
        // m right after an hour field is the minute; a lone "a" does not make a 12-hour clock.
        PictureCase { "hh:mm", "16:09" }, PictureCase { "h a", "16 a" },
        PictureCase { "aaa aaaa", "Tue Tuesday" }, PictureCase { "d \"de\" mmmm", "1 de June" },
        PictureCase { "'o''clock' h", "oclock 16" }, PictureCase { "\"unclosed h", "unclosed h" },
        PictureCase { "ss.zzz z", "00.000 0" }, PictureCase { "ddddd", "06/01/99" },
        PictureCase { "dddddd", "Tuesday, June 1, 1999" }, PictureCase { "t|tt", "16:09|16:09:00" },
        PictureCase { "c", "06/01/99 16:09:00" }, PictureCase { "", "06/01/99 16:09:00" }));

TEST(FormatDateTime, TwelveHourClockAroundMidnightAndNoon)
{
    const TFormatSettings settings;
    const TDateTime day = EncodeDate(2000, 1, 1);
    // Hour 0 is shown as 12 am and hour 12 as 12 pm, while 11:59 stays in the morning half.
    EXPECT_EQ(FormatDateTime("h:nn am/pm", day + EncodeTime(0, 30, 0, 0), settings), "12:30 am");
    EXPECT_EQ(FormatDateTime("h:nn am/pm", day + EncodeTime(12, 0, 0, 0), settings), "12:00 pm");
    EXPECT_EQ(FormatDateTime("h:nn a/p", day + EncodeTime(11, 59, 0, 0), settings), "11:59 a");
    // c leaves out a midnight time.
    EXPECT_EQ(FormatDateTime("c", day, settings), "01/01/00");
}

TEST(FormatDateTime, UsesTheLocaleSeparatorsNamesAndPictures)
{
    TFormatSettings settings;
    settings.DateSeparator = '.';
    settings.TimeSeparator = '.';
    settings.LongMonthNames[5] = "Juni";
    settings.TimePMString = "nachm.";
    // A '/' or ':' in a picture stands for the locale separator and is never copied literally, so
    // both come out as '.'.
    EXPECT_EQ(FormatDateTime("dd/mm/yy hh:nn", sample(), settings), "01.06.99 16.09");
    // "ampm" takes its text from TimePMString, and "mmmm" takes LongMonthNames, indexed from zero,
    // so June is index 5.
    EXPECT_EQ(FormatDateTime("d mmmm h ampm", sample(), settings), "1 Juni 4 nachm.");
    // A locale picture naming itself is expanded twice at most, never forever.
    settings.ShortDateFormat = "ddddd x";
    // The outer "ddddd" expands to "ddddd x", the inner one expands once more, and the innermost
    // yields nothing: " x" plus " x" gives " x x".
    EXPECT_EQ(FormatDateTime("ddddd", sample(), settings), " x x");
}

TEST(FormatDateTime, DaysBefore1899AndBadValues)
{
    // -1.25 is day -1, 29 December 1899, plus a quarter day counted forward from midnight, which
    // gives 06:00.
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn dddd", -1.25, TFormatSettings {}), "1899-12-29 06:00 Friday");
    // Years below 1000 are zero-padded to four digits under "yyyy".
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", EncodeDate(5, 3, 1), TFormatSettings {}), "0005-03-01");
    // 1e300 days has no calendar date, so the conversion error propagates out of the formatter.
    EXPECT_THROW(FormatDateTime("d", 1e300, TFormatSettings {}), EConvertError);
}

TEST(FormatLists, DateFormatsStartWithTheLocaleAndKeepTheFixedOrder)
{
    TFormatSettings settings;
    settings.ShortDateFormat = "dd.mm.yyyy";
    settings.LongDateFormat = "dddd, d. mmmm yyyy";
    // The leftover entry shows that the list is replaced, not appended to.
    std::vector<std::string> list { "left over" };
    FillDateFormats(list, settings);
    // The locale's short and long date pictures come first, followed by 16 fixed pictures in this
    // order.
    const std::vector<std::string> expected { "dd.mm.yyyy", "dddd, d. mmmm yyyy", "d mmm yy", "d mmm yyyy",
        "ddmmmyy", "dd/mmm/yy", "dd/mm/yy", "mm/dd/yy", "yy/mm/dd", "d mmm", "mmm d", "d mmmm, yyyy",
        "d mmmm yyyy", "ddd, d mmmm yyyy", "mmmmm d, yyyy", "ddd, mmmm d, yyyy", "ddd, d mmmm",
        "ddd, mmmm d" };
    EXPECT_EQ(list, expected);

    // Without settings the global FormatSettings() is used; only its two locale entries and the
    // total count are checked.
    FillDateFormats(list);
    ASSERT_EQ(list.size(), 18u);
    EXPECT_EQ(list[0], FormatSettings().ShortDateFormat);
    EXPECT_EQ(list[1], FormatSettings().LongDateFormat);
    EXPECT_FALSE(list[0].empty());
    EXPECT_FALSE(list[1].empty());
}

TEST(FormatLists, TimeFormatsStartWithTheLocaleAndKeepTheFixedOrder)
{
    TFormatSettings settings;
    settings.ShortTimeFormat = "h:nn ampm";
    settings.LongTimeFormat = "h:nn:ss ampm";
    std::vector<std::string> list { "left over" };
    FillTimeFormats(list, settings);
    const std::vector<std::string> expected { "h:nn ampm", "h:nn:ss ampm", "hh:nn", "h:nn", "hhnn", "h:nna/p",
        "hh:nna/p", "h:nn am/pm", "hh:nn am/pm" };
    EXPECT_EQ(list, expected);

    FillTimeFormats(list);
    ASSERT_EQ(list.size(), 9u);
    EXPECT_EQ(list[0], FormatSettings().ShortTimeFormat);
    EXPECT_EQ(list[1], FormatSettings().LongTimeFormat);
}

TEST(LocaleSettings, TheCLocale)
{
    // An unknown locale name must fall back to the same values as "C".
    for (const char* name : { "C", "xx_NOWHERE.UTF-8" }) {
        const TFormatSettings settings = LocaleFormatSettings(name);
        EXPECT_EQ(settings.ShortDateFormat, "mm/dd/yy") << name;
        EXPECT_EQ(settings.LongDateFormat, "dddd, mmmm d, yyyy");
        EXPECT_EQ(settings.ShortTimeFormat, "hh:nn");
        EXPECT_EQ(settings.LongTimeFormat, "hh:nn:ss");
        EXPECT_EQ(settings.DecimalSeparator, '.');
        EXPECT_EQ(settings.ThousandSeparator, "");
        EXPECT_EQ(settings.DateSeparator, '/');
        EXPECT_EQ(settings.TimeSeparator, ':');
        EXPECT_EQ(settings.TimeAMString, "AM");
        EXPECT_EQ(settings.LongMonthNames[11], "December");
        EXPECT_EQ(settings.ShortDayNames[0], "Sun");
    }
    // The C locale counts as metric.
    EXPECT_TRUE(IsMetric("C"));
}

} // namespace
