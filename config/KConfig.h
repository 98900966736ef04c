#pragma once

#include "registry/KRegistry.h"
#include "registry/KRegistryFile.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class QWidget;

// A set of program variables kept in one key of the user's registry. The owner declares each
// variable once, with a value name and a kind; Load reads them all and Save writes them all. A
// value that is missing or unreadable leaves its variable as the program set it, so what the
// owner assigns before Load is the default.
namespace vesk {

// How one kind of variable is read from and written to the key. Any failure inside (a missing
// number, a value of another kind, a conversion) comes back only as false; the variable then
// keeps what it held. The base reads and writes nothing.
class TKConfigType {
public:
    virtual ~TKConfigType() = default;
    virtual bool LoadValue(TKRegistryKey& key, const std::string& name);
    virtual bool SaveValue(TKRegistryKey& key, const std::string& name);

protected:
    // Runs the body; the program's own exceptions become false. Running out of memory is no
    // unreadable value, so that still escapes.
    template <class Body> static bool Guarded(Body&& body)
    {
        try {
            body();
            return true;
        } catch (const Exception&) {
            return false;
        }
    }
};

// Model text (Windows-1252); the file holds it as UTF-8. A missing value reads as "".
class TKConfigString : public TKConfigType {
public:
    explicit TKConfigString(std::string& data)
        : data_(data)
    {
    }
    bool LoadValue(TKRegistryKey& key, const std::string& name) override;
    bool SaveValue(TKRegistryKey& key, const std::string& name) override;

private:
    std::string& data_;
};

class TKConfigInteger : public TKConfigType {
public:
    explicit TKConfigInteger(int& data)
        : data_(data)
    {
    }
    bool LoadValue(TKRegistryKey& key, const std::string& name) override;
    bool SaveValue(TKRegistryKey& key, const std::string& name) override;

private:
    int& data_;
};

// A number, 0 or 1 when written; any number but 0 reads as true.
class TKConfigBoolean : public TKConfigType {
public:
    explicit TKConfigBoolean(bool& data)
        : data_(data)
    {
    }
    bool LoadValue(TKRegistryKey& key, const std::string& name) override;
    bool SaveValue(TKRegistryKey& key, const std::string& name) override;

private:
    bool& data_;
};

// N-Count, then the entries N-1 ... N-count. Saving a shorter list leaves the entries past the
// new count in the key, where the count keeps them from being read.
class TKConfigStringList : public TKConfigType {
public:
    explicit TKConfigStringList(std::vector<std::string>& data)
        : data_(data)
    {
    }
    bool LoadValue(TKRegistryKey& key, const std::string& name) override;
    bool SaveValue(TKRegistryKey& key, const std::string& name) override;

    // Appends the entries of a list stored under the stem, up to the first that cannot be read;
    // missing entries read as "". With raw set the entries are kept as the file holds them
    // instead of being turned into model text. A count above the number of values the key holds
    // is taken as that number: a damaged count must not make the program build millions of empty
    // entries.
    static void ReadList(
        TKRegistryKey& key, const std::string& name, bool raw, std::vector<std::string>& list);
    static void WriteList(
        TKRegistryKey& key, const std::string& name, const std::vector<std::string>& list, bool raw);

private:
    std::vector<std::string>& data_;
};

// A top-level window: N-State (0 normal, 1 minimised, 2 maximised) and, for a normal window
// only, N-Left, N-Top, N-Width and N-Height in pixels. Left and top are the frame's position,
// width and height the size inside the frame, so a window comes back exactly where it was.
class TKConfigWinSize : public TKConfigType {
public:
    explicit TKConfigWinSize(QWidget& window)
        : window_(window)
    {
    }
    bool LoadValue(TKRegistryKey& key, const std::string& name) override;
    bool SaveValue(TKRegistryKey& key, const std::string& name) override;

private:
    QWidget& window_;
};

struct TKConfigItem {
    std::string Name;
    std::unique_ptr<TKConfigType> ConfigType;
};

class TKConfiguration {
public:
    // The key below the user's root, kept in the given store file.
    explicit TKConfiguration(
        std::string keyName, std::filesystem::path storeFile = TKRegistryFile::DefaultPath());
    virtual ~TKConfiguration();

    TKConfiguration(const TKConfiguration&) = delete;
    TKConfiguration& operator=(const TKConfiguration&) = delete;

    void AddItem(std::string name, std::unique_ptr<TKConfigType> kind);
    template <class Kind, class Data> void AddItem(std::string name, Data& data)
    {
        AddItem(std::move(name), std::make_unique<Kind>(data));
    }

    // Takes an item out again: for an owner whose variables go before the store does, so no
    // later Save reaches them.
    void RemoveItem(const std::string& name);

    // Reads every item in declaration order, once: a second call reads nothing. A missing file
    // or key leaves every variable as it is. A damaged or unreadable file is shown as a warning
    // through the prompts and then counts as missing. Leaves Loaded set and Modified clear.
    void Load();

    // Writes every item when Modified is set, then clears it. The key is written into the file
    // as it is on disk now, so values of other items and keys stay as they are; a damaged file is
    // first moved aside (TKRegistryFile::DamagedPath). When the file cannot be written the old
    // one stays, Modified stays set and ERegistryException "Unable to create/open registry key"
    // is raised.
    void Save();

    const std::vector<TKConfigItem>& Items() const noexcept { return items_; }
    const std::string& KeyName() const noexcept { return keyName_; }
    // The store that stands for the user's registry root.
    const TKRegistryFile& RootKey() const noexcept { return rootKey_; }

    bool Loaded = false;
    // Set by the owner when settings changed; Save writes only then.
    bool Modified = false;

private:
    std::vector<TKConfigItem> items_;
    TKRegistryFile rootKey_;
    std::string keyName_;
};

} // namespace vesk
