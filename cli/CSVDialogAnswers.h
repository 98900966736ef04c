#pragma once

#include "core/Prompts.h"

#include <optional>

namespace vesk::cli {

// What the command line answers the "CSV Import" option dialog with; what it leaves out stays as
// the dialog shows it.
struct CSVDialogAnswers {
    bool headerRow = false;
    bool fieldTitles = false;
    std::optional<CSVFieldSeparator> fieldSeparator;
    std::optional<CSVQuoteChar> quote;
    bool ignoreEmpty = false;
    std::optional<TTextEncoding> encoding;
};

} // namespace vesk::cli
