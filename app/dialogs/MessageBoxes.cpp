/*
 * Shows the program's messages and Yes/No questions with Qt message boxes built fresh for each
 * call and run modally.
 */
#include "app/dialogs/MessageBoxes.h"

#include "app/dialogs/DialogControls.h"
#include "widgets/ModelText.h"

#include <QMessageBox>

namespace vesk {

namespace {

// Plain, like any value outside the switch, falls through to a box without an icon.
QMessageBox::Icon IconFor(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Plain:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void ShowMessage(QWidget* parent, MessageKind kind, const std::string& text, const std::string& caption)
{
    QMessageBox box(IconFor(kind), CaptionText(caption), DisplayText(text), QMessageBox::Ok, parent);
    box.exec();
}

Answer AskQuestion(
    QWidget* parent, const std::string& text, const std::string& caption, bool withCancel, bool defaultNo)
{
    auto buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel)
        buttons |= QMessageBox::Cancel;
    QMessageBox box(QMessageBox::Question, CaptionText(caption), DisplayText(text), buttons, parent);
    box.setDefaultButton(defaultNo ? QMessageBox::No : QMessageBox::Yes);
    // Escape and the title bar's close button give the escape button's result.
    box.setEscapeButton(withCancel ? QMessageBox::Cancel : QMessageBox::No);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        // Any other result maps to Cancel when the box offers it, otherwise to No.
        return withCancel ? Answer::Cancel : Answer::No;
    }
}

} // namespace vesk
