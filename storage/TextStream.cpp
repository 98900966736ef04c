#include "storage/TextStream.h"

namespace vesk {

void TTextStream::ReadLine(std::string& line)
{
    line.clear();
    std::uint8_t byte = 0;
    while (Read(&byte, 1) == 1) {
        if (byte == '\n')
            return;
        if (byte == '\r') {
            // A CR alone ends a line too; the byte after it belongs to the next line.
            if (Read(&byte, 1) == 1 && byte != '\n')
                PutBack(byte);
            return;
        }
        line.push_back(static_cast<char>(byte));
    }
}

void TTextStream::WriteLine(const std::string& line)
{
    WriteBuffer(line.data(), line.size());
    WriteEol();
}

void TTextStream::WriteEol()
{
    WriteBuffer("\r\n", 2);
}

void TTextStream::WriteChar(char c)
{
    WriteBuffer(&c, 1);
}

} // namespace vesk
