/*
 * Checks the registry text format in both directions: ParseRegFile turns text into a TRegHive,
 * RegFileText writes a hive back as text, and parsing the written text must give an equal hive.
 * Two parameterized suites drive the parser: single value lines placed after a fixed header, and
 * damaged texts that must raise ERegFileError with a message starting "line ". The remaining tests
 * cover key lookup in TRegHive and the typed reads and writes of TKRegistryKey over a TRegValues
 * map.
 */
#include "registry/RegFileFormat.h"

#include <gtest/gtest.h>
#include <string>

using namespace vesk;

namespace {

// Shared by every ReadValue case: the version line, a blank line and the key section that ValueOf
// looks up. Each case appends one value line and its newline.
const std::string kHead = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\K]\n";

// Parses the text and returns the value stored under name in key Software\\K. A missing value
// records a failure without stopping the test, then returns a default TRegValue so the caller's
// comparison fails too.
TRegValue ValueOf(const std::string& text, const std::string& name)
{
    const TRegHive hive = ParseRegFile(text);
    const TRegValues* values = hive.FindKey("Software\\K");
    EXPECT_NE(values, nullptr);
    const auto found = values->find(name);
    EXPECT_NE(found, values->end()) << name;
    return found == values->end() ? TRegValue() : found->second;
}

// One value line as it appears in the file, the name to look it up by, and the value it must parse
// to.
struct ValueCase {
    const char* line;
    const char* name;
    TRegValue value;
};

class ReadValue : public testing::TestWithParam<ValueCase> { };

TEST_P(ReadValue, GivesTheStoredKindAndData)
{
    EXPECT_EQ(ValueOf(kHead + GetParam().line + "\n", GetParam().name), GetParam().value);
}

// Name lookup ignores case (header is found as HEADER). The escapes backslash, quote, n, r, t and
// two-digit \x are decoded, and bytes above 0x7F are kept as they are. @ stores the unnamed value
// under an empty name, and dword data is hex in either case, so 00000014 gives 20. Hex data is
// kept as Kind::Other text: a trailing backslash joins the next line and drops its leading spaces.
INSTANTIATE_TEST_SUITE_P(Lines, ReadValue,
    testing::Values(ValueCase { "\"Header\"=\"&l&f\"", "Header", TRegValue::String("&l&f") },
        ValueCase { "\"header\"=\"x\"", "HEADER", TRegValue::String("x") },
        ValueCase { "\"Esc\"=\"a\\\\b\\\"c\\n\\r\\t\\x01\"", "Esc", TRegValue::String("a\\b\"c\n\r\t\x01") },
        ValueCase { "\"Utf\"=\"Gr\xC3\xBC\xC3\x9F\"", "Utf", TRegValue::String("Gr\xC3\xBC\xC3\x9F") },
        ValueCase { "@=\"default\"", "", TRegValue::String("default") },
        ValueCase { "\"N\"=dword:00000014", "N", TRegValue::Number(20) },
        ValueCase { "\"N\"=DWORD:FFFFFFFF", "N", TRegValue::Number(0xFFFFFFFF) },
        ValueCase { "\"Bin\"=hex:01,02,\\\n  03", "Bin", { TRegValue::Kind::Other, "hex:01,02,03", 0 } },
        ValueCase { "\"Exp\"=hex(2):41,00", "Exp", { TRegValue::Kind::Other, "hex(2):41,00", 0 } }));

class RefuseText : public testing::TestWithParam<const char*> { };

// rfind from position 0 is a prefix test, so the message must start with "line ", not merely
// contain it.
TEST_P(RefuseText, AsDamagedNamingTheLine)
{
    try {
        ParseRegFile(GetParam());
        FAIL() << "accepted: " << GetParam();
    } catch (const ERegFileError& error) {
        EXPECT_EQ(std::string(error.what()).rfind("line ", 0), 0u) << error.what();
    }
}

// Rejected texts: empty, an unknown header, a value before any key, a root other than
// HKEY_CURRENT_USER, an empty path segment, an unclosed bracket, an unterminated string, text
// after a string, an unknown escape, a one-digit \x, a nine-digit dword, empty or non-hex dword
// data, "-", a hex continuation at the end of the text, a name without value, an unquoted name and
// an escaped control byte in a name.
INSTANTIATE_TEST_SUITE_P(Damaged, RefuseText,
    testing::Values("", "REGEDIT5\n", "Windows Registry Editor Version 5.00\n\"A\"=\"x\"\n",
        "Windows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE\\Software]\n",
        "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\a\\\\b]\n",
        "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\a\n",
        "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\a]\n\"A\"=\"unterminated\n",
        "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\a]\n\"A\"=\"x\" trailing\n",
        "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\a]\n\"A\"=\"\\q\"\n",
        "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\a]\n\"A\"=\"\\x4\"\n",
        "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\a]\n\"A\"=dword:123456789\n",
        "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\a]\n\"A\"=dword:\n",
        "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\a]\n\"A\"=dword:12g4\n",
        "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\a]\n\"A\"=-\n",
        "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\a]\n\"A\"=hex:01,\\\n",
        "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\a]\n\"A\"\n",
        "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\a]\nA=\"x\"\n",
        "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\a]\n\"\\x01\"=\"x\"\n"));

// Reading accepts three bytes before the REGEDIT4 header, CR LF ends, comment lines and a
// continued hex line. The writer puts out the 5.00 header, LF ends, a blank line before each key,
// values in name order (N, O, S though read S, N, O), dwords padded to eight digits and hex
// rejoined on one line.
TEST(RegFileFormat, WritesWhatItReadsBackWithCommentsAndCrLfDropped)
{
    const std::string text = "\xEF\xBB\xBFREGEDIT4\r\n; a comment\r\n[HKEY_CURRENT_USER\\Software\\K]\r\n"
                             "\"S\"=\"a\\\"b\"\r\n\"N\"=dword:7\r\n\"O\"=hex:01,\\\r\n 02\r\n"
                             "[HKEY_CURRENT_USER\\Software\\K\\Sub]\r\n";
    const TRegHive hive = ParseRegFile(text);
    const std::string written = RegFileText(hive);
    EXPECT_EQ(written,
        "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\K]\n\"N\"=dword:00000007\n"
        "\"O\"=hex:01,02\n\"S\"=\"a\\\"b\"\n\n[HKEY_CURRENT_USER\\Software\\K\\Sub]\n");
    // The written text must parse back to an equal hive, so the round trip loses nothing the hive
    // holds.
    EXPECT_EQ(ParseRegFile(written), hive);
}

TEST(RegFileFormat, EveryByteOfAStringSurvivesTheText)
{
    std::string bytes;
    // Byte values 1 to 255, one of each; zero is not included.
    for (int byte = 1; byte < 256; ++byte)
        bytes += static_cast<char>(byte);
    TRegHive hive;
    TKRegistryKey(hive.CreateKey("Software\\K")).WriteString("All", bytes);
    const std::string text = RegFileText(hive);
    // Four newlines are the header line, the blank line, the key line and the value line, so CR
    // and LF inside the string have to be written as escapes.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4) << "a value must stay on one line";
    EXPECT_EQ(ParseRegFile(text), hive);
}

TEST(RegistryHive, KeyExistsWhenItOrAKeyBelowItWasCreated)
{
    TRegHive hive;
    hive.CreateKey("Software\\Kestrix\\Vesk\\2.0");
    hive.CreateKey("Software\\Kestrix\\Vesk 1");
    // Lookup ignores case, and 2.0 counts as one segment despite its dot.
    EXPECT_TRUE(hive.KeyExists("software\\kestrix\\vesk\\2.0"));
    EXPECT_TRUE(hive.KeyExists("Software\\Kestrix"));
    EXPECT_TRUE(hive.KeyExists("Software\\Kestrix\\Vesk"));
    // Ves is only a prefix of the segment Vesk, and a path below the deepest created key does not
    // exist.
    EXPECT_FALSE(hive.KeyExists("Software\\Kestrix\\Ves"));
    EXPECT_FALSE(hive.KeyExists("Software\\Kestrix\\Vesk\\2.0\\More"));
    // KeyExists is true for Software\\Kestrix because keys exist below it, yet FindKey gives null
    // because that key was never created itself and holds no values.
    EXPECT_EQ(hive.FindKey("Software\\Kestrix"), nullptr);
}

// Over a TRegValues map, ReadString gives an empty string for a missing value, while ReadInteger
// throws ERegistryException. Each read also throws when the stored value is of the other kind,
// even the string "12".
TEST(RegistryKey, ReadsNumbersAndStringsOnlyFromValuesOfTheirKind)
{
    TRegValues values;
    TKRegistryKey key(values);
    key.WriteString("S", "12");
    key.WriteInteger("N", -5);
    EXPECT_EQ(key.ReadString("missing"), "");
    EXPECT_THROW(key.ReadInteger("missing"), ERegistryException);
    EXPECT_THROW(key.ReadInteger("S"), ERegistryException);
    EXPECT_THROW(key.ReadString("N"), ERegistryException);
    EXPECT_EQ(key.ReadInteger("n"), -5);
    // Writing a number under s replaces the string S, so the map keeps two entries, not three.
    key.WriteInteger("s", 3);
    EXPECT_EQ(key.ReadInteger("S"), 3) << "a write replaces a value of another kind, whatever its case";
    EXPECT_EQ(values.size(), 2u);
}

} // namespace
