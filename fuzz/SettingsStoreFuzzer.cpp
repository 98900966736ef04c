// The settings file: any bytes either read as a store or are refused as damaged, and a store that
// was read is written so that reading it again gives the same store and the same text.

#include "FuzzSupport.h"
#include "registry/RegFileFormat.h"

using namespace vesk;
using namespace vesk::fuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    WriteSeedsIfAsked([](SeedWriter& seeds) {
        TRegHive hive;
        TKRegistryKey key(hive.CreateKey("Software\\Kestrix\\Vesk\\2.0"));
        key.WriteString("Header", "&l&f");
        key.WriteString("Date-Format", "dd/mm/yyyy");
        key.WriteInteger("Timestamp", 2);
        key.WriteInteger("Search-Count", 2);
        key.WriteString("Search-1", "quote \" and \\ and \t tab");
        key.WriteString("Search-2", "Gr\xC3\xBC\xC3\x9F\x01");
        key.WriteInteger("Win-Left", -8);
        hive.CreateKey("Software\\Kestrix\\Vesk\\1.0");
        seeds.add("settings", RegFileText(hive));
        seeds.add("other-kinds",
            "\xEF\xBB\xBFREGEDIT4\r\n; comment\r\n[HKEY_CURRENT_USER\\Software\\K]\r\n@=\"default\"\r\n"
            "\"Bin\"=hex:01,02,\\\r\n  03,04\r\n\"Exp\"=hex(2):41,00\r\n\"N\"=DWORD:ffffffff\r\n");
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    TRegHive hive;
    if (Refused([&] { hive = ParseRegFile(text); }))
        return 0;
    const std::string written = RegFileText(hive);
    TRegHive again;
    if (Refused([&] { again = ParseRegFile(written); }))
        Fault("the written store is refused:", written);
    if (!(again == hive))
        Fault("the written store reads back different:", written);
    if (RegFileText(again) != written)
        Fault("the store is written differently the second time:", written);
    return 0;
}
