#pragma once

#include "core/Prompts.h"

#include <string>

class QWidget;

// The message box and the Yes/No(/Cancel) question: Qt's own boxes, made for each showing.
namespace vesk {

// A modal message box of the kind, captioned "Vesk+" when the caption is empty.
void ShowMessage(QWidget* parent, MessageKind kind, const std::string& text, const std::string& caption);

// Yes is the default button, or No when defaultNo is set; Escape answers Cancel, or No when
// there is no Cancel.
Answer AskQuestion(QWidget* parent, const std::string& text, const std::string& caption, bool withCancel,
    bool defaultNo = false);

} // namespace vesk
