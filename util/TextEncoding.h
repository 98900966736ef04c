#pragma once

#include <string>
#include <string_view>

// Text files for other programs: on Linux they are UTF-8 with LF line ends, while Vesk+ 2.0 on
// Windows reads and writes Windows-1252 with CR LF. The model keeps Windows-1252 bytes either
// way; these convert a whole file's bytes at the edge of the text formats.
namespace vesk {

enum class TTextEncoding {
    // Reading only: UTF-8 when the bytes say so (see DetectEncoding), otherwise Windows-1252.
    Automatic,
    Utf8,
    Windows1252,
};

enum class TLineEnds { Lf, CrLf };

// Utf8 for bytes that start with the UTF-8 byte-order mark, or that are valid UTF-8 and hold
// at least one multi-byte sequence; Windows1252 for anything else, plain ASCII included.
TTextEncoding DetectEncoding(std::string_view bytes);

// The file's bytes as Windows-1252 text. UTF-8 loses its byte-order mark; a character
// Windows-1252 lacks, and a malformed sequence, become '?'. Windows-1252 is taken as it is.
std::string DecodeText(std::string_view bytes, TTextEncoding encoding);

// Windows-1252 text, whose lines end with CR LF, as a file's bytes. With LF every line end
// (CR LF, or a CR or LF alone) becomes one LF. Windows-1252 with CR LF is the text as it is.
// Automatic writes UTF-8.
std::string EncodeText(std::string_view text, TTextEncoding encoding, TLineEnds lineEnds);

// EncodeText piece by piece, for a writer that makes a large file's text in pieces: the pieces
// appended one after another give the bytes EncodeText gives for them joined, a CR that ends
// one piece and the LF that starts the next included.
class TTextEncoder {
public:
    TTextEncoder(TTextEncoding encoding, TLineEnds lineEnds);

    void Append(std::string& out, std::string_view text);
    // The same as appending CR LF.
    void AppendLineEnd(std::string& out);

private:
    bool utf8_;
    bool lf_;
    bool afterCr_ = false;
};

} // namespace vesk
