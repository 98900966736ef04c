// Vault import.

#include "TemplateFuzz.h"
#include "formats/VaultFile.h"

using namespace vesk;
using namespace vesk::fuzz;

namespace {

TemplateFuzz& Harness()
{
    static TemplateFuzz harness(std::make_unique<TVaultTemplate>());
    return harness;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    WriteSeedsIfAsked(
        [](SeedWriter& seeds) { seeds.add("sample", Harness().write(*Harness().sample(false))); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    Harness().run(bytes, size);
    return 0;
}
