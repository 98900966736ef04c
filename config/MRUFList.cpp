/*
 * Keeps recent file names in a vector, newest first and capped at a maximum, and mirrors that
 * vector into a QMenu as numbered actions, optionally after a separator and inside a submenu.
 * Every change to the list or to a display setting calls Rebuild, which takes out the previous
 * entries and creates them afresh; batch_ holds that back while SetItems feeds many names through
 * AddFile. Each action carries its position number to ClickItem, which may drop the item and then
 * emits MRUItemClick with the name.
 */
#include "config/MRUFList.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QMenu>
#include <algorithm>

namespace vesk {

TMRUFileList::TMRUFileList(QObject* parent)
    : QObject(parent)
{
}

TMRUFileList::~TMRUFileList()
{
    RemoveEntries();
}

void TMRUFileList::AddFile(const std::string& fileName)
{
    // The list size stays the same here, so no trimming is needed.
    const auto found = std::find(items_.begin(), items_.end(), fileName);
    if (found != items_.end()) {
        // rotate brings the found name to the front and shifts the ones before it down by one: [a,
        // b, c] with "c" added becomes [c, a, b].
        std::rotate(items_.begin(), found, found + 1);
    } else {
        items_.insert(items_.begin(), fileName);
        // Trim drops names from the end, which holds the oldest.
        Trim();
    }
    // batch_ is set only while SetItems runs, so that call rebuilds the menu once at its end.
    if (!batch_)
        Rebuild();
}

void TMRUFileList::SetItems(const std::vector<std::string>& list)
{
    batch_ = true;
    // Going from the last, oldest name to the first puts each newer one on top, so the result
    // keeps the list's order. A repeated name ends where its first occurrence stood: [a, b, a]
    // gives [a, b]. Names already held stay below the new ones until trimmed.
    for (auto name = list.rbegin(); name != list.rend(); ++name)
        if (!name->empty())
            AddFile(*name);
    batch_ = false;
    Rebuild();
}

void TMRUFileList::SetMaximum(int maximum)
{
    // A maximum of 0 empties the list, and Rebuild then shows nothing.
    maximum_ = std::clamp(maximum, 0, 255);
    Trim();
    Rebuild();
}

void TMRUFileList::SetUseSubmenu(bool on)
{
    useSubmenu_ = on;
    Rebuild();
}

void TMRUFileList::SetInsertSeparator(bool on)
{
    insertSeparator_ = on;
    Rebuild();
}

void TMRUFileList::SetSubmenuName(const QString& name)
{
    submenuName_ = name;
    // The name appears only on the submenu, so nothing needs redrawing otherwise.
    if (useSubmenu_)
        Rebuild();
}

void TMRUFileList::SetMaxCaptionWidth(int width)
{
    maxCaptionWidth_ = width;
    Rebuild();
}

void TMRUFileList::SetFileMenu(QMenu* menu, QAction* anchor)
{
    // RemoveEntries works on menu_, so it has to run while menu_ still points at the old menu.
    RemoveEntries();
    menu_ = menu;
    anchor_ = anchor;
    Rebuild();
}

QMenu* TMRUFileList::Submenu() const noexcept
{
    return submenu_.data();
}

void TMRUFileList::ClickItem(int number)
{
    // Numbers are 1-based, as in the captions; anything outside the list is ignored.
    if (number < 1 || number > static_cast<int>(items_.size()))
        return;
    // The name is copied because the erase below would leave a reference dangling, and the signal
    // is sent after that erase.
    const std::string fileName = items_[static_cast<std::size_t>(number - 1)];
    if (removeOnClick_) {
        items_.erase(items_.begin() + (number - 1));
        // Rebuild releases the action being clicked only through deleteLater, so returning into
        // its triggered handler is still possible.
        Rebuild();
    }
    emit MRUItemClick(fileName);
}

QString TMRUFileList::Caption(int index) const
{
    // Stored names are raw file-system bytes and are decoded with the file-system encoding for
    // display only.
    QString name = QFile::decodeName(QByteArray::fromStdString(items_.at(static_cast<std::size_t>(index))));
    if (maxCaptionWidth_ > 0) {
        // Widths are measured in the font the entry will use: the submenu's, else the menu's, else
        // the application's QMenu font when no menu is set yet.
        const QMenu* menu = submenu_ ? submenu_.data() : menu_.data();
        const QFontMetrics metrics(menu ? menu->font() : QApplication::font("QMenu"));
        name = ShortenPath(name, metrics, maxCaptionWidth_);
    }
    name.replace(QLatin1Char('&'), QLatin1String("&&"));
    // Index 0 with the name "a&b" gives "&1 a&&b", shown as "1 a&b" with 1 as the mnemonic.
    return QLatin1Char('&') + QString::number(index + 1) + QLatin1Char(' ') + name;
}

QString TMRUFileList::ShortenPath(const QString& path, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(path) <= width)
        return path;
    // With no slash, nameStart is 0, so the whole path counts as the file name and the empty
    // folder list below returns it unchanged.
    const qsizetype nameStart = path.lastIndexOf(QLatin1Char('/')) + 1;
    const QString fileName = path.mid(nameStart);
    const QString root = path.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    // SkipEmptyParts drops the empty piece before a leading slash; the root is kept separately in
    // root.
    QStringList folders = path.left(nameStart).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (folders.isEmpty())
        return path;
    const QString ellipsis = QStringLiteral(".../");
    // "/a/b/c/x.txt" tries "/.../b/c/x.txt", then "/.../c/x.txt", then "/.../x.txt". If none fits,
    // the loop ends and ".../x.txt" is returned without the root, whatever its width.
    while (!folders.isEmpty()) {
        folders.removeFirst();
        QString shorter = root + ellipsis;
        for (const QString& folder : folders)
            shorter += folder + QLatin1Char('/');
        shorter += fileName;
        if (metrics.horizontalAdvance(shorter) <= width)
            return shorter;
    }
    return ellipsis + fileName;
}

void TMRUFileList::Trim()
{
    // Trim only shrinks the list; a larger maximum leaves it as it is.
    if (items_.size() > static_cast<std::size_t>(maximum_))
        items_.resize(static_cast<std::size_t>(maximum_));
}

void TMRUFileList::RemoveEntries()
{
    // An entry may be the action whose click is being handled, so the objects go once control
    // is back in the event loop; they leave the menus at once.
    for (const QPointer<QObject>& entry : std::as_const(entries_)) {
        // The pointer is null when the object is already gone, for example when it was destroyed
        // along with its menu.
        if (!entry)
            continue;
        if (auto* action = qobject_cast<QAction*>(entry.data()); action && menu_)
            menu_->removeAction(action);
        // Removing the submenu's menu action takes it out of menu_; the actions inside it go when
        // the submenu itself is deleted.
        if (auto* submenu = qobject_cast<QMenu*>(entry.data()); submenu && menu_)
            menu_->removeAction(submenu->menuAction());
        entry->deleteLater();
    }
    entries_.clear();
    // Submenu() returns null from here until a rebuild creates a new submenu.
    submenu_ = nullptr;
}

void TMRUFileList::Rebuild()
{
    RemoveEntries();
    if (!menu_ || items_.empty())
        return;
    // The anchor is used only while it is still in this menu; a null position makes insertAction
    // append at the end.
    QAction* before = anchor_ && menu_->actions().contains(anchor_.data()) ? anchor_.data() : nullptr;
    if (insertSeparator_) {
        auto* separator = new QAction(menu_);
        separator->setSeparator(true);
        menu_->insertAction(before, separator);
        entries_.append(separator);
    }
    QMenu* target = menu_;
    if (useSubmenu_) {
        submenu_ = new QMenu(submenuName_, menu_);
        menu_->insertMenu(before, submenu_);
        entries_.append(submenu_.data());
        target = submenu_;
        // Inside the submenu, entries are appended in list order.
        before = nullptr;
    }
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        auto* entry = new QAction(Caption(i), target);
        const int number = i + 1;
        // The lambda captures the position, not the name. That is consistent because every change
        // to items_ rebuilds the actions.
        connect(entry, &QAction::triggered, this, [this, number] { ClickItem(number); });
        target->insertAction(before, entry);
        // Entries inside the submenu are not tracked one by one, since they are its children and
        // go with it.
        if (!useSubmenu_)
            entries_.append(entry);
    }
}

} // namespace vesk
