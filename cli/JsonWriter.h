#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A small JSON writer that keeps keys in the order they are written (the dump's layout is
// fixed), indents two blanks per level and writes doubles with the fewest digits that read back
// to the same value.
namespace vesk::cli {

class JsonWriter {
public:
    // Appends to out.
    explicit JsonWriter(std::string& out)
        : out_(out)
    {
    }

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();

    // Texts are UTF-8.
    void Key(std::string_view name);
    void String(std::string_view text);
    void Null();
    void Bool(bool value);
    void Integer(std::int64_t value);
    // Always with a fraction or an exponent, so a date-time of whole days still reads as a real
    // number; JSON has no infinities and no NaN, so those are written as null.
    void Double(double value);
    // A number already in JSON form, such as an exact decimal.
    void Number(std::string_view literal);

private:
    struct Level {
        bool object;
        bool empty;
    };

    void beforeValue();
    void writeString(std::string_view text);
    void newLine();
    void begin(char bracket, bool object);
    void end(char bracket);

    std::string& out_;
    std::vector<Level> levels_;
    bool afterKey_ = false;
};

} // namespace vesk::cli
