/*
 * Builds the editable search drop-downs and moves their text between the widget and a history list
 * in the settings, converting between Qt strings and the model's Windows-1252 strings.
 */
#include "app/dialogs/HistoryBox.h"

#include "config/VConfig.h"
#include "widgets/ModelText.h"

#include <QComboBox>

namespace vesk {

QComboBox* HistoryBox(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumContentsLength(24);
    return box;
}

void ShowHistory(QComboBox& box, const std::vector<std::string>& history)
{
    // clear() also empties the edit text, so the typed text is saved first and put back after the
    // list is refilled.
    const QString typed = box.currentText();
    box.clear();
    for (const std::string& entry : history)
        box.addItem(FromModelText(entry));
    box.setEditText(typed);
}

void KeepInHistory(TVConfiguration& settings, std::vector<std::string>& history, const QComboBox& box)
{
    settings.AddToHistory(history, ModelText(box.currentText()));
    // The flag marks the settings as changed once the history has taken the text.
    settings.Modified = true;
}

} // namespace vesk
