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
};

SilentPrompts silentPrompts;
IPrompts* current = &silentPrompts;

} // namespace

IPrompts& prompts() { return *current; }

void setPrompts(IPrompts* replacement) { current = replacement ? replacement : &silentPrompts; }

} // namespace vesk
