#include "util/DateTime.h"

#include "util/Exceptions.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

namespace vesk {

namespace {

constexpr std::int64_t MsPerDay = 86'400'000;
constexpr std::int64_t SecondsPerDay = 86'400;
constexpr std::int64_t FileTicksPerSecond = 10'000'000;
// Seconds from 1 January 1601 to 1 January 1970.
constexpr std::int64_t FileTimeUnixOffset = 11'644'473'600;
// Days from 1 January 1970 back to 30 December 1899.
constexpr std::int64_t DateDelta = 25'569;
// About 800 000 years either way: far beyond any real stamp, and small enough that every
// intermediate count of milliseconds or 100-nanosecond ticks stays inside 64 bits.
constexpr double MaxDays = 3.0e8;
// A little more than the whole range of 64-bit file times, in days.
constexpr double FileTimeDays = 1.2e7;

[[noreturn]] void invalidDateTime()
{
    throw EConvertError("Invalid date-time value");
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Proleptic Gregorian calendar, days counted from 1 January 1970 (H. Hinnant's algorithms).
std::int64_t daysFromCivil(std::int64_t y, int m, int d)
{
    y -= m <= 2;
    const std::int64_t era = floorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

TDateParts civilFromDays(std::int64_t z)
{
    z += 719468;
    const std::int64_t era = floorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    TDateParts parts;
    parts.Day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    parts.Month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    parts.Year = static_cast<int>(yoe + era * 400 + (parts.Month <= 2));
    return parts;
}

bool isLeapYear(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int daysInMonth(int year, int month)
{
    static constexpr int days[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// A date-time as a day number (from 30 December 1899) and milliseconds into that day. Rounding
// the whole value to the millisecond first keeps 0.99999999999 from showing as 23:59:59.1000.
struct SplitDateTime {
    std::int64_t days;
    std::int64_t msOfDay;
};

SplitDateTime split(TDateTime dateTime)
{
    if (!std::isfinite(dateTime) || std::fabs(dateTime) > MaxDays)
        invalidDateTime();
    const std::int64_t total = std::llround(dateTime * static_cast<double>(MsPerDay));
    return { total / MsPerDay, (total < 0 ? -total : total) % MsPerDay };
}

TDateTime compose(std::int64_t days, std::int64_t msOfDay)
{
    return ComposeDateTime(static_cast<double>(days), static_cast<double>(msOfDay) / MsPerDay);
}

// localtime_r, unlike mktime, need not look at TZ again, so a zone changed since must be
// loaded first. tzset is called only when TZ changed: without TZ, glibc looks at
// /etc/localtime on disk on every call, which cost most of the time of loading a large document.
// Returns the number of zones loaded so far, which changes with the zone.
unsigned refreshTimeZone()
{
    static std::optional<std::string> lastZone;
    static unsigned loads = 0;
    const char* zone = std::getenv("TZ");
    if (loads > 0 && (zone ? lastZone && *lastZone == zone : !lastZone))
        return loads;
    tzset();
    lastZone = zone ? std::optional<std::string>(zone) : std::nullopt;
    return ++loads;
}

// The local date-time of a UTC instant given as Unix seconds plus milliseconds.
TDateTime localFromUnix(std::int64_t unixSeconds, std::int64_t ms)
{
    // Loading a document makes every note with the time of day, several times over, before its
    // stored stamps replace it: the offset from UTC of the last second asked for is kept, as a
    // zone's offset changes only from one whole second to the next.
    thread_local unsigned cachedZone = 0;
    thread_local std::int64_t cachedSecond = 0;
    thread_local long cachedOffset = 0;
    const unsigned zone = refreshTimeZone();
    if (zone != cachedZone || unixSeconds != cachedSecond) {
        const std::time_t t = static_cast<std::time_t>(unixSeconds);
        std::tm local {};
        if (!localtime_r(&t, &local))
            invalidDateTime();
        cachedZone = zone;
        cachedSecond = unixSeconds;
        cachedOffset = local.tm_gmtoff;
    }
    const std::int64_t localSeconds = unixSeconds + cachedOffset;
    const std::int64_t days = floorDiv(localSeconds, SecondsPerDay);
    const std::int64_t secondOfDay = localSeconds - days * SecondsPerDay;
    return compose(days + DateDelta, secondOfDay * 1000 + ms);
}

} // namespace

TDateTime EncodeDate(int year, int month, int day)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        throw EConvertError("Invalid argument to date encode");
    return static_cast<double>(daysFromCivil(year, month, day) + DateDelta);
}

TDateTime EncodeTime(int hour, int minute, int second, int milliSecond)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || milliSecond < 0
        || milliSecond > 999)
        throw EConvertError("Invalid argument to time encode");
    return static_cast<double>(((hour * 60 + minute) * 60 + second) * 1000 + milliSecond) / MsPerDay;
}

TDateTime ComposeDateTime(TDateTime date, TDateTime time)
{
    return date < 0 ? date - time : date + time;
}

TDateParts DecodeDate(TDateTime dateTime)
{
    return civilFromDays(split(dateTime).days - DateDelta);
}

TTimeParts DecodeTime(TDateTime dateTime)
{
    const std::int64_t ms = split(dateTime).msOfDay;
    TTimeParts parts;
    parts.Hour = static_cast<int>(ms / 3'600'000);
    parts.Minute = static_cast<int>(ms / 60'000 % 60);
    parts.Second = static_cast<int>(ms / 1000 % 60);
    parts.MilliSecond = static_cast<int>(ms % 1000);
    return parts;
}

int DayOfWeek(TDateTime dateTime)
{
    // Day 0, 30 December 1899, was a Saturday.
    const std::int64_t days = split(dateTime).days;
    return static_cast<int>(((days + 6) % 7 + 7) % 7) + 1;
}

TDateTime Now()
{
    std::timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return localFromUnix(now.tv_sec, now.tv_nsec / 1'000'000);
}

TFileTime DateTimeToFileTime(TDateTime dateTime)
{
    if (!std::isfinite(dateTime))
        invalidDateTime();
    if (std::trunc(dateTime) == 0)
        return 0;
    // File times reach about 29 000 years either side of 1601; beyond that the nearest one is
    // taken, so any stamp a file brought in can be written out again.
    if (dateTime > FileTimeDays)
        return std::numeric_limits<TFileTime>::max();
    if (dateTime < -FileTimeDays)
        return std::numeric_limits<TFileTime>::min();
    const SplitDateTime parts = split(dateTime);
    const std::int64_t localMs = (parts.days - DateDelta) * MsPerDay + parts.msOfDay;
    const std::int64_t localSeconds = floorDiv(localMs, 1000);
    const std::int64_t ms = localMs - localSeconds * 1000;

    // mktime wants the local wall-clock fields; gmtime_r of the local seconds gives exactly them.
    const std::time_t wall = static_cast<std::time_t>(localSeconds);
    std::tm fields {};
    if (!gmtime_r(&wall, &fields))
        invalidDateTime();
    fields.tm_isdst = -1;
    errno = 0;
    const std::time_t utc = std::mktime(&fields);
    if (utc == -1 && errno != 0)
        invalidDateTime();

    const __int128 ticks
        = (static_cast<__int128>(utc) + FileTimeUnixOffset) * FileTicksPerSecond + ms * 10'000;
    return static_cast<TFileTime>(std::clamp<__int128>(
        ticks, std::numeric_limits<TFileTime>::min(), std::numeric_limits<TFileTime>::max()));
}

TDateTime FileTimeToDateTime(TFileTime fileTime)
{
    if (fileTime == 0)
        return 0;
    const std::int64_t seconds = floorDiv(fileTime, FileTicksPerSecond);
    const std::int64_t ticks = fileTime % FileTicksPerSecond;
    const std::int64_t ms = (ticks < 0 ? ticks + FileTicksPerSecond : ticks) / 10'000;
    return localFromUnix(seconds - FileTimeUnixOffset, ms);
}

TDateTime UnixToDateTime(std::int64_t seconds)
{
    if (seconds == 0)
        return 0;
    const std::int64_t days = floorDiv(seconds, SecondsPerDay);
    const std::int64_t secondOfDay = seconds % SecondsPerDay;
    return compose(days + DateDelta, (secondOfDay < 0 ? secondOfDay + SecondsPerDay : secondOfDay) * 1000);
}

std::int64_t DateTimeToUnix(TDateTime dateTime)
{
    if (std::isnan(dateTime))
        invalidDateTime();
    if (dateTime < 1.0)
        return 0;
    if (dateTime > MaxDays)
        invalidDateTime();
    // To the millisecond first, so 16:09:00 stored as 16:08:59.99999 still gives whole seconds.
    return std::llround((dateTime - UnixDateDelta) * static_cast<double>(MsPerDay)) / 1000;
}

std::int64_t SecondsToInterval(std::int32_t seconds)
{
    return std::int64_t { seconds } * FileTicksPerSecond;
}

std::int64_t IntervalToSeconds(std::int64_t interval)
{
    return interval / FileTicksPerSecond;
}

} // namespace vesk
