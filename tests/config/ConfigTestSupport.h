#pragma once

#include <QTemporaryDir>
#include <QtGlobal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

// Every test of the settings gets an XDG config folder of its own, so nothing reads or writes
// the settings of the user who runs the tests.
namespace vesk::test {

class ConfigFolder {
public:
    ConfigFolder()
        : saved_(qgetenv("XDG_CONFIG_HOME"))
        , hadValue_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", folder_.path().toUtf8());
    }
    ~ConfigFolder()
    {
        if (hadValue_)
            qputenv("XDG_CONFIG_HOME", saved_);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

    std::filesystem::path Root() const { return folder_.path().toStdString(); }
    std::filesystem::path StoreFile() const { return Root() / "Kestrix" / "Vesk.reg"; }

    void Write(const std::string& text) const
    {
        std::filesystem::create_directories(StoreFile().parent_path());
        std::ofstream(StoreFile(), std::ios::binary) << text;
    }

    std::string Read() const
    {
        std::ifstream in(StoreFile(), std::ios::binary);
        return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    }

private:
    QTemporaryDir folder_;
    QByteArray saved_;
    bool hadValue_;
};

// A store file holding the given value lines under the settings key.
inline std::string StoreText(const std::string& values)
{
    return "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Kestrix\\Vesk\\2.0]\n"
        + values;
}

} // namespace vesk::test
