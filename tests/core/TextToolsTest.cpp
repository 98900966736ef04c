/*
 * Checks TimestampPicture, which builds a format picture from the timestamp setting, then
 * FormatDateTime on a fixed moment in a custom locale, then WordCountMessage. Every separator,
 * name and picture in the locale differs from the defaults, so each expected string shows which
 * locale field a format code read.
 */
#include "core/TextTools.h"

#include "util/DateFormat.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

// Tuesday 1 June 1999, 16:09:05.
TDateTime Sample()
{
    // A date part and a time part add up to one TDateTime for that afternoon.
    return EncodeDate(1999, 6, 1) + EncodeTime(16, 9, 5, 0);
}

// A locale whose separators, names and system pictures differ from every default.
TFormatSettings SampleLocale()
{
    // The name arrays are zero-based: entry 5 must be June and entry 2 Tuesday for the expected
    // "Jun." and "Di" to appear.
    TFormatSettings locale;
    locale.DateSeparator = '.';
    locale.TimeSeparator = 'h';
    locale.ShortDateFormat = "dd/mm/yyyy";
    locale.LongDateFormat = "dddd d mmmm yyyy";
    locale.ShortTimeFormat = "hh:nn";
    locale.LongTimeFormat = "hh:nn:ss";
    locale.TimeAMString = "vorm.";
    locale.TimePMString = "nachm.";
    locale.ShortMonthNames[5] = "Jun.";
    locale.LongMonthNames[5] = "Juni";
    locale.ShortDayNames[2] = "Di";
    locale.LongDayNames[2] = "Dienstag";
    return locale;
}

// The kind chooses which pictures go in, and the suffix is appended in every case. A blank
// separates date from time only when both are present.
TEST(TimestampTest, PictureJoinsDateTimeAndSuffixAsTheSettingAsks)
{
    const struct {
        int kind;
        const char* date;
        const char* time;
        const char* suffix;
        const char* picture;
    } cases[] = {
        { tsDate, "dd/mm/yy", "hh:nn", " ", "dd/mm/yy " },
        { tsTime, "dd/mm/yy", "hh:nn", " ", "hh:nn " },
        { tsDateAndTime, "dd/mm/yy", "hh:nn", " ", "dd/mm/yy hh:nn " },
        // No date picture: no blank before the time.
        { tsDateAndTime, "", "hh:nn", "", "hh:nn" },
        { tsTime, "", "", "' -- '", "' -- '" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimestampPicture(c.kind, c.date, c.time, c.suffix), c.picture) << c.kind << c.date;
}

// Each code becomes the whole picture through tsDate. "c" combines the short date with the long
// time picture, and "t" and "tt" use the short and long time pictures. '/' and ':' print the
// locale's separators. am/pm and a/p print fixed markers on a 12-hour clock, while ampm prints the
// locale's PM string. Quoted text is copied as it stands.
TEST(TimestampTest, EveryDateAndTimeCodeAgainstAFixedDateAndLocale)
{
    const TFormatSettings locale = SampleLocale();
    const struct {
        const char* code;
        const char* text;
    } cases[] = {
        { "c", "01.06.1999 16h09h05" },
        { "d", "1" },
        { "dd", "01" },
        { "ddd", "Di" },
        { "dddd", "Dienstag" },
        { "ddddd", "01.06.1999" },
        { "dddddd", "Dienstag 1 Juni 1999" },
        { "m", "6" },
        { "mm", "06" },
        { "mmm", "Jun." },
        { "mmmm", "Juni" },
        { "yy", "99" },
        { "yyyy", "1999" },
        { "h", "16" },
        { "hh", "16" },
        { "h:n", "16h9" },
        { "hh:nn", "16h09" },
        { "s", "5" },
        { "ss", "05" },
        { "t", "16h09" },
        { "tt", "16h09h05" },
        { "h am/pm", "4 pm" },
        { "h a/p", "4 p" },
        { "h ampm", "4 nachm." },
        { "d/m", "1.6" },
        { "\"d\" 'm' d", "d m 1" },
    };
    for (const auto& c : cases) {
        const std::string picture = TimestampPicture(tsDate, c.code, "", "");
        EXPECT_EQ(FormatDateTime(picture, Sample(), locale), c.text) << c.code;
    }
}

// Paragraphs are non-blank CRLF-separated runs, so "one two\r\n\r\nthree" has 2 paragraphs and 3
// words. Its 16 characters include the line breaks (7 + 2 + 2 + 5). The third argument groups
// thousands, giving 12,345.
TEST(WordCountTest, MessagesOfTheWholeNoteAndOfASelection)
{
    EXPECT_EQ(WordCountMessage("", false, ","), "Word Count\r\nParagraphs: 0\r\nWords: 0\r\nCharacters: 0");
    EXPECT_EQ(WordCountMessage("one two\r\n\r\nthree", true, ","),
        "Selection Word Count\r\nParagraphs: 2\r\nWords: 3\r\nCharacters: 16");
    const std::string many(12345, 'x');
    EXPECT_EQ(
        WordCountMessage(many, false, ","), "Word Count\r\nParagraphs: 1\r\nWords: 1\r\nCharacters: 12,345");
}

} // namespace
} // namespace vesk
