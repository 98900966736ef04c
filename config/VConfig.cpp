/*
 * Builds the program's settings object, registering each public field with the base configuration
 * under its item name so that loading and saving walk through them. The date and time pictures
 * start from the locale's short formats, and AddToHistory applies the configured history size to a
 * search or replace list. Configuration() hands out one shared instance.
 */
#include "config/VConfig.h"

#include "search/SearchHistory.h"
#include "util/LocaleInfo.h"

namespace vesk {

TVConfiguration::TVConfiguration(std::filesystem::path storeFile)
    : TKConfiguration(kSettingsKey, std::move(storeFile))
    , DateFormat(FormatSettings().ShortDateFormat)
    , TimeFormat(FormatSettings().ShortTimeFormat)
{
    // Each item name pairs a stored value with the field passed beside it; changing a name changes
    // which stored value that field reads.
    AddItem<TKConfigString>("Header", Header);
    AddItem<TKConfigString>("Footer", Footer);
    AddItem<TKConfigInteger>("Timestamp", Timestamp);
    AddItem<TKConfigString>("Date-Format", DateFormat);
    AddItem<TKConfigString>("Time-Format", TimeFormat);
    AddItem<TKConfigString>("Timestamp-Suffix", TimestampSuffix);
    AddItem<TKConfigStringList>("Search", SearchHistory);
    AddItem<TKConfigStringList>("Replace", ReplaceHistory);
    AddItem<TKConfigInteger>("History-Size", HistorySize);
    AddItem<TKConfigBoolean>("Autosave-On", AutosaveOn);
    AddItem<TKConfigInteger>("Autosave-Interval", AutosaveInterval);
    AddItem<TKConfigBoolean>("Backups", Backups);
    AddItem<TKConfigString>("Organisation", Organisation);
    AddItem<TKConfigString>("Initials", Initials);
    AddItem<TKConfigBoolean>("Tooltips", Tooltips);
    AddItem<TKConfigBoolean>("Statusbar", Statusbar);
    AddItem<TKConfigString>("User-Name", UserName);
    AddItem<TKConfigInteger>("Editor-Zoom", EditorZoom);
}

void TVConfiguration::AddToHistory(std::vector<std::string>& list, std::string_view text) const
{
    // HistorySize is read on each call, so a changed size takes effect on the next addition.
    vesk::AddToHistory(list, text, HistorySize);
}

TVConfiguration& Configuration()
{
    // A function-local static is constructed on the first call, thread-safely by the language's
    // rules, and destroyed at normal program exit.
    static TVConfiguration configuration;
    return configuration;
}

} // namespace vesk
