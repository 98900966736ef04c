/*
 * Checks that the Autodial command passes a number to the desktop's tel: handler through xdg-open,
 * and that it shows an error when no handler is listed. The fixture points the four XDG variables
 * at folders inside a temporary directory, builds settings and a main form there, and routes the
 * form's prompts to a ScriptedPrompts object. TearDown puts the variables back. InstallDialer then
 * adds a shell script, a desktop entry naming it, and a mimeapps.list making it the default tel:
 * handler. The script writes the address it receives into the file "called". Each test queues
 * answers, runs the command, and checks the prompt transcript and that file.
 */
#include "tests/app/MainFormTestSupport.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>
#include <cstdlib>
#include <utility>
#include <vector>

namespace vesk {
namespace {

// The dialer is started by xdg-open as a separate process, so the test polls for its file for up
// to this many milliseconds.
constexpr int kTimeoutMs = 15000;
// Each variable gets a folder named after itself under the temporary directory, which is why
// InstallDialer can write to paths such as "XDG_DATA_HOME/applications".
constexpr const char* kDesktopVariables[]
    = { "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS" };

// Autodial on a desktop of the test's own: its XDG folders hold only the applications the test
// installs, and xdg-open hands tel: addresses to them as on a user's desktop.
class X11Autodial : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The environment variable marks a run without an X server, so the test is skipped rather
        // than failed.
        if (std::getenv("VESK_NO_XVFB"))
            GTEST_SKIP() << "xvfb-run is not installed; scripts/deps installs it";
        if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
            GTEST_SKIP() << "xdg-open is not installed; scripts/deps installs it (xdg-utils)";
        // The test only means something on the X11 platform plugin.
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        for (const char* name : kDesktopVariables) {
            // Only variables that were set are remembered; TearDown unsets all four first, so a
            // variable that was unset before the test ends unset again.
            if (const char* value = std::getenv(name))
                saved.emplace_back(name, value);
            const QString folder = desktop.filePath(QString::fromLatin1(name));
            // The applications subfolder is made for every variable because the desktop entry goes
            // into XDG_DATA_HOME/applications.
            ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/applications")));
            setenv(name, folder.toLocal8Bit().constData(), 1);
        }
        RegisterProgramTemplates();
        // The settings file lives inside the temporary directory, so it is removed with it.
        settings
            = std::make_unique<TVConfiguration>(desktop.filePath(QStringLiteral("Vesk.reg")).toStdString());
        settings->UserName = "Tester";
        form = std::make_unique<TMainForm>(*settings);
        // The form's prompts and messages now go to scripted, which answers from its queue and
        // records each one in its transcript.
        setPrompts(&scripted);
        // Without a window manager the window is never made active; Autodial needs no focus.
        form->show();
    }

    void TearDown() override
    {
        // The form is destroyed while scripted is still registered; only then are prompts
        // unhooked.
        form.reset();
        setPrompts(nullptr);
        for (const char* name : kDesktopVariables)
            unsetenv(name);
        // Values are restored after all four variables were unset, so none keeps the test's
        // folder.
        for (const auto& [name, value] : saved)
            setenv(name.c_str(), value.c_str(), 1);
    }

    // A dialer that writes the address it is given into a file, listed as the tel: handler.
    void InstallDialer()
    {
        // The script writes into a ".part" file and renames it, so "called" appears only once it
        // is complete; the test checks for its existence and reads it at once.
        const QString script = desktop.filePath(QStringLiteral("dialer.sh"));
        WriteFile(script,
            QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > \"%1.part\" && mv \"%1.part\" \"%1\"\n")
                .arg(calledFile()));
        // The script must be executable by its owner for the Exec line to run it.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // In the Exec line, %u passes the address to the script as its first argument.
        WriteFile(desktop.filePath(QStringLiteral("XDG_DATA_HOME/applications/test-dialer.desktop")),
            QStringLiteral("[Desktop Entry]\nType=Application\nName=Dialer\nExec=%1 "
                           "%u\nMimeType=x-scheme-handler/tel;\n")
                .arg(script));
        // The mimeapps.list entry in XDG_CONFIG_HOME makes the dialer the default for tel:
        // addresses.
        WriteFile(desktop.filePath(QStringLiteral("XDG_CONFIG_HOME/mimeapps.list")),
            QStringLiteral("[Default Applications]\nx-scheme-handler/tel=test-dialer.desktop\n"));
    }

    QString calledFile() const { return desktop.filePath(QStringLiteral("called")); }

    // An ASSERT in a void helper returns only from this function, not from the test that called
    // it.
    static void WriteFile(const QString& name, const QString& text)
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    // Declared first, so it is destroyed last, after the form and settings that use files inside
    // it.
    QTemporaryDir desktop;
    ScriptedPrompts scripted;
    std::unique_ptr<TVConfiguration> settings;
    std::unique_ptr<TMainForm> form;
    std::vector<std::pair<std::string, std::string>> saved;
};

TEST_F(X11Autodial, WithoutATelHandlerSaysTelephonyIsNotInstalled)
{
    // A number is queued for the input prompt; the test then expects exactly two transcript
    // entries, the error being the second.
    scripted.pushInput(std::string("555 0100"));
    form->Run(CommandId::ToolsAutodial);
    ASSERT_EQ(scripted.transcript().size(), 2u);
    EXPECT_EQ(scripted.transcript()[1].messageKind, MessageKind::Error);
    EXPECT_EQ(scripted.transcript()[1].text,
        "Telephony does not appear to be installed on your system,\r\nso the Autodial feature cannot be "
        "used.");
    // With no handler installed, no dialer ran, so the file must not exist.
    EXPECT_FALSE(QFile::exists(calledFile()));
}

TEST_F(X11Autodial, TheSelectedNumberGoesToTheDesktopsDialer)
{
    InstallDialer();
    scripted.pushNoteAdd(NoteAddEntries { "Call", false });
    form->Run(CommandId::NoteNew);
    // Entries from creating the note are dropped, so only the Autodial prompt is counted below.
    scripted.clearTranscript();
    form->Pane().Editor()->ImportPlainText("ring 555 0100 today");
    // In "ring 555 0100 today", offset 5 with length 8 selects "555 0100", which the prompt must
    // offer as its initial text.
    form->Pane().Editor()->SetSelection(5, 8);
    // The user's answer replaces the selection; the blanks reach the dialer percent-encoded as %20
    // while "+" stays, giving "tel:+1%20555%200100".
    scripted.pushInput(std::string("+1 555 0100"));
    form->Run(CommandId::ToolsAutodial);
    // On failure, the last transcript text is printed to show which message appeared instead.
    ASSERT_EQ(scripted.transcript().size(), 1u) << scripted.transcript().back().text;
    EXPECT_EQ(scripted.transcript()[0].caption, "Dial Number");
    EXPECT_EQ(scripted.transcript()[0].initial, "555 0100");
    // qWaitFor keeps the event loop running while it polls.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(calledFile()); }, kTimeoutMs));
    QFile called(calledFile());
    ASSERT_TRUE(called.open(QIODevice::ReadOnly));
    EXPECT_EQ(called.readAll(), QByteArray("tel:+1%20555%200100"));
}

} // namespace
} // namespace vesk
