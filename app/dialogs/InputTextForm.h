#pragma once

#include <QInputDialog>
#include <optional>
#include <string>

// The one-line input box, with the caption, prompt and text the model gives.
namespace vesk {

class TInputTextForm final : public QInputDialog {
public:
    explicit TInputTextForm(QWidget* parent);

    // The text, Windows-1252; nothing on Cancel.
    std::optional<std::string> Ask(
        const std::string& caption, const std::string& prompt, const std::string& initial);
};

} // namespace vesk
