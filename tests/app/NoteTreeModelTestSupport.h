#pragma once

// A notes document shown through NoteTreeModel, with its notifications passed on the way the
// main window passes them, and checks that the model's items mirror the notes.

#include "app/NoteTreeModel.h"
#include "core/DocView.h"
#include "core/KDocView.h"
#include "core/ScriptedPrompts.h"
#include "util/Cp1252.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace vesk::testing {

// The document's one view: every notification goes to the model.
class OutlineView final : public IKView {
public:
    explicit OutlineView(NoteTreeModel& model)
        : model_(model)
    {
    }

    void Notify(IKView*, int hint, TNote* note) override
    {
        CheckDVNotify(hint);
        switch (hint) {
        case dvnNoteAdded:
            return model_.NoteAdded(note);
        case dvnNoteDeleting:
            return model_.NoteDeleting(note);
        case dvnNoteRenamed:
            return model_.NoteRenamed(note);
        case dvnMarkChanged:
            return model_.MarkChanged(note);
        case dvnNoteMoved:
            return model_.NoteMoved(note);
        case dvnSortOrderChanged:
            return model_.SortOrderChanged(note);
        case dvnHighlightChanged:
            return model_.HighlightChanged(note);
        case dvnLockChanged:
            return model_.LockChanged(note);
        case dvnNoteMovedUp:
            return model_.MoveItemUp(note);
        case dvnNoteMovedDown:
            return model_.MoveItemDown(note);
        default:
            return;
        }
    }
    void UpdateDocument() override { }
    void Rebuild(bool clearOnly) override
    {
        auto* notes = dynamic_cast<TVeskDocument*>(document_);
        model_.SetRoot(clearOnly || !notes ? nullptr : &notes->Root());
    }
    void TitleChanged() override { }
    bool IsModified() override { return false; }
    TKDocument* GetDocument() override { return document_; }
    void SetDocument(TKDocument* document) override { document_ = document; }
    bool CanCloseAlone() override { return false; }

private:
    NoteTreeModel& model_;
    TKDocument* document_ = nullptr;
};

inline QString Shown(const std::string& title)
{
    return QString::fromStdString(cp1252::toUtf8(title));
}

// A document with its outline. Notes made with Add do not notify: they are the document as it
// was loaded, shown by the next Show.
class OutlineFixture : public ::testing::Test {
protected:
    OutlineFixture() { doc.Initialize(); }

    // Attaches the model: the document rebuilds it at once.
    void Show() { doc.AddView(&view); }

    // With the model tester watching every change from now on.
    void ShowTested()
    {
        Show();
        tester = std::make_unique<QAbstractItemModelTester>(
            &model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    TNote* Add(const std::string& title, TNote* parent = nullptr)
    {
        auto note = std::make_unique<TNote>(title);
        TNote* made = note.get();
        doc.AddChild(std::move(note), parent ? parent : &doc.Root());
        return made;
    }

    // Makes the parent's list manual and adds the titles in that order.
    std::vector<TNote*> AddManual(TNote* parent, const std::vector<std::string>& titles)
    {
        parent->GetChildren().SetSortOrder(soNone);
        std::vector<TNote*> made;
        for (const std::string& title : titles)
            made.push_back(Add(title, parent));
        return made;
    }

    // The document's commands, answered by the script.
    TNote* NewNote(TNote* current, const std::string& title, bool child)
    {
        prompts.pushNoteAdd(NoteAddEntries { title, child });
        return doc.NewNote(current);
    }
    void Rename(TNote* note, const std::string& title)
    {
        prompts.pushInput(title);
        ASSERT_TRUE(doc.RenameNote(note));
    }

    QModelIndex Index(TNote* note) { return model.IndexOf(note); }

    // The titles of the rows the model shows under the note.
    std::vector<std::string> Rows(TNote* parent)
    {
        const QModelIndex index = Index(parent);
        std::vector<std::string> titles;
        for (int row = 0; row < model.rowCount(index); ++row)
            titles.push_back(model.index(row, 0, index).data().toString().toStdString());
        return titles;
    }

    static std::vector<std::string> ChildTitles(const TNote* parent)
    {
        std::vector<std::string> titles;
        if (const TNoteList* list = parent->Children())
            for (int i = 0; i < list->Count(); ++i)
                titles.push_back(list->Items(i)->Title());
        return titles;
    }

    // Every note that has an item is where the document has it, and the items of a parent's
    // children are either all there or none is. Asks the model nothing that makes items.
    void ExpectLinked()
    {
        for (TNote* note : doc.AllNotes()) {
            if (!note->TreeNode()) {
                if (const TNote* parent = note->ParentNote(); parent && parent->TreeNode())
                    for (const std::string& sibling : ShownSiblings(parent))
                        ADD_FAILURE() << "'" << note->Title() << "' has no item, but its sibling '" << sibling
                                      << "' has one";
                continue;
            }
            const QModelIndex index = model.IndexOf(note);
            ASSERT_EQ(model.NoteOf(index), note) << note->Title();
            EXPECT_EQ(index.data().toString(), Shown(note->Title()));
            TNote* parent = note->ParentNote();
            if (!parent) {
                EXPECT_FALSE(model.parent(index).isValid());
                EXPECT_EQ(index.row(), 0);
                continue;
            }
            ASSERT_NE(parent->TreeNode(), nullptr) << note->Title() << " has an item, its parent none";
            EXPECT_EQ(model.parent(index), model.IndexOf(parent)) << note->Title();
            EXPECT_EQ(index.row(), note->Index()) << note->Title();
        }
    }

    // The whole model against the whole document, making every item on the way.
    void ExpectMirror()
    {
        ASSERT_EQ(model.rowCount(), 1);
        std::vector<std::pair<QModelIndex, TNote*>> pending { { model.index(0, 0), &doc.Root() } };
        while (!pending.empty()) {
            const auto [index, note] = pending.back();
            pending.pop_back();
            ASSERT_EQ(model.NoteOf(index), note);
            ASSERT_NE(note->TreeNode(), nullptr);
            EXPECT_EQ(index.data().toString(), Shown(note->Title()));
            const int count = note->Children() ? note->Children()->Count() : 0;
            ASSERT_EQ(model.rowCount(index), count) << note->Title();
            EXPECT_EQ(model.hasChildren(index), count > 0);
            for (int row = 0; row < count; ++row)
                pending.push_back({ model.index(row, 0, index), note->Children()->Items(row) });
        }
    }

    ScriptedPrompts prompts;
    PromptsScope scope { prompts };
    NoteTreeModel model;
    OutlineView view { model };
    TVeskDocument doc;
    std::unique_ptr<QAbstractItemModelTester> tester;

private:
    static std::vector<std::string> ShownSiblings(const TNote* parent)
    {
        std::vector<std::string> shown;
        for (int i = 0; i < parent->Children()->Count(); ++i)
            if (parent->Children()->Items(i)->TreeNode())
                shown.push_back(parent->Children()->Items(i)->Title());
        return shown;
    }
};

} // namespace vesk::testing
