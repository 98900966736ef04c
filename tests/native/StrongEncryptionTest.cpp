// The strongly encrypted variant of the native format: the document round trips, a wrong
// password and a damaged file are told apart, no changed, cut or hostile byte gets a document
// loaded, and neither the clear summary nor a save's temporary shows what the password guards.
#include "core/DocView.h"
#include "core/KDocManager.h"
#include "core/KFileSystem.h"
#include "core/ScriptedPrompts.h"
#include "native/Vesk2File.h"
#include "storage/OlePropSet.h"
#include "tests/native/NativeTestSupport.h"
#include "tests/storage/TempFolder.h"
#include "util/AppInfo.h"
#include "util/Exceptions.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using namespace vesk;
using namespace vesk::native_test;

namespace {

// Low enough to keep the tests quick; the program's own saves use DefaultKeyLimits.
constexpr TKeyLimits testLimits { 1, 8 };
constexpr const char* password = "\u00C6sop's f\u00E4bles";
constexpr std::size_t sealedStart = Vesk2HeaderSize + 24;
constexpr std::size_t sealedChunk = StrongChunkSize + 17;

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class StrongEncryption : public testing::Test {
protected:
    StrongEncryption() { document.Initialize(); }

    void protect(TVeskDocument& target)
    {
        target.SetPassword(password);
        target.SetEncrypted(true);
        target.SetStrongEncryption(true);
    }

    std::string write(TVeskDocument& source)
    {
        TMemoryStream memory;
        TDocIOContext context { &memory, &source, nullptr, 0 };
        format.Write(context);
        return BytesOf(memory);
    }

    std::unique_ptr<TVeskDocument> read(const std::string& bytes)
    {
        auto target = std::make_unique<TVeskDocument>();
        target->Initialize();
        TMemoryStream memory;
        Fill(memory, bytes);
        TDocIOContext context { &memory, target.get(), nullptr, 0 };
        PromptsScope scope(prompts);
        format.Read(context);
        return target;
    }

    // The message of what reading the bytes with the password raised; "" when it loaded.
    // The password is given as often as the reader asks, up to `tries` times.
    template <typename Error>
    std::string failure(const std::string& bytes, const char* given = password, int tries = 1)
    {
        for (int i = 0; i < tries; ++i)
            prompts.pushPassword(std::string(given));
        try {
            read(bytes);
        } catch (const Error& e) {
            return e.what();
        }
        return "";
    }

    // A small sample: two notes and a summary.
    std::string sample()
    {
        auto note = std::make_unique<TNote>("Diary");
        note->SetText("{\\rtf1 the plain marker}");
        document.AddNote(std::move(note));
        protect(document);
        return write(document);
    }

    TimeZoneScope utc { "UTC" };
    TVesk2Template format { 0xC123, testLimits };
    TVeskDocument document;
    ScriptedPrompts prompts;
};

TEST_F(StrongEncryption, RandomTreeWithEveryFlagAndPropertyRoundTrips)
{
    std::mt19937 random(21);
    FillRandomTree(document.Data(), random, 300);
    document.TextFont() = TVFont { "Courier New", 11, fsItalic | fsStrikeOut, 0x00FF00 };
    document.Properties().SetBool(15, true);
    protect(document);
    const std::string bytes = write(document);
    ASSERT_GT(bytes.size(), sealedStart + 2 * sealedChunk) << "the sample must span several chunks";

    prompts.pushPassword(std::string(password));
    std::unique_ptr<TVeskDocument> back = read(bytes);
    EXPECT_EQ(TreeDifference(document.Root(), back->Root()), "");
    EXPECT_EQ(PropertiesDifference(document.Properties(), back->Properties()), "");
    EXPECT_EQ(back->NextId(), document.NextId());
    EXPECT_EQ(back->TextFont(), document.TextFont());
    EXPECT_EQ(back->Password(), password);
    EXPECT_TRUE(back->Encrypted());
    EXPECT_TRUE(back->StrongEncryption()) << "a reopened strong document stays strong";
    EXPECT_EQ(bytes.find("DOCUMENT"), std::string::npos);
}

TEST_F(StrongEncryption, VersionWordIsOutsideWhatCompatibleReadersAccept)
{
    const std::string bytes = sample();
    const std::uint16_t version
        = static_cast<std::uint8_t>(bytes[4]) | static_cast<std::uint8_t>(bytes[5]) << 8;
    EXPECT_GT(version, Vesk2LastVersion);
    // A later variant than this reader knows gets the compatible reader's refusal.
    std::string later = bytes;
    later[4] = static_cast<char>(Vesk2StrongVersion + 1);
    EXPECT_EQ(failure<EFileFormat>(later), "This file cannot be read by this version of Vesk+ - upgrade?");
}

TEST_F(StrongEncryption, WrongPasswordAndDamageGiveTheirOwnMessages)
{
    const std::string bytes = sample();
    // A wrong password is asked for again; the third wrong one ends the load.
    EXPECT_EQ(failure<EBadPassword>(bytes, "\u00E6sop's f\u00E4bles", 3), kIncorrectPassword);
    std::string damaged = bytes;
    damaged[bytes.size() / 2] ^= 1;
    EXPECT_EQ(failure<ECorruptFile>(damaged), kDamagedEncryptedFile);
    EXPECT_EQ(prompts.unused(), 0u);
}

// The key is made from the password's UTF-8 bytes: any character counts, and none stands in
// for another.
TEST_F(StrongEncryption, PasswordOfAnyCharactersOpensAndNoLookalikeDoes)
{
    const std::string anyCharacters = "\u043F\u0430\u0440\u043E\u043B\u044C\u2713";
    document.SetPassword(anyCharacters);
    document.SetEncrypted(true);
    document.SetStrongEncryption(true);
    const std::string bytes = write(document);
    for (const char* lookalike : { "???????", "\u043F\u0430\u0440\u043E\u043B\u044C?" })
        EXPECT_EQ(failure<EBadPassword>(bytes, lookalike, 3), kIncorrectPassword) << lookalike;
    prompts.pushPassword(anyCharacters);
    EXPECT_EQ(read(bytes)->Password(), anyCharacters);
}

// Every byte of the header and of the sealed part, changed, stops the load: magic, version and
// options as a file this reader does not know, the key's limits, salt and check with the password
// message (or the limits refusal), the sealed part as damage.
TEST_F(StrongEncryption, EverySingleByteChangeIsDetected)
{
    const std::string bytes = sample();
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string changed = bytes;
        changed[at] = static_cast<char>(changed[at] ^ 0x40);
        prompts.pushPassword(std::string(password));
        try {
            read(changed);
            ADD_FAILURE() << "byte " << at << " changed still loads";
        } catch (const EBadPassword& e) {
            EXPECT_TRUE(at >= 10 && at < Vesk2HeaderSize) << "byte " << at << ": " << e.what();
        } catch (const ECorruptFile& e) {
            EXPECT_GE(at, std::size_t(Vesk2HeaderSize)) << "byte " << at << ": " << e.what();
        } catch (const EFileFormat& e) {
            EXPECT_LT(at, 18u) << "byte " << at << ": " << e.what();
        }
    }
}

TEST_F(StrongEncryption, CutAtEveryChunkBoundaryIsDetected)
{
    std::mt19937 random(5);
    FillRandomTree(document.Data(), random, 200);
    protect(document);
    const std::string bytes = write(document);
    for (std::size_t cut = sealedStart; cut < bytes.size(); cut += sealedChunk) {
        for (const std::size_t length : { cut, cut + 1, cut - 1 })
            EXPECT_EQ(failure<ECorruptFile>(bytes.substr(0, length)), kDamagedEncryptedFile) << length;
    }
    EXPECT_EQ(failure<ECorruptFile>(bytes.substr(0, bytes.size() - 1)), kDamagedEncryptedFile);
    EXPECT_EQ(failure<ECorruptFile>(bytes + "x"), kDamagedEncryptedFile);
}

// Refused before the password is asked for, so before any key derivation reserves memory.
TEST_F(StrongEncryption, HostileLimitsAreRefusedBeforeAnyWork)
{
    const std::string bytes = sample();
    const TKeyLimits hostile[] = {
        { 0, testLimits.MemLimitKiB },
        { MaxKeyLimits.OpsLimit + 1, testLimits.MemLimitKiB },
        { 0xFFFFFFFF, testLimits.MemLimitKiB },
        { 1, MinKeyLimits.MemLimitKiB - 1 },
        { 1, MaxKeyLimits.MemLimitKiB + 1 },
        { 1, 64u * 1024 * 1024 },
    };
    for (const TKeyLimits limits : hostile) {
        const std::string changed = bytes.substr(0, 10)
            + ByteWriter().u32(limits.OpsLimit).u32(limits.MemLimitKiB).bytes() + bytes.substr(18);
        try {
            PromptsScope scope(prompts);
            read(changed);
            ADD_FAILURE() << limits.OpsLimit << "/" << limits.MemLimitKiB << " loads";
        } catch (const EFileFormat& e) {
            EXPECT_STREQ(e.what(), kKeyLimitsRefused);
        }
    }
    EXPECT_TRUE(prompts.transcript().empty()) << "no password asked for";
}

// A file system that, when the finished temporary is renamed over the target, keeps every file
// of the folder as it is at that moment.
class WatchingFileSystem final : public TKFileSystem {
public:
    void Replace(const std::string& from, const std::string& to) override
    {
        for (const auto& entry :
            std::filesystem::directory_iterator(std::filesystem::path(from).parent_path()))
            seen.push_back(readFile(entry.path().string()));
        TKFileSystem::Replace(from, to);
    }
    std::vector<std::string> seen;
};

TEST_F(StrongEncryption, SavedFileHidesSummaryAndNotesAndReopens)
{
    test::TempFolder folder;
    TKDocManager manager;
    WatchingFileSystem fileSystem;
    manager.SetFileSystem(&fileSystem);
    RegisterDocumentClass(manager);
    TKDocTemplate& native = manager.RegisterTemplate(std::make_unique<TVesk2Template>(0, testLimits));
    ScriptedPrompts answers;
    PromptsScope scope(answers);

    std::unique_ptr<TKDocument> saved = manager.CreateDocument();
    auto& notes = dynamic_cast<TVeskDocument&>(*saved);
    std::mt19937 random(3);
    FillRandomTree(notes.Data(), random, 50);
    auto marked = std::make_unique<TNote>("Marker");
    marked->SetText("PLAINMARKER-7f3a");
    notes.AddNote(std::move(marked));
    protect(notes);
    const std::vector<std::string> secrets
        = { "Secret Title", "Secret Subject", "Secret Author", "Secret Words", "Secret Comments" };
    TSummaryInformation& summary = *saved->SummaryInfo();
    summary.SetTitle(secrets[0]);
    summary.SetSubject(secrets[1]);
    summary.SetAuthor(secrets[2]);
    summary.SetKeywords(secrets[3]);
    summary.SetComments(secrets[4]);
    const std::string path = folder.PathOf("private.vesk");
    saved->SaveDocument(path, &native);

    ASSERT_FALSE(fileSystem.seen.empty());
    for (const std::string& file : fileSystem.seen)
        EXPECT_EQ(file.find("PLAINMARKER"), std::string::npos);

    const std::string script = folder.PathOf("summary.py");
    std::ofstream(script) << "import sys, olefile\n"
                             "ole = olefile.OleFileIO(sys.argv[1])\n"
                             "print(ole.openstream('\\x05SummaryInformation').read().hex())\n"
                             "print(ole.get_metadata().creating_application.hex())\n";
    const std::string command = "/usr/bin/python3 '" + script + "' '" + path + "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    ASSERT_TRUE(pipe);
    std::string output;
    char buffer[4096];
    while (const std::size_t count = std::fread(buffer, 1, sizeof buffer, pipe.get()))
        output.append(buffer, count);
    const auto newline = output.find('\n');
    ASSERT_NE(newline, std::string::npos) << output;
    const std::string clearSummary = output.substr(0, newline);
    auto hex = [](const std::string& text) {
        std::string out;
        char digits[3];
        for (unsigned char c : text) {
            std::snprintf(digits, sizeof digits, "%02x", c);
            out += digits;
        }
        return out;
    };
    for (const std::string& secret : secrets)
        EXPECT_EQ(clearSummary.find(hex(secret)), std::string::npos) << secret;
    EXPECT_EQ(output.substr(newline + 1), hex(AppInfo().AppName) + "\n");

    answers.pushPassword(std::string(password));
    std::unique_ptr<TKDocument> opened = manager.LoadDocument(path, nullptr, false);
    ASSERT_NE(opened, nullptr);
    auto& reopened = dynamic_cast<TVeskDocument&>(*opened);
    EXPECT_EQ(TreeDifference(notes.Root(), reopened.Root()), "");
    EXPECT_TRUE(reopened.StrongEncryption());
    EXPECT_EQ(opened->SummaryInfo()->Title(), secrets[0]);
    EXPECT_EQ(opened->SummaryInfo()->Subject(), secrets[1]);
    EXPECT_EQ(opened->SummaryInfo()->Author(), secrets[2]);
    EXPECT_EQ(opened->SummaryInfo()->Keywords(), secrets[3]);
    EXPECT_EQ(opened->SummaryInfo()->Comments(), secrets[4]);
}

} // namespace
