#pragma once

#include "util/KCollections.h"
#include "util/Variant.h"

#include <cstdint>
#include <memory>
#include <string>

// Numbered properties: small typed values under 16-bit ids, carried by every note and by the
// document (next note id, note count, fonts, page setup).
namespace vesk {

class TDataStream;

struct TKProperty {
    std::uint16_t Id = 0;
    TVariant Value;

    // Id as a word, then the value in the variant encoding.
    static std::unique_ptr<TKProperty> CreateFromStream(TDataStream& stream);
    void WriteTo(TDataStream& stream) const;
};

// At most one property per id as long as values go in through Find and the setters; loading
// adds what it reads without looking, as it runs on empty lists.
class TKPropertyList {
public:
    TKPropertyList();

    TKPropertyList(const TKPropertyList&) = delete;
    TKPropertyList& operator=(const TKPropertyList&) = delete;

    // In id order.
    const TKSortedVector<TKProperty>& Items() const { return items_; }
    int Count() const { return items_.Count(); }

    // Absent and create: a new property with that id and an empty value, placed in id order.
    TKProperty* Find(std::uint16_t id, bool create);

    // The value converted to the type (EConvertError when it does not convert); the default
    // when the id is absent, which adds nothing.
    std::int32_t GetInteger(std::uint16_t id, std::int32_t defaultValue) const;
    std::string GetString(std::uint16_t id, const std::string& defaultValue) const;
    bool GetBool(std::uint16_t id, bool defaultValue) const;

    void SetInteger(std::uint16_t id, std::int32_t value);
    void SetString(std::uint16_t id, const std::string& value);
    void SetBool(std::uint16_t id, bool value);
    void SetValue(std::uint16_t id, const TVariant& value);

    // Drops every property whose value is empty or null.
    void Compact();

    void Clear() { items_.Clear(); }
    void Assign(const TKPropertyList& other);

    // Compacts first. The record is a word count, then each property.
    void SaveToStream(TDataStream& stream);
    // Adds the properties read to those already present.
    void LoadFromStream(TDataStream& stream);

private:
    TKProperty* lookUp(std::uint16_t id) const;

    TKSortedVector<TKProperty> items_;
};

} // namespace vesk
