/*
 * Imports delimited text as notes; export is refused. Read asks the user to confirm the
 * process-wide options, decodes the whole stream in the chosen encoding, and hands it to
 * importRecords. importRecords splits each line with SplitCSVRecord and makes one top-level note
 * per line: the first field becomes the title and bodyOf joins the rest into the body.
 */
#include "formats/CSVFile.h"

#include "core/DocView.h"
#include "formats/NoteText.h"
#include "storage/Stream.h"
#include "util/Exceptions.h"
#include "util/KProgress.h"
#include "util/TextEncoding.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace vesk {

namespace {

// The note of one record, the title field already taken out of the fields.
std::string bodyOf(std::vector<std::string>& fields, const std::vector<std::string>& columnTitles,
    const CSVImportEntries& options)
{
    // The header's title column was erased, so fields[i] lines up with columnTitles[i]. A record
    // with fewer fields than titles is accepted.
    if (options.includeFieldTitles) {
        if (fields.size() > columnTitles.size())
            throw EDocView("Too many fields in record");
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (!(options.ignoreEmptyFields && fields[i].empty()))
                fields[i] = columnTitles[i] + ": " + fields[i];
    }
    std::string body;
    for (const std::string& field : fields) {
        if (options.ignoreEmptyFields && field.empty())
            continue;
        body += field;
        // Each kept field ends with CRLF: the fields "a" and "b" give "a\r\nb\r\n".
        body += "\r\n";
    }
    return body;
}

void importRecords(TVeskDocument& document, std::string_view text, const CSVImportEntries& options)
{
    const char separator = static_cast<char>(options.fieldSeparator);
    const char quote = static_cast<char>(options.quoteChar);
    std::vector<std::string> columnTitles;
    // Only the first line can be the header; it makes no note.
    bool atHeader = options.hasHeaderRow;
    TLineReader lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        if (atHeader) {
            atHeader = false;
            if (options.includeFieldTitles) {
                columnTitles = SplitCSVRecord(line, separator, quote);
                columnTitles.erase(columnTitles.begin()); // the title column's
            }
            continue;
        }
        std::vector<std::string> fields = SplitCSVRecord(line, separator, quote);
        // front() always exists, because SplitCSVRecord returns at least one field even for an
        // empty line.
        auto note = std::make_unique<TNote>(CleanTitle(fields.front()));
        fields.erase(fields.begin());
        note->SetText(bodyOf(fields, columnTitles, options));
        document.AddNote(std::move(note));
    }
}

} // namespace

CSVImportEntries& CSVOptions()
{
    static CSVImportEntries options;
    return options;
}

std::vector<std::string> SplitCSVRecord(std::string_view line, char separator, char quote)
{
    std::vector<std::string> fields;
    std::size_t p = 0;
    for (;;) {
        std::string field;
        bool more = false;
        if (p < line.size() && line[p] == quote) {
            for (++p;; ++p) {
                if (p >= line.size())
                    throw EDocView("Syntax error in quoted field");
                if (line[p] == quote) {
                    // A doubled quote stands for one quote: "a""b" gives a"b.
                    if (p + 1 < line.size() && line[p + 1] == quote)
                        ++p;
                    else
                        break;
                }
                field += line[p];
            }
            ++p;
            if (p < line.size() && line[p] != separator)
                throw EDocView("Syntax error in quoted field");
            // There is another field only if a separator follows the closing quote.
            more = p < line.size();
        } else if (p < line.size()) {
            // When find returns npos, min turns it into the line's length, so the field runs to
            // the end of the line.
            const std::size_t end = std::min(line.find(separator, p), line.size());
            field.assign(line.substr(p, end - p));
            p = end;
            more = p < line.size();
        }
        fields.push_back(std::move(field));
        if (!more)
            return fields;
        // A trailing separator starts one more empty field: "a," gives "a" and "".
        ++p; // the separator
    }
}

TCSVTemplate::TCSVTemplate()
    : TKDocTemplate("CSV", "CSV Data", "*.csv", "csv", 0, tfImport)
{
}

bool TCSVTemplate::CanRead(TStream&)
{
    return true;
}

void TCSVTemplate::Read(TDocIOContext& context)
{
    TVeskDocument& document = NotesDocument(context, "CSVFile");
    CSVImportEntries& options = CSVOptions();
    // The stored options change only when the dialog is confirmed.
    const std::optional<CSVImportEntries> chosen = prompts().csvImport(options);
    if (!chosen)
        throw ECancelled();
    options = *chosen;
    TKProgress* progress = context.Progress;
    if (progress) {
        progress->SetTitle("Loading...");
        progress->Start();
    }
    importRecords(document, DecodeText(ReadWholeStream(*context.Stream), options.encoding), options);
    if (progress)
        progress->Finish();
}

void TCSVTemplate::Write(TDocIOContext&)
{
    throw EDocView("CSV export not supported");
}

} // namespace vesk
