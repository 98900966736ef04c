#pragma once

#include "util/DateTime.h"
#include "util/LocaleInfo.h"

#include <string>
#include <string_view>
#include <vector>

// Date-times shown in pictures the user picks: d, dd (day), ddd, dddd (day name), ddddd,
// dddddd (the locale's short and long date), m, mm (month; minutes right after an hour field),
// mmm, mmmm (month name), yy, yyyy, h, hh, n, nn, s, ss, z, zzz (milliseconds), t, tt (the
// locale's short and long time), c (short date and long time), am/pm, a/p, ampm (the locale's
// strings; each makes a preceding h a 12-hour clock), / and : (the locale's separators), and text
// between double or single quotes as it stands. Letters are matched in either case; anything
// else is copied. An empty picture means c.
namespace vesk {

std::string FormatDateTime(std::string_view picture, TDateTime dateTime);
std::string FormatDateTime(std::string_view picture, TDateTime dateTime, const TFormatSettings& settings);

// The date pictures offered to the user: the locale's short and long date first.
void FillDateFormats(std::vector<std::string>& list);
void FillDateFormats(std::vector<std::string>& list, const TFormatSettings& settings);

// The time pictures offered to the user: the locale's short and long time first.
void FillTimeFormats(std::vector<std::string>& list);
void FillTimeFormats(std::vector<std::string>& list, const TFormatSettings& settings);

} // namespace vesk
