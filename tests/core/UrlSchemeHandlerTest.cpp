/*
 * Checks HasUrlSchemeHandler, which decides whether an installed desktop entry can open a URL
 * scheme. The fixture points the XDG variables at a scratch folder per process, and the tests
 * write .desktop and mimeapps.list files there. SetUp saves the caller's XDG variables, and
 * TearDown restores them and deletes the folder, so each test starts with nothing installed.
 */
#include "core/UrlSchemeHandler.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace vesk {
namespace {

namespace fs = std::filesystem;

// A desktop of its own: XDG config and data folders in a scratch folder, so that only what a
// test writes there is installed.
class UrlSchemeHandlerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps parallel test processes apart, and remove_all clears leftovers from
        // a run that was cut short.
        root = fs::temp_directory_path() / ("vesk-xdg-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "home/applications");
        fs::create_directories(root / "system/applications");
        fs::create_directories(root / "config");
        for (const char* name : { "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS" })
            if (const char* value = std::getenv(name))
                saved.emplace_back(name, value);
        setenv("XDG_DATA_HOME", (root / "home").c_str(), 1);
        setenv("XDG_DATA_DIRS", (root / "system").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        // This folder is never created, so no other config directory adds entries.
        setenv("XDG_CONFIG_DIRS", (root / "none").c_str(), 1);
    }

    void TearDown() override
    {
        // All four are unset first, because a variable the caller had not set is missing from
        // saved and would otherwise keep its scratch path.
        for (const char* name : { "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS" })
            unsetenv(name);
        for (const auto& [name, value] : saved)
            setenv(name.c_str(), value.c_str(), 1);
        fs::remove_all(root);
    }

    // Paths are relative to root. The temporary stream closes at the end of the statement, so the
    // file is complete before the next check.
    void write(const fs::path& file, const std::string& text) { std::ofstream(root / file) << text; }

    fs::path root;
    std::vector<std::pair<std::string, std::string>> saved;
};

// An entry counts when its MimeType list names x-scheme-handler/ followed by the scheme.
// Hidden=true removes only that entry. CRLF line ends and a list without a trailing semicolon are
// still read.
TEST_F(UrlSchemeHandlerTest, AnEntryListingTheSchemeIsAHandlerUnlessHidden)
{
    EXPECT_FALSE(HasUrlSchemeHandler("tel"));
    write("system/applications/browser.desktop",
        "[Desktop Entry]\nType=Application\nExec=browser %u\nMimeType=text/html;x-scheme-handler/http;\n");
    EXPECT_FALSE(HasUrlSchemeHandler("tel"));
    EXPECT_TRUE(HasUrlSchemeHandler("http"));
    write("home/applications/dialer.desktop",
        "[Desktop Entry]\nType=Application\nExec=dialer %u\nMimeType=x-scheme-handler/tel;\nHidden=true\n");
    EXPECT_FALSE(HasUrlSchemeHandler("tel"));
    write("system/applications/phone.desktop",
        "[Desktop Entry]\r\nType=Application\r\nExec=phone "
        "%u\r\nMimeType=x-scheme-handler/sip;x-scheme-handler/tel\r\n");
    EXPECT_TRUE(HasUrlSchemeHandler("tel"));
}

// A default naming gone.desktop, which is not installed, does not count. Once call.desktop exists,
// listing it under Added Associations makes the scheme handled, even though its own entry has no
// MimeType line.
TEST_F(UrlSchemeHandlerTest, AMimeappsListCountsOnlyForAnEntryThatExists)
{
    write("config/mimeapps.list", "[Default Applications]\nx-scheme-handler/tel=gone.desktop;\n");
    EXPECT_FALSE(HasUrlSchemeHandler("tel"));
    write("home/applications/call.desktop", "[Desktop Entry]\nType=Application\nExec=call %u\n");
    write("config/mimeapps.list", "[Added Associations]\nx-scheme-handler/tel=gone.desktop;call.desktop;\n");
    EXPECT_TRUE(HasUrlSchemeHandler("tel"));
}

} // namespace
} // namespace vesk
