#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTabWidget;
class QTextBrowser;
class QToolButton;
class QTreeWidget;

// The help window: the pages of the help folder with their contents tree, an index of their
// keywords and a full-text search, back and forward, and links between pages. One window serves
// the whole program and comes forward when asked again.
namespace vesk {

class THelpWindow : public QWidget {
    Q_OBJECT
public:
    // The program's help window, made on first use.
    static THelpWindow& Instance();

    void ShowPage(const QString& page, const QString& anchor = {});
    void ShowContents();
    void ShowSearch();

private:
    struct TPage {
        QString file;
        QString title;
        QStringList keywords;
        QString text; // the plain text, searched in lower case
    };

    THelpWindow();
    void LoadPages();
    void FillContents();
    void FillIndex();
    void Present();
    void FilterIndex(const QString& start);
    void Search();
    void OpenHit(QListWidgetItem* hit);
    void OpenItemPage(const QString& file);
    void Highlight(const QStringList& words);

    QString folder_;
    std::vector<TPage> pages_;
    QStringList highlighted_;
    QTabWidget* tabs_;
    QTreeWidget* contents_;
    QLineEdit* indexFilter_;
    QListWidget* index_;
    QLineEdit* searchText_;
    QListWidget* hits_;
    QTextBrowser* browser_;
    QToolButton* back_;
    QToolButton* forward_;
};

} // namespace vesk
