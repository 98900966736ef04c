#pragma once

#include <string>

// The texts that the timestamp and word count commands put into a note or show. Texts are
// Windows-1252 bytes with lines ended by CR LF.
namespace vesk {

// What "Timestamp" asks for: the date, the time, or both.
enum TTimestampKind { tsDate = 0, tsTime = 1, tsDateAndTime = 2 };

// The picture of a timestamp: the date picture for tsDate and tsDateAndTime, then for tsTime and
// tsDateAndTime a blank (only after something) and the time picture, then the suffix. So an
// empty date picture leaves no blank in front of the time.
std::string TimestampPicture(
    int kind, const std::string& dateFormat, const std::string& timeFormat, const std::string& suffix);

// "Word Count" (whole note) or "Selection Word Count" with the paragraphs, words and characters of
// the text, each with the thousands separator given, or the locale's.
std::string WordCountMessage(const std::string& text, bool selection);
std::string WordCountMessage(const std::string& text, bool selection, const std::string& thousandsSeparator);

} // namespace vesk
