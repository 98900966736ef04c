// CSV import: the format can only be read, so its seeds are a small file and the real ones.

#include "TemplateFuzz.h"
#include "formats/CSVFile.h"

using namespace vesk;
using namespace vesk::fuzz;

namespace {

TemplateFuzz& Harness()
{
    static TemplateFuzz harness(std::make_unique<TCSVTemplate>());
    return harness;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    WriteSeedsIfAsked([](SeedWriter& seeds) {
        seeds.add("sample", "Title,Body\r\n\"First, quoted\",\"with \"\"quotes\"\"\"\r\nSecond,plain\r\n");
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    Harness().run(bytes, size);
    return 0;
}
