#include "core/TitleCollator.h"

#include "util/Cp1252.h"

#include <array>
#include <cstdlib>
#include <string>
#include <unicode/coll.h>
#include <unicode/locid.h>

namespace vesk {

namespace {

// Every Windows-1252 byte is one UTF-16 unit, so a title converts unit for unit.
const std::array<UChar, 256>& unitTable()
{
    static const std::array<UChar, 256> table = [] {
        std::array<UChar, 256> units {};
        for (int byte = 0; byte < 256; ++byte)
            units[static_cast<std::size_t>(byte)]
                = static_cast<UChar>(cp1252::toUnicode(static_cast<unsigned char>(byte)));
        return units;
    }();
    return table;
}

// A title in UTF-16, on the stack for every title the note record can hold. Bulk loads sort
// a hundred thousand titles with this, so the common case must not allocate.
class Utf16Title {
public:
    explicit Utf16Title(std::string_view bytes)
        : length_(static_cast<int32_t>(bytes.size()))
    {
        UChar* out = local_.data();
        if (bytes.size() > local_.size()) {
            heap_.resize(bytes.size());
            out = heap_.data();
        }
        const auto& table = unitTable();
        for (unsigned char byte : bytes)
            *out++ = table[byte];
    }

    const UChar* data() const { return heap_.empty() ? local_.data() : heap_.data(); }
    int32_t length() const { return length_; }

private:
    std::array<UChar, 256> local_;
    std::u16string heap_;
    int32_t length_;
};

int byteOrder(std::string_view a, std::string_view b)
{
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace

TTitleCollator::TTitleCollator(const std::string& icuLocale)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(
        icu::Collator::createInstance(icu::Locale(icuLocale.c_str()), status));
    if (U_FAILURE(status) || !collator) {
        // Without ICU's data for the locale, the root collation still sorts as a person expects.
        status = U_ZERO_ERROR;
        collator.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    }
    if (U_SUCCESS(status) && collator) {
        collator->setStrength(icu::Collator::TERTIARY);
        collator_ = std::move(collator);
    }
}

TTitleCollator::~TTitleCollator() = default;

int TTitleCollator::Compare(std::string_view a, std::string_view b) const
{
    if (a == b)
        return 0;
    if (collator_) {
        const Utf16Title left(a);
        const Utf16Title right(b);
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult result
            = collator_->compare(left.data(), left.length(), right.data(), right.length(), status);
        if (U_SUCCESS(status) && result != UCOL_EQUAL)
            return result == UCOL_LESS ? -1 : 1;
    }
    return byteOrder(a, b);
}

std::string TTitleCollator::SortKey(std::string_view title) const
{
    // Without a collator every key is empty, so the order falls back to the bytes, as in Compare.
    if (!collator_)
        return {};
    const Utf16Title text(title);
    std::string key(static_cast<std::size_t>(text.length()) * 4 + 16, '\0');
    auto fill = [&] {
        return collator_->getSortKey(text.data(), text.length(), reinterpret_cast<uint8_t*>(key.data()),
            static_cast<int32_t>(key.size()));
    };
    int32_t length = fill();
    if (length > static_cast<int32_t>(key.size())) {
        key.resize(static_cast<std::size_t>(length));
        length = fill();
    }
    // The key ends in a 0 byte that only a C string needs.
    key.resize(length > 0 ? static_cast<std::size_t>(length - 1) : 0);
    return key;
}

const TTitleCollator& TTitleCollator::User()
{
    static const TTitleCollator collator(UserLocale());
    return collator;
}

std::string TTitleCollator::UserLocale()
{
    // POSIX order of precedence for the collation category.
    for (const char* name : { "LC_ALL", "LC_COLLATE", "LANG" }) {
        const char* value = std::getenv(name);
        if (value && *value)
            return IcuLocaleFromPosix(value);
    }
    return {};
}

std::string TTitleCollator::IcuLocaleFromPosix(std::string_view posixLocale)
{
    const std::string_view language = posixLocale.substr(0, posixLocale.find_first_of(".@"));
    if (language == "C" || language == "POSIX")
        return {};
    return std::string(language);
}

} // namespace vesk
