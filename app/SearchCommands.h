#pragma once

#include "app/CommandGroup.h"

#include <QPointer>
#include <functional>
#include <memory>

// Find, Replace, Go To and Query. Find and Replace open their dialogs beside the window, made on
// first use and kept; every click of their buttons is one action of the search engine.
namespace vesk {

class TReplaceForm;
class TSearchEngine;
class TSearchForm;
class TWindowSearchEditor;

class TSearchCommands : public TCommandGroup {
public:
    TSearchCommands(TCommandRegistry& registry, TMainForm& window, TNotesPane& pane);
    ~TSearchCommands() override;

private:
    void OnEditFind();
    void OnEditReplace();
    void OnEditGoto();
    void OnEditQuery();

    // One action of a dialog: its walk's progress and stop, and its errors in the error box with
    // the dialog left open.
    void RunAction(const std::function<void()>& action);

    std::unique_ptr<TWindowSearchEditor> editor_;
    std::unique_ptr<TSearchEngine> engine_;
    QPointer<TSearchForm> find_;
    QPointer<TReplaceForm> replace_;
};

} // namespace vesk
