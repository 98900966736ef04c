/*
 * Keeps typed values under 16-bit ids in a container sorted by byId, so that lookUp can find an id
 * through a probe carrying only that id. Find and the setters create missing entries, while the
 * getters fall back to their defaults and add nothing. Compact drops empty or null values before
 * every save. A save writes a word count, then id/variant pairs, which LoadFromStream reads back
 * inside an update bracket. New properties are released from their unique_ptr only after Add
 * returns, so an Add that throws leaks nothing.
 */
#include "core/KProperty.h"

#include "storage/DataStream.h"
#include "util/Exceptions.h"

namespace vesk {

namespace {

int byId(const TKProperty* a, const TKProperty* b)
{
    // Both ids widen to int, so the difference stays within -65535..65535 and cannot overflow; ids
    // 3 and 70 give -67, putting 3 first.
    return int(a->Id) - int(b->Id);
}

// Closes a bulk update also when reading fails halfway, so the list stays sorted and usable.
class UpdateBracket {
public:
    explicit UpdateBracket(TKContainer<TKProperty>& items)
        : items_(items)
    {
        items_.BeginUpdate();
    }
    ~UpdateBracket() { items_.EndUpdate(); }
    UpdateBracket(const UpdateBracket&) = delete;
    UpdateBracket& operator=(const UpdateBracket&) = delete;

private:
    TKContainer<TKProperty>& items_;
};

} // namespace

std::unique_ptr<TKProperty> TKProperty::CreateFromStream(TDataStream& stream)
{
    auto property = std::make_unique<TKProperty>();
    property->Id = stream.ReadWord();
    stream.ReadVariant(property->Value);
    return property;
}

void TKProperty::WriteTo(TDataStream& stream) const
{
    stream.WriteWord(Id);
    stream.WriteVariant(Value);
}

TKPropertyList::TKPropertyList()
    : items_(true, byId)
{
}

TKProperty* TKPropertyList::lookUp(std::uint16_t id) const
{
    // byId reads only Id, so an empty value suffices; IndexOf is negative when the id is absent.
    const TKProperty probe { id, {} };
    const int index = items_.IndexOf(&probe);
    return index < 0 ? nullptr : items_.At(index);
}

TKProperty* TKPropertyList::Find(std::uint16_t id, bool create)
{
    if (TKProperty* found = lookUp(id))
        return found;
    if (!create)
        return nullptr;
    auto property = std::make_unique<TKProperty>(TKProperty { id, {} });
    items_.Add(property.get());
    return property.release();
}

std::int32_t TKPropertyList::GetInteger(std::uint16_t id, std::int32_t defaultValue) const
{
    const TKProperty* property = lookUp(id);
    return property ? property->Value.ToInteger() : defaultValue;
}

std::string TKPropertyList::GetString(std::uint16_t id, const std::string& defaultValue) const
{
    const TKProperty* property = lookUp(id);
    return property ? property->Value.ToString() : defaultValue;
}

bool TKPropertyList::GetBool(std::uint16_t id, bool defaultValue) const
{
    const TKProperty* property = lookUp(id);
    return property ? property->Value.ToBool() : defaultValue;
}

void TKPropertyList::SetValue(std::uint16_t id, const TVariant& value)
{
    // Creating through Find keeps at most one entry per id; an existing value is overwritten.
    Find(id, true)->Value = value;
}

void TKPropertyList::SetInteger(std::uint16_t id, std::int32_t value)
{
    SetValue(id, TVariant::Integer(value));
}

void TKPropertyList::SetString(std::uint16_t id, const std::string& value)
{
    SetValue(id, TVariant::String(value));
}

void TKPropertyList::SetBool(std::uint16_t id, bool value)
{
    SetValue(id, TVariant::Boolean(value));
}

void TKPropertyList::Compact()
{
    // Walking backwards keeps FreeAt from shifting entries still to be visited.
    for (int i = items_.Count() - 1; i >= 0; --i) {
        const TVariant& value = items_.At(i)->Value;
        if (value.IsEmpty() || value.IsNull())
            items_.FreeAt(i);
    }
}

void TKPropertyList::Assign(const TKPropertyList& other)
{
    // Without this guard, Clear would free the very items about to be copied.
    if (&other == this)
        return;
    UpdateBracket bracket(items_);
    items_.Clear();
    items_.SetCapacity(other.Count());
    for (int i = 0; i < other.Count(); ++i) {
        auto copy = std::make_unique<TKProperty>(*other.items_.At(i));
        items_.Add(copy.get());
        copy.release();
    }
}

void TKPropertyList::SaveToStream(TDataStream& stream)
{
    Compact();
    // Ids are words, so a list holds at most 65536 distinct ones; the one case a word count
    // cannot carry must not produce a record that reads back as something else.
    if (items_.Count() > 0xFFFF)
        throw ERangeError("Too many properties");
    // A count of 65535 fits the word, but 65536 would wrap to 0, hence the check above.
    stream.WriteWord(static_cast<std::uint16_t>(items_.Count()));
    for (int i = 0; i < items_.Count(); ++i)
        items_.At(i)->WriteTo(stream);
}

void TKPropertyList::LoadFromStream(TDataStream& stream)
{
    UpdateBracket bracket(items_);
    // The count lies in 0..65535, and ids are not checked for duplicates; a repeated id in the
    // stream yields two entries.
    const int count = stream.ReadWord();
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<TKProperty> property = TKProperty::CreateFromStream(stream);
        items_.Add(property.get());
        property.release();
    }
}

} // namespace vesk
