/*
 * Builds the controls the dialogs share and gives the helpers that set and read them. It also
 * provides ExecAfresh, which reruns a kept dialog with the focus on its first control. The
 * factories name each control with setObjectName and parent it to the given widget. The combo
 * helpers store each enum value as item data. ChooseItem and ChosenItem then convert through that
 * data, not through item positions.
 */
#include "app/dialogs/DialogControls.h"

#include "app/dialogs/HelpContext.h"
#include "core/Prompts.h"
#include "widgets/ModelText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLayout>
#include <QLineEdit>
#include <QTextEdit>
#include <algorithm>

namespace vesk {

QString CaptionText(const std::string& caption)
{
    // An empty model caption falls back to the application title rather than leaving the window
    // untitled.
    return caption.empty() ? QString::fromUtf8(kApplicationTitle) : DisplayText(caption);
}

QDialogButtonBox* OkCancelButtons(QDialog* dialog, bool withHelp, int helpContext)
{
    auto buttons = QDialogButtonBox::Ok | QDialogButtonBox::Cancel;
    if (withHelp)
        buttons |= QDialogButtonBox::Help;
    auto* box = new QDialogButtonBox(buttons, dialog);
    // Help emits neither accepted nor rejected, so it never closes the dialog.
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    if (withHelp)
        ConnectHelp(box, helpContext);
    return box;
}

QLineEdit* MaskedEdit(QWidget* parent, const char* name, int maxLength)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setEchoMode(QLineEdit::Password);
    edit->setMaxLength(maxLength);
    return edit;
}

QLineEdit* SeparatorEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("CSeparator"));
    edit->setMaxLength(kNoteSeparatorMaxLength);
    return edit;
}

void LimitLength(QTextEdit* edit, int maxLength)
{
    // Runs after every change and trims the characters just before the cursor, which are the ones
    // just typed or pasted. For example, with maxLength 5 and 7 characters, characterCount is 8,
    // excess is 2, and the two characters before the cursor go. Removing them fires textChanged
    // again, and that pass finds no excess and returns.
    QObject::connect(edit, &QTextEdit::textChanged, edit, [edit, maxLength] {
        // The document counts one more character than the text: the last paragraph's end.
        const int excess = edit->document()->characterCount() - 1 - maxLength;
        if (excess <= 0)
            return;
        QTextCursor cursor = edit->textCursor();
        cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, excess);
        cursor.removeSelectedText();
    });
}

QCheckBox* CheckBox(QWidget* parent, const char* name, const char* text)
{
    auto* box = new QCheckBox(QString::fromUtf8(text), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QComboBox* EncodingChoice(QWidget* parent, bool reading)
{
    auto* choice = new QComboBox(parent);
    choice->setObjectName(QStringLiteral("CEncoding"));
    if (reading)
        choice->addItem(QStringLiteral("Automatic"), static_cast<int>(TTextEncoding::Automatic));
    choice->addItem(QStringLiteral("UTF-8"), static_cast<int>(TTextEncoding::Utf8));
    choice->addItem(QStringLiteral("Windows-1252"), static_cast<int>(TTextEncoding::Windows1252));
    return choice;
}

QComboBox* LineEndsChoice(QWidget* parent)
{
    auto* choice = new QComboBox(parent);
    choice->setObjectName(QStringLiteral("CLineEnds"));
    choice->addItem(QStringLiteral("LF"), static_cast<int>(TLineEnds::Lf));
    choice->addItem(QStringLiteral("CR LF"), static_cast<int>(TLineEnds::CrLf));
    return choice;
}

void ChooseItem(QComboBox* choice, int value)
{
    // findData gives -1 when no item holds the value; max turns that into 0, the first item.
    choice->setCurrentIndex(std::max(choice->findData(value), 0));
}

int ChosenItem(const QComboBox* choice)
{
    // An empty list or an item without data gives 0 from toInt.
    return choice->currentData().toInt();
}

void SetFixedCaption(QDialog& dialog, const char* caption)
{
    dialog.setWindowTitle(QString::fromUtf8(caption));
    // layout() is used without a check, so the dialog must already have its layout.
    dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
}

int ExecAfresh(QDialog& dialog)
{
    // Every showing starts on the first control, as a new dialog does. The focus is set before the
    // dialog shows, so it holds from its first event, however late the window manager activates it.
    QWidget* first = dialog.nextInFocusChain();
    // Walks the focus chain from the dialog until it wraps back to the dialog. It stops at the
    // first widget that takes Tab focus, is enabled and would be visible in the dialog.
    while (first != &dialog
        && !((first->focusPolicy() & Qt::TabFocus) && first->isEnabled() && first->isVisibleTo(&dialog)))
        first = first->nextInFocusChain();
    if (first != &dialog)
        first->setFocus(Qt::TabFocusReason);
    else if (QWidget* focused = dialog.focusWidget())
        focused->clearFocus();
    return dialog.exec();
}

} // namespace vesk
