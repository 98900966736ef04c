// The typed data stream, its variants and the property list record: the encoding under every
// binary format. The input's first bytes choose a sequence of typed reads; the rest is the
// stream they read. A property list that loads must write out and load back as the same list.

#include "FuzzSupport.h"
#include "core/KProperty.h"
#include "storage/DataStream.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace vesk;
using namespace vesk::fuzz;

namespace {

// Every conversion of a variant either gives a value or refuses with EConvertError.
void Convert(const TVariant& value)
{
    Refused([&] { value.ToInteger(); });
    Refused([&] { value.ToDouble(); });
    Refused([&] { value.ToCurrency(); });
    Refused([&] { value.ToBool(); });
    Refused([&] { value.ToString(); });
}

void TypedRead(TDataStream& data, std::uint8_t operation)
{
    std::string text;
    std::int64_t fileTime = 0;
    TVariant value;
    switch (operation % 15) {
    case 0:
        data.ReadByte();
        break;
    case 1:
        data.ReadWord();
        break;
    case 2:
        data.ReadInteger();
        break;
    case 3:
        data.ReadString(text);
        break;
    case 4:
        data.ReadWordString(text);
        break;
    case 5:
        data.ReadLongString(text);
        break;
    case 6:
        data.ReadPChar(text);
        break;
    case 7:
        data.ReadCString(text);
        break;
    case 8:
        data.ReadDateTime();
        break;
    case 9:
        data.ReadBoolean();
        break;
    case 10:
        data.ReadFileTime(fileTime);
        break;
    case 11:
        data.ReadSingle();
        break;
    case 12:
        data.ReadDouble();
        break;
    case 13:
        data.ReadCurrency();
        break;
    default:
        data.ReadVariant(value);
        Convert(value);
        break;
    }
}

std::string SavedList(TKPropertyList& list)
{
    TMemoryStream stream;
    TDataStream data(stream);
    list.SaveToStream(data);
    return Bytes(stream);
}

void RoundTripPropertyList(std::span<const std::uint8_t> bytes)
{
    TMemoryStream stream;
    Fill(stream, bytes);
    TDataStream data(stream);
    TKPropertyList list;
    if (Refused([&] { list.LoadFromStream(data); }))
        return;
    std::string saved;
    // Values of types the program cannot hold are read but refused on writing.
    if (Refused([&] { saved = SavedList(list); }))
        return;
    TMemoryStream again;
    Fill(again, { reinterpret_cast<const std::uint8_t*>(saved.data()), saved.size() });
    TDataStream againData(again);
    TKPropertyList reloaded;
    reloaded.LoadFromStream(againData);
    if (SavedList(reloaded) != saved)
        Fault("property list changed on its way through a stream");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    WriteSeedsIfAsked([](SeedWriter& seeds) {
        TMemoryStream stream;
        TDataStream data(stream);
        data.WriteByte(0);
        data.WriteWord(0x1234);
        data.WriteString("short");
        data.WriteLongString("long string");
        data.WritePChar("pchar");
        data.WriteVariant(TVariant::String("variant text"));
        data.WriteVariant(TVariant::Double(1.5));
        data.WriteVariant(TVariant::Currency({ 123456 }));
        data.WriteVariant(TVariant::Date(45000.25));
        data.WriteVariant(TVariant::Boolean(true));
        data.WriteFileTime(132000000000000000);
        // The reads come first, their count is the last byte: byte, word, string, long string,
        // pchar, then five variants.
        const std::string reads("\x00\x01\x03\x05\x06\x0e\x0e\x0e\x0e\x0e", 10);
        seeds.add("typed", reads + Bytes(stream) + '\x0a');

        TKPropertyList list;
        list.SetInteger(1, 42);
        list.SetString(3, "Arial,10,0,0");
        list.SetBool(7, true);
        list.SetValue(9, TVariant::Double(-2.25));
        TMemoryStream listStream;
        TDataStream listData(listStream);
        list.SaveToStream(listData);
        seeds.add("property-list", Bytes(listStream) + '\0');
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    // The provider takes numbers from the end of the input and byte runs from its start.
    FuzzedDataProvider input(bytes, size);
    const auto readCount = input.ConsumeIntegralInRange<std::uint8_t>(0, 24);
    if (readCount == 0) {
        RoundTripPropertyList(input.ConsumeRemainingBytes<std::uint8_t>());
        return 0;
    }
    const std::vector<std::uint8_t> reads = input.ConsumeBytes<std::uint8_t>(readCount);
    const std::vector<std::uint8_t> rest = input.ConsumeRemainingBytes<std::uint8_t>();
    TMemoryStream stream;
    Fill(stream, rest);
    TDataStream data(stream);
    for (const std::uint8_t operation : reads)
        if (Refused([&] { TypedRead(data, operation); }))
            break;
    return 0;
}
