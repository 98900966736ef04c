/*
 * Watches the owner widget's events through an event filter, and while drops are enabled it
 * accepts as copies only drags that carry local files; a drop stores the file names and the point,
 * then emits FilesDropped. The owner's own drop setting is saved at construction and put back when
 * drops are switched off or when this component is destroyed, unless the owner has already gone.
 */
#include "widgets/FileDrag.h"

#include "util/Exceptions.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace vesk {

QWidget* TFileDrag::RequireOwner(QWidget* owner)
{
    // This runs in the base initializer, so a missing owner throws before the QObject is built
    // with it as its parent.
    if (!owner)
        throw ENilPointer("TFileDrag must be owned by a window");
    return owner;
}

TFileDrag::TFileDrag(QWidget* owner)
    : QObject(RequireOwner(owner))
    , owner_(owner)
    , ownerAcceptedDrops_(owner->acceptDrops())
{
    // The owner's previous setting was read in the initializer list, before this line turns drops
    // on.
    owner_->setAcceptDrops(true);
    owner_->installEventFilter(this);
    // A widget says it is going before it deletes its children, this component among them; from
    // then on there is nothing left to give back.
    connect(owner_, &QObject::destroyed, this, [this] { owner_ = nullptr; });
}

TFileDrag::~TFileDrag()
{
    if (!owner_)
        return;
    owner_->removeEventFilter(this);
    owner_->setAcceptDrops(ownerAcceptedDrops_);
}

void TFileDrag::SetEnableDrop(bool enable)
{
    enableDrop_ = enable;
    if (owner_)
        owner_->setAcceptDrops(enable || ownerAcceptedDrops_);
}

QStringList TFileDrag::LocalFiles(const QMimeData* data)
{
    QStringList files;
    // With no data or no URLs, the result is an empty list.
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    return files;
}

bool TFileDrag::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != owner_ || !enableDrop_)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto& drag = static_cast<QDragMoveEvent&>(*event);
        // Returning false without accepting leaves drags that carry no local file to the owner's
        // own handlers.
        if (LocalFiles(drag.mimeData()).isEmpty())
            return false;
        drag.setDropAction(Qt::CopyAction);
        drag.accept();
        return true;
    }
    case QEvent::Drop: {
        auto& drop = static_cast<QDropEvent&>(*event);
        if (LocalFiles(drop.mimeData()).isEmpty())
            return false;
        Drop(drop);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

void TFileDrag::Drop(QDropEvent& event)
{
    // The state is stored before the signal is emitted, so a connected slot can read Files and
    // DropPoint.
    files_ = LocalFiles(event.mimeData());
    dropPoint_ = event.position().toPoint();
    event.setDropAction(Qt::CopyAction);
    event.accept();
    emit FilesDropped(files_);
}

} // namespace vesk
