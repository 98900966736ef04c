/*
 * Reads and writes a set of program variables in one key of a registry file. Each TKConfigType
 * subclass holds a reference to its variable and reads or writes it under a value name through a
 * TKRegistryKey. That work runs inside Guarded, so a failure leaves the variable unchanged.
 * TKConfiguration keeps the named items in declaration order. Load reads the file once and gives
 * every item the key; Save reads the file again, rewrites the key's values and writes the file
 * back, but only when the owner has set Modified.
 */
#include "config/KConfig.h"

#include "core/Prompts.h"
#include "util/Cp1252.h"

#include <QWidget>
#include <QtGlobal>
#include <algorithm>

namespace vesk {

namespace {

// The one message Save raises for any registry failure; the detail goes only to the log.
constexpr const char* kUnableToOpenKey = "Unable to create/open registry key";

// The numbers stored in N-State; TKConfigWinSize refuses any other number as an invalid state.
enum TWindowState { wsNormal = 0, wsMinimized = 1, wsMaximized = 2 };

std::string Suffixed(const std::string& name, const char* suffix)
{
    return name + suffix;
}

// Numbered("Recent", 3) gives "Recent-3".
std::string Numbered(const std::string& name, int number)
{
    return name + "-" + std::to_string(number);
}

// The warning goes both to the log and to the prompts, which take model text, so the UTF-8 message
// is converted to Windows-1252 for them.
void WarnDamaged(const TKRegistryFile& file, const std::string& problem)
{
    const std::string text = "The settings could not be read (" + problem
        + "). Vesk+ starts with the default settings; the file will be kept as " + file.DamagedPath().string()
        + " when the settings are saved.";
    qWarning("%s", text.c_str());
    prompts().message(MessageKind::Warning, cp1252::fromUtf8(text), "");
}

} // namespace

bool TKConfigType::LoadValue(TKRegistryKey&, const std::string&)
{
    return false;
}

bool TKConfigType::SaveValue(TKRegistryKey&, const std::string&)
{
    return false;
}

bool TKConfigString::LoadValue(TKRegistryKey& key, const std::string& name)
{
    // The assignment happens only after ReadString returns, so a failed read leaves data_ as it
    // was.
    return Guarded([&] { data_ = cp1252::fromUtf8(key.ReadString(name)); });
}

bool TKConfigString::SaveValue(TKRegistryKey& key, const std::string& name)
{
    return Guarded([&] { key.WriteString(name, cp1252::toUtf8(data_)); });
}

bool TKConfigInteger::LoadValue(TKRegistryKey& key, const std::string& name)
{
    return Guarded([&] { data_ = key.ReadInteger(name); });
}

bool TKConfigInteger::SaveValue(TKRegistryKey& key, const std::string& name)
{
    return Guarded([&] { key.WriteInteger(name, data_); });
}

bool TKConfigBoolean::LoadValue(TKRegistryKey& key, const std::string& name)
{
    return Guarded([&] { data_ = key.ReadBool(name); });
}

bool TKConfigBoolean::SaveValue(TKRegistryKey& key, const std::string& name)
{
    return Guarded([&] { key.WriteBool(name, data_); });
}

void TKConfigStringList::ReadList(
    TKRegistryKey& key, const std::string& name, bool raw, std::vector<std::string>& list)
{
    // A negative count reads as 0. A stored count of 1000000 in a key holding 12 values reads only
    // 12 entries.
    const int stored = key.ReadInteger(Suffixed(name, "-Count"));
    const int count = std::min(std::max(stored, 0), static_cast<int>(key.ValueCount()));
    // Reserves on top of the current size, since entries are appended to what the list already
    // holds.
    list.reserve(list.size() + static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        std::string entry = key.ReadString(Numbered(name, i));
        list.push_back(raw ? std::move(entry) : cp1252::fromUtf8(entry));
    }
}

void TKConfigStringList::WriteList(
    TKRegistryKey& key, const std::string& name, const std::vector<std::string>& list, bool raw)
{
    // The count is written first. Entries are numbered from 1, so list index 0 is stored as N-1.
    key.WriteInteger(Suffixed(name, "-Count"), static_cast<int>(list.size()));
    for (std::size_t i = 0; i < list.size(); ++i)
        key.WriteString(Numbered(name, static_cast<int>(i) + 1), raw ? list[i] : cp1252::toUtf8(list[i]));
}

bool TKConfigStringList::LoadValue(TKRegistryKey& key, const std::string& name)
{
    // Cleared first because ReadList appends; a failure part-way leaves only the entries read
    // before it.
    data_.clear();
    return Guarded([&] { ReadList(key, name, false, data_); });
}

bool TKConfigStringList::SaveValue(TKRegistryKey& key, const std::string& name)
{
    return Guarded([&] { WriteList(key, name, data_, false); });
}

bool TKConfigWinSize::LoadValue(TKRegistryKey& key, const std::string& name)
{
    return Guarded([&] {
        const int state = key.ReadInteger(Suffixed(name, "-State"));
        // Only the minimised and maximised bits are cleared; the other state bits, such as full
        // screen, pass through.
        const Qt::WindowStates kept = window_.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
        switch (state) {
        // A minimised or maximised window returns without reading any geometry, since SaveValue
        // writes none for those states.
        case wsMinimized:
            window_.setWindowState(kept | Qt::WindowMinimized);
            return;
        case wsMaximized:
            window_.setWindowState(kept | Qt::WindowMaximized);
            return;
        case wsNormal:
            break;
        default:
            // Thrown inside Guarded, so LoadValue returns false and the window state has not been
            // touched yet.
            throw ERegistryException("Invalid window state");
        }
        // Applied before the geometry is read, so a failure further down still leaves the window
        // neither minimised nor maximised.
        window_.setWindowState(kept);
        const int left = key.ReadInteger(Suffixed(name, "-Left"));
        const int top = key.ReadInteger(Suffixed(name, "-Top"));
        const int width = key.ReadInteger(Suffixed(name, "-Width"));
        const int height = key.ReadInteger(Suffixed(name, "-Height"));
        // A window of no size cannot be seen or reached; leave it as the program made it.
        if (width <= 0 || height <= 0)
            throw ERegistryException("Invalid window size");
        window_.move(left, top);
        window_.resize(width, height);
    });
}

bool TKConfigWinSize::SaveValue(TKRegistryKey& key, const std::string& name)
{
    return Guarded([&] {
        // Full screen is stored as maximised, so such a window comes back maximised.
        const Qt::WindowStates state = window_.windowState();
        if (state & Qt::WindowMinimized) {
            key.WriteInteger(Suffixed(name, "-State"), wsMinimized);
        } else if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
            key.WriteInteger(Suffixed(name, "-State"), wsMaximized);
        } else {
            key.WriteInteger(Suffixed(name, "-State"), wsNormal);
            key.WriteInteger(Suffixed(name, "-Left"), window_.pos().x());
            key.WriteInteger(Suffixed(name, "-Top"), window_.pos().y());
            key.WriteInteger(Suffixed(name, "-Width"), window_.width());
            key.WriteInteger(Suffixed(name, "-Height"), window_.height());
        }
    });
}

TKConfiguration::TKConfiguration(std::string keyName, std::filesystem::path storeFile)
    : rootKey_(std::move(storeFile))
    , keyName_(std::move(keyName))
{
}

TKConfiguration::~TKConfiguration() = default;

void TKConfiguration::AddItem(std::string name, std::unique_ptr<TKConfigType> kind)
{
    // Names are not checked for duplicates: every item with a name is loaded and saved in turn,
    // and RemoveItem takes out all of them.
    items_.push_back({ std::move(name), std::move(kind) });
}

void TKConfiguration::RemoveItem(const std::string& name)
{
    std::erase_if(items_, [&name](const TKConfigItem& item) { return item.Name == name; });
}

void TKConfiguration::Load()
{
    // With no items, nothing is read and Loaded stays false, so a call after a later AddItem still
    // reads.
    if (items_.empty() || Loaded)
        return;
    TKRegistryFile::State state;
    std::string problem;
    TRegHive hive = rootKey_.Read(state, problem);
    if (state == TKRegistryFile::State::Damaged)
        WarnDamaged(rootKey_, problem);
    // A null FindKey result gives the items an empty set of values, so each reads as missing and
    // keeps its variable.
    if (hive.KeyExists(keyName_)) {
        TRegValues none;
        TRegValues* values = hive.FindKey(keyName_);
        TKRegistryKey key(values ? *values : none);
        // Results are ignored: an item whose value fails keeps what the owner assigned.
        for (TKConfigItem& item : items_)
            item.ConfigType->LoadValue(key, item.Name);
    }
    Loaded = true;
    Modified = false;
}

void TKConfiguration::Save()
{
    if (!Modified)
        return;
    TKRegistryFile::State state;
    std::string problem;
    TRegHive hive = rootKey_.Read(state, problem);
    try {
        // A damaged file is moved aside before it is overwritten; if KeepDamaged fails, nothing is
        // written.
        if (state == TKRegistryFile::State::Damaged && !rootKey_.KeepDamaged())
            throw ERegistryException("cannot move the damaged " + problem + " aside");
        // The key is created in the hive just read from disk, so the other keys and values in the
        // file are written back as they are.
        TKRegistryKey key(hive.CreateKey(keyName_));
        // Guarded turns each item's failure into false, so one failing item still lets the others
        // and the file be written.
        for (TKConfigItem& item : items_)
            item.ConfigType->SaveValue(key, item.Name);
        rootKey_.Write(hive);
    } catch (const ERegistryException& error) {
        qWarning("Settings not saved: %s", error.what());
        throw ERegistryException(kUnableToOpenKey);
    }
    Modified = false;
}

} // namespace vesk
