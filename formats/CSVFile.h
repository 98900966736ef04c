#pragma once

#include "core/KDocTemplate.h"
#include "core/Prompts.h"

#include <string>
#include <string_view>
#include <vector>

// Files of delimited records, "CSV Data" (*.csv), for import only: one top-level note per line,
// titled with the line's first field, its body the other fields one per line, optionally
// labelled with the column titles of a header row.
namespace vesk {

// The options of the "CSV Import" dialog: one set for the process, kept from one import to the
// next. vesk-cli fills them from its command line.
CSVImportEntries& CSVOptions();

class TCSVTemplate : public TKDocTemplate {
public:
    TCSVTemplate();

    // Any file can be read as delimited records.
    bool CanRead(TStream& stream) override;
    // Shows the "CSV Import" dialog, keeps what it shows when confirmed, then imports the file in
    // the encoding chosen. A cancelled dialog raises ECancelled and keeps the options as they were.
    void Read(TDocIOContext& context) override;
    // EDocView "CSV export not supported".
    void Write(TDocIOContext& context) override;
};

// The fields of one record. An empty line is one empty field. A field that starts with the quote
// character runs to the closing one, two quote characters in it standing for one, and must end
// the line or be followed by the separator; otherwise EDocView "Syntax error in quoted field".
// In any other field quote characters are ordinary and nothing is trimmed.
std::vector<std::string> SplitCSVRecord(std::string_view line, char separator, char quote);

} // namespace vesk
