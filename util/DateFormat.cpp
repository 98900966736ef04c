/*
 * Writes a date-time through a picture in the codes the header lists. PictureWriter decodes the
 * date, time and weekday once, on construction. write then walks the picture, gathering each run
 * of one repeated letter into a token with a count. writeToken appends that token's text to out_
 * and returns where the next token starts. Codes that stand for a locale picture re-enter write
 * through nested with a raised depth. FormatDateTime builds one writer per call and moves its text
 * out with result.
 */
#include "util/DateFormat.h"

#include <cstdio>
#include <utility>

namespace vesk {

namespace {

char asciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Compares ASCII letters without regard to case, from position at; a prefix that would run past
// the end of the text never matches.
bool startsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix)
{
    if (text.size() - at < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (asciiUpper(text[at + i]) != asciiUpper(prefix[i]))
            return false;
    }
    return true;
}

bool isAmPmAt(std::string_view text, std::size_t at)
{
    return startsWithNoCase(text, at, "am/pm") || startsWithNoCase(text, at, "a/p")
        || startsWithNoCase(text, at, "ampm");
}

class PictureWriter {
public:
    PictureWriter(TDateTime dateTime, const TFormatSettings& settings)
        : settings_(settings)
        , date_(DecodeDate(dateTime))
        , time_(DecodeTime(dateTime))
        , dayOfWeek_(DayOfWeek(dateTime))
    {
    }

    // The locale's own pictures may be nested in a picture once more, not deeper, so a locale
    // picture that names itself cannot loop.
    void write(std::string_view picture, int depth)
    {
        // lastToken follows letter tokens only, so separators between them keep it: in "h:mm" the
        // mm follows an H and becomes minutes, while in "d/mm" it stays the month.
        char lastToken = ' ';
        std::size_t i = 0;
        while (i < picture.size()) {
            const char starter = picture[i];
            char token = asciiUpper(starter);
            std::size_t count = 1;
            if (token >= 'A' && token <= 'Z') {
                if (token == 'M' && lastToken == 'H')
                    token = 'N';
                lastToken = token;
                // A run counts only repeats of the exact same character, so "Dd" is two day fields
                // of count 1, not one of count 2.
                while (i + count < picture.size() && picture[i + count] == starter)
                    ++count;
            }
            i = writeToken(picture, i, token, count, depth);
        }
    }

    std::string result() && { return std::move(out_); }

private:
    void number(int value, int digits)
    {
        char buffer[16];
        // The precision pads with zeros to at least that many digits, so 7 with 2 gives "07"; a
        // value with more digits keeps all of them.
        std::snprintf(buffer, sizeof buffer, "%.*d", digits, value);
        out_ += buffer;
    }

    void nested(std::string_view picture, int depth)
    {
        // depth starts at 0 in FormatDateTime, so a locale picture can lead to one more, and the
        // third level writes nothing.
        if (depth < 2)
            write(picture, depth + 1);
    }

    // A 12-hour clock when an am/pm field follows before the next hour field.
    bool twelveHourClockFrom(std::string_view picture, std::size_t at) const
    {
        // Quoted text is skipped; the first unquoted a decides, and an h ends the search. From the
        // ':' of "hh:nn am/pm" the scan reaches "am/pm" and gives true; in "hh 'at' nn" the a is
        // quoted, so it gives false.
        char quote = 0;
        for (; at < picture.size(); ++at) {
            const char c = picture[at];
            if (quote) {
                quote = c == quote ? 0 : quote;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == 'a' || c == 'A') {
                return isAmPmAt(picture, at);
            } else if (c == 'h' || c == 'H') {
                return false;
            }
        }
        return false;
    }

    // Writes the field at position at and returns the position after it.
    std::size_t writeToken(std::string_view picture, std::size_t at, char token, std::size_t count, int depth)
    {
        // Hours, minutes and seconds never show more than two digits, however long the run.
        const int shortCount = count > 2 ? 2 : static_cast<int>(count);
        switch (token) {
        case 'Y':
            // Two-digit years are brought into 0..99 even for a negative year: 2024 gives 24, and
            // -5 gives 95.
            if (count <= 2)
                number((date_.Year % 100 + 100) % 100, 2);
            else
                number(date_.Year, 4);
            return at + count;
        case 'M':
            // Three letters give the short name and four or more the long one; months 1..12 index
            // those arrays from 0.
            if (count <= 2)
                number(date_.Month, static_cast<int>(count));
            else
                out_ += count == 3 ? settings_.ShortMonthNames[date_.Month - 1]
                                   : settings_.LongMonthNames[date_.Month - 1];
            return at + count;
        case 'D':
            switch (count) {
            case 1:
            case 2:
                number(date_.Day, static_cast<int>(count));
                break;
            case 3:
                // DayOfWeek gives 1 for Sunday through 7 for Saturday, so the name arrays are
                // indexed from Sunday.
                out_ += settings_.ShortDayNames[dayOfWeek_ - 1];
                break;
            case 4:
                out_ += settings_.LongDayNames[dayOfWeek_ - 1];
                break;
            case 5:
                nested(settings_.ShortDateFormat, depth);
                break;
            default:
                nested(settings_.LongDateFormat, depth);
                break;
            }
            return at + count;
        case 'H': {
            int hour = time_.Hour;
            // The hour becomes 1..12 only when an am/pm field lies ahead: 0 gives 12, and 15 gives
            // 3.
            if (twelveHourClockFrom(picture, at + count)) {
                hour %= 12;
                hour = hour == 0 ? 12 : hour;
            }
            number(hour, shortCount);
            return at + count;
        }
        case 'N':
            number(time_.Minute, shortCount);
            return at + count;
        case 'S':
            number(time_.Second, shortCount);
            return at + count;
        case 'Z':
            // One z shows at least one digit and any longer run three, so 5 ms gives "5" or "005".
            number(time_.MilliSecond, count == 1 ? 1 : 3);
            return at + count;
        case 'T':
            nested(count == 1 ? settings_.ShortTimeFormat : settings_.LongTimeFormat, depth);
            return at + count;
        case 'C':
            nested(settings_.ShortDateFormat, depth);
            // The time is added only when it is not midnight to the second; milliseconds alone do
            // not count.
            if (time_.Hour != 0 || time_.Minute != 0 || time_.Second != 0) {
                out_ += ' ';
                nested(settings_.LongTimeFormat, depth);
            }
            return at + count;
        case 'A':
            // writeA measures its own length and ignores count, since am/pm and a/p hold
            // characters other than a.
            return writeA(picture, at);
        case '/':
            out_ += settings_.DateSeparator;
            return at + 1;
        case ':':
            out_ += settings_.TimeSeparator;
            return at + 1;
        case '"':
        case '\'': {
            // Text up to the matching quote is copied as it stands; an unclosed quote takes the
            // rest of the picture.
            const std::size_t close = picture.find(token, at + 1);
            const std::size_t end = close == std::string_view::npos ? picture.size() : close;
            out_.append(picture.substr(at + 1, end - at - 1));
            return close == std::string_view::npos ? end : end + 1;
        }
        default:
            out_ += picture[at];
            return at + 1;
        }
    }

    // am/pm and a/p keep the letter case of the picture itself.
    std::size_t writeA(std::string_view picture, std::size_t at)
    {
        const bool afternoon = time_.Hour >= 12;
        if (startsWithNoCase(picture, at, "am/pm")) {
            // Takes the first or the second half of the picture's own "am/pm", so "AM/PM" at 15:00
            // writes "PM".
            out_.append(picture.substr(at + (afternoon ? 3 : 0), 2));
            return at + 5;
        }
        if (startsWithNoCase(picture, at, "a/p")) {
            out_ += picture[at + (afternoon ? 2 : 0)];
            return at + 3;
        }
        if (startsWithNoCase(picture, at, "ampm")) {
            out_ += afternoon ? settings_.TimePMString : settings_.TimeAMString;
            return at + 4;
        }
        if (startsWithNoCase(picture, at, "aaaa")) {
            out_ += settings_.LongDayNames[dayOfWeek_ - 1];
            return at + 4;
        }
        if (startsWithNoCase(picture, at, "aaa")) {
            out_ += settings_.ShortDayNames[dayOfWeek_ - 1];
            return at + 3;
        }
        out_ += picture[at];
        return at + 1;
    }

    const TFormatSettings& settings_;
    TDateParts date_;
    TTimeParts time_;
    int dayOfWeek_;
    std::string out_;
};

} // namespace

std::string FormatDateTime(std::string_view picture, TDateTime dateTime, const TFormatSettings& settings)
{
    PictureWriter writer(dateTime, settings);
    // An empty picture is written as c.
    writer.write(picture.empty() ? std::string_view("c") : picture, 0);
    return std::move(writer).result();
}

std::string FormatDateTime(std::string_view picture, TDateTime dateTime)
{
    return FormatDateTime(picture, dateTime, FormatSettings());
}

void FillDateFormats(std::vector<std::string>& list, const TFormatSettings& settings)
{
    list.assign({ settings.ShortDateFormat, settings.LongDateFormat, "d mmm yy", "d mmm yyyy", "ddmmmyy",
        "dd/mmm/yy", "dd/mm/yy", "mm/dd/yy", "yy/mm/dd", "d mmm", "mmm d", "d mmmm, yyyy", "d mmmm yyyy",
        "ddd, d mmmm yyyy", "mmmmm d, yyyy", "ddd, mmmm d, yyyy", "ddd, d mmmm", "ddd, mmmm d" });
}

void FillDateFormats(std::vector<std::string>& list)
{
    FillDateFormats(list, FormatSettings());
}

void FillTimeFormats(std::vector<std::string>& list, const TFormatSettings& settings)
{
    list.assign({ settings.ShortTimeFormat, settings.LongTimeFormat, "hh:nn", "h:nn", "hhnn", "h:nna/p",
        "hh:nna/p", "h:nn am/pm", "hh:nn am/pm" });
}

void FillTimeFormats(std::vector<std::string>& list)
{
    FillTimeFormats(list, FormatSettings());
}

} // namespace vesk
