#pragma once

#include <optional>
#include <string>

// The password typed on the terminal that standard input is, with echo off; the prompt goes to
// standard error, so that it shows even when the output is redirected.
namespace vesk::cli {

// Nothing when standard input is not a terminal, or when the input ends before anything was
// typed (Ctrl+D): both count as a cancelled prompt. The text is as the terminal sends it.
std::optional<std::string> ReadTerminalPassword(const std::string& prompt);

} // namespace vesk::cli
