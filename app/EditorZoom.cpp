/*
 * Zooms a QTextEdit without touching its fonts: the document is laid out for a 1×1 image whose
 * dots per metre are the editor's logical DPI times 1 + 0.1 × steps. The object is a child of the
 * editor. It filters Ctrl key presses on the editor and Ctrl+wheel on its viewport, and turns each
 * into a step change. Change emits Changed only when the clamped value really moved. SetSteps
 * applies a value without the signal.
 */
#include "app/EditorZoom.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QTextEdit>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace vesk {

namespace {

constexpr double kStep = 0.1;
// Converts dots per inch to dots per metre: 96 dpi at 3 steps gives 96 × 1.3 / 0.0254 ≈ 4913.
constexpr double kInchesPerMetre = 1 / 0.0254;

} // namespace

TEditorZoom::TEditorZoom(QTextEdit& editor)
    : QObject(&editor)
    , editor_(editor)
    , device_(1, 1, QImage::Format_ARGB32)
{
    editor_.installEventFilter(this);
    // The editor zooms the widget's font on Ctrl+wheel, which text with sizes of its own ignores.
    editor_.viewport()->installEventFilter(this);
}

void TEditorZoom::SetSteps(int steps)
{
    // The value is clamped first. A wheel turn past kMaxSteps therefore leaves steps_ as it was,
    // and Change emits nothing.
    steps_ = std::clamp(steps, kMinSteps, kMaxSteps);
    QAbstractTextDocumentLayout* layout = editor_.document()->documentLayout();
    if (steps_ == 0) {
        // At zero steps the layout goes back to the editor's own paint device instead of an image.
        layout->setPaintDevice(nullptr);
    } else {
        const double factor = 1 + kStep * steps_;
        device_.setDotsPerMeterX(
            static_cast<int>(std::lround(editor_.logicalDpiX() * factor * kInchesPerMetre)));
        device_.setDotsPerMeterY(
            static_cast<int>(std::lround(editor_.logicalDpiY() * factor * kInchesPerMetre)));
        layout->setPaintDevice(&device_);
    }
    // Every character is marked dirty, so the whole document is laid out again for the new
    // resolution.
    editor_.document()->markContentsDirty(0, editor_.document()->characterCount());
    editor_.viewport()->update();
}

void TEditorZoom::Change(int steps)
{
    const int before = steps_;
    SetSteps(steps);
    if (steps_ != before)
        emit Changed(steps_);
}

bool TEditorZoom::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && watched == editor_.viewport()) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // A wheel event without Ctrl, or with only a horizontal delta, goes on to the editor and
        // scrolls as usual.
        if (!(wheel->modifiers() & Qt::ControlModifier) || wheel->angleDelta().y() == 0)
            return false;
        // Each wheel event moves one step, however large its delta.
        Change(steps_ + (wheel->angleDelta().y() > 0 ? 1 : -1));
        // The event is consumed, so the editor's own Ctrl+wheel font zoom does not also run.
        return true;
    }
    if (event->type() == QEvent::KeyPress && watched == &editor_) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!(key->modifiers() & Qt::ControlModifier))
            return false;
        switch (key->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal: // Ctrl++ without Shift on keyboards where + shares the key with =
            Change(steps_ + 1);
            return true;
        case Qt::Key_Minus:
            Change(steps_ - 1);
            return true;
        case Qt::Key_0:
            Change(0);
            return true;
        default:
            return false;
        }
    }
    return false;
}

} // namespace vesk
