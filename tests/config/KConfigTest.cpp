/*
 * Exercises the settings store, which keeps typed variables in a registry-export style text file
 * under one key. Each test uses a private XDG config folder and scripted prompts, so warnings can
 * be counted. A TKConfiguration binds named items to variables. Load fills them from the file once
 * and clears Modified. Save writes only when Modified is set and keeps values and keys it does not
 * know. The tests cover first run, partial and wrong-kind values, list counts, damaged and
 * oversized files, a save failed by a file size limit, and window placement in each state.
 */
#include "config/KConfig.h"

#include "ConfigTestSupport.h"
#include "core/Prompts.h"
#include "core/ScriptedPrompts.h"

#include <QWidget>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace vesk;
using vesk::test::ConfigFolder;
using vesk::test::StoreText;

namespace {

// The key the settings live under; StoreText writes this same key header, so values stored through
// it are the ones Load reads.
constexpr const char* kKey = "Software\\Kestrix\\Vesk\\2.0";

// A configuration of one variable of each plain kind, with defaults that differ from anything
// the tests store.
struct Settings {
    // Each item reads and writes its member directly, as the tests show by checking the members
    // after Load, so the members must live as long as config.
    explicit Settings(const ConfigFolder& folder)
        : config(kKey, folder.StoreFile())
    {
        config.AddItem<TKConfigString>("Text", text);
        config.AddItem<TKConfigInteger>("Number", number);
        config.AddItem<TKConfigBoolean>("Flag", flag);
        config.AddItem<TKConfigStringList>("List", list);
    }

    std::string text = "default";
    int number = 42;
    bool flag = true;
    std::vector<std::string> list { "kept" };
    TKConfiguration config;
};

class ConfigStore : public testing::Test {
protected:
    // Prompts go to the scripted recorder for the test's life and are detached in TearDown, so no
    // later code reaches the destroyed recorder.
    void SetUp() override { setPrompts(&prompts); }
    void TearDown() override { setPrompts(nullptr); }

    // Keeps only warning messages from the transcript; other prompt kinds and message kinds are
    // skipped.
    std::vector<std::string> Warnings() const
    {
        std::vector<std::string> warnings;
        for (const PromptRecord& record : prompts.transcript())
            if (record.kind == PromptKind::Message && record.messageKind == MessageKind::Warning)
                warnings.push_back(record.text);
        return warnings;
    }

    ConfigFolder folder;
    ScriptedPrompts prompts;
};

TEST_F(ConfigStore, FirstRunKeepsDefaultsAndASaveWritesEveryValue)
{
    Settings first(folder);
    // With no store file at all, Load still marks the configuration loaded, keeps every default
    // and raises no warning.
    first.config.Load();
    EXPECT_TRUE(first.config.Loaded);
    EXPECT_EQ(first.text, "default");
    EXPECT_EQ(first.list, std::vector<std::string> { "kept" });
    EXPECT_TRUE(Warnings().empty());

    first.config.Save();
    EXPECT_FALSE(std::filesystem::exists(folder.StoreFile())) << "Save without Modified writes nothing";
    // Modified gates Save; a successful write clears it again.
    first.config.Modified = true;
    first.config.Save();
    EXPECT_FALSE(first.config.Modified);
    // Values come out in name order, and the list is written as numbered entries plus a count. The
    // default 42 appears as dword 0000002a and true as 00000001.
    EXPECT_EQ(folder.Read(),
        StoreText("\"Flag\"=dword:00000001\n\"List-1\"=\"kept\"\n\"List-Count\"=dword:00000001\n"
                  "\"Number\"=dword:0000002a\n\"Text\"=\"default\"\n"));
}

// One body of stored values under the key, and the values every variable should hold after Load.
struct MissingCase {
    const char* stored;
    const char* text;
    int number;
    bool flag;
    std::vector<std::string> list;
};

class LoadStored : public ConfigStore, public testing::WithParamInterface<MissingCase> { };

TEST_P(LoadStored, TakesWhatItCanReadAndKeepsTheRest)
{
    folder.Write(StoreText(GetParam().stored));
    Settings settings(folder);
    // Set before Load to show that Load clears Modified after reading values.
    settings.config.Modified = true;
    settings.config.Load();
    EXPECT_EQ(settings.text, GetParam().text);
    EXPECT_EQ(settings.number, GetParam().number);
    EXPECT_EQ(settings.flag, GetParam().flag);
    EXPECT_EQ(settings.list, GetParam().list);
    EXPECT_FALSE(settings.config.Modified);
    EXPECT_TRUE(Warnings().empty());
}

// A dword of ffffffff reads as -1 for the integer. For the list, a count of 7fffffff with one
// entry gives only two items, and a count of ffffffff gives none, so a huge or negative count
// never makes Load build a huge list.
INSTANTIATE_TEST_SUITE_P(Values, LoadStored,
    testing::Values(
        // The key exists: a missing string becomes empty, missing numbers keep their defaults, a
        // list without its count is empty.
        MissingCase { "", "", 42, true, {} },
        MissingCase {
            "\"Text\"=\"x\"\n\"Number\"=dword:ffffffff\n\"Flag\"=dword:00000000\n", "x", -1, false, {} },
        // A flag another tool stored as 2 is true.
        MissingCase { "\"Flag\"=dword:2\n", "", 42, true, {} },
        // Values of the wrong kind leave their variables alone.
        MissingCase { "\"Text\"=dword:1\n\"Number\"=\"7\"\n\"Flag\"=\"0\"\n\"List-Count\"=\"1\"\n", "default",
            42, true, {} },
        // Missing entries read as empty strings; a damaged count is held to what the key has.
        MissingCase {
            "\"List-Count\"=dword:3\n\"List-1\"=\"a\"\n\"List-3\"=\"c\"\n", "", 42, true, { "a", "", "c" } },
        MissingCase { "\"List-Count\"=dword:7fffffff\n\"List-1\"=\"a\"\n", "", 42, true, { "a", "" } },
        MissingCase { "\"List-Count\"=dword:ffffffff\n\"List-1\"=\"a\"\n", "", 42, true, {} },
        // The file is UTF-8; the program's text is Windows-1252.
        MissingCase { "\"Text\"=\"Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC\"\n", "Gr\xFC\xDF \x80", 42, true, {} }));

TEST_F(ConfigStore, AnotherKeyOnlyLeavesEveryDefault)
{
    // A file holding only another key, even without the blank line after the header, is read
    // without complaint: every default stays.
    folder.Write(
        "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\Software\\Other]\n\"Text\"=\"x\"\n");
    Settings settings(folder);
    settings.config.Load();
    EXPECT_EQ(settings.text, "default");
    EXPECT_EQ(settings.list, std::vector<std::string> { "kept" });
}

// The second Load does not read the file again, so the change to 2 is not seen and the number
// stays 1.
TEST_F(ConfigStore, LoadsOnlyOnce)
{
    folder.Write(StoreText("\"Number\"=dword:1\n"));
    Settings settings(folder);
    settings.config.Load();
    folder.Write(StoreText("\"Number\"=dword:2\n"));
    settings.config.Load();
    EXPECT_EQ(settings.number, 1);
}

// The second Save rewrites the count to 3 but leaves List-4 and List-5 in the file. Load reads
// only as many entries as the count says, so they never return.
TEST_F(ConfigStore, AShorterListLeavesOldEntriesThatAreNeverRead)
{
    Settings settings(folder);
    settings.list = { "1", "2", "3", "4", "5" };
    settings.config.Modified = true;
    settings.config.Save();
    settings.list = { "a", "b", "c" };
    settings.config.Modified = true;
    settings.config.Save();

    const std::string text = folder.Read();
    EXPECT_NE(text.find("\"List-Count\"=dword:00000003"), std::string::npos);
    EXPECT_NE(text.find("\"List-5\"=\"5\""), std::string::npos);
    Settings reloaded(folder);
    reloaded.config.Load();
    EXPECT_EQ(reloaded.list, (std::vector<std::string> { "a", "b", "c" }));
}

// Save merges into the file it read: values not bound to items, including hex and hex(2) kinds,
// and other keys survive unchanged.
TEST_F(ConfigStore, SavingKeepsValuesAndKeysItDoesNotKnow)
{
    const std::string other = "[HKEY_CURRENT_USER\\Software\\Other]\n\"Bin\"=hex:01,02\n";
    folder.Write(StoreText("\"Text\"=\"old\"\n\"Extra\"=hex(2):41,00\n\"Mine\"=\"x\"\n") + other);
    Settings settings(folder);
    settings.config.Load();
    settings.text = "new";
    settings.config.Modified = true;
    settings.config.Save();
    const std::string text = folder.Read();
    EXPECT_NE(text.find("\"Text\"=\"new\""), std::string::npos);
    EXPECT_NE(text.find("\"Extra\"=hex(2):41,00"), std::string::npos);
    EXPECT_NE(text.find("\"Mine\"=\"x\""), std::string::npos);
    EXPECT_NE(text.find("\"Bin\"=hex:01,02"), std::string::npos);
}

class DamagedStore : public ConfigStore, public testing::WithParamInterface<const char*> { };

// A damaged file gives defaults and exactly one warning. The first Save keeps the old bytes in a
// .damaged file beside the store. The new store then reloads as 42 even though the variable was
// set to 0 beforehand.
TEST_P(DamagedStore, GivesDefaultsAndAWarningAndIsKeptAsideOnSave)
{
    folder.Write(GetParam());
    Settings settings(folder);
    settings.config.Load();
    EXPECT_TRUE(settings.config.Loaded);
    EXPECT_EQ(settings.text, "default");
    EXPECT_EQ(settings.number, 42);
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings()[0].find("default settings"), std::string::npos) << Warnings()[0];

    settings.config.Modified = true;
    settings.config.Save();
    std::ifstream kept(folder.StoreFile().string() + ".damaged", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), GetParam());
    Settings reloaded(folder);
    reloaded.number = 0;
    reloaded.config.Load();
    EXPECT_EQ(reloaded.number, 42);
}

// An empty file, text without the header, and a dword that is not hex each count as damaged.
INSTANTIATE_TEST_SUITE_P(Files, DamagedStore,
    testing::Values("", "garbage\n",
        "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\Software\\Kestrix\\"
        "Vesk\\2.0]\n\"Number\"=dword:zz\n"));

TEST_F(ConfigStore, AnUnreadableStoreIsNoFailedStart)
{
    // A folder where the store file belongs makes reading fail; Load still gives defaults and one
    // warning instead of stopping the start.
    std::filesystem::create_directories(folder.StoreFile());
    Settings settings(folder);
    settings.config.Load();
    EXPECT_EQ(settings.number, 42);
    EXPECT_EQ(Warnings().size(), 1u);
}

TEST_F(ConfigStore, AFileTooLargeIsRefusedUnread)
{
    // The header plus kMaxSize filler bytes exceeds the size limit, so Load refuses the file
    // without parsing, keeps defaults and warns once about its size.
    folder.Write(StoreText(std::string(TKRegistryFile::kMaxSize, ';')));
    Settings settings(folder);
    settings.config.Load();
    EXPECT_EQ(settings.text, "default");
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings()[0].find("larger"), std::string::npos);
}

// Lets writes fail past a file size, as a full disk does, for the life of the object.
class FileSizeLimit {
public:
    // Lowers the process's soft file size limit. SIGXFSZ is ignored so that a write past the limit
    // fails with an error instead of ending the test process.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is restored before the old handler, so no write in between can exceed it under the
    // default signal action.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit saved_ {};
    void (*oldHandler_)(int);
};

TEST_F(ConfigStore, AFailedSaveLeavesTheOldFileAndModified)
{
    folder.Write(StoreText("\"Text\"=\"old\"\n"));
    const std::string before = folder.Read();
    Settings settings(folder);
    settings.config.Load();
    // 4096 bytes of text push the new file past the 1024-byte limit, while the old store is far
    // smaller.
    settings.text = std::string(4096, 'x');
    settings.config.Modified = true;
    {
        FileSizeLimit limit(1024);
        try {
            // A write cut short by the limit surfaces as ERegistryException with this message.
            settings.config.Save();
            FAIL() << "the save reported success";
        } catch (const ERegistryException& error) {
            EXPECT_STREQ(error.what(), "Unable to create/open registry key");
        }
    }
    // After the failure, Modified is still set, the old store is unchanged byte for byte, and the
    // temporary file is gone, so the folder holds only the store.
    EXPECT_TRUE(settings.config.Modified);
    EXPECT_EQ(folder.Read(), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.StoreFile().parent_path()), {}), 1)
        << "the temporary file is gone";

    // With the limit lifted, the same Save succeeds without Modified being set again, because the
    // failure left it set.
    settings.config.Save();
    EXPECT_NE(folder.Read().find(std::string(4096, 'x')), std::string::npos);
}

// A window state and the Win-State number Save should write for it: 0 for normal, 1 for minimized,
// 2 for maximized.
struct WindowCase {
    Qt::WindowStates state;
    int storedState;
};

class WindowPlacement : public ConfigStore, public testing::WithParamInterface<WindowCase> { };

TEST_P(WindowPlacement, ComesBackWithTheNormalBoundsOfTheLastNormalSave)
{
    // The first save stores normal bounds of 30, 40, 300 by 200; the second save moves and resizes
    // the window, then applies the row's state.
    QWidget window;
    TKConfiguration config(kKey, folder.StoreFile());
    config.AddItem<TKConfigWinSize>("Win", window);
    window.move(30, 40);
    window.resize(300, 200);
    config.Modified = true;
    config.Save();

    window.move(50, 60);
    window.resize(400, 250);
    window.setWindowState(GetParam().state);
    config.Modified = true;
    config.Save();
    // The state is a single digit, so its dword is seven zeros followed by that digit.
    EXPECT_NE(folder.Read().find("\"Win-State\"=dword:0000000" + std::to_string(GetParam().storedState)),
        std::string::npos);

    QWidget restored;
    TKConfiguration again(kKey, folder.StoreFile());
    again.AddItem<TKConfigWinSize>("Win", restored);
    again.Load();
    EXPECT_EQ(restored.windowState(), GetParam().state);
    // Only a normal state restores the position and size from the second save.
    if (GetParam().state == Qt::WindowNoState) {
        EXPECT_EQ(restored.pos(), QPoint(50, 60));
        EXPECT_EQ(restored.size(), QSize(400, 250));
    } else {
        // The bounds of the earlier normal save stay in the store for the next normal close.
        const std::string text = folder.Read();
        // 0000001e and 0000012c are 30 and 300, the left and width from the first save: a
        // minimized or maximized save leaves the old normal bounds in place.
        EXPECT_NE(text.find("\"Win-Left\"=dword:0000001e"), std::string::npos);
        EXPECT_NE(text.find("\"Win-Width\"=dword:0000012c"), std::string::npos);
        EXPECT_NE(restored.size(), QSize(300, 200)) << "bounds are not read for this state";
    }
}

INSTANTIATE_TEST_SUITE_P(States, WindowPlacement,
    testing::Values(WindowCase { Qt::WindowNoState, 0 }, WindowCase { Qt::WindowMinimized, 1 },
        WindowCase { Qt::WindowMaximized, 2 }));

// A stored width of 0, and an unknown state of 5, each leave the window at its own size and in
// normal state.
TEST_F(ConfigStore, AWindowOfNoSizeOrUnknownStateKeepsItsPlace)
{
    for (const char* stored : { "\"Win-State\"=dword:0\n\"Win-Left\"=dword:1\n\"Win-Top\"=dword:1\n"
                                "\"Win-Width\"=dword:0\n\"Win-Height\"=dword:10\n",
             "\"Win-State\"=dword:5\n" }) {
        folder.Write(StoreText(stored));
        QWidget window;
        window.resize(120, 80);
        TKConfiguration config(kKey, folder.StoreFile());
        config.AddItem<TKConfigWinSize>("Win", window);
        config.Load();
        EXPECT_EQ(window.size(), QSize(120, 80)) << stored;
        EXPECT_EQ(window.windowState(), Qt::WindowNoState) << stored;
    }
}

} // namespace
