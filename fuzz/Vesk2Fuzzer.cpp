// The native format's CONTENTS stream, plain and enciphered under a password (the fuzzer answers
// the prompt with the password its seeds were written under).

#include "TemplateFuzz.h"
#include "native/Vesk2File.h"

using namespace vesk;
using namespace vesk::fuzz;

namespace {

TemplateFuzz& Harness()
{
    static TemplateFuzz harness(std::make_unique<TVesk2Template>(0xC123));
    return harness;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    WriteSeedsIfAsked([](SeedWriter& seeds) {
        seeds.add("plain", Harness().write(*Harness().sample(false)));
        seeds.add("password", Harness().write(*Harness().sample(true)));
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    Harness().run(bytes, size);
    return 0;
}
