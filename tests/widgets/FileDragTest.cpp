/*
 * Checks TFileDrag, a component put on a widget that takes drags carrying local file links, emits
 * FilesDropped with their paths and keeps the last drop's files, count and point. DragAndDrop
 * plays an enter followed by a drop on a widget. DropWindow gives each test a shown window with
 * the component and a QSignalSpy on its signal. The tests also cover refusing drags without files,
 * switching drops off, sharing a widget that takes its own drops, and how the component's lifetime
 * is tied to its owner.
 */
#include "widgets/FileDrag.h"

#include "util/Exceptions.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QTextEdit>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

namespace vesk {
namespace {

// What the two events reported; dropAccepted is false whenever the enter was refused, since no
// drop is sent then.
struct DropResult {
    bool enterAccepted;
    bool dropAccepted;
};

// A drag from outside that enters the widget at a point and is let go there, as the window
// system delivers it.
DropResult DragAndDrop(QWidget& widget, const QMimeData& data, QPoint at = QPoint(30, 20))
{
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &enter);
    QDropEvent drop(at, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    // A refused enter means no drop follows, so a drop that reaches the component anyway has to be
    // sent by hand, as DragsWithoutLocalFilesAreRefused does.
    if (enter.isAccepted())
        QApplication::sendEvent(&widget, &drop);
    return { enter.isAccepted(), enter.isAccepted() && drop.isAccepted() };
}

// Returns an owning pointer; callers that write *Urls(...) inside a call rely on the temporary
// living until the end of that statement.
std::unique_ptr<QMimeData> Urls(const QList<QUrl>& urls)
{
    auto data = std::make_unique<QMimeData>();
    data->setUrls(urls);
    return data;
}

// Members are built in declaration order: window must come before drag, whose constructor takes
// &window, and drag before spy, which watches it. The component is not deleted here; the window
// takes it down with it (see GoesWithItsOwner).
struct DropWindow {
    DropWindow()
        : drag(new TFileDrag(&window))
        , spy(drag, &TFileDrag::FilesDropped)
    {
        window.resize(300, 200);
        window.show();
    }
    QWidget window;
    TFileDrag* drag;
    QSignalSpy spy;
};

TEST(FileDrag, OneDroppedFileIsReportedByName)
{
    DropWindow w;
    const auto data = Urls({ QUrl::fromLocalFile("/home/u/Notes 1.vesk") });
    const DropResult result = DragAndDrop(w.window, *data, QPoint(40, 25));
    EXPECT_TRUE(result.enterAccepted);
    EXPECT_TRUE(result.dropAccepted);
    ASSERT_EQ(w.spy.count(), 1);
    // The signal's first argument is the path list; the space in the name comes back as a space,
    // not percent-encoded.
    EXPECT_EQ(w.spy.at(0).at(0).toStringList(), QStringList { "/home/u/Notes 1.vesk" });
    EXPECT_EQ(w.drag->Files(), QStringList { "/home/u/Notes 1.vesk" });
    EXPECT_EQ(w.drag->FileCount(), 1);
    EXPECT_EQ(w.drag->DropPoint(), QPoint(40, 25));
}

TEST(FileDrag, TwoDroppedFilesAreBothReported)
{
    DropWindow w;
    const auto data = Urls({ QUrl::fromLocalFile("/tmp/a.vesk"), QUrl::fromLocalFile("/tmp/b.txt") });
    EXPECT_TRUE(DragAndDrop(w.window, *data).dropAccepted);
    ASSERT_EQ(w.spy.count(), 1);
    // Both paths arrive in the order dropped, and the .txt file counts too: the extension is not
    // filtered.
    EXPECT_EQ(w.spy.at(0).at(0).toStringList(), (QStringList { "/tmp/a.vesk", "/tmp/b.txt" }));
    EXPECT_EQ(w.drag->FileCount(), 2);
}

TEST(FileDrag, EachDropReplacesTheLastOnesFiles)
{
    DropWindow w;
    DragAndDrop(w.window, *Urls({ QUrl::fromLocalFile("/tmp/a.vesk"), QUrl::fromLocalFile("/tmp/b.vesk") }));
    DragAndDrop(w.window, *Urls({ QUrl::fromLocalFile("/tmp/c.vesk") }));
    EXPECT_EQ(w.drag->Files(), QStringList { "/tmp/c.vesk" });
}

// Links to anything but local files are no files to open.
TEST(FileDrag, OnlyLocalFilesCount)
{
    DropWindow w;
    // One web link and one local file: the drag is still taken, and only the local path is
    // reported.
    DragAndDrop(w.window, *Urls({ QUrl("https://example.org/a.vesk"), QUrl::fromLocalFile("/tmp/a.vesk") }));
    ASSERT_EQ(w.spy.count(), 1);
    EXPECT_EQ(w.spy.at(0).at(0).toStringList(), QStringList { "/tmp/a.vesk" });
}

TEST(FileDrag, DragsWithoutLocalFilesAreRefused)
{
    DropWindow w;
    QMimeData text;
    text.setText("some words");
    const auto web = Urls({ QUrl("https://example.org/") });
    // Plain text, and a list holding only a web link; each must be refused at enter.
    for (const QMimeData* data :
        { static_cast<const QMimeData*>(&text), static_cast<const QMimeData*>(web.get()) }) {
        EXPECT_FALSE(DragAndDrop(w.window, *data).enterAccepted);
        // A drop that arrives all the same reports nothing.
        QDropEvent drop(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w.window, &drop);
    }
    EXPECT_EQ(w.spy.count(), 0);
    // Neither the refused enters nor the forced drops left any files behind.
    EXPECT_EQ(w.drag->FileCount(), 0);
}

TEST(FileDrag, SwitchedOffItTakesNoDrops)
{
    DropWindow w;
    // A plain QWidget does not take drops by default, so this shows the component turned them on
    // for its owner.
    EXPECT_TRUE(w.window.acceptDrops());
    // Switching off also turns the owner's acceptDrops off, so the enter is refused before the
    // component sees it.
    w.drag->SetEnableDrop(false);
    EXPECT_FALSE(w.window.acceptDrops());
    EXPECT_FALSE(DragAndDrop(w.window, *Urls({ QUrl::fromLocalFile("/tmp/a.vesk") })).enterAccepted);
    EXPECT_EQ(w.spy.count(), 0);
    w.drag->SetEnableDrop(true);
    EXPECT_TRUE(DragAndDrop(w.window, *Urls({ QUrl::fromLocalFile("/tmp/a.vesk") })).dropAccepted);
    EXPECT_EQ(w.spy.count(), 1);
}

// The editor takes dropped text itself; with the component on it, files go to the component and
// text still goes into the editor.
TEST(FileDrag, TheOwnersOwnDropsStay)
{
    QTextEdit editor;
    editor.resize(300, 200);
    editor.show();
    // On the viewport, where the editor's drag and drop events arrive.
    auto* drag = new TFileDrag(editor.viewport());
    QSignalSpy spy(drag, &TFileDrag::FilesDropped);
    QMimeData text;
    text.setText("dropped words");
    // Text without file links passes through to the editor, which inserts it; the component stays
    // silent.
    EXPECT_TRUE(DragAndDrop(*editor.viewport(), text).dropAccepted);
    EXPECT_TRUE(editor.toPlainText().contains("dropped words"));
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(DragAndDrop(*editor.viewport(), *Urls({ QUrl::fromLocalFile("/tmp/a.vesk") })).dropAccepted);
    EXPECT_EQ(spy.count(), 1);
    // The file drop went to the component only; the editor did not insert the path as text.
    EXPECT_FALSE(editor.toPlainText().contains("a.vesk"));

    // Removed, it leaves the editor taking drops as before.
    delete drag;
    EXPECT_TRUE(editor.viewport()->acceptDrops());
}

TEST(FileDrag, RemovedItStopsTakingDrops)
{
    QWidget window;
    auto* drag = new TFileDrag(&window);
    delete drag;
    // Unlike the editor's viewport above, this widget took no drops before the component came, and
    // removal leaves it that way again.
    EXPECT_FALSE(window.acceptDrops());
    EXPECT_FALSE(DragAndDrop(window, *Urls({ QUrl::fromLocalFile("/tmp/a.vesk") })).enterAccepted);
}

TEST(FileDrag, GoesWithItsOwner)
{
    auto* window = new QWidget;
    // QPointer turns null once the object is deleted, so this checks that deleting the owner
    // deletes the component too.
    QPointer<TFileDrag> drag = new TFileDrag(window);
    delete window;
    EXPECT_TRUE(drag.isNull());
}

TEST(FileDrag, NeedsAnOwner)
{
    // A null owner is refused at construction with ENilPointer.
    EXPECT_THROW(TFileDrag(nullptr), ENilPointer);
}

} // namespace
} // namespace vesk
