#include "core/Prompts.h"

namespace vesk {

namespace {

class SilentPrompts final : public IPrompts {
public:
    void message(MessageKind, const std::string&, const std::string&) override { }
    Answer ask(const std::string&, const std::string&, bool withCancel) override
    {
        return withCancel ? Answer::Cancel : Answer::No;
    }
    AutoSaveAnswer askAutoSave(const std::string&, const std::string&) override { return AutoSaveAnswer::No; }
    std::optional<FileChoice> chooseFile(const FileRequest&) override { return std::nullopt; }
    std::optional<std::string> password() override { return std::nullopt; }
    std::optional<PasswordEntries> assignPassword(const PasswordEntries&) override { return std::nullopt; }
    std::optional<NoteAddEntries> noteAdd(const NoteAddEntries&) override { return std::nullopt; }
    std::optional<std::string> inputText(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
};

SilentPrompts silentPrompts;
IPrompts* current = &silentPrompts;

} // namespace

std::string dialogFileName(const std::string& typed, const std::string& defaultExt)
{
    const auto slash = typed.find_last_of('/');
    const auto nameStart = slash == std::string::npos ? 0 : slash + 1;
    if (defaultExt.empty() || nameStart >= typed.size() || typed.find('.', nameStart) != std::string::npos)
        return typed;
    return typed + "." + defaultExt;
}

IPrompts& prompts()
{
    return *current;
}

void setPrompts(IPrompts* replacement)
{
    current = replacement ? replacement : &silentPrompts;
}

bool Confirm(const std::string& text)
{
    return prompts().ask(text, "Confirm", false) == Answer::Yes;
}

} // namespace vesk
