#include "formats/NoteText.h"

#include "core/NotePlainTexts.h"
#include "core/VeskData.h"
#include "storage/Stream.h"
#include "util/ByteWords.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace vesk {

namespace {

// Text written in a file's encoding and line ends as it is made.
class EncodedText {
public:
    EncodedText(std::string& bytes, TTextEncoding encoding, TLineEnds lineEnds)
        : bytes_(bytes)
        , encoder_(encoding, lineEnds)
    {
    }

    void Write(std::string_view text) { encoder_.Append(bytes_, text); }
    void WriteEol() { encoder_.AppendLineEnd(bytes_); }
    void WriteLine(std::string_view line)
    {
        Write(line);
        WriteEol();
    }

private:
    std::string& bytes_;
    TTextEncoder encoder_;
};

bool isBreak(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// Whether the text holds a tab or two blanks in a row; the bytes one further on are looked at
// beside each word, so that byte k of the one meets byte k + 1 of the other.
bool hasTabOrBlanks(const char* text, std::size_t length)
{
    std::size_t i = 0;
    for (; i + 9 <= length; i += 8) {
        const std::uint64_t word = bytewords::Load(text + i);
        const std::uint64_t next = bytewords::Load(text + i + 1);
        if (bytewords::Equal(word, '\t') | (bytewords::Equal(word, ' ') & bytewords::Equal(next, ' ')))
            return true;
    }
    for (; i < length; ++i)
        if (text[i] == '\t' || (text[i] == ' ' && i + 1 < length && text[i + 1] == ' '))
            return true;
    return false;
}

// The length of the wrapped line that starts with the word at `start` when it is a range of the
// text: words one blank apart, up to a line break, the end of the text or the last word that
// fits in the column. 0 when the line is not so plain (tabs, runs of blanks, a first word longer
// than the column), and it is gathered word by word instead.
std::size_t plainLineLength(std::string_view text, std::size_t start, std::size_t column)
{
    const std::size_t limit = std::min(text.size(), start + column + 1);
    const char* const first = text.data() + start;
    std::size_t length = limit - start;
    if (const void* cr = std::memchr(first, '\r', length)) {
        length = static_cast<std::size_t>(static_cast<const char*>(cr) - first);
    } else if (length > column) {
        // The last word that fits ends at the last blank within the column; the word after it
        // runs past the column, as nothing but word characters follows the blank.
        const auto* blank = static_cast<const char*>(::memrchr(first, ' ', length));
        if (!blank || std::memchr(blank + 1, '\t', static_cast<std::size_t>(first + length - blank - 1)))
            return 0;
        length = static_cast<std::size_t>(blank - first);
    }
    if (length == 0 || first[length - 1] == ' ')
        return 0;
    return hasTabOrBlanks(first, length) ? 0 : length;
}

// Writes the text on lines of at most the wrap column, breaking between words: runs of blanks
// and tabs become one blank, and each line break of the text becomes a line end followed by an
// empty line. A word longer than the column keeps a line of its own.
void writeWrapped(EncodedText& out, std::string_view text, const TTextOptions& options)
{
    const auto column = static_cast<std::size_t>(std::max(options.WrapColumn, 0));
    if (!options.WrapText || text.size() <= column) {
        out.WriteLine(text);
        return;
    }
    std::string line;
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
        // A document's export passes every character through here: most lines are taken whole.
        if (line.empty() && i == wordStart && !isBreak(text[i])) {
            if (const std::size_t length = plainLineLength(text, i, column)) {
                out.WriteLine(text.substr(i, length));
                i += length;
                wordStart = i;
                if (i == text.size())
                    break;
            }
        }
        const char c = text[i];
        if (!isBreak(c))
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

void writeOneNote(EncodedText& out, const TNote& note, std::string_view text, const TTextOptions& options)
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

std::string ReadWholeStream(TStream& stream)
{
    std::string bytes;
    std::vector<char> chunk(64 * 1024);
    for (std::size_t count; (count = stream.Read(chunk.data(), chunk.size())) != 0;)
        bytes.append(chunk.data(), count);
    return bytes;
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

namespace {

// The text export writes the bytes this much at a time, so that a large document's text is never
// all in memory at once.
constexpr std::size_t kPieceBytes = 1 << 20;

} // namespace

void WriteNoteText(TStream& stream, const TNote& note, const TTextOptions& options, TTextEncoding encoding,
    TLineEnds lineEnds)
{
    std::vector<const TNote*> notes;
    std::size_t sourceBytes = 0;
    ForSubtree(note, [&](const TNote& each) {
        notes.push_back(&each);
        sourceBytes += each.Title().size() + each.Text().size();
    });
    // Each note's lines are laid out and encoded where its text is worked out, on every core;
    // a note ends with a line end, so its bytes do not depend on the note before.
    TNotePlainTexts texts(std::move(notes), nullptr, nullptr, [&](const TNote& each, std::string& text) {
        std::string noteBytes;
        noteBytes.reserve(each.Title().size() + text.size() + text.size() / 8 + 16);
        EncodedText noteOut(noteBytes, encoding, lineEnds);
        writeOneNote(noteOut, each, text, options);
        text = std::move(noteBytes);
    });
    std::string bytes;
    const auto write = [&] {
        stream.WriteBuffer(bytes.data(), bytes.size());
        bytes.clear();
    };
    // Plain text is mostly shorter than its RTF, so the bytes seldom move as they grow.
    bytes.reserve(std::min(sourceBytes, 2 * kPieceBytes));
    EncodedText out(bytes, encoding, lineEnds);
    for (std::size_t i = 0; i < texts.Count(); ++i) {
        if (i > 0)
            out.WriteLine(options.NoteSeparator);
        bytes += texts.Text(i);
        if (bytes.size() >= kPieceBytes)
            write();
    }
    write();
}

void WriteNoteText(TStream& stream, const TNote& note, const TTextOptions& options)
{
    WriteNoteText(stream, note, options, TTextEncoding::Windows1252, TLineEnds::CrLf);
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
