#pragma once

#include <iosfwd>

// The commands of vesk-cli: info, dump, ls, cat and convert. Output goes to the stream given;
// failures are exceptions, reported by main.
namespace vesk::cli {

struct CommandLine;
class CliPrompts;

void RunCommand(const CommandLine& line, CliPrompts& prompts, std::ostream& out);

} // namespace vesk::cli
