#pragma once

#include "util/TextEncoding.h"

#include <optional>
#include <string>

namespace vesk::cli {

// What the command line answers the "Text Import" and "Text Export" option dialogs with; what it
// leaves out stays as the dialog shows it.
struct TextDialogAnswers {
    std::optional<std::string> separator; // Windows-1252, at most kNoteSeparatorMaxLength bytes
    bool noFill = false;
    bool noIndent = false;
    bool noWrap = false;
    std::optional<int> wrapColumn; // kWrapColumnMin to kWrapColumnMax
    // Writing, Automatic stands for UTF-8.
    std::optional<TTextEncoding> encoding;
    std::optional<TLineEnds> lineEnds;
};

} // namespace vesk::cli
