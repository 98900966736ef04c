/*
 * Builds two texts: a timestamp picture from the date and time pictures that the kind selects, and
 * the word count message from CountText's totals, each with the thousands separator applied.
 */
#include "core/TextTools.h"

#include "core/VUtility.h"
#include "util/LocaleInfo.h"

namespace vesk {

std::string TimestampPicture(
    int kind, const std::string& dateFormat, const std::string& timeFormat, const std::string& suffix)
{
    std::string picture;
    // A kind outside 0..2 adds neither picture and yields only the suffix. For example,
    // tsDateAndTime with "dd/mm/yyyy", "hh:nn" and "" gives "dd/mm/yyyy hh:nn".
    if (kind == tsDate || kind == tsDateAndTime)
        picture += dateFormat;
    if (kind == tsTime || kind == tsDateAndTime) {
        if (!picture.empty())
            picture += ' ';
        picture += timeFormat;
    }
    return picture + suffix;
}

std::string WordCountMessage(const std::string& text, bool selection)
{
    // Uses the locale's thousands separator from FormatSettings.
    return WordCountMessage(text, selection, FormatSettings().ThousandSeparator);
}

std::string WordCountMessage(const std::string& text, bool selection, const std::string& thousandsSeparator)
{
    // The Paragraphs line reports counts.Lines.
    const TTextCounts counts = CountText(text);
    return std::string(selection ? "Selection Word Count\r\n" : "Word Count\r\n")
        + "Paragraphs: " + FormatThousands(counts.Lines, thousandsSeparator)
        + "\r\nWords: " + FormatThousands(counts.Words, thousandsSeparator)
        + "\r\nCharacters: " + FormatThousands(counts.Characters, thousandsSeparator);
}

} // namespace vesk
