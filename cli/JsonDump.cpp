/*
 * DumpDocument writes the whole document as one JSON object through a JsonWriter that appends to a
 * local string. The document-level fields come first, then the notes tree. Texts are converted
 * from Windows-1252 to UTF-8, and each variant becomes a type tag and a value. WriteNotes hands
 * the string to the stream whenever it reaches kFlushSize after a note closes, so a large
 * document's JSON is never held whole. DumpDocument writes whatever is left at the end.
 */
#include "cli/JsonDump.h"

#include "cli/JsonWriter.h"
#include "core/DocView.h"
#include "core/FontText.h"
#include "core/KDocTemplate.h"
#include "core/KProperty.h"
#include "storage/OlePropSet.h"
#include "util/Cp1252.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace vesk::cli {

namespace {

// Enough to keep the writes to the stream few without holding a large document's JSON twice.
constexpr std::size_t kFlushSize = 1 << 20;

// Currency is a count of ten-thousandths: written exactly, without a detour through a double.
std::string CurrencyLiteral(TCurrency value)
{
    // The negation is done in unsigned arithmetic, so even the most negative value gets a correct
    // magnitude.
    const bool negative = value.Scaled < 0;
    const std::uint64_t magnitude
        = negative ? ~static_cast<std::uint64_t>(value.Scaled) + 1 : static_cast<std::uint64_t>(value.Scaled);
    std::string literal = (negative ? "-" : "") + std::to_string(magnitude / 10000);
    // Adding 10000 keeps the leading zeros of the four fraction digits. For example, Scaled -12500
    // gives magnitude 12500 and "-1". The fraction is "12500" cut to "2500", then trimmed to "25",
    // which yields "-1.25". Scaled 30000 trims its fraction to nothing and yields "3".
    std::string fraction = std::to_string(10000 + magnitude % 10000).substr(1);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty())
        literal += '.' + fraction;
    return literal;
}

void WriteVariant(JsonWriter& json, const TVariant& value)
{
    json.BeginObject();
    json.Key("type");
    // The tag is written for every variant, including those whose value ends up null.
    json.Integer(value.VarType());
    json.Key("value");
    switch (value.VarType()) {
    case varSmallint:
    case varInteger:
    case varByte:
        json.Integer(value.ToInteger());
        break;
    case varDouble:
    // Dates are written as their raw day counts, like other doubles.
    case varDate:
        json.Double(value.ToDouble());
        break;
    case varCurrency:
        json.Number(CurrencyLiteral(value.ToCurrency()));
        break;
    case varBoolean:
        json.Bool(value.ToBool());
        break;
    case varString:
        json.String(cp1252::toUtf8(value.ToString()));
        break;
    default:
        // Empty and null; and types the model cannot hold a value of, which keep only their tag.
        json.Null();
    }
    json.EndObject();
}

void WriteProperties(JsonWriter& json, const TKPropertyList& properties)
{
    json.BeginObject();
    for (int i = 0; i < properties.Count(); ++i) {
        const TKProperty& property = *properties.Items().At(i);
        // JSON keys must be strings, so each property id is written as its decimal text.
        json.Key(std::to_string(property.Id));
        WriteVariant(json, property.Value);
    }
    json.EndObject();
}

void WriteText(JsonWriter& json, const char* key, const std::string& text)
{
    json.Key(key);
    json.String(cp1252::toUtf8(text));
}

void WriteFonts(JsonWriter& json, TVeskDocument& document)
{
    json.BeginObject();
    WriteText(json, "text", FontToText(document.TextFont()));
    WriteText(json, "tree", FontToText(document.TreeFont()));
    WriteText(json, "printTitle", FontToText(document.PrintTitleFont()));
    WriteText(json, "headerFooter", FontToText(document.HeaderFooterFont()));
    json.EndObject();
}

void WriteSummary(JsonWriter& json, const TSummaryInformation* summary)
{
    // A document without summary information gets "summary": null rather than an empty object.
    if (!summary) {
        json.Null();
        return;
    }
    json.BeginObject();
    WriteText(json, "title", summary->Title());
    WriteText(json, "subject", summary->Subject());
    WriteText(json, "author", summary->Author());
    WriteText(json, "keywords", summary->Keywords());
    WriteText(json, "comments", summary->Comments());
    WriteText(json, "template", summary->Template());
    WriteText(json, "lastAuthor", summary->LastAuthor());
    json.Key("revNumber");
    json.Integer(summary->RevNumber());
    json.Key("editTime");
    json.Integer(summary->EditTime());
    json.Key("lastPrinted");
    // Unlike info, these date-times are written raw, so 0 appears as 0.0 instead of being blanked.
    json.Double(summary->LastPrinted());
    json.Key("created");
    json.Double(summary->Created());
    json.Key("lastSaved");
    json.Double(summary->LastSaved());
    json.Key("pageCount");
    json.Integer(summary->PageCount());
    json.Key("wordCount");
    json.Integer(summary->WordCount());
    json.Key("charCount");
    json.Integer(summary->CharCount());
    WriteText(json, "appName", summary->AppName());
    json.Key("security");
    json.Integer(summary->Security());
    json.EndObject();
}

void WriteFlag(JsonWriter& json, const char* key, const TNote& note, TNoteFlag flag)
{
    json.Key(key);
    json.Bool(note.HasFlag(flag));
}

// Everything of the note up to its opened children array.
void BeginNote(JsonWriter& json, const TNote& note)
{
    // BeginNote leaves both the note object and its children array open. WriteNotes closes them
    // once every child has been written.
    json.BeginObject();
    json.Key("id");
    json.Integer(note.Id());
    WriteText(json, "title", note.Title());
    WriteText(json, "text", note.Text());
    json.Key("flags");
    json.BeginObject();
    WriteFlag(json, "marked", note, nfMarked);
    WriteFlag(json, "noprint", note, nfNoPrint);
    WriteFlag(json, "nosearch", note, nfNoSearch);
    WriteFlag(json, "locked", note, nfLocked);
    WriteFlag(json, "highlight", note, nfHighlight);
    json.EndObject();
    json.Key("created");
    json.Double(note.Created());
    json.Key("modified");
    json.Double(note.Modified());
    json.Key("sort");
    // The sort order belongs to the children list, so a note without one gets null.
    if (note.Children())
        json.Integer(note.Children()->SortOrder());
    else
        json.Null();
    json.Key("properties");
    WriteProperties(json, note.Properties());
    json.Key("children");
    json.BeginArray();
}

// With a stack of its own: the tree may be deeper than the call stack allows.
void WriteNotes(JsonWriter& json, const TNote& root, std::string& buffer, std::ostream& out)
{
    // next is the index of the child to write next. Each Level corresponds to one open note object
    // with an open children array.
    struct Level {
        const TNote* note;
        int next;
    };
    std::vector<Level> levels;
    BeginNote(json, root);
    levels.push_back({ &root, 0 });
    while (!levels.empty()) {
        // push_back can move the vector's storage. After the push, the reference is not used
        // again, because control goes straight back to the top of the loop.
        Level& level = levels.back();
        const TNoteList* children = level.note->Children();
        if (children && level.next < children->Count()) {
            const TNote* child = children->Items(level.next++);
            BeginNote(json, *child);
            levels.push_back({ child, 0 });
            continue;
        }
        // Once all children are written, the array and the object are closed in the reverse of the
        // order BeginNote opened them.
        json.EndArray();
        json.EndObject();
        levels.pop_back();
        // The buffer is flushed only after a note has been fully closed. Clearing it is harmless
        // because JsonWriter only appends to the same string.
        if (buffer.size() >= kFlushSize) {
            out << buffer;
            buffer.clear();
        }
    }
}

} // namespace

void DumpDocument(TVeskDocument& document, std::ostream& out)
{
    std::string buffer;
    JsonWriter json(buffer);
    json.BeginObject();
    json.Key("format");
    // A document without a template gets an empty format string.
    json.String(document.Template() ? document.Template()->Name() : std::string());
    json.Key("encrypted");
    json.Bool(document.Encrypted());
    json.Key("properties");
    WriteProperties(json, document.Properties());
    json.Key("fonts");
    WriteFonts(json, document);
    json.Key("summary");
    WriteSummary(json, document.SummaryInfo());
    json.Key("notes");
    // WriteNotes may already have sent earlier parts of the buffer to out. The final write below
    // sends the remainder.
    WriteNotes(json, document.Root(), buffer, out);
    json.EndObject();
    buffer += '\n';
    out << buffer;
}

} // namespace vesk::cli
