/*
 * Implements the single help window: tabs for a contents tree, a keyword index and a full-text
 * search beside a text browser with back and forward. The constructor reads every page of the help
 * folder once into pages_ (file, title, keywords, lower-cased plain text), and the tabs are built
 * from that list, so LoadPages must run before FillContents and FillIndex. Contents items, index
 * entries and search hits all keep their page's file name under kFileRole, and every route ends in
 * OpenItemPage, which hands the name to the browser. Present brings the window forward, lending it
 * to a running modal dialog when there is one.
 */
#include "app/dialogs/HelpWindow.h"

#include "app/dialogs/HelpTopics.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace vesk {

namespace {

// Item data role under which contents items, index entries and search hits store the page file
// name; an item without it (the "no page" hit) opens nothing.
constexpr int kFileRole = Qt::UserRole;

// Runs the pattern case-insensitively with "." spanning line breaks and returns capture group 1
// with its whitespace collapsed, so "<TITLE>\n  Find  text</title>" gives "Find text"; no match
// gives an empty string.
QString Captured(const QString& html, const QString& pattern)
{
    const QRegularExpressionMatch match = QRegularExpression(pattern,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption)
                                              .match(html);
    return match.hasMatch() ? match.captured(1).simplified() : QString();
}

// An unreadable or missing file reads as empty text, which the callers then treat as a page with
// no title, keywords or text, or as an empty contents list.
QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Sets the object name and hands the same pointer back, so a widget can be made, named and stored
// in one expression.
template <typename T> T* Named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

// The QPointer turns null if the window is ever deleted, for instance together with a dialog
// Present made its parent, and the next call then builds a fresh window instead of returning a
// dangling one.
THelpWindow& THelpWindow::Instance()
{
    static QPointer<THelpWindow> window;
    if (!window)
        window = new THelpWindow;
    return *window;
}

THelpWindow::THelpWindow()
    : folder_(HelpFolder())
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Vesk+ Help"));
    // Without this, an open help window would keep the program running after its main window
    // closed.
    setAttribute(Qt::WA_QuitOnClose, false);

    tabs_ = Named(new QTabWidget, "CTabs");
    contents_ = Named(new QTreeWidget, "CContents");
    contents_->setHeaderHidden(true);
    tabs_->addTab(contents_, QStringLiteral("&Contents"));

    auto* indexPage = new QWidget;
    indexFilter_ = Named(new QLineEdit, "CIndexFilter");
    indexFilter_->setPlaceholderText(QStringLiteral("Type the first letters of a keyword"));
    index_ = Named(new QListWidget, "CIndex");
    auto* indexLayout = new QVBoxLayout(indexPage);
    indexLayout->addWidget(indexFilter_);
    indexLayout->addWidget(index_);
    tabs_->addTab(indexPage, QStringLiteral("&Index"));

    auto* searchPage = new QWidget;
    searchText_ = Named(new QLineEdit, "CSearchText");
    searchText_->setPlaceholderText(QStringLiteral("Words to find"));
    auto* searchButton = Named(new QPushButton(QStringLiteral("&Search")), "BSearch");
    hits_ = Named(new QListWidget, "CSearchHits");
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(searchText_);
    searchRow->addWidget(searchButton);
    auto* searchLayout = new QVBoxLayout(searchPage);
    searchLayout->addLayout(searchRow);
    searchLayout->addWidget(hits_);
    tabs_->addTab(searchPage, QStringLiteral("&Search"));

    browser_ = Named(new QTextBrowser, "CBrowser");
    browser_->setOpenExternalLinks(true);
    back_ = Named(new QToolButton, "BBack");
    back_->setText(QStringLiteral("&Back"));
    back_->setEnabled(false);
    forward_ = Named(new QToolButton, "BForward");
    forward_->setText(QStringLiteral("&Forward"));
    forward_->setEnabled(false);
    auto* toolRow = new QHBoxLayout;
    toolRow->addWidget(back_);
    toolRow->addWidget(forward_);
    toolRow->addStretch();
    auto* right = new QWidget;
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addLayout(toolRow);
    rightLayout->addWidget(browser_);

    auto* splitter = new QSplitter;
    splitter->addWidget(tabs_);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
    resize(900, 640);

    connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);
    // A highlight belongs to the page of the search hit only.
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] { Highlight({}); });
    // Both activation (Enter, double click) and a single click open the item's page.
    connect(contents_, &QTreeWidget::itemActivated, this,
        [this](QTreeWidgetItem* item) { OpenItemPage(item->data(0, kFileRole).toString()); });
    connect(contents_, &QTreeWidget::itemClicked, this,
        [this](QTreeWidgetItem* item) { OpenItemPage(item->data(0, kFileRole).toString()); });
    // textEdited fires only for the user's typing, so the jump to a matching keyword follows what
    // was typed and never programmatic changes.
    connect(indexFilter_, &QLineEdit::textEdited, this, &THelpWindow::FilterIndex);
    connect(indexFilter_, &QLineEdit::returnPressed, this, [this] {
        if (QListWidgetItem* item = index_->currentItem())
            OpenItemPage(item->data(kFileRole).toString());
    });
    // Both signals carry a QListWidgetItem*, so one loop can connect them to the same handler.
    for (auto signal : { &QListWidget::itemActivated, &QListWidget::itemClicked })
        connect(index_, signal, this,
            [this](QListWidgetItem* item) { OpenItemPage(item->data(kFileRole).toString()); });
    connect(searchText_, &QLineEdit::returnPressed, this, &THelpWindow::Search);
    connect(searchButton, &QPushButton::clicked, this, &THelpWindow::Search);
    for (auto signal : { &QListWidget::itemActivated, &QListWidget::itemClicked })
        connect(hits_, signal, this, &THelpWindow::OpenHit);

    // Order matters: the contents tree and the index take their titles and keywords from the pages
    // LoadPages has just read.
    LoadPages();
    FillContents();
    FillIndex();
    if (folder_.isEmpty())
        browser_->setHtml(QStringLiteral(
            "<h1>Help is not installed</h1><p>Vesk+ looked for its help pages in share/vesk/help beside "
            "its program folder and found none. Reinstalling Vesk+ puts them back.</p>"));
    else {
        // The search path lets the bare file names stored in items and topics, such as
        // "find.html", resolve inside the help folder.
        browser_->setSearchPaths({ folder_ });
        // Qt's rich text takes a linked stylesheet only with type="text/css", which pages written
        // for browsers leave out; every page links the one stylesheet, so it is the default.
        browser_->document()->setDefaultStyleSheet(
            ReadText(QDir(folder_).filePath(QStringLiteral("style.css"))));
    }
}

// Pages are read in file-name order, so pages_ and the search hits follow that order. The keywords
// come only from a meta tag written with name before content and in double quotes; "find, Replace
// ,," yields "find" and "Replace". The text is taken through QTextDocument so that markup never
// matches a search word.
void THelpWindow::LoadPages()
{
    if (folder_.isEmpty())
        return;
    const QDir dir(folder_);
    for (const QString& file : dir.entryList({ QStringLiteral("*.html") }, QDir::Files, QDir::Name)) {
        const QString html = ReadText(dir.filePath(file));
        TPage page { file, Captured(html, QStringLiteral("<title>(.*?)</title>")), {}, {} };
        const QString keywords
            = Captured(html, QStringLiteral("<meta\\s+name=\"keywords\"\\s+content=\"([^\"]*)\""));
        for (const QString& keyword : keywords.split(QLatin1Char(','), Qt::SkipEmptyParts))
            page.keywords << keyword.trimmed();
        QTextDocument document;
        document.setHtml(html);
        page.text = document.toPlainText().toLower();
        pages_.push_back(std::move(page));
    }
}

// contents.txt lists the pages in reading order, one a line, indented by two spaces a level.
void THelpWindow::FillContents()
{
    std::vector<QTreeWidgetItem*> parents;
    for (const QString& line : ReadText(folder_ + QStringLiteral("/contents.txt")).split(QLatin1Char('\n'))) {
        const QString file = line.trimmed();
        if (file.isEmpty())
            continue;
        // Two spaces of indent make one level, e.g. "    find.html" is level 2. The stack is cut
        // to that level so its last entry is the new item's parent; an indent jumping more than
        // one level deeper than the line before simply nests under the previous item. A file the
        // folder lacks still gets an entry, showing its name.
        const auto level = static_cast<std::size_t>(line.indexOf(file) / 2);
        parents.resize(std::min(level, parents.size()));
        const auto page = std::find_if(pages_.begin(), pages_.end(), [&](const TPage& p) { return p.file == file; });
        auto* item = parents.empty() ? new QTreeWidgetItem(contents_) : new QTreeWidgetItem(parents.back());
        item->setText(0, page == pages_.end() ? file : page->title);
        item->setData(0, kFileRole, file);
        parents.push_back(item);
    }
    contents_->expandAll();
}

// Each keyword of each page becomes its own entry, "keyword — title", so a page appears once per
// keyword and a keyword shared by pages appears once per page; sorting then puts entries of the
// same keyword side by side.
void THelpWindow::FillIndex()
{
    for (const TPage& page : pages_)
        for (const QString& keyword : page.keywords) {
            auto* item = new QListWidgetItem(keyword + QStringLiteral(" \u2014 ") + page.title, index_);
            item->setData(kFileRole, page.file);
        }
    index_->sortItems();
}

// Selects and scrolls to the top the first entry starting with the text, ignoring case; since
// entries begin with their keyword this matches keyword prefixes. No match leaves the selection as
// it was, and an empty text matches the first entry.
void THelpWindow::FilterIndex(const QString& start)
{
    for (int i = 0; i < index_->count(); ++i)
        if (index_->item(i)->text().startsWith(start, Qt::CaseInsensitive)) {
            index_->setCurrentRow(i);
            index_->scrollToItem(index_->item(i), QAbstractItemView::PositionAtTop);
            return;
        }
}

// Lists the pages that hold every word, in contents order of their file names.
void THelpWindow::Search()
{
    hits_->clear();
    // Words are split on single spaces and matched as lower-case substrings of the stored text, so
    // "fin" finds pages holding "find"; text of only spaces leaves the list empty.
    const QStringList words = searchText_->text().toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return;
    for (const TPage& page : pages_)
        if (std::all_of(words.begin(), words.end(), [&](const QString& w) { return page.text.contains(w); })) {
            auto* item = new QListWidgetItem(page.title, hits_);
            item->setData(kFileRole, page.file);
        }
    if (hits_->count() == 0)
        new QListWidgetItem(QStringLiteral("No page holds all these words."), hits_);
}

void THelpWindow::OpenHit(QListWidgetItem* hit)
{
    const QString file = hit->data(kFileRole).toString();
    if (file.isEmpty())
        return;
    OpenItemPage(file);
    // The highlight must follow the page change: opening the page emits sourceChanged, whose
    // handler clears every highlight. QTextDocument::find ignores case by default, so the words
    // need no lowering here.
    Highlight(searchText_->text().split(QLatin1Char(' '), Qt::SkipEmptyParts));
}

void THelpWindow::OpenItemPage(const QString& file)
{
    if (!file.isEmpty())
        browser_->setSource(QUrl(file));
}

// Marks every occurrence of each word on the shown page with the palette's selection colours, each
// search starting after the previous find; an empty list removes all marks.
void THelpWindow::Highlight(const QStringList& words)
{
    QList<QTextEdit::ExtraSelection> marks;
    QTextCharFormat format;
    format.setBackground(palette().highlight());
    format.setForeground(palette().highlightedText());
    for (const QString& word : words)
        for (QTextCursor found = browser_->document()->find(word); !found.isNull();
             found = browser_->document()->find(word, found))
            marks.append({ found, format });
    browser_->setExtraSelections(marks);
}

// The anchor becomes the URL fragment, e.g. ("import-export.html", "csv-import-options") gives
// import-export.html#csv-import-options. With no help folder the browser keeps its "not installed"
// text, yet the window is still presented.
void THelpWindow::ShowPage(const QString& page, const QString& anchor)
{
    if (!folder_.isEmpty()) {
        QUrl url(page);
        if (!anchor.isEmpty())
            url.setFragment(anchor);
        browser_->setSource(url);
    }
    Present();
}

void THelpWindow::ShowContents()
{
    tabs_->setCurrentWidget(contents_);
    ShowPage(QStringLiteral("index.html"));
}

void THelpWindow::ShowSearch()
{
    // The search tab is found through the page widget the search field sits on, the widget added
    // with addTab.
    tabs_->setCurrentIndex(tabs_->indexOf(searchText_->parentWidget()));
    searchText_->clear();
    hits_->clear();
    Present();
    // Focus is set after Present, once the window has been shown and activated.
    searchText_->setFocus();
}

// A modal dialog blocks every window but its own: while one is open, the help window becomes
// its child window so that it can be used, and goes back to being a window of its own when the
// dialog ends.
void THelpWindow::Present()
{
    QWidget* modal = QApplication::activeModalWidget();
    // The ancestor test skips a modal widget that already is the help window's parent, so a second
    // request during the same dialog neither reparents it again nor adds a second connection. A
    // modal widget that is not a QDialog keeps the window as its child.
    if (modal && modal != this && !modal->isAncestorOf(this)) {
        setParent(modal, Qt::Window);
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            connect(dialog, &QDialog::finished, this, [this] { setParent(nullptr, Qt::Window); },
                Qt::SingleShotConnection);
    }
    // setParent hides a widget, so it must be shown again after reparenting.
    show();
    raise();
    activateWindow();
}

} // namespace vesk
