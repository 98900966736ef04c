#include "core/DocView.h"
#include "core/KDocManager.h"
#include "formats/Templates.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

namespace vesk {
namespace {

// The program itself, started and ended as the desktop does it: SIGTERM closes the window
// through its close query, and the settings are written on the way out.
class ProgramRestart : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // A user known from an earlier run, so no User Information dialog waits for an answer.
        writeSettings("\"User-Name\"=\"Tester\"\n\"History-Size\"=dword:00000007\n");
    }

    QString settingsFile() const { return dir.filePath("Kestrix/Vesk.reg"); }

    void writeSettings(const char* values)
    {
        QDir(dir.path()).mkpath("Kestrix");
        QFile file(settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Kestrix\\Vesk\\2.0]\n");
        file.write(values);
    }

    QString readSettings() const
    {
        QFile file(settingsFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Runs the program with the arguments and ends it with SIGTERM once it is up. The signal is
    // blocked in the child until the program has its handler, so it is never lost or fatal.
    int runAndTerminate(const QStringList& arguments)
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", dir.path());
        // Every start refreshes the bus activation file; not the one in the user's home.
        environment.insert("XDG_DATA_HOME", dir.path());
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(environment);
        program.setChildProcessModifier([] {
            sigset_t blocked;
            sigemptyset(&blocked);
            sigaddset(&blocked, SIGTERM);
            sigprocmask(SIG_BLOCK, &blocked, nullptr);
        });
        program.start(VESK_PROGRAM_PATH, arguments);
        if (!program.waitForStarted(10000))
            return -1;
        program.terminate();
        if (!program.waitForFinished(30000)) {
            program.kill();
            return -2;
        }
        return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -3;
    }

    QTemporaryDir dir;
};

TEST_F(ProgramRestart, SettingsSurviveAQuitAndTheNextStart)
{
    // A document the program opens from its command line and then lists under Reopen.
    const QString document = dir.filePath("notes.vesk");
    {
        TKDocManager manager;
        RegisterDocumentClass(manager);
        RegisterTemplates(manager);
        std::unique_ptr<TKDocument> notes = manager.CreateDocument();
        static_cast<TVeskDocument&>(*notes).AddNote(std::make_unique<TNote>("First"));
        notes->SaveDocument(document.toStdString(), manager.DefaultTemplate());
    }
    ASSERT_EQ(runAndTerminate({ document }), 0);
    QString saved = readSettings();
    EXPECT_TRUE(saved.contains("\"MRU-Count\"=dword:00000001")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("\"MRU-1\"=\"" + document + "\"")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("\"Win-State\"=dword:00000000")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("\"History-Size\"=dword:00000007")) << saved.toStdString();

    // The second start reads what the first wrote and writes it back unchanged.
    ASSERT_EQ(runAndTerminate({}), 0);
    saved = readSettings();
    EXPECT_TRUE(saved.contains("\"MRU-1\"=\"" + document + "\"")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("\"User-Name\"=\"Tester\"")) << saved.toStdString();
}

} // namespace
} // namespace vesk
