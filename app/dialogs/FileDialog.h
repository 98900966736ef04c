#pragma once

#include "core/Prompts.h"

#include <QFileDialog>
#include <QStringList>
#include <optional>

class QCheckBox;

// The open and save file dialog. Qt's own (not the desktop's) is used so that the read-only
// check box can be placed in it, and so that every desktop shows the same dialog. A Save dialog
// whose default extension is not one of a filter completes a name typed without an extension with
// the chosen filter's own extension instead, so that the overwrite question is about the file
// that will really be written.
namespace vesk {

class FileDialog final : public QFileDialog {
public:
    FileDialog(QWidget* parent, const FileRequest& request);

    // Made for each request, since the kind, the filters and the read-only box differ with each.
    // Nothing on Cancel; a name typed without an extension comes back with the default one.
    static std::optional<FileChoice> Ask(QWidget* parent, const FileRequest& request);

    void accept() override;

private:
    FileChoice Choice() const;
    void completeWithFilter(const QString& nameFilter);
    void addReadOnlyBox();
    bool acceptableForSaving();

    FileRequest request_;
    QStringList filters_;
    QCheckBox* readOnly_ = nullptr;
};

} // namespace vesk
