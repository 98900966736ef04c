#pragma once

#include "app/CommandId.h"

#include <array>
#include <functional>
#include <utility>

// The commands of the main window, keyed by their identifier: what each does, when it is
// enabled and, for the style buttons, when it shows as down. Command groups fill it; menus,
// toolbars, popups, tests and other programs run commands through it.
namespace vesk {

class ICommandState;

class TCommandRegistry {
public:
    using Handler = std::function<void()>;
    using Rule = bool (*)(const ICommandState&);

    // A command without an enabling rule is always enabled.
    void Add(CommandId id, Handler handler, Rule enabled = nullptr, Rule checked = nullptr);
    bool Has(CommandId id) const;

    // Runs the command; an exception that escapes it is shown in the error box and the program
    // goes on. Nothing happens for a command no group has added.
    void Run(CommandId id) const;
    // Called after every command run, however it ended: the window asks for an idle pass, so
    // that the enabling and the status bar follow what the command changed.
    void SetAfterRun(std::function<void()> after) { afterRun_ = std::move(after); }
    bool Enabled(CommandId id, const ICommandState& state) const;
    bool Checkable(CommandId id) const;
    bool Checked(CommandId id, const ICommandState& state) const;

private:
    struct Entry {
        Handler handler;
        Rule enabled = nullptr;
        Rule checked = nullptr;
    };
    const Entry& At(CommandId id) const;

    std::array<Entry, static_cast<std::size_t>(CommandId::Count)> entries_;
    std::function<void()> afterRun_;
};

// Runs work started by the user; an exception that escapes it is shown in the error box.
void RunReportingErrors(const std::function<void()>& work);

} // namespace vesk
