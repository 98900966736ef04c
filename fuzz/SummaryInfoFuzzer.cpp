// The summary-information property set, read by our own code from every compound file that is
// opened. Whatever a damaged set lets through must write out and read back unchanged.

#include "FuzzSupport.h"
#include "storage/OlePropSet.h"

#include <cstring>

using namespace vesk;
using namespace vesk::fuzz;

namespace {

std::string Written(const TSummaryInformation& summary)
{
    TMemoryStream stream;
    summary.WritePropertySet(stream);
    return Bytes(stream);
}

TSummaryInformation Reread(const std::string& written)
{
    TMemoryStream stream;
    Fill(stream, { reinterpret_cast<const std::uint8_t*>(written.data()), written.size() });
    TSummaryInformation summary;
    summary.ReadPropertySet(stream);
    return summary;
}

TSummaryInformation Sample()
{
    TSummaryInformation summary;
    summary.SetTitle("Notes \xe0 faire");
    summary.SetSubject("Subject");
    summary.SetAuthor("Author");
    summary.SetKeywords("one two");
    summary.SetComments("Comments\r\nover lines");
    summary.SetLastAuthor("Last");
    summary.SetAppName("Vesk+");
    summary.SetRevNumber(12);
    summary.SetEditTime(3600);
    summary.SetLastPrinted(45000.5);
    summary.SetLastSaved(45001.75);
    summary.SetCreated(44000.125);
    summary.SetPageCount(3);
    summary.SetWordCount(1000);
    summary.SetCharCount(5000);
    summary.SetSecurity(secPasswordProtected);
    return summary;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    WriteSeedsIfAsked([](SeedWriter& seeds) {
        seeds.add("full", Written(Sample()));
        seeds.add("empty", Written(TSummaryInformation()));
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    TMemoryStream stream;
    Fill(stream, { bytes, size });
    TSummaryInformation summary;
    // Reading keeps every property before the first one it refuses, so a refused set is
    // written out as well.
    Refused([&] { summary.ReadPropertySet(stream); });
    // A date beyond the reach of file times is written as the nearest one, which is not on a
    // whole millisecond; from the second generation on, every save must give the same bytes.
    const std::string first = Written(summary);
    const std::string second = Written(Reread(first));
    if (Written(Reread(second)) != second)
        Fault("summary information changed on its way through a stream");
    return 0;
}
