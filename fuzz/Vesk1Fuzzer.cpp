// The legacy format, plain and with a password.

#include "TemplateFuzz.h"
#include "native/Vesk1File.h"

using namespace vesk;
using namespace vesk::fuzz;

namespace {

TemplateFuzz& Harness()
{
    // Built on first call and kept for the process, so every input runs against the same manager
    // and prompts.
    static TemplateFuzz harness(std::make_unique<TVesk1Template>());
    return harness;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    WriteSeedsIfAsked([](SeedWriter& seeds) {
        seeds.add("plain", Harness().write(*Harness().sample(false)));
        // Enciphered under the same password that run() answers each prompt with, so the cipher
        // path is reached.
        seeds.add("password", Harness().write(*Harness().sample(true)));
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    Harness().run(bytes, size);
    return 0;
}
