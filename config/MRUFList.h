#pragma once

#include "core/KDocManager.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <string>
#include <vector>

class QAction;
class QFontMetrics;
class QMenu;

// The most recently used document files, newest first, shown as numbered entries of the File
// menu. The document manager adds every file opened or saved; choosing an entry reports its name
// through MRUItemClick, and the owner opens it. The list is kept by the settings (item "MRU").
namespace vesk {

class TMRUFileList : public QObject, public IKRecentFiles {
    Q_OBJECT
public:
    explicit TMRUFileList(QObject* parent = nullptr);
    ~TMRUFileList() override;

    // File names are the file system's bytes. A name already listed moves to the top; a new one
    // goes on top and the oldest drop off past Maximum. Names compare exactly, letter case
    // included, since two names that differ only in case are two files here.
    void AddFile(const std::string& fileName) override;
    // Takes a whole list, newest first, rebuilding the menu once. Empty names are skipped: no
    // file can be opened by them.
    void SetItems(const std::vector<std::string>& list);
    const std::vector<std::string>& Items() const noexcept { return items_; }

    int Maximum() const noexcept { return maximum_; }
    // 0 to 255; a lower maximum drops the oldest entries.
    void SetMaximum(int maximum);
    bool RemoveOnClick() const noexcept { return removeOnClick_; }
    void SetRemoveOnClick(bool on) noexcept { removeOnClick_ = on; }
    bool UseSubmenu() const noexcept { return useSubmenu_; }
    void SetUseSubmenu(bool on);
    bool InsertSeparator() const noexcept { return insertSeparator_; }
    void SetInsertSeparator(bool on);
    const QString& SubmenuName() const noexcept { return submenuName_; }
    void SetSubmenuName(const QString& name);
    // Pixels in the menu's font that a name may take in its entry; 0 shows names whole.
    int MaxCaptionWidth() const noexcept { return maxCaptionWidth_; }
    void SetMaxCaptionWidth(int width);

    // Where the entries go: into the menu just before the anchor, or at the menu's end when the
    // anchor is nullptr. Entries already shown move there.
    void SetFileMenu(QMenu* menu, QAction* anchor = nullptr);
    // The submenu the entries are in, while UseSubmenu is set and the list is not empty.
    QMenu* Submenu() const noexcept;

    // Chooses entry number (1 = newest) as a click on it does.
    void ClickItem(int number);

    // "&" and the number, a blank and the name shortened to MaxCaptionWidth, with the name's own
    // ampersands doubled so that they show.
    QString Caption(int index) const;

    // The path made to fit width pixels: leading folders are replaced by "..." one after
    // another, then the root goes too; the file name itself is never shortened.
    static QString ShortenPath(const QString& path, const QFontMetrics& metrics, int width);

signals:
    // An entry was chosen; it has already left the list when RemoveOnClick is set.
    void MRUItemClick(const std::string& fileName);

private:
    void RemoveEntries();
    void Rebuild();
    void Trim();

    std::vector<std::string> items_;
    int maximum_ = 5;
    bool removeOnClick_ = true;
    bool useSubmenu_ = false;
    bool insertSeparator_ = true;
    QString submenuName_ = QStringLiteral("Reopen");
    int maxCaptionWidth_ = 200;
    bool batch_ = false;
    QPointer<QMenu> menu_;
    QPointer<QAction> anchor_;
    QPointer<QMenu> submenu_;
    // Everything put into the menus by the last rebuild.
    QList<QPointer<QObject>> entries_;
};

} // namespace vesk
