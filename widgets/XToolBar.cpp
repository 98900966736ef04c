#include "widgets/XToolBar.h"

#include "util/Exceptions.h"

#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace vesk {

namespace {

struct DockArea {
    const char* name;
    Qt::ToolBarArea area;
};

constexpr std::array<DockArea, 4> Docks { {
    { TXToolBar::TopDock, Qt::TopToolBarArea },
    { TXToolBar::LeftDock, Qt::LeftToolBarArea },
    { TXToolBar::RightDock, Qt::RightToolBarArea },
    { TXToolBar::BottomDock, Qt::BottomToolBarArea },
} };

std::optional<Qt::ToolBarArea> AreaNamed(const std::string& name)
{
    for (const DockArea& dock : Docks)
        if (name == dock.name)
            return dock.area;
    return std::nullopt;
}

std::string NameOf(Qt::ToolBarArea area)
{
    for (const DockArea& dock : Docks)
        if (dock.area == area)
            return dock.name;
    return {};
}

bool Horizontal(Qt::ToolBarArea area)
{
    return area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea;
}

using Rows = std::vector<std::vector<QToolBar*>>;

// The docked bars of one area, row by row as the window lays them out. The window's layout
// lists its toolbars area by area, row by row, each row in order, and a bar that starts any row
// but the first of its area has a toolbar break before it. Floating bars keep a place in those
// rows without taking room; they are left out, and so are rows that only they hold.
Rows DockedRows(QMainWindow& window, Qt::ToolBarArea area)
{
    Rows rows;
    int line = 0;
    int lineOfLastRow = -1;
    QLayout* layout = window.layout();
    for (int i = 0; QLayoutItem* item = layout->itemAt(i); ++i) {
        auto* bar = qobject_cast<QToolBar*>(item->widget());
        if (!bar || window.toolBarArea(bar) != area)
            continue;
        if (window.toolBarBreak(bar))
            ++line;
        if (bar->isFloating())
            continue;
        if (line != lineOfLastRow) {
            rows.emplace_back();
            lineOfLastRow = line;
        }
        rows.back().push_back(bar);
    }
    return rows;
}

// Where the left and right areas begin: below the menu and the rows of the top area.
int SideAreasTop(QMainWindow& window)
{
    int top = 0;
    if (QWidget* menu = window.menuWidget(); menu && !menu->isHidden())
        top = menu->geometry().bottom() + 1;
    for (const auto& row : DockedRows(window, Qt::TopToolBarArea))
        for (QToolBar* bar : row)
            if (!bar->isHidden())
                top = std::max(top, bar->geometry().bottom() + 1);
    return top;
}

// The offset of a docked bar along its row. The layout is brought up to date first: bars placed
// a moment ago, or on a window not shown yet, have not been given their geometry otherwise.
int OffsetInRow(QMainWindow& window, const QToolBar& bar)
{
    window.layout()->activate();
    const Qt::ToolBarArea area = window.toolBarArea(&bar);
    return Horizontal(area) ? bar.x() : bar.y() - SideAreasTop(window);
}

} // namespace

QMainWindow* TXToolBar::RequireWindow(const QString& name, QMainWindow* window)
{
    if (!window)
        throw ENilPointer(name.toStdString() + " XToolBar must be owned by a form");
    return window;
}

TXToolBar::TXToolBar(const QString& name, const QString& caption, QMainWindow* window)
    : QToolBar(caption, RequireWindow(name, window))
    , window_(window)
{
    setObjectName(name);
    window_->addToolBar(Qt::TopToolBarArea, this);
    window_->installEventFilter(this);
}

bool TXToolBar::IsVisible() const
{
    return !isHidden() || showWithWindow_;
}

void TXToolBar::SetVisible(bool visible)
{
    showWithWindow_ = visible && isFloating() && !window_->isVisible();
    setVisible(visible && !showWithWindow_);
}

std::string TXToolBar::DockName() const
{
    if (isFloating())
        return {};
    return NameOf(window_->toolBarArea(this));
}

int TXToolBar::DockLine() const
{
    if (isFloating())
        return 0;
    const Rows rows = DockedRows(*window_, window_->toolBarArea(this));
    for (std::size_t line = 0; line < rows.size(); ++line)
        if (std::find(rows[line].begin(), rows[line].end(), this) != rows[line].end())
            return static_cast<int>(line);
    return 0;
}

int TXToolBar::DockPos() const
{
    return isFloating() ? 0 : OffsetInRow(*window_, *this);
}

QRect TXToolBar::FloatingBounds() const
{
    return isFloating() ? geometry() : QRect(mapToGlobal(QPoint(0, 0)), size());
}

bool TXToolBar::HasDock(const std::string& dockName)
{
    return AreaNamed(dockName).has_value();
}

int TXToolBar::RowKey(const std::vector<QToolBar*>& bars, int index, Qt::ToolBarArea area)
{
    for (QToolBar* bar : bars)
        if (auto* own = qobject_cast<TXToolBar*>(bar);
            own && own->startUpPlace_ && own->startUpPlace_->area == area)
            return own->startUpPlace_->line;
    return index;
}

int TXToolBar::PositionKey(QMainWindow& window, QToolBar& bar, Qt::ToolBarArea area)
{
    if (auto* own = qobject_cast<TXToolBar*>(&bar);
        own && own->startUpPlace_ && own->startUpPlace_->area == area)
        return own->startUpPlace_->position;
    return OffsetInRow(window, bar);
}

void TXToolBar::Dock(const std::string& dockName, int line, int position)
{
    const std::optional<Qt::ToolBarArea> area = AreaNamed(dockName);
    if (!area)
        return;
    line = std::max(line, 0);
    const bool wasFloating = isFloating();
    const bool visible = IsVisible();
    showWithWindow_ = false;

    // This bar's own row stays, even if it held only this bar: moving a bar within its area must
    // not renumber the rows behind it.
    Rows rows = DockedRows(*window_, *area);
    for (auto& bars : rows)
        bars.erase(std::remove(bars.begin(), bars.end(), this), bars.end());
    // The others' offsets are the ones they have without this bar in front of them.
    window_->removeToolBar(this);

    // The row with that number, or a new one where that number belongs: before the first row
    // with a larger one, else at the end.
    auto row = rows.end();
    for (std::size_t i = 0; i < rows.size() && row == rows.end(); ++i) {
        const int key = RowKey(rows[i], static_cast<int>(i), *area);
        if (key == line)
            row = rows.begin() + static_cast<std::ptrdiff_t>(i);
        else if (key > line)
            row = rows.emplace(rows.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (row == rows.end())
        row = rows.emplace(rows.end());
    const auto before = std::find_if(row->begin(), row->end(),
        [&](QToolBar* bar) { return PositionKey(*window_, *bar, *area) >= position; });
    row->insert(before, this);
    rows.erase(
        std::remove_if(rows.begin(), rows.end(), [](const auto& bars) { return bars.empty(); }), rows.end());

    // Qt adds a bar only at the end of a row, or before another bar: the area is laid down again
    // row by row. Taking a bar out of the window hides it, so each gets back its own state.
    std::vector<std::pair<QToolBar*, bool>> shown;
    for (const auto& bars : rows)
        for (QToolBar* bar : bars)
            shown.emplace_back(bar, bar == this ? visible : !bar->isHidden());
    for (const auto& [bar, wasShown] : shown)
        window_->removeToolBar(bar);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0)
            window_->addToolBarBreak(*area);
        for (QToolBar* bar : rows[i])
            window_->addToolBar(*area, bar);
    }
    for (const auto& [bar, wasShown] : shown)
        bar->setVisible(wasShown);

    if (window_->isVisible())
        startUpPlace_.reset();
    else
        startUpPlace_ = Placement { *area, line, position };
    if (wasFloating)
        emit topLevelChanged(false);
}

void TXToolBar::Float(const QRect& bounds)
{
    const bool wasFloating = isFloating();
    const bool visible = IsVisible();
    // A torn-off bar keeps its place in its row, without taking room, so that the window can
    // take it back; this one is given such a place in the top area if it has none.
    if (window_->toolBarArea(this) == Qt::NoToolBarArea)
        window_->addToolBar(Qt::TopToolBarArea, this);
    // The window kind Qt gives a bar the user tears off.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    startUpPlace_.reset();
    setGeometry(bounds);
    SetVisible(visible);
    if (!wasFloating)
        emit topLevelChanged(true);
}

bool TXToolBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Show) {
        startUpPlace_.reset();
        if (showWithWindow_) {
            showWithWindow_ = false;
            if (isFloating())
                show();
        }
    }
    return QToolBar::eventFilter(watched, event);
}

} // namespace vesk
