#pragma once

#include <array>
#include <string>
#include <string_view>

// What the user's locale says about numbers, dates and times, as Windows-1252 text. The date and
// time formats are pictures in the codes of FormatDateTime (d, mmm, yyyy, hh, nn, ss, ampm ...).
namespace vesk {

struct TFormatSettings {
    char DecimalSeparator = '.';
    // Empty when the locale groups no digits (the "C" locale).
    std::string ThousandSeparator;
    char DateSeparator = '/';
    char TimeSeparator = ':';
    std::string ShortDateFormat = "mm/dd/yy";
    std::string LongDateFormat = "dddd, mmmm d, yyyy";
    std::string ShortTimeFormat = "hh:nn";
    std::string LongTimeFormat = "hh:nn:ss";
    std::string TimeAMString = "AM";
    std::string TimePMString = "PM";
    std::array<std::string, 12> ShortMonthNames { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug",
        "Sep", "Oct", "Nov", "Dec" };
    std::array<std::string, 12> LongMonthNames { "January", "February", "March", "April", "May", "June",
        "July", "August", "September", "October", "November", "December" };
    // Sunday first.
    std::array<std::string, 7> ShortDayNames { "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" };
    std::array<std::string, 7> LongDayNames { "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday",
        "Friday", "Saturday" };
};

// The user's settings, read once from the environment (LC_ALL, LC_*, LANG) the way
// setlocale(LC_ALL, "") reads it, whether or not the front end has called setlocale.
const TFormatSettings& FormatSettings();

// The settings of one POSIX locale name; "" is the user's. A name this machine has no locale for
// gives the "C" locale's settings, like setlocale would.
TFormatSettings LocaleFormatSettings(const std::string& posixLocale);

// The user's locale measures in metric units (anything but the US system).
bool IsMetric();
bool IsMetric(const std::string& posixLocale);

} // namespace vesk
