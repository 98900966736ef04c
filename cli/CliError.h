#pragma once

#include <stdexcept>
#include <string>

// A failure of vesk-cli itself (a bad argument, an unknown format, a file that cannot be read),
// as opposed to the model's exceptions. The message is UTF-8. When the message has already been
// shown through the prompts, main only sets the exit status.
namespace vesk::cli {

class CliError : public std::runtime_error {
public:
    explicit CliError(const std::string& message, bool shown = false)
        : std::runtime_error(message)
        , shown_(shown)
    {
    }

    bool Shown() const noexcept { return shown_; }

private:
    bool shown_;
};

} // namespace vesk::cli
