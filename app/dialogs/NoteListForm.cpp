/*
 * Lists the document's marked notes by path and acts on them through two caller-given actions.
 * Entries are sorted by path with the user's title collator and point at their notes through item
 * data. Goto records the note and accepts, Unmark calls the unmark action and drops the entry,
 * Delete runs the delete action until the marked list is empty, and Print ends exec() with
 * PrintResult.
 */
#include "app/dialogs/NoteListForm.h"

#include "app/dialogs/HelpContext.h"
#include "core/Prompts.h"
#include "core/TitleCollator.h"
#include "core/VeskData.h"
#include "util/Exceptions.h"
#include "widgets/ModelText.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <utility>

namespace vesk {

namespace {

constexpr const char* kUnit = "NoteList";

// The note an entry stands for is kept in the item's user data.
constexpr int kNoteRole = Qt::UserRole;

// autoDefault is off so that Enter does not run whichever button has focus; only Goto, made the
// default, answers Enter.
QPushButton* Button(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

TNoteListForm::TNoteListForm(
    QWidget* parent, const std::vector<TNote*>& marked, NoteAction unmark, NoteAction deleteNote)
    : QDialog(parent)
    , marked_(marked)
    , unmark_(std::move(unmark))
    , deleteNote_(std::move(deleteNote))
{
    setWindowTitle(tr("Note List"));
    setSizeGripEnabled(true);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("CList"));
    std::vector<std::pair<std::string, TNote*>> entries;
    entries.reserve(marked.size());
    for (TNote* note : marked)
        entries.emplace_back(note->GetPath(), note);
    const TTitleCollator& collator = TTitleCollator::User();
    // Sorted by the collator's order of paths; stable_sort keeps notes whose paths compare equal
    // in their order in the marked list.
    std::stable_sort(entries.begin(), entries.end(),
        [&](const auto& a, const auto& b) { return collator.Compare(a.first, b.first) < 0; });
    for (const auto& [path, note] : entries) {
        auto* item = new QListWidgetItem(DisplayText(path), list_);
        // The pointer is stored untyped in the item; selectedNote casts it back to TNote*.
        item->setData(kNoteRole, QVariant::fromValue(static_cast<void*>(note)));
    }
    connect(list_, &QListWidget::itemDoubleClicked, this, &TNoteListForm::gotoNote);

    QPushButton* gotoButton = Button(this, "BtnGoto", tr("&Goto"));
    gotoButton->setDefault(true);
    QPushButton* unmarkButton = Button(this, "BtnUnmark", tr("&Unmark"));
    QPushButton* deleteButton = Button(this, "BtnDelete", tr("&Delete"));
    QPushButton* printButton = Button(this, "BtnPrint", tr("&Print"));
    QPushButton* closeButton = Button(this, "BtnClose", tr("&Close"));
    auto* help = new QDialogButtonBox(QDialogButtonBox::Help, Qt::Vertical, this);
    ConnectHelp(help, hcNoteList);
    connect(gotoButton, &QPushButton::clicked, this, &TNoteListForm::gotoNote);
    connect(unmarkButton, &QPushButton::clicked, this, &TNoteListForm::unmarkNote);
    connect(deleteButton, &QPushButton::clicked, this, &TNoteListForm::deleteAll);
    connect(printButton, &QPushButton::clicked, this, [this] { done(PrintResult); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : { gotoButton, unmarkButton, deleteButton, printButton, closeButton })
        buttons->addWidget(button);
    buttons->addWidget(help);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    resize(480, 300);
}

TNote* TNoteListForm::selectedNote() const
{
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty())
        return nullptr;
    // Only the first selected entry counts; with nothing selected Goto and Unmark do nothing.
    return static_cast<TNote*>(selected.first()->data(kNoteRole).value<void*>());
}

void TNoteListForm::gotoNote()
{
    TNote* note = selectedNote();
    if (!note)
        return;
    chosen_ = note;
    accept();
}

void TNoteListForm::unmarkNote()
{
    TNote* note = selectedNote();
    if (!note)
        return;
    unmark_(note);
    // The entry is removed after the action, so the list box keeps matching the shrunken marked
    // list; once the last entry is gone the dialog closes as Rejected.
    delete list_->selectedItems().first();
    if (list_->count() == 0)
        reject();
}

void TNoteListForm::deleteAll()
{
    if (!Confirm("Are you quite sure you wish to delete all of these notes?"))
        return;
    // The list box goes first: its entries may point at notes the actions destroy.
    list_->clear();
    while (!marked_.empty()) {
        const std::size_t before = marked_.size();
        deleteNote_(marked_.front());
        // Each round must shorten the marked list; an action that did not would make the loop call
        // it for the same note forever.
        VESK_ASSERT(kUnit, marked_.size() < before);
    }
    reject();
}

} // namespace vesk
