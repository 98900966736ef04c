/*
 * Builds the glossary editor window: a toolbar of four disabled actions, a sorted list of names, a
 * body editor three times the list's width, and Close and Help buttons. No entries are loaded.
 * Only Close, which rejects the dialog, and Help, which shows its context, act.
 */
#include "app/dialogs/GlossaryEditor.h"

#include "app/dialogs/DialogControls.h"
#include "app/dialogs/HelpContext.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace vesk {

namespace {

struct GlossaryTool {
    const char* name;
    const char* text;
    // "Short hint|Long hint", as the toolbars' buttons carry them.
    const char* hint;
};

// Copy and Paste have empty hints, so they get empty tool tips and status tips.
constexpr GlossaryTool kTools[] = {
    { "CBAdd", "Add", "New Entry|Create a new glossary entry" },
    { "CBDelete", "Delete", "Delete Entry|Delete the current entry" },
    { "CBCopy", "Copy", "" },
    { "CBPaste", "Paste", "" },
};

} // namespace

TGlossaryEditor::TGlossaryEditor(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("GlossaryEditor"));
    auto* layout = new QVBoxLayout(this);

    auto* tools = new QToolBar(this);
    for (const GlossaryTool& tool : kTools) {
        QAction* action = tools->addAction(QString::fromUtf8(tool.text));
        action->setObjectName(QString::fromLatin1(tool.name));
        const QString hint = QString::fromUtf8(tool.hint);
        // "New Entry|Create a new glossary entry" gives the tool tip "New Entry" and the status
        // tip "Create a new glossary entry".
        action->setToolTip(hint.section(QLatin1Char('|'), 0, 0));
        action->setStatusTip(hint.section(QLatin1Char('|'), 1));
        action->setEnabled(false);
    }
    layout->addWidget(tools);

    auto* panes = new QHBoxLayout;
    names_ = new QListWidget(this);
    names_->setObjectName(QStringLiteral("CNames"));
    names_->setSortingEnabled(true);
    panes->addWidget(names_, 1);
    body_ = new QTextEdit(this);
    body_->setObjectName(QStringLiteral("CBody"));
    // Tab types a tab character into the body instead of moving the focus.
    body_->setTabChangesFocus(false);
    panes->addWidget(body_, 3);
    layout->addLayout(panes);
    // Keeps the body to kMaxBodyLength (32000) characters.
    LimitLength(body_, kMaxBodyLength);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close | QDialogButtonBox::Help, this);
    // Close has the reject role, so it emits rejected; Escape closes the dialog as well.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    ConnectHelp(buttons, hcGlossaryEditor);
    layout->addWidget(buttons);
}

} // namespace vesk
