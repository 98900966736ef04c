#pragma once

#include "core/KDocManager.h"

#include <memory>
#include <optional>
#include <string>

// The document manager of one vesk-cli run, with the notes document class and the program's
// templates registered as the desktop program registers them. Documents are read with
// LoadDocument and written with Save As or Export, so every format decision is the framework's.
namespace vesk {
class TVeskDocument;
}

namespace vesk::cli {

class CliPrompts;

class CliSession {
public:
    explicit CliSession(CliPrompts& prompts);

    // By its name, in any letter case; CliError when no template has it.
    TKDocTemplate& TemplateNamed(const std::string& name) const;

    // Reads a file read-only, with the template LoadDocument chooses; format, when given, is
    // tried first.
    std::unique_ptr<TVeskDocument> Open(
        const std::string& fileName, const std::optional<std::string>& format);

    // The template named, or else the first template that writes files with the file name's
    // extension.
    TKDocTemplate& TemplateForWriting(
        const std::string& fileName, const std::optional<std::string>& format) const;

    // Save As in a native format, Export in any other, with the file dialog answered by the name.
    void Write(TVeskDocument& document, const std::string& fileName, TKDocTemplate& format);

private:
    CliPrompts& prompts_;
    TKDocManager manager_;
};

} // namespace vesk::cli
