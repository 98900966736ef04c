#pragma once

#include <string>

// Everything the model asks of the user while it runs goes through this one interface. The
// desktop program answers with dialogs; vesk-cli and the tests answer with scripted replies.
// Texts are Windows-1252 bytes, like every other text of the model.
namespace vesk {

enum class MessageKind { Plain, Information, Warning, Error };

enum class Answer { Yes, No, Cancel };

class IPrompts {
public:
    virtual ~IPrompts() = default;

    // A modal message box.
    virtual void message(MessageKind kind, const std::string& text, const std::string& caption) = 0;

    // A question with Yes and No, and Cancel when withCancel is set.
    virtual Answer ask(const std::string& text, const std::string& caption, bool withCancel) = 0;
};

// The process's prompts. Until a front end installs its own, messages are dropped and every
// question is answered Cancel (or No when there is no Cancel), which never loses data.
IPrompts& prompts();

// Installs the front end's prompts; nullptr restores the default. Ownership stays with the caller.
void setPrompts(IPrompts* prompts);

} // namespace vesk
