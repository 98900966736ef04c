#pragma once

#include <string>
#include <vector>

class QComboBox;
class QWidget;

namespace vesk {
class TVConfiguration;
}

// The editable drop-downs of the search dialogs, whose lists are the search and replace
// histories of the settings.
namespace vesk {

// An editable drop-down whose list only the history fills: Enter runs the dialog's default
// button instead of adding the text to the list.
QComboBox* HistoryBox(QWidget* parent, const char* name);

// Fills the list from the history (Windows-1252 texts, most recent first), keeping the text typed.
void ShowHistory(QComboBox& box, const std::vector<std::string>& history);

// Puts the box's text at the top of the history, one of the settings' lists.
void KeepInHistory(TVConfiguration& settings, std::vector<std::string>& history, const QComboBox& box);

} // namespace vesk
