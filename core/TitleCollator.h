#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Collator;
U_NAMESPACE_END

// Orders note titles the way the user's language does, whatever C library locales the machine
// happens to have: ICU's collation for the locale named by LC_ALL, LC_COLLATE or LANG, at
// tertiary strength, so letter case counts ("apple" before "Apple" before "banana").
namespace vesk {

class TTitleCollator {
public:
    // An ICU locale id such as "de_DE"; an empty id is the root collation.
    explicit TTitleCollator(const std::string& icuLocale);
    ~TTitleCollator();

    TTitleCollator(const TTitleCollator&) = delete;
    TTitleCollator& operator=(const TTitleCollator&) = delete;

    // Compares two Windows-1252 titles: -1, 0 or 1. Titles that the collation finds equal but
    // whose bytes differ (an ignorable control character, a soft hyphen) fall back to their
    // bytes, so only identical titles compare equal and a sorted list has one order.
    int Compare(std::string_view a, std::string_view b) const;

    // The collation key of a title: comparing two keys bytewise gives the collation's order, as
    // Compare does before its byte fallback. Sorting many titles compares cached keys instead of
    // collating the same titles again and again.
    std::string SortKey(std::string_view title) const;

    // The collator for the user's locale, created on first use.
    static const TTitleCollator& User();

    // The ICU locale id of the user's collation locale, from the environment as POSIX reads it.
    static std::string UserLocale();

    // "de_DE.UTF-8@euro" gives "de_DE"; "C", "POSIX" and "" give the root collation's "".
    static std::string IcuLocaleFromPosix(std::string_view posixLocale);

private:
    std::unique_ptr<icu::Collator> collator_;
};

} // namespace vesk
