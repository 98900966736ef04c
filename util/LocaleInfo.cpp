/*
 * Reads a POSIX locale through glibc's nl_langinfo_l and turns its number, date and time
 * conventions into format settings and a metric flag. Each query opens its own locale handle,
 * freed on return. Locale text is converted from the locale's code set to UTF-8 and then to
 * Windows-1252. Date and time patterns become pictures, and the first separators in those pictures
 * give the date and time separators. The process-wide results come from the environment's locale
 * and are computed once.
 */
#include "util/LocaleInfo.h"

#include "util/Cp1252.h"
#include "util/DatePicture.h"

#include <cstring>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <memory>
#include <new>

namespace vesk {

namespace {

struct LocaleDeleter {
    void operator()(locale_t locale) const { freelocale(locale); }
};
using LocaleHandle = std::unique_ptr<std::remove_pointer_t<locale_t>, LocaleDeleter>;

LocaleHandle openLocale(const std::string& name)
{
    // An empty name takes the locale from the environment. An unknown name falls back to "C", and
    // only a failure of that is reported as lack of memory.
    locale_t locale = newlocale(LC_ALL_MASK, name.c_str(), nullptr);
    if (!locale)
        locale = newlocale(LC_ALL_MASK, "C", nullptr);
    if (!locale)
        throw std::bad_alloc();
    return LocaleHandle(locale);
}

// Locale strings come in the locale's own character set; the model wants Windows-1252.
std::string localeTextToUtf8(const char* text, const char* codeset)
{
    if (std::strcmp(codeset, "UTF-8") == 0)
        return text;
    // A code set that iconv cannot open leaves the text as it is.
    iconv_t converter = iconv_open("UTF-8", codeset);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return text;
    std::string input(text);
    // Each input byte yields at most four UTF-8 bytes, so the buffer holds any complete
    // conversion. A conversion that fails returns the original text.
    std::string output(input.size() * 4 + 4, '\0');
    char* in = input.data();
    std::size_t inLeft = input.size();
    char* out = output.data();
    std::size_t outLeft = output.size();
    const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    if (result == static_cast<std::size_t>(-1))
        return std::string(text);
    // Drops the unused tail, so only converted bytes remain.
    output.resize(output.size() - outLeft);
    return output;
}

std::string localeText(locale_t locale, nl_item item)
{
    return cp1252::fromUtf8(localeTextToUtf8(nl_langinfo_l(item, locale), nl_langinfo_l(CODESET, locale)));
}

// French and others group digits with a narrow or thin space, which Windows-1252 lacks; the
// no-break space is what such text shows there.
std::string thousandSeparator(locale_t locale)
{
    std::string utf8 = localeTextToUtf8(nl_langinfo_l(THOUSEP, locale), nl_langinfo_l(CODESET, locale));
    // Each search restarts from the beginning and repeats until no such space is left.
    for (const char* thinSpace : { "\u202F", "\u2009" }) {
        for (std::size_t at = utf8.find(thinSpace); at != std::string::npos; at = utf8.find(thinSpace))
            utf8.replace(at, std::strlen(thinSpace), "\u00A0");
    }
    return cp1252::fromUtf8(utf8);
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Gives the character after the leading run of letters when it is one of / . - , : and the
// fallback otherwise. Example: "dd.MM.yyyy" gives '.', while "dd MM yyyy", a picture starting with
// a non-letter, or one made only of letters gives the fallback.
char firstSeparator(std::string_view picture, char fallback)
{
    std::size_t i = 0;
    while (i < picture.size() && isAsciiLetter(picture[i]))
        ++i;
    if (i == 0 || i >= picture.size())
        return fallback;
    const char c = picture[i];
    return std::string_view("/.-,:").find(c) != std::string_view::npos ? c : fallback;
}

} // namespace

TFormatSettings LocaleFormatSettings(const std::string& posixLocale)
{
    const LocaleHandle handle = openLocale(posixLocale);
    locale_t locale = handle.get();
    TFormatSettings settings;
    const std::string radix = localeText(locale, RADIXCHAR);
    // A radix that is longer than one byte after conversion keeps the default, since the setting
    // holds a single char.
    if (radix.size() == 1)
        settings.DecimalSeparator = radix[0];
    settings.ThousandSeparator = thousandSeparator(locale);

    const std::string amPmTime = localeText(locale, T_FMT_AMPM);
    settings.ShortDateFormat = PosixToPicture(localeText(locale, D_FMT), amPmTime);
    settings.LongTimeFormat = PosixToPicture(localeText(locale, T_FMT), amPmTime);
    settings.ShortTimeFormat = WithoutSeconds(settings.LongTimeFormat);
    // If the ICU lookup gives nothing, the short date stands in for the long date.
    settings.LongDateFormat = IcuLongDateFormat(nl_langinfo_l(_NL_LOCALE_NAME(LC_TIME), locale));
    if (settings.LongDateFormat.empty())
        settings.LongDateFormat = settings.ShortDateFormat;
    // The separators are taken from the finished pictures, so they match what formatting prints.
    settings.DateSeparator = firstSeparator(settings.ShortDateFormat, '/');
    settings.TimeSeparator = firstSeparator(settings.LongTimeFormat, ':');

    settings.TimeAMString = localeText(locale, AM_STR);
    settings.TimePMString = localeText(locale, PM_STR);
    // glibc numbers these items consecutively, so adding i walks January to December and Sunday to
    // Saturday.
    for (int i = 0; i < 12; ++i) {
        settings.ShortMonthNames[i] = localeText(locale, static_cast<nl_item>(ABMON_1 + i));
        settings.LongMonthNames[i] = localeText(locale, static_cast<nl_item>(MON_1 + i));
    }
    for (int i = 0; i < 7; ++i) {
        settings.ShortDayNames[i] = localeText(locale, static_cast<nl_item>(ABDAY_1 + i));
        settings.LongDayNames[i] = localeText(locale, static_cast<nl_item>(DAY_1 + i));
    }
    return settings;
}

const TFormatSettings& FormatSettings()
{
    // Built once on first use, so locale changes made later in the process are not seen.
    static const TFormatSettings settings = LocaleFormatSettings("");
    return settings;
}

bool IsMetric(const std::string& posixLocale)
{
    // glibc's LC_MEASUREMENT: 1 is metric, 2 is the US system.
    const LocaleHandle handle = openLocale(posixLocale);
    // Any value other than 2 counts as metric.
    return nl_langinfo_l(_NL_MEASUREMENT_MEASUREMENT, handle.get())[0] != 2;
}

bool IsMetric()
{
    static const bool metric = IsMetric("");
    return metric;
}

} // namespace vesk
