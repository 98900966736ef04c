#pragma once

#include <QObject>
#include <QPoint>
#include <QStringList>

class QDropEvent;
class QMimeData;
class QWidget;

// Lets files be dropped on a widget (the owner) and reports their names. Drags that bring no
// local file are left to the owner's own handling, so a widget that takes text drops keeps
// doing so.
namespace vesk {

class TFileDrag : public QObject {
    Q_OBJECT
public:
    // Raises ENilPointer "TFileDrag must be owned by a window" without an owner.
    explicit TFileDrag(QWidget* owner);
    ~TFileDrag() override;

    bool EnableDrop() const noexcept { return enableDrop_; }
    void SetEnableDrop(bool enable);

    // The local file names of the last drop, in the order the drag carried them, and where in
    // the owner it happened.
    const QStringList& Files() const noexcept { return files_; }
    int FileCount() const noexcept { return static_cast<int>(files_.size()); }
    QPoint DropPoint() const noexcept { return dropPoint_; }

    // The local file names a drag carries; links to anything but local files are left out.
    static QStringList LocalFiles(const QMimeData* data);

signals:
    void FilesDropped(const QStringList& paths);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QWidget* RequireOwner(QWidget* owner);
    void Drop(QDropEvent& event);

    QWidget* owner_;
    // Whether the owner took drops before it was given this component, so that switching drops
    // off gives it back what it had.
    bool ownerAcceptedDrops_;
    bool enableDrop_ = true;
    QStringList files_;
    QPoint dropPoint_;
};

} // namespace vesk
