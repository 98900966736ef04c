#pragma once

#include "config/VConfig.h"

#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <string>

// A settings store of the tests' own, in a temporary folder, under the program's key.
namespace vesk::test {

class TempStore {
public:
    std::filesystem::path File() const
    {
        return std::filesystem::path(folder_.path().toStdString()) / "Vesk.reg";
    }
    // A fresh store object over the same file, as a new start of the program has.
    std::unique_ptr<TKConfiguration> Open() const
    {
        return std::make_unique<TKConfiguration>(kSettingsKey, File());
    }

private:
    QTemporaryDir folder_;
};

} // namespace vesk::test
