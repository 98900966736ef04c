#include "formats/NoteText.h"

#include "core/NotePlainTexts.h"
#include "core/VeskData.h"
#include "storage/TextStream.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace vesk {

namespace {

// Writes the text on lines of at most the wrap column, breaking between words: runs of blanks
// and tabs become one blank, and each line break of the text becomes a line end followed by an
// empty line. A word longer than the column keeps a line of its own.
void writeWrapped(TTextStream& out, std::string_view text, const TTextOptions& options)
{
    const auto column = static_cast<std::size_t>(std::max(options.WrapColumn, 0));
    if (!options.WrapText || text.size() <= column) {
        out.WriteBuffer(text.data(), text.size());
        out.WriteEol();
        return;
    }
    // Words are found as ranges of the text and lines gathered in one buffer: a document's
    // export passes every character through here.
    std::string line;
    line.reserve(column + 1);
    const auto flushLine = [&] {
        if (!line.empty()) {
            out.WriteLine(line);
            line.clear();
        }
    };
    const auto addWord = [&](std::string_view word) {
        if (word.empty())
            return;
        if (line.size() + word.size() + 1 > column)
            flushLine();
        if (!line.empty())
            line += ' ';
        line += word;
    };
    std::size_t wordStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != ' ' && c != '\t' && c != '\r')
            continue;
        addWord(text.substr(wordStart, i - wordStart));
        if (c == '\r') {
            flushLine();
            out.WriteEol();
            ++i; // the line feed of the pair
        }
        wordStart = i + 1;
    }
    if (wordStart < text.size())
        addWord(text.substr(wordStart));
    flushLine();
}

void writeOneNote(TTextStream& out, const TNote& note, std::string_view text, const TTextOptions& options)
{
    writeWrapped(out, note.Title(), options);
    out.WriteEol();
    writeWrapped(out, text, options);
}

} // namespace

TTextOptions& TextOptions()
{
    static TTextOptions options;
    return options;
}

std::string ReadTextBlock(TStream& stream)
{
    std::string text;
    std::vector<char> chunk(64 * 1024);
    for (;;) {
        const std::size_t count = stream.Read(chunk.data(), chunk.size());
        if (count == 0)
            break;
        const void* end = std::memchr(chunk.data(), 0, count);
        if (end) {
            text.append(chunk.data(), static_cast<std::size_t>(static_cast<const char*>(end) - chunk.data()));
            break;
        }
        text.append(chunk.data(), count);
    }
    return text;
}

bool TLineReader::Next(std::string_view& line)
{
    if (position_ >= text_.size())
        return false;
    const std::size_t end = std::min(text_.find_first_of("\r\n", position_), text_.size());
    line = text_.substr(position_, end - position_);
    position_ = end;
    if (position_ < text_.size()) {
        if (text_[position_] == '\r' && position_ + 1 < text_.size() && text_[position_ + 1] == '\n')
            ++position_;
        ++position_;
    }
    return true;
}

bool IsBlankLine(std::string_view line)
{
    return std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

void WriteNoteText(TStream& stream, const TNote& note, const TTextOptions& options)
{
    std::vector<const TNote*> notes;
    ForSubtree(note, [&](const TNote& each) { notes.push_back(&each); });
    TNotePlainTexts texts(std::move(notes));
    TTextStream out(stream);
    for (std::size_t i = 0; i < texts.Count(); ++i) {
        if (i > 0)
            out.WriteLine(options.NoteSeparator);
        writeOneNote(out, texts.Note(i), texts.Text(i), options);
    }
    out.Flush();
}

void ReadNoteText(TStream& stream, TNote& note)
{
    const std::string text = ReadTextBlock(stream);
    TLineReader lines(text);
    std::string_view line;
    std::string_view title;
    while (lines.Next(line)) {
        if (line.find_first_not_of(" \t") != std::string_view::npos) {
            title = line;
            break;
        }
    }
    std::string body;
    while (lines.Next(line)) {
        body.append(line);
        body.append("\r\n");
    }
    note.SetTitle(title);
    note.SetText(std::move(body));
}

} // namespace vesk
