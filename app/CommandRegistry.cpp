/*
 * Keeps one entry per CommandId in a fixed array filled by Add. Run calls the handler through
 * RunReportingErrors and then the after-run hook. Enabled, Checkable and Checked evaluate the
 * stored rules against the given state.
 */
#include "app/CommandRegistry.h"

#include "core/Prompts.h"
#include "util/Exceptions.h"

#include <exception>

namespace vesk {

void RunReportingErrors(const std::function<void()>& work)
{
    // Cancellation is swallowed silently, std::exception shows its text, and anything else
    // propagates.
    try {
        work();
    } catch (const ECancelled&) {
    } catch (const std::exception& error) {
        prompts().message(MessageKind::Error, error.what(), "");
    }
}

void TCommandRegistry::Add(CommandId id, Handler handler, Rule enabled, Rule checked)
{
    // Each real id may be added only once; None and Count are never valid.
    VESK_ASSERT("CommandRegistry", id != CommandId::None && id != CommandId::Count && !Has(id));
    entries_[static_cast<std::size_t>(id)] = Entry { std::move(handler), enabled, checked };
}

const TCommandRegistry::Entry& TCommandRegistry::At(CommandId id) const
{
    VESK_ASSERT("CommandRegistry", id < CommandId::Count);
    return entries_[static_cast<std::size_t>(id)];
}

bool TCommandRegistry::Has(CommandId id) const
{
    return static_cast<bool>(At(id).handler);
}

void TCommandRegistry::Run(CommandId id) const
{
    const Handler& handler = At(id).handler;
    if (!handler)
        return;
    RunReportingErrors(handler);
    // Reached only when a handler exists, and also after an exception the handler reported.
    if (afterRun_)
        afterRun_();
}

bool TCommandRegistry::Enabled(CommandId id, const ICommandState& state) const
{
    const Rule rule = At(id).enabled;
    // A missing enabling rule means enabled; a missing checked rule means not checked.
    return !rule || rule(state);
}

bool TCommandRegistry::Checkable(CommandId id) const
{
    return At(id).checked != nullptr;
}

bool TCommandRegistry::Checked(CommandId id, const ICommandState& state) const
{
    const Rule rule = At(id).checked;
    return rule && rule(state);
}

} // namespace vesk
