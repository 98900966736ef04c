#pragma once

#include "config/KConfig.h"
#include "util/Version.h"

#include <string>
#include <string_view>
#include <vector>

// The program's preferences, kept per user under "Software\Kestrix\Vesk\2.0". The settings are
// public fields that their users read and write; whoever changes them through the user interface
// sets Modified. The main window adds its own items ("MRU", "Split", "Win", "TBMain",
// "TBFormat") before the one Load at start-up and saves everything when it closes.
namespace vesk {

// The key ends in the version: "2.0", where Vesk+ 2.0 keeps its settings.
inline constexpr const char* kSettingsKey = "Software\\Kestrix\\Vesk\\" VESK_VERSION_SHORT;

class TVConfiguration : public TKConfiguration {
public:
    explicit TVConfiguration(std::filesystem::path storeFile = TKRegistryFile::DefaultPath());

    // Puts the text at the top of the list: a text already there (any letter case) moves up,
    // a new one pushes the oldest out past HistorySize.
    void AddToHistory(std::vector<std::string>& list, std::string_view text) const;

    // In the order they are read and written.
    std::string Header = "&l&f";
    std::string Footer = "&c&p";
    // What the timestamp inserts: 0 date, 1 time, 2 both.
    int Timestamp = 2;
    // Date and time pictures; the locale's short formats by default.
    std::string DateFormat;
    std::string TimeFormat;
    std::string TimestampSuffix = " ";
    std::vector<std::string> SearchHistory;
    std::vector<std::string> ReplaceHistory;
    int HistorySize = 20;
    bool AutosaveOn = false;
    // Minutes.
    int AutosaveInterval = 10;
    bool Backups = false;
    std::string Organisation;
    std::string Initials;
    bool Tooltips = true;
    bool Statusbar = true;
    // The user's name, asked for on a first run and kept for the next start ("User-Name").
    std::string UserName;
    // The editor's zoom in tenths above (or below) the text's own size: a way of viewing, so it
    // is kept here and never in a document.
    int EditorZoom = 0;
};

// The program's one settings object, created on first use with the store of the user's XDG
// config folder and freed at program end.
TVConfiguration& Configuration();

} // namespace vesk
