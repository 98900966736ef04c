#pragma once

#include <string>
#include <string_view>

// The locale describes its date and time formats in strftime codes (glibc) and in ICU patterns;
// the program shows and lets the user pick pictures in the codes of FormatDateTime. These turn
// the former into the latter. Pictures are Windows-1252 text.
namespace vesk {

// A strftime format (as in D_FMT and T_FMT) as a picture. amPmTimeFormat is what %r stands for.
// Conversions a picture cannot show (time zone, week numbers ...) are left out.
std::string PosixToPicture(std::string_view format, std::string_view amPmTimeFormat = "%I:%M:%S %p");

// An ICU date pattern (UTF-8) as a picture; fields a picture cannot show are left out.
std::string IcuToPicture(std::string_view pattern);

// ICU's full date pattern (weekday, day, month name, year) for a POSIX locale name, as a picture;
// empty when ICU has none.
std::string IcuLongDateFormat(const std::string& posixLocale);

// A picture without its seconds field and the separator before it.
std::string WithoutSeconds(std::string_view picture);

} // namespace vesk
