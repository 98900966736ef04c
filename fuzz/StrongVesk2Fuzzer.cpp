// The strongly encrypted variant of the native format: its header (limits, salt, password check)
// and its sealed chunks. The template derives keys with low limits, and inputs that ask for more
// than a little key-derivation work are skipped, so that the fuzzer spends its time on the parsing
// and the chunk checks rather than in Argon2 (the refusal of hostile limits is a unit test).

#include "TemplateFuzz.h"
#include "native/Vesk2File.h"

using namespace vesk;
using namespace vesk::fuzz;

namespace {

constexpr TKeyLimits fuzzLimits { 1, 8 };

TemplateFuzz& Harness()
{
    static TemplateFuzz harness(std::make_unique<TVesk2Template>(0xC123, fuzzLimits));
    return harness;
}

std::uint32_t U32At(const std::uint8_t* bytes, std::size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t { bytes[at + 3] } << 24;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    WriteSeedsIfAsked([](SeedWriter& seeds) {
        std::unique_ptr<TVeskDocument> document = Harness().sample(true);
        document->SetStrongEncryption(true);
        seeds.add("strong", Harness().write(*document));
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    if (size >= 18 && (U32At(bytes, 10) > 2 || U32At(bytes, 14) > 64))
        return 0;
    Harness().run(bytes, size);
    return 0;
}
