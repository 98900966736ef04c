/*
 * Runs the built program as a child process to write and remove its D-Bus activation file. Between
 * those runs, an instance is started through bus activation, its version is checked, and it is
 * quit. Writing into a folder that cannot be made must give exit code 1 and one error line.
 * Another test introspects the running service with gdbus and compares each interface, member by
 * member, with the XML files in the source tree. Every start goes through ReloadBus, because the
 * bus only knows the activation files it last read.
 */
#include "AutomationTestSupport.h"

#include <QXmlStreamReader>

namespace vesk {
namespace {

using namespace automation_test;

// Registration needs neither a window nor a display.
QProcessEnvironment WithoutDisplay()
{
    // The full environment keeps the bus address and the XDG folders; only the display variables
    // are removed, so a passing run shows that registering needs no display.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return environment;
}

TEST(Registration, RegserverWritesTheActivationFileAndUnregserverRemovesIt)
{
    WriteSettings("\"User-Name\"=\"Tester\"\n");
    // The Exec line quotes the program path in single quotes and passes -AUTOMATION, which the
    // switch parser maps to StartedByAutomation.
    const QString expected = QStringLiteral("[D-BUS Service]\nName=org.kestrix.VeskPlus\nExec='")
        + VESK_PROGRAM_PATH + QStringLiteral("' -AUTOMATION\n");
    for (const char* spelling : { "/REGSERVER", "-regserver", "/RegServer" }) {
        // The file is removed before each spelling, so each run must write it again.
        QFile::remove(ActivationFile());
        EXPECT_EQ(RunProgram({ QString::fromLatin1(spelling) }, WithoutDisplay()), 0) << spelling;
        EXPECT_EQ(ReadFile(ActivationFile()), expected) << spelling;
    }

    QDBusConnection bus = QDBusConnection::sessionBus();
    ReloadBus(bus);
    // The factory call starts an instance through activation; its unique name then addresses that
    // instance and finds its process.
    const QString vesk = CreateApplication(bus);
    ASSERT_FALSE(vesk.isEmpty());
    const uint process = ProcessOf(bus, vesk);
    EXPECT_EQ(Value(bus, vesk, "Version").toString(), "2.0.0");
    Call(bus, vesk, "Quit");
    EXPECT_TRUE(ProcessEnds(process));

    // The second spelling runs with the file already gone and must still exit with 0.
    for (const char* spelling : { "/UNREGSERVER", "-UnRegServer" }) {
        EXPECT_EQ(RunProgram({ QString::fromLatin1(spelling) }, WithoutDisplay()), 0) << spelling;
        EXPECT_FALSE(QFile::exists(ActivationFile())) << spelling;
    }
    ReloadBus(bus);
    const QDBusMessage none
        = Call(bus, kService, "CreateApplication", {}, "/Factory", "org.kestrix.VeskPlus.Factory");
    // Once the file is gone and the bus has reread its folder, the well-known name cannot be
    // activated.
    EXPECT_EQ(none.errorName(), "org.freedesktop.DBus.Error.ServiceUnknown");
}

TEST(Registration, AFolderThatCannotBeWrittenIsReported)
{
    QProcessEnvironment environment = WithoutDisplay();
    // Nothing can be created under /dev/null, which is a device file, so writing the activation
    // file fails.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), QStringLiteral("/dev/null/data"));
    QString errors;
    EXPECT_EQ(RunProgram({ QStringLiteral("/REGSERVER") }, environment, &errors), 1);
    EXPECT_EQ(errors, "Error creating system registry entry\n");
}

// The members of each interface, in order, with their arguments: what a client sees.
QStringList Members(const QString& xml, const QString& interface)
{
    // Only elements inside the matching interface count, annotations excepted. Each one gives a
    // line "element name type direction access", with absent attributes left empty. Methods, their
    // arguments, properties and signals are listed flat in document order, so one changed argument
    // changes the list.
    QStringList members;
    QXmlStreamReader reader(xml);
    bool inside = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("interface"))
            inside = reader.attributes().value(QLatin1String("name")) == interface;
        else if (inside && reader.isStartElement() && reader.name() != QLatin1String("annotation")) {
            const QXmlStreamAttributes a = reader.attributes();
            members << reader.name().toString() + ' ' + a.value(QLatin1String("name")).toString() + ' '
                    + a.value(QLatin1String("type")).toString() + ' '
                    + a.value(QLatin1String("direction")).toString() + ' '
                    + a.value(QLatin1String("access")).toString();
        } else if (reader.isEndElement() && reader.name() == QLatin1String("interface"))
            inside = false;
    }
    return members;
}

TEST(Registration, TheServiceShowsTheInterfacesOfTheRepository)
{
    WriteSettings("\"User-Name\"=\"Tester\"\n");
    ASSERT_EQ(RunProgram({ QStringLiteral("/REGSERVER") }), 0);
    QDBusConnection bus = QDBusConnection::sessionBus();
    ReloadBus(bus);
    const struct {
        const char* file;
        const char* interface;
        const char* path;
    } interfaces[] = {
        { "org.kestrix.VeskPlus.Factory.xml", "org.kestrix.VeskPlus.Factory", "/Factory" },
        { "org.kestrix.VeskPlus.Application.xml", "org.kestrix.VeskPlus.Application", "/Application" },
    };
    // Introspecting the factory before its first client leaves the instance to the next test.
    QProcess gdbus;
    for (const auto& i : interfaces) {
        // Introspecting the well-known name starts the service through activation if it is not
        // running yet.
        gdbus.start(
            "gdbus", { "introspect", "--session", "--xml", "--dest", kService, "--object-path", i.path });
        ASSERT_TRUE(gdbus.waitForFinished(30000));
        const QString shown = QString::fromUtf8(gdbus.readAllStandardOutput());
        const QString written
            = ReadFile(QStringLiteral(VESK_SOURCE_DIR "/automation/") + QString::fromLatin1(i.file));
        const QStringList members = Members(written, QString::fromLatin1(i.interface));
        // At least two lines shows that the file was found and names the interface; otherwise two
        // empty lists would compare equal.
        EXPECT_GE(members.size(), 2) << i.file;
        EXPECT_EQ(Members(shown, QString::fromLatin1(i.interface)), members) << shown.toStdString();
    }
    // The instance that introspection started is quit here, and its process must end.
    const uint process = ProcessOf(bus, kService);
    Call(bus, kService, "Quit");
    EXPECT_TRUE(ProcessEnds(process));
}

} // namespace
} // namespace vesk
