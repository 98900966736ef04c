/*
 * Stores the name, description, file pattern, default extension, clipboard format and flags that
 * describe one readable or writable document format.
 */
#include "core/KDocTemplate.h"

#include <utility>

namespace vesk {

TKDocTemplate::TKDocTemplate(std::string name, std::string description, std::string pattern,
    std::string defaultExt, std::uint16_t clipFormat, std::uint8_t flags)
    : name_(std::move(name))
    , description_(std::move(description))
    , pattern_(std::move(pattern))
    , defaultExt_(std::move(defaultExt))
    , clipFormat_(clipFormat)
    , flags_(flags)
{
}

} // namespace vesk
