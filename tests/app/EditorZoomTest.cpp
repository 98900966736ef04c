/*
 * Zooms the note editor with Ctrl key presses and Ctrl wheel events through the main form fixture.
 * The zoom is measured as the laid-out height of the editor's first line. The tests check that the
 * note, the editor and the document stay unmodified, and that the step count survives in the
 * settings file into a new window.
 */
#include "app/EditorZoom.h"

#include "MainFormTestSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QWheelEvent>

namespace vesk {
namespace {

using EditorZoom = MainFormFixture;

// The first block's bounding height follows the zoomed font size, so comparing heights tells
// whether the zoom moved.
double LineHeight(const TKRichEdit& editor)
{
    return editor.document()->documentLayout()->blockBoundingRect(editor.document()->begin()).height();
}

void CtrlWheel(QWidget* viewport, int delta)
{
    const QPointF at(10, 10);
    // The angle delta is (0, delta) with Ctrl held, and sendEvent delivers it at once, so the
    // height can be read straight after.
    QWheelEvent wheel(at, viewport->mapToGlobal(at), {}, QPoint(0, delta), Qt::NoButton, Qt::ControlModifier,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
}

// The zoom changes how big the text looks, never the note or the document.
TEST_F(EditorZoom, KeysAndTheWheelZoomTheViewOnly)
{
    TNote* note = addNote("Zoomed", false);
    TKRichEdit* editor = form->Pane().Editor();
    focus(editor);
    QTest::keyClicks(editor, "some text");
    // Showing the root and then the note again stores the typed text and reloads it unmodified,
    // which gives the baseline that the end of the test compares against.
    form->Pane().ShowNote(&root());
    form->Pane().ShowNote(note);
    document().SetModified(false);
    const std::string text = note->Text();
    const double normal = LineHeight(*editor);

    focus(editor);
    QTest::keyClick(editor, Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Equal, Qt::ControlModifier);
    const double larger = LineHeight(*editor);
    EXPECT_GT(larger, normal * 1.1);
    QTest::keyClick(editor, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_LT(LineHeight(*editor), larger);
    // Plus and Equal each zoomed one step and Minus took one back, so one notch up returns to two
    // steps: the same height and a settings value of 2.
    CtrlWheel(editor->viewport(), 120);
    EXPECT_EQ(LineHeight(*editor), larger);
    EXPECT_EQ(settings->EditorZoom, 2);
    QTest::keyClick(editor, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(LineHeight(*editor), normal);
    // Ctrl+0 returns to zero steps, so a notch down must go below the normal height.
    CtrlWheel(editor->viewport(), -120);
    EXPECT_LT(LineHeight(*editor), normal);

    EXPECT_EQ(editor->GetPlainText(), "some text");
    EXPECT_FALSE(editor->Modified());
    form->Pane().CommitEditor();
    EXPECT_EQ(note->Text(), text);
    EXPECT_FALSE(document().Modified());
}

TEST_F(EditorZoom, IsKeptInTheSettingsForTheNextStart)
{
    focus(form->Pane().Editor());
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(form->Pane().Editor(), Qt::Key_Plus, Qt::ControlModifier);
    form.reset(); // the window saves the settings as it goes

    // A fresh configuration read from the same file, so the checks below see only what the closed
    // window saved.
    TVConfiguration next(path("Vesk.reg"));
    form = std::make_unique<TMainForm>(next);
    setPrompts(&scripted);
    EXPECT_EQ(next.EditorZoom, 3);
    EXPECT_EQ(form->Pane().Zoom()->Steps(), 3);
    form.reset();
}

} // namespace
} // namespace vesk
