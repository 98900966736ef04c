/*
 * Maps each help context number to a help page and an anchor on it, and finds the folder that
 * holds those pages. The table is fixed data in ascending context order, read either whole through
 * HelpTopics or by number through FindHelpTopic. HelpFolder checks two candidate folders in turn,
 * each by the presence of index.html, so a folder without that page counts as no help at all.
 */
#include "app/dialogs/HelpTopics.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace vesk {

namespace {

// Menus and their items, the main window's controls and the dialogs, by number.
constexpr THelpTopic kTopics[] = {
    { 0, "index.html", "contents" },
    { 150, "note-properties.html", "note-properties" },
    { 155, "print.html", "print" },
    { 160, "options.html", "options" },
    { 165, "editing.html", "paragraph" },
    { 170, "page-setup.html", "page-setup" },
    { 180, "find.html", "find" },
    { 181, "replace.html", "replace" },
    { 185, "autosave.html", "autosave" },
    { 186, "note-list.html", "note-list" },
    { 190, "query.html", "query" },
    { 220, "user-information.html", "user-information" },
    { 231, "system-information.html", "system-information" },
    { 240, "note-add.html", "note-add" },
    { 250, "import-export.html", "text-import-options" },
    { 251, "import-export.html", "text-export-options" },
    { 252, "import-export.html", "csv-import-options" },
    { 1010, "main-window.html", "file-menu" },
    { 1020, "documents.html", "new" },
    { 1030, "documents.html", "open" },
    { 1040, "documents.html", "save" },
    { 1050, "documents.html", "save-as" },
    { 1060, "import-export.html", "import" },
    { 1070, "import-export.html", "export" },
    { 1080, "page-setup.html", "page-setup" },
    { 1090, "print-preview.html", "print-preview" },
    { 1100, "print.html", "print" },
    { 1110, "summary-information.html", "summary-information" },
    { 1120, "documents.html", "exit" },
    { 1130, "main-window.html", "edit-menu" },
    { 1140, "editing.html", "undo" },
    { 1150, "editing.html", "clipboard" },
    { 1160, "editing.html", "clipboard" },
    { 1170, "editing.html", "clipboard" },
    { 1180, "editing.html", "clipboard" },
    { 1190, "editing.html", "clipboard" },
    { 1200, "editing.html", "insert-file" },
    { 1210, "find.html", "find" },
    { 1220, "replace.html", "replace" },
    { 1240, "query.html", "query" },
    { 1250, "finding.html", "go-to" },
    { 1260, "main-window.html", "note-menu" },
    { 1270, "note-add.html", "note-add" },
    { 1280, "notes.html", "rename" },
    { 1290, "notes.html", "marking" },
    { 1300, "note-properties.html", "note-properties" },
    { 1310, "notes.html", "moving" },
    { 1320, "main-window.html", "format-menu" },
    { 1330, "editing.html", "font" },
    { 1340, "editing.html", "paragraph" },
    { 1350, "editing.html", "styles" },
    { 1360, "editing.html", "styles" },
    { 1370, "main-window.html", "tools-menu" },
    { 1380, "options.html", "options" },
    { 1390, "editing.html", "autodial" },
    { 1400, "note-list.html", "note-list" },
    { 1410, "notes.html", "marking" },
    { 1420, "editing.html", "timestamp" },
    { 1430, "editing.html", "word-count" },
    { 1431, "editing.html", "fill-text" },
    { 1432, "password.html", "password" },
    { 1450, "editing.html", "glossary" },
    { 1460, "editing.html", "glossary" },
    { 1470, "editing.html", "glossary" },
    { 1490, "main-window.html", "help-menu" },
    { 1500, "index.html", "contents" },
    { 1510, "using-help.html", "search" },
    { 1520, "using-help.html", "using-help" },
    { 1540, "system-information.html", "system-information" },
    { 1541, "main-window.html", "web-site" },
    { 1550, "main-window.html", "about" },
    { 1560, "main-window.html", "main-toolbar" },
    { 1570, "main-window.html", "format-toolbar" },
    { 1580, "main-window.html", "status-bar" },
    { 1590, "main-window.html", "outline" },
    { 1600, "main-window.html", "editor" },
};

// A folder counts as holding the help only when its index.html exists; the other pages are not
// checked, and an empty or missing folder gives false.
bool HoldsPages(const QString& folder)
{
    return QFileInfo::exists(folder + QStringLiteral("/index.html"));
}

} // namespace

// The array has static storage, so the span stays valid for the whole run; callers see every row
// in table order, several rows sharing a page or even a page and anchor.
std::span<const THelpTopic> HelpTopics()
{
    return kTopics;
}

// Linear scan that returns the first row with the number. Each context appears once in the table,
// so first and only coincide. For example 1160 gives editing.html with anchor clipboard, and 1000
// gives nullptr.
const THelpTopic* FindHelpTopic(int context)
{
    const auto* found = std::find_if(
        std::begin(kTopics), std::end(kTopics), [context](const THelpTopic& t) { return t.context == context; });
    return found == std::end(kTopics) ? nullptr : found;
}

// The installed location is tried first. A program in /opt/vesk/bin gives
// /opt/vesk/share/vesk/help once cleanPath folds the "bin/.." away.
QString HelpFolder()
{
    const QString installed
        = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/vesk/help"));
    if (HoldsPages(installed))
        return installed;
    // Fallback to the build tree's folder, a path compiled in through the macro; when it lacks
    // index.html too the result is empty, which the help window reads as help not installed.
    const QString built = QString::fromUtf8(VESK_BUILD_HELP_DIR);
    return HoldsPages(built) ? built : QString();
}

} // namespace vesk
