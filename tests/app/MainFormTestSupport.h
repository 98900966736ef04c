#pragma once

#include "app/KRichEdit.h"
#include "app/KTreeView.h"
#include "app/Main.h"
#include "app/AutoSaveTimer.h"
#include "app/NotesPane.h"
#include "app/NoteTreeModel.h"
#include "config/VConfig.h"
#include "core/DocView.h"
#include "core/KDocManager.h"
#include "core/ScriptedPrompts.h"
#include "formats/Templates.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace vesk {

// The program's document class and formats on its document manager, once per process.
inline void RegisterProgramTemplates()
{
    static const bool registered = [] {
        RegisterDocumentClass(DocManager());
        RegisterTemplates(DocManager());
        return true;
    }();
    (void)registered;
}

// A main window on the program's document manager, with scripted answers to the model's
// questions. The window is shown and active, so focus and shortcuts behave as for a user.
class MainFormFixture : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterProgramTemplates();
        settings = std::make_unique<TVConfiguration>(dir.filePath("Vesk.reg").toStdString());
        // A user known from an earlier run: no User Information dialog.
        settings->UserName = "Tester";
        form = std::make_unique<TMainForm>(*settings);
        setPrompts(&scripted);
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    void TearDown() override
    {
        form.reset();
        settings.reset();
        setPrompts(nullptr);
    }

    TVeskDocument& document() const { return *form->Pane().Document(); }
    TNote& root() const { return document().Root(); }

    // A note made through the New Note command under or beside the selected note.
    TNote* addNote(const std::string& title, bool child)
    {
        scripted.pushNoteAdd(NoteAddEntries { title, child });
        form->Run(CommandId::NoteNew);
        return form->Pane().CurrentNote();
    }

    // The outline's drop of one item at another, as a drag with the mouse ends.
    void drop(TNote* dragged, TNote* target, TKTreeView::DropPlace place = TKTreeView::DropPlace::OnItem)
    {
        NoteTreeModel& model = *form->Pane().TitlesModel();
        emit form->Pane().Titles()->NoteDropped(model.IndexOf(dragged), model.IndexOf(target), place);
    }

    std::string path(const char* name) const { return dir.filePath(QString::fromLatin1(name)).toStdString(); }

    // As for a user, the idle pass after the focus change updates the commands.
    void focus(QWidget* widget)
    {
        widget->setFocus();
        QApplication::processEvents();
    }

    bool enabled(const char* action)
    {
        form->IdleUpdate();
        return form->Action(action)->isEnabled();
    }

    // What the outline shows under an item: titles in order, children in brackets.
    std::string shownTree(const QModelIndex& parent = {})
    {
        NoteTreeModel& model = *form->Pane().TitlesModel();
        std::string out;
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex index = model.index(row, 0, parent);
            if (!out.empty())
                out += ' ';
            out += model.data(index).toString().toStdString();
            if (model.rowCount(index) > 0)
                out += "[" + shownTree(index) + "]";
        }
        return out;
    }

    QTemporaryDir dir;
    ScriptedPrompts scripted;
    std::unique_ptr<TVConfiguration> settings;
    std::unique_ptr<TMainForm> form;
};

} // namespace vesk
