#pragma once

#include <QDialog>

class QListWidget;
class QTextEdit;

// The "GlossaryEditor" window: the list of entry names, the body of the entry and the tools to
// add, delete, copy and paste entries. The glossary itself is not kept anywhere yet, so the
// window holds no entries and only Close and Help act; the tools stay disabled.
namespace vesk {

class TGlossaryEditor final : public QDialog {
public:
    // The most the body takes.
    static constexpr int kMaxBodyLength = 32000;

    explicit TGlossaryEditor(QWidget* parent);

private:
    QListWidget* names_ = nullptr;
    QTextEdit* body_ = nullptr;
};

} // namespace vesk
