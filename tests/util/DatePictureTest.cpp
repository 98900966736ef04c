/*
 * Checks the converters that turn strftime formats and ICU patterns into this program's date
 * pictures. Each converted picture is run through FormatDateTime and compared with what strftime_l
 * or ICU prints for the same instant. It also checks padding flags, fields with no picture code,
 * ICU long date patterns for named locales and the removal of seconds from time pictures.
 */
#include "util/DatePicture.h"

#include "util/DateFormat.h"

#include <gtest/gtest.h>
#include <locale.h>
#include <memory>
#include <time.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

using namespace vesk;

namespace {

// 1 June 1999, 16:09:00.
TDateTime sample()
{
    return ComposeDateTime(EncodeDate(1999, 6, 1), EncodeTime(16, 9, 0, 0));
}

// A strftime format turned into a picture must show what strftime shows. Both run on the "C"
// locale, whose names are the defaults of TFormatSettings.
TEST(LocalePictures, PosixFormatsShowWhatStrftimeShows)
{
    // The unique_ptr frees the locale with freelocale even when an ASSERT returns from the test
    // early.
    const std::unique_ptr<std::remove_pointer_t<locale_t>, decltype(&freelocale)> c(
        newlocale(LC_ALL_MASK, "C", nullptr), &freelocale);
    ASSERT_TRUE(c);
    struct tm afternoon { };
    // struct tm counts years from 1900 and months from 0, so this is 1 June 1999. strftime uses
    // tm_wday as given, so Tuesday (2) is set by hand.
    afternoon.tm_year = 99, afternoon.tm_mon = 5, afternoon.tm_mday = 1, afternoon.tm_hour = 16,
    afternoon.tm_min = 9;
    afternoon.tm_wday = 2;
    struct tm night = afternoon;
    // 00:05:07 covers the 12-hour clock showing 12 with am, and a nonzero second.
    night.tm_hour = 0, night.tm_min = 5, night.tm_sec = 7;
    for (const char* format :
        { "%m/%d/%y", "%d.%m.%Y", "%Y-%m-%d", "%a %d %b %Y", "%A, %B %d, %Y", "%H:%M:%S", "%I:%M:%S %p", "%r",
            "%T", "%D", "%R", "%F", "%d de %B", "at %H'%M\"", "100%% %y" }) {
        const std::string picture = PosixToPicture(format);
        for (const struct tm& t : { afternoon, night }) {
            char expected[128];
            // strftime_l returns 0 when the text does not fit or is empty, and none of these
            // formats should do either.
            ASSERT_GT(strftime_l(expected, sizeof expected, format, &t, c.get()), 0u);
            const TDateTime value = ComposeDateTime(EncodeDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday),
                EncodeTime(t.tm_hour, t.tm_min, t.tm_sec, 0));
            EXPECT_EQ(FormatDateTime(picture, value, TFormatSettings {}), expected)
                << format << " as " << picture;
        }
    }
}

TEST(LocalePictures, PosixPaddingFlagsAndFieldsWithoutCode)
{
    EXPECT_EQ(PosixToPicture("%e %B %Y"), "d mmmm yyyy");
    // The '-' flag drops the padding, so each field turns into its one-letter picture code.
    EXPECT_EQ(PosixToPicture("%-d/%-m %-H:%M"), "d/m h:nn");
    EXPECT_EQ(PosixToPicture("%l:%M %p"), "h:nn ampm");
    // %Z has no picture code, so it vanishes and leaves the space before it.
    EXPECT_EQ(PosixToPicture("%H:%M:%S %Z"), "hh:nn:ss ");
    // The E and O modifiers are ignored and the plain field is used.
    EXPECT_EQ(PosixToPicture("%Ey %Od"), "yy dd");
    EXPECT_EQ(PosixToPicture("%r", "%r"), "");
}

// An ICU pattern turned into a picture must show what ICU shows.
TEST(LocalePictures, IcuPatternsShowWhatIcuShows)
{
    // Milliseconds since the Unix epoch; formatted in UTC, this matches the sample's wall-clock
    // time.
    const UDate instant = 928'253'340'000.0; // 1 June 1999 16:09:00 UTC
    for (const char* pattern : { "EEEE, MMMM d, y", "EEE, d 'de' MMMM 'de' y", "dd.MM.yyyy", "d MMM yy",
             "h:mm a", "HH:mm:ss", "'o''clock' H", "MMMM d \"y\"" }) {
        UErrorCode status = U_ZERO_ERROR;
        icu::SimpleDateFormat icuFormat(
            icu::UnicodeString::fromUTF8(pattern), icu::Locale("en_US_POSIX"), status);
        ASSERT_TRUE(U_SUCCESS(status)) << pattern;
        // adoptTimeZone takes ownership of the created zone, and UTC keeps the output free of any
        // offset.
        icuFormat.adoptTimeZone(icu::TimeZone::createTimeZone("Etc/UTC"));
        icu::UnicodeString shown;
        icuFormat.format(instant, shown);
        std::string expected;
        shown.toUTF8String(expected);
        const std::string picture = IcuToPicture(pattern);
        EXPECT_EQ(FormatDateTime(picture, sample(), TFormatSettings {}), expected)
            << pattern << " as " << picture;
    }
    // Each literal character the picture cannot hold becomes one '?', y widens to yyyy, and the
    // era G and zone name zzzz have no picture code, so only their leading spaces remain.
    EXPECT_EQ(IcuToPicture("y\u5E74M\u6708d\u65E5EEEE G zzzz"), "yyyy?m?d?dddd  ");
}

TEST(LocalePictures, LongDatesComeFromIcusFullPattern)
{
    // Locale names with an encoding or an @ modifier are accepted.
    EXPECT_EQ(IcuLongDateFormat("C"), "dddd, mmmm d, yyyy");
    EXPECT_EQ(IcuLongDateFormat("de_DE.UTF-8"), "dddd, d. mmmm yyyy");
    EXPECT_EQ(IcuLongDateFormat("es_ES@euro"), "dddd, d \"de\" mmmm \"de\" yyyy");
}

TEST(LocalePictures, ShortTimesDropTheSeconds)
{
    EXPECT_EQ(WithoutSeconds("hh:nn:ss"), "hh:nn");
    EXPECT_EQ(WithoutSeconds("hh:nn:ss ampm"), "hh:nn ampm");
    // A quoted "s" is literal text and stays; only the seconds field and its separator go.
    EXPECT_EQ(WithoutSeconds("\"s\" hh.nn.ss"), "\"s\" hh.nn");
    EXPECT_EQ(WithoutSeconds("hh:nn"), "hh:nn");
}

} // namespace
