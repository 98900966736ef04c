/*
 * Imports plain text as a run of notes and exports the tree as text. Read and Write first run the
 * options dialog and store the choice in the process-wide TextOptions, and only then start
 * progress and touch the stream. Import decodes the block, then ImportText splits it at separator
 * lines. Each body is turned into paragraphs by ReflowText or kept line by line by joinedLines,
 * and both give CR LF line ends.
 */
#include "formats/TextFile.h"

#include "core/DocView.h"
#include "core/Prompts.h"
#include "formats/ClipFormats.h"
#include "formats/NoteText.h"
#include "storage/Stream.h"
#include "util/Exceptions.h"
#include "util/KProgress.h"
#include "util/TextEncoding.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace vesk {

namespace {

// Every byte up to a space counts as a blank, so tabs and control characters are stripped too; a
// line of only those trims to empty.
std::string_view trimmed(std::string_view text)
{
    const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The dialogs limit the separator's length and the column's range; a front end that hands back
// more is held to the same limits.
std::string separatorEntry(const std::string& entry)
{
    return entry.substr(0, kNoteSeparatorMaxLength);
}

// A cancelled dialog leaves the options as they were and raises ECancelled.
void askImportOptions(TTextOptions& options)
{
    const std::optional<TextImportEntries> chosen = prompts().textImport(
        { options.NoteSeparator, options.FillParagraphs, options.IndentParagraphs, options.ImportEncoding });
    if (!chosen)
        throw ECancelled();
    options.NoteSeparator = separatorEntry(chosen->separator);
    options.FillParagraphs = chosen->fillParagraphs;
    options.IndentParagraphs = chosen->indentParagraphs;
    options.ImportEncoding = chosen->encoding;
}

void askExportOptions(TTextOptions& options)
{
    const std::optional<TextExportEntries> chosen = prompts().textExport({ options.NoteSeparator,
        options.WrapText, options.WrapColumn, options.ExportEncoding, options.ExportLineEnds });
    if (!chosen)
        throw ECancelled();
    options.NoteSeparator = separatorEntry(chosen->separator);
    options.WrapText = chosen->wrapText;
    // The column is taken from the dialog only while wrapping is on; otherwise the previous column
    // is kept for the next time.
    if (chosen->wrapText)
        options.WrapColumn = std::clamp(chosen->wrapColumn, kWrapColumnMin, kWrapColumnMax);
    // Export writes UTF-8 unless asked for Windows-1252; there is nothing to detect.
    options.ExportEncoding
        = chosen->encoding == TTextEncoding::Windows1252 ? TTextEncoding::Windows1252 : TTextEncoding::Utf8;
    options.ExportLineEnds = chosen->lineEnds;
}

// Every line, the last included, gets CR LF, so LF or CR line ends are normalised: "a\nb" gives
// "a\r\nb\r\n", and empty input gives an empty string.
std::string joinedLines(std::string_view lines)
{
    std::string text;
    TLineReader reader(lines);
    std::string_view line;
    while (reader.Next(line)) {
        text.append(line);
        text.append("\r\n");
    }
    return text;
}

} // namespace

TTextTemplate::TTextTemplate()
    : TKDocTemplate("Text", "Text Files", "*.txt", "txt", cfText, tfImport | tfExport)
{
}

bool TTextTemplate::CanRead(TStream&)
{
    return true;
}

void TTextTemplate::Read(TDocIOContext& context)
{
    TVeskDocument& document = NotesDocument(context, "TextFile");
    TTextOptions& options = TextOptions();
    askImportOptions(options);
    TKProgress* progress = context.Progress;
    if (progress) {
        progress->SetTitle("Loading...");
        progress->Start();
    }
    // ReadTextBlock stops at the first 0 byte, so anything after one in the file is not imported.
    ImportText(document, DecodeText(ReadTextBlock(*context.Stream), options.ImportEncoding), options);
    if (progress)
        progress->Finish();
}

void TTextTemplate::Write(TDocIOContext& context)
{
    TVeskDocument& document = NotesDocument(context, "TextFile");
    TTextOptions& options = TextOptions();
    askExportOptions(options);
    TKProgress* progress = context.Progress;
    if (progress) {
        progress->SetTitle("Saving...");
        progress->Start();
    }
    WriteNoteText(*context.Stream, document.Root(), options, options.ExportEncoding, options.ExportLineEnds);
    if (progress)
        progress->Finish();
}

void ImportText(TVeskDocument& document, std::string_view text, const TTextOptions& options)
{
    document.Root().GetChildren().SetSortOrder(soNone);
    const std::string_view separator = options.NoteSeparator;
    TLineReader lines(text);
    std::string_view line;
    for (;;) {
        bool found = false;
        // Only empty lines and separator lines are skipped; a line of nothing but blanks is not
        // empty here, so it becomes a title.
        while (lines.Next(line)) {
            if (!line.empty() && line != separator) {
                found = true;
                break;
            }
        }
        if (!found)
            break;
        auto note = std::make_unique<TNote>(CleanTitle(line));

        // bodyStart moves past each empty line after the title; then the reader goes back to the
        // first non-empty line so that line is read again as body.
        std::size_t bodyStart = lines.Position();
        while (lines.Next(line) && line.empty())
            bodyStart = lines.Position();
        lines.SetPosition(bodyStart);
        std::size_t bodyEnd = text.size();
        // Without a further separator the body runs to the end of the text; with one, it ends
        // where the separator line starts, and the next outer pass begins after it.
        for (std::size_t start = bodyStart; lines.Next(line); start = lines.Position()) {
            if (line == separator) {
                bodyEnd = start;
                break;
            }
        }
        // For "T\r\n\r\nb\r\n=====\r\nN" the first note is T with body "b\r\n" and the second is N
        // with an empty body.
        const std::string_view body = text.substr(bodyStart, bodyEnd - bodyStart);
        note->SetText(
            options.FillParagraphs ? ReflowText(body, options.IndentParagraphs) : joinedLines(body));
        document.AddNote(std::move(note));
    }
}

std::string ReflowText(std::string_view lines, bool indent)
{
    // Only the lines from the first to the last that is not blank take part.
    TLineReader reader(lines);
    std::string_view line;
    // first becomes the offset where the first non-blank line starts, and end lies just past the
    // last one's line end.
    std::size_t first = std::string_view::npos;
    std::size_t end = 0;
    for (std::size_t start = 0; reader.Next(line); start = reader.Position()) {
        if (IsBlankLine(line))
            continue;
        if (first == std::string_view::npos)
            first = start;
        end = reader.Position();
    }
    if (first == std::string_view::npos)
        return {};

    std::string result;
    std::string paragraph;
    // An empty paragraph adds nothing, so several breaks in a row never produce an empty
    // paragraph.
    const auto emit = [&] {
        if (paragraph.empty())
            return;
        if (indent)
            result += '\t';
        result += paragraph;
        result += "\r\n";
        paragraph.clear();
    };
    bool afterBlank = false;
    TLineReader walk(lines.substr(first, end - first));
    while (walk.Next(line)) {
        if (IsBlankLine(line)) {
            // A run of blank lines ends the paragraph once.
            if (!afterBlank) {
                emit();
                afterBlank = true;
            }
            continue;
        }
        afterBlank = false;
        // An indented line starts its own paragraph, trimmed at both ends; other lines join the
        // current one with a single space, untrimmed. For example, "a", "b", "  c" gives "a b" and
        // "c".
        if (line.front() == ' ' || line.front() == '\t') {
            emit();
            paragraph = trimmed(line);
        } else {
            if (!paragraph.empty())
                paragraph += ' ';
            paragraph += line;
        }
    }
    // Flushes the last paragraph, because the walk ends without a blank line after it.
    emit();
    return result;
}

} // namespace vesk
