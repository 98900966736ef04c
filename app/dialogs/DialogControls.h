#pragma once

#include "util/TextEncoding.h"

#include <QString>
#include <string>

class QCheckBox;
class QComboBox;
class QDialog;
class QDialogButtonBox;
class QLineEdit;
class QTextEdit;
class QWidget;

// Small pieces the dialogs share.
namespace vesk {

// The caption of a message box or question whose caption is empty.
inline constexpr const char* kApplicationTitle = "Vesk+";

// The model's caption for a window title, "Vesk+" when it is empty.
QString CaptionText(const std::string& caption);

// OK and Cancel, with Help showing the context when withHelp is set.
QDialogButtonBox* OkCancelButtons(QDialog* dialog, bool withHelp, int helpContext);

QLineEdit* MaskedEdit(QWidget* parent, const char* name, int maxLength);

// The "Note &Separator" edit of the text import and export dialogs.
QLineEdit* SeparatorEdit(QWidget* parent);

// Keeps a text box to at most maxLength characters: what goes beyond is dropped where it was
// typed or pasted.
void LimitLength(QTextEdit* edit, int maxLength);

QCheckBox* CheckBox(QWidget* parent, const char* name, const char* text);

// The "&Encoding" label and choice of the text and CSV option dialogs: "Automatic" is offered
// only where a file is read.
inline constexpr const char* kEncodingLabel = "&Encoding";
QComboBox* EncodingChoice(QWidget* parent, bool reading);
// The "&Line Ends" label and choice of the text export.
inline constexpr const char* kLineEndsLabel = "&Line Ends";
QComboBox* LineEndsChoice(QWidget* parent);
// The item standing for the value becomes current; a value no item stands for leaves the first.
void ChooseItem(QComboBox* choice, int value);
int ChosenItem(const QComboBox* choice);

// Gives the dialog its caption (ASCII text) and a size fixed by its contents.
void SetFixedCaption(QDialog& dialog, const char* caption);

// Shows a dialog that is kept between showings as a new one shows: the focus starts on its first
// control again, not on the button that closed it last time. The dialog's exec() result.
int ExecAfresh(QDialog& dialog);

} // namespace vesk
