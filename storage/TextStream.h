#pragma once

#include "storage/BufferStream.h"

#include <string>

namespace vesk {

// Lines of single-byte text: written with CR LF, read up to CR LF, CR or LF.
class TTextStream : public TBufferStream {
public:
    using TBufferStream::TBufferStream;

    // The bytes up to the next line end, which is consumed and not part of the line. At the end
    // of the stream the line holds whatever was left, possibly nothing.
    void ReadLine(std::string& line);
    void WriteLine(const std::string& line);
    void WriteEol();
    void WriteChar(char c);
};

} // namespace vesk
