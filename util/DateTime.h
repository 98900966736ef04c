#pragma once

#include <cstdint>

// Date-times as the files store them: days since 30 December 1899, local time, as a double. The
// whole part is the day; the fraction is the time of day. Before 30 December 1899 the whole part
// is negative and the fraction still counts forward from the start of that day, so -1.25 is
// 29 December 1899 06:00 (and -0.5 is the same instant as 0.5).
namespace vesk {

using TDateTime = double;

// 64-bit count of 100-nanosecond intervals since 1 January 1601 UTC.
using TFileTime = std::int64_t;

// 1 January 1970, the start of Unix time, as a date-time.
inline constexpr TDateTime UnixDateDelta = 25569.0;

struct TDateParts {
    int Year = 0;
    int Month = 0;
    int Day = 0;
};

struct TTimeParts {
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int MilliSecond = 0;
};

// Years 1 to 9999; anything else raises EConvertError "Invalid argument to date encode".
TDateTime EncodeDate(int year, int month, int day);

// Raises EConvertError "Invalid argument to time encode" outside 0:00:00.000 to 23:59:59.999.
TDateTime EncodeTime(int hour, int minute, int second, int milliSecond);

// Joins a day and a time of day by the rule for days before 30 December 1899.
TDateTime ComposeDateTime(TDateTime date, TDateTime time);

// Both round to the nearest millisecond first, so 0.9999999999 is the next midnight. A value that
// is not finite or lies millions of years away raises EConvertError "Invalid date-time value".
TDateParts DecodeDate(TDateTime dateTime);
TTimeParts DecodeTime(TDateTime dateTime);

// 1 is Sunday, 7 is Saturday.
int DayOfWeek(TDateTime dateTime);

// The current local date-time, to the millisecond.
TDateTime Now();

// Local date-time to UTC file time, through the process's time zone (TZ honoured) with the
// daylight-saving rule of that date. A date-time without a day part gives 0; one beyond the range
// of file times gives the nearest end of it. Not a number raises EConvertError.
TFileTime DateTimeToFileTime(TDateTime dateTime);

// UTC file time to local date-time, to the millisecond; 0 gives 0. Every file time converts and
// converts back, so a damaged stamp in a file never stops a document from loading or saving.
TDateTime FileTimeToDateTime(TFileTime fileTime);

// Unix seconds are taken as they stand, without a time-zone shift; 0 gives 0.
TDateTime UnixToDateTime(std::int64_t seconds);

// Date-times before 31 December 1899 give 0.
std::int64_t DateTimeToUnix(TDateTime dateTime);

// Intervals are in 100-nanosecond units.
std::int64_t SecondsToInterval(std::int32_t seconds);
std::int64_t IntervalToSeconds(std::int64_t interval);

} // namespace vesk
