/*
 * Drives vesk-cli end to end over documents that each test saves afresh through the document
 * manager: listing, info, JSON dumps, plain text of bodies, format conversion and changes of
 * protection. SaveSample builds a fixed tree with RTF and Windows-1252 text, a note holding one
 * property of each tested type, and, when given a password, enciphers the file. Passwords reach
 * the program through VESK_PASSWORD, VESK_NEW_PASSWORD, a password file or a prompt on a
 * pseudo-terminal. A table of failures checks that every refusal exits with 1, prints nothing on
 * standard output and ends standard error with its message.
 */
#include "core/KProperty.h"
#include "storage/CryptStream.h"
#include "storage/OlePropSet.h"
#include "tests/cli/CliFixture.h"
#include "util/DateTime.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <poll.h>
#include <string>
#include <termios.h>
#include <vector>

namespace vesk {
namespace {

using cli_test::AddNote;
using cli_test::CliProcess;
using cli_test::CliResult;

// Cyrillic, CJK and an emoji (a surrogate pair in RTF), beside a Windows-1252 letter.
const std::string kRtfBody
    = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Caf\\'e9 \\u1046?\\u26085? "
      "\\u-10179?\\u-8704?\\par Zweite Zeile}";
const std::string kRtfBodyText = "Café Ж日 😀\nZweite Zeile\n";

class CliTest : public cli_test::CliFixture {
protected:
    // Alpha (RTF body, two children), Beta (marked, a property of every kind) and Grüße (a
    // Windows-1252 title and plain body), saved in the native format.
    std::string SaveSample(const std::string& name, const std::string& password = "")
    {
        // The cast assumes that the registered document class is TVeskDocument.
        std::unique_ptr<TKDocument> made = manager_.CreateDocument();
        auto& document = static_cast<TVeskDocument&>(*made);
        TNote* alpha = AddNote(document, document.Root(), "Alpha", kRtfBody);
        AddNote(document, *alpha, "Child 1", "one");
        AddNote(document, *alpha, "Child 2", "two");
        TNote* beta = AddNote(document, document.Root(), "Beta", "");
        // Beta's created value is in days: the dump shows it unchanged under UTC and 9/24 higher
        // under JST-9.
        beta->SetFlag(nfMarked, true);
        beta->SetCreated(45000.5);
        TKPropertyList& properties = beta->Properties();
        // Properties 1 to 6 each take a different variant type; the dump must return each type and
        // value unchanged.
        properties.SetValue(1, TVariant::Integer(-5));
        properties.SetValue(2,
            TVariant::String("Gr\xFC\xDF"
                             "e"));
        properties.SetValue(3, TVariant::Boolean(true));
        // Currency holds a scaled integer: -123456 is dumped as exactly -12.3456, four decimal
        // places.
        properties.SetValue(4, TVariant::Currency({ -123456 }));
        properties.SetValue(5, TVariant::Double(0.1));
        properties.SetValue(6, TVariant::Byte(200));
        AddNote(document, document.Root(),
            "Gr\xFC\xDF"
            "e",
            "Sch\xF6n");
        document.SummaryInfo()->SetTitle("Sample notes");
        // An empty password leaves the file unencrypted, and the unencrypted runs rely on this.
        if (!password.empty()) {
            document.SetPassword(password);
            document.SetEncrypted(true);
        }
        const std::string path = folder_.PathOf(name);
        // The first template writes the native format, which info reports as Vesk2.
        document.SaveDocument(path, manager_.Templates().front());
        return path;
    }
};

// Tree order: each note comes before its children, and the root itself is not listed.
const std::string kSampleListing = "\\Alpha\n\\Alpha\\Child 1\n\\Alpha\\Child 2\n\\Beta\n\\Grüße\n";

TEST_F(CliTest, LsListsEveryNotePathInTreeOrder)
{
    const CliResult result = Run({ "ls", SaveSample("sample.vesk") });
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, kSampleListing);
}

// The note count of 5 leaves out the root: Alpha, its two children, Beta and Grüße.
TEST_F(CliTest, InfoNamesFormatEncryptionNoteCountAndSummary)
{
    const CliResult result
        = Run({ "info", SaveSample("sample.vesk", "Secret") }, { { "VESK_PASSWORD", "Secret" } });
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(
        result.out.find("Format: Vesk2\nEncrypted: yes\nNotes: 5\nTitle: Sample notes\n"), std::string::npos)
        << result.out;
    // The file stores revision 1; in memory, as the summary dialog shows it, the next one.
    EXPECT_NE(result.out.find("Revision Number: 2\n"), std::string::npos) << result.out;
}

// A parse failure is recorded, but an object is still returned, so the lookups that follow give
// defaults rather than stopping the test.
QJsonObject ParseJson(const std::string& text)
{
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return json.object();
}

TEST_F(CliTest, DumpGivesTheDocumentAsJson)
{
    const CliResult result = Run({ "dump", SaveSample("sample.vesk") }, { { "TZ", "UTC0" } });
    ASSERT_EQ(result.status, 0) << result.err;
    const QJsonObject dump = ParseJson(result.out);

    // The keys come in the documented order.
    const std::vector<std::string> order { "\"format\"", "\"encrypted\"", "\"properties\"", "\"fonts\"",
        "\"summary\"", "\"notes\"" };
    // find gives the first occurrence, so the comparison is between top-level keys, as long as
    // each one appears before any nested key of the same name.
    for (std::size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(result.out.find(order[i - 1]), result.out.find(order[i])) << order[i];

    EXPECT_EQ(dump["format"].toString(), "Vesk2");
    EXPECT_EQ(dump["encrypted"].toBool(true), false);
    EXPECT_EQ(dump["properties"]["1"]["type"].toInt(), varInteger);
    EXPECT_EQ(dump["properties"]["2"]["value"].toInt(), 5); // the note count
    EXPECT_EQ(dump["fonts"]["printTitle"].toString(), "10,80000008,B,Arial");
    EXPECT_EQ(dump["summary"]["title"].toString(), "Sample notes");
    EXPECT_EQ(dump["summary"]["lastPrinted"].toDouble(-1), 0.0);

    const QJsonObject root = dump["notes"].toObject();
    // The root is titled DOCUMENT, which becomes an ordinary note after a trip through the legacy
    // format.
    EXPECT_EQ(root["title"].toString(), "DOCUMENT");
    EXPECT_EQ(root["sort"].toInt(), soString);
    const QJsonArray top = root["children"].toArray();
    ASSERT_EQ(top.size(), 3);
    const QJsonObject alpha = top[0].toObject();
    EXPECT_EQ(alpha["text"].toString().toStdString(), kRtfBody);
    const QJsonObject child = alpha["children"].toArray()[1].toObject();
    EXPECT_EQ(child["title"].toString(), "Child 2");
    // A child without its own sort order is dumped as null.
    EXPECT_TRUE(child["sort"].isNull());
    EXPECT_EQ(top[2].toObject()["title"].toString(), QString::fromUtf8("Grüße"));

    const QJsonObject beta = top[1].toObject();
    EXPECT_EQ(beta["flags"]["marked"].toBool(), true);
    EXPECT_EQ(beta["flags"]["locked"].toBool(true), false);
    // Stored as a UTC file time, read back in the zone of the run: exactly the value written.
    EXPECT_EQ(beta["created"].toDouble(), 45000.5);
    const QJsonObject properties = beta["properties"].toObject();
    EXPECT_EQ(properties["1"]["value"].toInt(), -5);
    EXPECT_EQ(properties["2"]["value"].toString(), QString::fromUtf8("Grüße"));
    EXPECT_EQ(properties["3"]["value"].toBool(), true);
    EXPECT_EQ(properties["4"]["type"].toInt(), varCurrency);
    EXPECT_EQ(properties["5"]["value"].toDouble(), 0.1);
    EXPECT_EQ(properties["6"]["value"].toInt(), 200);
    // The currency exactly, as a decimal.
    EXPECT_NE(result.out.find("\"value\": -12.3456"), std::string::npos);
}

// JST-9 is nine hours ahead of UTC, so the same stored time reads 0.375 days higher in the Tokyo
// run.
TEST_F(CliTest, DateTimesFollowTheTimeZoneOfTheRun)
{
    const std::string path = SaveSample("sample.vesk");
    const CliResult utc = Run({ "dump", path }, { { "TZ", "UTC0" } });
    const CliResult tokyo = Run({ "dump", path }, { { "TZ", "JST-9" } });
    ASSERT_EQ(utc.status, 0) << utc.err;
    ASSERT_EQ(tokyo.status, 0) << tokyo.err;
    const auto betaCreated = [](const CliResult& result) {
        const QJsonArray top = ParseJson(result.out)["notes"].toObject()["children"].toArray();
        return top[1].toObject()["created"].toDouble();
    };
    const double there = betaCreated(tokyo);
    const double here = betaCreated(utc);
    EXPECT_NEAR(there - here, 9.0 / 24, 1e-9);
}

TEST_F(CliTest, CatPrintsThePlainTextOfTheBody)
{
    const std::string path = SaveSample("sample.vesk");
    const CliResult rich = Run({ "cat", path, "\\Alpha" });
    ASSERT_EQ(rich.status, 0) << rich.err;
    EXPECT_EQ(rich.out, kRtfBodyText);

    const CliResult plain = Run({ "cat", path, "\\Grüße" });
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out, "Schön\n");

    // An unknown path is a failure with exit 1 and a message that repeats the path.
    const CliResult missing = Run({ "cat", path, "\\Alpha\\Child 3" });
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.LastErrorLine(), "No note has the path \\Alpha\\Child 3");
}

// Through the legacy format every note becomes a top-level note titled with its path, and an RTF
// body becomes its plain text; with a password, each note is enciphered on its own.
TEST_F(CliTest, ConvertRoundTripThroughTheLegacyFormat)
{
    // Runs once unencrypted and once encrypted; an empty value removes VESK_PASSWORD from the
    // child's environment.
    for (const std::string password : { "", "Secret" }) {
        SCOPED_TRACE(password);
        const std::map<std::string, std::string> environment { { "VESK_PASSWORD", password } };
        const std::string original = SaveSample("original.vesk", password);
        const std::string legacy = folder_.PathOf("legacy.vesk");
        const std::string back = folder_.PathOf("back.vesk");

        CliResult result = Run({ "convert", original, legacy, "--to", "Vesk1" }, environment);
        ASSERT_EQ(result.status, 0) << result.err;
        result = Run({ "info", legacy }, environment);
        EXPECT_NE(
            result.out.find("Format: Vesk1\nEncrypted: " + std::string(password.empty() ? "no" : "yes")),
            std::string::npos)
            << result.out << result.err;

        // Without --to, the conversion back writes Vesk2, as the info check below confirms.
        result = Run({ "convert", legacy, back }, environment);
        ASSERT_EQ(result.status, 0) << result.err;
        // Every legacy note is titled with its full path, so "\Alpha\Child 1" escapes to
        // "\\Alpha\\Child 1" and gains a leading separator.
        result = Run({ "ls", back }, environment);
        ASSERT_EQ(result.status, 0) << result.err;
        // Each title's backslashes are doubled, so the paths show one level of notes.
        EXPECT_EQ(result.out,
            R"(\\\Alpha
\\\Alpha\\Child 1
\\\Alpha\\Child 2
\\\Beta
\\\DOCUMENT
\\\Grüße
)");
        // Plain text in Windows-1252: what the code page lacks is a '?' per character.
        result = Run({ "cat", back, R"(\\\Alpha)" }, environment);
        // Ж and 日 each become '?', and the emoji becomes a single '?' rather than one for each
        // surrogate half.
        EXPECT_EQ(result.out, "Café ?? ?\nZweite Zeile\n");
        result = Run({ "info", back }, environment);
        EXPECT_NE(result.out.find("Format: Vesk2\n"), std::string::npos) << result.out;
    }
}

// The password in the environment arrives as UTF-8 and has to be turned into its Windows-1252
// bytes to match the cipher.
TEST_F(CliTest, PasswordFromTheEnvironmentOrAFileInWindows1252)
{
    // The file's cipher takes "Passwört" as its Windows-1252 bytes; given as UTF-8 it must open
    // the file.
    const std::string path = SaveSample("locked.vesk", "Passwört");
    EXPECT_EQ(Run({ "ls", path }, { { "VESK_PASSWORD", "Passwört" } }).out, kSampleListing);

    const std::string passwordFile = folder_.PathOf("password.txt");
    // The temporary stream is flushed and closed at the end of this statement, before the run;
    // only the first line is the password.
    std::ofstream(passwordFile) << "Passwört\nsecond line\n";
    const CliResult fromFile = Run({ "ls", path, "--password-file", passwordFile });
    EXPECT_EQ(fromFile.status, 0) << fromFile.err;
    EXPECT_EQ(fromFile.out, kSampleListing);
}

// One refused run; fileBytes, when not empty, is written unchanged as the file.
struct FailureCase {
    const char* name;
    std::vector<std::string> arguments; // "FILE" stands for the file the case writes
    std::string fileBytes; // empty: the encrypted sample
    std::map<std::string, std::string> environment;
    std::string lastLine; // a leading "FILE" stands for the file too
    // Only the start of the line is fixed, where it lists what may still grow.
    bool startOnly = false;
};

class CliFailureTest : public CliTest, public ::testing::WithParamInterface<FailureCase> { };

TEST_P(CliFailureTest, PrintsTheMessageAloneOnTheLastLineAndExitsWithOne)
{
    const FailureCase& failure = GetParam();
    std::string file = folder_.PathOf("case.vesk");
    // An empty fileBytes selects the encrypted sample with password "Secret"; any other value is
    // written as raw bytes.
    if (failure.fileBytes.empty())
        file = SaveSample("case.vesk", "Secret");
    else
        std::ofstream(file, std::ios::binary) << failure.fileBytes;
    std::vector<std::string> arguments = failure.arguments;
    for (std::string& argument : arguments)
        if (argument == "FILE")
            argument = file;

    const CliResult result = Run(arguments, failure.environment);
    EXPECT_EQ(result.status, 1);
    std::string expected = failure.lastLine;
    // rfind at position 0 tests only for a leading "FILE", so a path later in the message is left
    // untouched.
    if (expected.rfind("FILE", 0) == 0)
        expected.replace(0, 4, file);
    const std::string line = result.LastErrorLine();
    // With startOnly, only a prefix of the length of the expected text is compared.
    EXPECT_EQ(failure.startOnly ? line.substr(0, expected.size()) : line, expected) << result.err;
    EXPECT_EQ(result.out, "");
}

// "secret" differs from the sample's "Secret" only in case, so the password check must be
// case-sensitive. UnknownFormat sets startOnly because the list of known formats may grow, and
// MissingFile names a fixed path that no "FILE" replaces.
INSTANTIATE_TEST_SUITE_P(Cases, CliFailureTest,
    ::testing::Values(FailureCase { "WrongPassword", { "ls", "FILE" }, "", { { "VESK_PASSWORD", "secret" } },
                          "FILE: Access Denied: Incorrect password" },
        FailureCase { "NoPassword", { "dump", "FILE" }, "", {}, "FILE: File is password-protected" },
        FailureCase { "NotAVeskFile", { "info", "FILE" }, "plain text, not notes", {},
            "FILE: Unable to determine file format (file might be inaccessible)" },
        FailureCase { "LegacyBadRecord", { "ls", "FILE", "--format", "Vesk1" },
            std::string("\x8C\xD5\x01\x00\x05\x00\x02\x05", 8), {}, "FILE: Bad record header" },
        FailureCase { "UnknownFormat", { "dump", "FILE", "--format", "Lotus" }, "x", {},
            "Unknown format: Lotus (known: Vesk2, Vesk1", true },
        FailureCase {
            "UnknownCommand", { "frob", "FILE" }, "x", {}, "Unknown command: frob (see vesk-cli --help)" },
        FailureCase { "OptionOfAnotherCommand", { "ls", "FILE", "--to", "Vesk1" }, "x", {},
            "Option --to does not apply to ls" },
        FailureCase { "MissingFile", { "ls", "/nonexistent/notes.vesk" }, "x", {},
            "/nonexistent/notes.vesk: File not found" },
        FailureCase { "PasswordOutsideWindows1252", { "ls", "FILE" }, "", { { "VESK_PASSWORD", "Пароль" } },
            "FILE: The password holds characters that Windows-1252 cannot represent" }),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// The prompt on a terminal: echo is off while the password is typed, so the terminal never shows it.
TEST_F(CliTest, PromptsOnTheTerminalWithoutEcho)
{
    const std::string path = SaveSample("locked.vesk", "Secret");
    // O_NOCTTY keeps the pseudo-terminal from becoming the test process's controlling terminal.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);

    // The slave end becomes the child's standard input, while standard output and standard error
    // still go to files, so the prompt ends up in err.
    CliProcess process({ "ls", path }, {}, folder_.Path().string(), slave);
    // Typing before echo is off would show the password; the terminal's settings tell when.
    termios settings {};
    // Polls for up to 500 times 10 ms, about five seconds, until the child has turned echo off.
    for (int i = 0; i < 500; ++i) {
        ASSERT_EQ(tcgetattr(master, &settings), 0);
        if (!(settings.c_lflag & ECHO))
            break;
        usleep(10000);
    }
    ASSERT_FALSE(settings.c_lflag & ECHO);
    // The seven bytes are the password and the newline that ends the line.
    ASSERT_EQ(write(master, "Secret\n", 7), 7);
    const CliResult result = process.Wait();
    // The slave is closed only after the child has exited, and the check that follows requires
    // echo to be back on.
    close(slave);
    ASSERT_EQ(tcgetattr(master, &settings), 0);
    EXPECT_TRUE(settings.c_lflag & ECHO) << "echo left off";

    std::string shown;
    char buffer[256];
    pollfd ready { master, POLLIN, 0 };
    // A zero timeout drains only what the terminal has already output; the password must not
    // appear in it.
    while (poll(&ready, 1, 0) > 0 && (ready.revents & POLLIN)) {
        const ssize_t count = read(master, buffer, sizeof buffer);
        if (count <= 0)
            break;
        shown.append(buffer, static_cast<std::size_t>(count));
    }
    close(master);

    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, kSampleListing);
    EXPECT_EQ(result.err.find("Enter Password for locked.vesk:"), 0u) << result.err;
    EXPECT_EQ(shown.find("Secret"), std::string::npos) << shown;
}

// The protection chosen on conversion: strong with a password from the environment, back to
// none, and every request that cannot be met refused before anything is written.
TEST_F(CliTest, ConvertChoosesTheProtectionAndInfoShowsIt)
{
    // The strong protection takes any character; the compatible cipher only Windows-1252's.
    const std::string kAnyCharacters = "K\u00FCche \u2713 \u043F\u0430\u0440\u043E\u043B\u044C";
    // The sample is unencrypted, so only the new password is needed to make the strong copy.
    const std::string sample = SaveSample("sample.vesk");
    const std::string strong = folder_.PathOf("strong.vesk");
    CliResult result = Run(
        { "convert", sample, strong, "--encryption", "strong" }, { { "VESK_NEW_PASSWORD", kAnyCharacters } });
    ASSERT_EQ(result.status, 0) << result.err;
    result = Run({ "info", strong }, { { "VESK_PASSWORD", kAnyCharacters } });
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("Encrypted: yes\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("Title: Sample notes\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("Protection: strong\n"), std::string::npos) << result.out;

    const std::string plain = folder_.PathOf("plain.vesk");
    result
        = Run({ "convert", strong, plain, "--encryption", "none" }, { { "VESK_PASSWORD", kAnyCharacters } });
    ASSERT_EQ(result.status, 0) << result.err;
    result = Run({ "info", plain });
    EXPECT_NE(result.out.find("Protection: none\n"), std::string::npos) << result.out;
    EXPECT_EQ(Run({ "ls", plain }).out, kSampleListing);

    // Each request must fail with a nonzero status before creating its output path, which is
    // arguments[2].
    const std::vector<std::string> refused[] = {
        { "convert", sample, folder_.PathOf("a.vesk"), "--encryption", "rot13" },
        { "convert", sample, folder_.PathOf("b.vesk"), "--encryption", "strong" },
        { "convert", sample, folder_.PathOf("c.txt"), "--encryption", "compatible" },
        { "convert", sample, folder_.PathOf("d.vesk"), "--new-password-file", sample },
        { "info", sample, "--encryption", "none" },
    };
    for (const std::vector<std::string>& arguments : refused) {
        result = Run(arguments);
        // arguments[3] names the request in the failure message; for the info run it is the sample
        // path.
        EXPECT_NE(result.status, 0) << arguments[3];
        EXPECT_FALSE(std::filesystem::exists(arguments[2])) << arguments[2];
    }
    const std::string compatible = folder_.PathOf("compatible.vesk");
    result = Run({ "convert", sample, compatible, "--encryption", "compatible" },
        { { "VESK_NEW_PASSWORD", kAnyCharacters } });
    // The compatible cipher refuses a new password with characters outside Windows-1252, and no
    // file may be left behind.
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.LastErrorLine().find(kPasswordOutsideCp1252), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(compatible));
}

} // namespace
} // namespace vesk
