#pragma once

// A command group holds the handlers and enabling rules of one menu's commands. It adds them to
// the window's command registry when it is made and lives as long as the window.
namespace vesk {

class TCommandRegistry;
class TMainForm;
class TNotesPane;

class TCommandGroup {
public:
    TCommandGroup(const TCommandGroup&) = delete;
    TCommandGroup& operator=(const TCommandGroup&) = delete;
    virtual ~TCommandGroup() = default;

protected:
    TCommandGroup(TMainForm& window, TNotesPane& pane)
        : window_(window)
        , pane_(pane)
    {
    }

    TMainForm& window_;
    TNotesPane& pane_;
};

} // namespace vesk
