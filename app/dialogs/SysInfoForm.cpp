/*
 * Displays a system report as two two-column lists, one of facts and one of libraries with their
 * versions, and copies the whole report to the clipboard as text. The dialog keeps its own copy of
 * the report. Sorting the libraries list therefore reorders only the view, while CopyReport builds
 * its text from the report's original rows.
 */
#include "app/dialogs/SysInfoForm.h"

#include "app/dialogs/HelpContext.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vesk {

namespace {

// Builds a flat list from name and value pairs in their given order. The first column is sized to
// fit its contents, leaving the rest to the second.
QTreeWidget* List(
    QWidget* parent, const char* name, const std::vector<std::pair<std::string, std::string>>& rows)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setColumnCount(2);
    list->setRootIsDecorated(false);
    for (const auto& [first, second] : rows)
        list->addTopLevelItem(
            new QTreeWidgetItem({ QString::fromStdString(first), QString::fromStdString(second) }));
    list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    return list;
}

} // namespace

TSysInfoForm::TSysInfoForm(QWidget* parent, TSystemReport report)
    : QDialog(parent)
    , report_(std::move(report))
{
    setWindowTitle(tr("System Information"));
    auto* layout = new QVBoxLayout(this);

    facts_ = List(this, "CFacts", report_.Facts);
    facts_->setHeaderHidden(true);
    layout->addWidget(facts_);

    layout->addWidget(new QLabel(tr("Dependent DLLs:"), this));
    libraries_ = List(this, "CLibraries", report_.Libraries);
    libraries_->setHeaderLabels({ tr("DLL"), tr("Version") });
    // Only the view is sorted by library name; report_.Libraries keeps its order for ReportText.
    libraries_->sortItems(0, Qt::AscendingOrder);
    layout->addWidget(libraries_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Help, this);
    QPushButton* copy = buttons->addButton(tr("Copy"), QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("BCopy"));
    // Copy has the action role, so clicking it neither accepts nor closes the dialog; only OK
    // does.
    connect(copy, &QPushButton::clicked, this, &TSysInfoForm::CopyReport);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    ConnectHelp(buttons, hcSystemInformation);
    layout->addWidget(buttons);
    // A fixed starting size for the dialog; it is not computed from the lengths of the lists.
    resize(520, 480);
}

void TSysInfoForm::CopyReport() const
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(ReportText(report_)));
}

} // namespace vesk
