/*
 * Shows a document's summary information on two tabs, the editable texts and the read-only
 * statistics, and writes edited texts back. The constructor copies every value from the summary
 * into widgets once, converting the model's text for display. Store later reads the five texts
 * back through the summary's setters, converting them with ModelText. EditSummaryInfo ties these
 * together: it constructs the dialog, runs it, and stores only on OK.
 */
#include "app/dialogs/SummaryInfoForm.h"

#include "app/dialogs/DialogControls.h"
#include "app/dialogs/HelpContext.h"
#include "storage/OlePropSet.h"
#include "util/DateFormat.h"
#include "util/Exceptions.h"
#include "widgets/ModelText.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace vesk {

namespace {

// A one-line edit for a summary text, capped at kMaxLineLength (255) characters; setMaxLength
// truncates a longer stored text to that cap.
QLineEdit* LineEdit(QWidget* parent, const char* name, const std::string& text)
{
    auto* edit = new QLineEdit(FromModelText(text), parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(TSummaryInfoForm::kMaxLineLength);
    return edit;
}

// A statistic is a label rather than an edit: the user can select and copy it with the mouse but
// cannot change it, and Store never reads it.
QLabel* Statistic(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The short date and the long time, the time left out at midnight. A document never printed
// shows nothing rather than the first day of the calendar.
QString StampText(TDateTime stamp)
{
    if (stamp == 0)
        return {};
    try {
        // FormatDateTime throws EConvertError for a stamp it cannot turn into a date; the catch
        // below turns that into an empty field.
        return DisplayText(FormatDateTime("c", stamp));
    } catch (const EConvertError&) {
        // A stamp damaged in the file must not keep the user from the summary's texts.
        return {};
    }
}

} // namespace

TSummaryInfoForm::TSummaryInfoForm(QWidget* parent, const TSummaryInformation& info)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Summary Information"));
    auto* layout = new QVBoxLayout(this);
    auto* pages = new QTabWidget(this);

    auto* summary = new QWidget(pages);
    auto* summaryForm = new QFormLayout(summary);
    title_ = LineEdit(summary, "CTitle", info.Title());
    subject_ = LineEdit(summary, "CSubject", info.Subject());
    author_ = LineEdit(summary, "CAuthor", info.Author());
    keywords_ = LineEdit(summary, "CKeywords", info.Keywords());
    // Rich text is refused, so anything pasted arrives as plain text and toPlainText in Store
    // returns exactly what the user sees.
    comments_ = new QTextEdit(summary);
    comments_->setObjectName(QStringLiteral("CComments"));
    comments_->setAcceptRichText(false);
    comments_->setPlainText(DisplayText(info.Comments()));
    // Comments get a much larger cap than the one-line fields: kMaxCommentsLength, 32767
    // characters.
    LimitLength(comments_, kMaxCommentsLength);
    summaryForm->addRow(tr("&Title:"), title_);
    summaryForm->addRow(tr("&Subject:"), subject_);
    summaryForm->addRow(tr("&Author:"), author_);
    summaryForm->addRow(tr("&Keywords:"), keywords_);
    summaryForm->addRow(tr("&Comments:"), comments_);
    pages->addTab(summary, tr("Summary"));

    auto* statistics = new QWidget(pages);
    auto* statisticsForm = new QFormLayout(statistics);
    statisticsForm->addRow(tr("Created:"), Statistic(statistics, "CCreated", StampText(info.Created())));
    statisticsForm->addRow(tr("Modified:"), Statistic(statistics, "CLastSaved", StampText(info.LastSaved())));
    statisticsForm->addRow(
        tr("Last Printed:"), Statistic(statistics, "CLastPrinted", StampText(info.LastPrinted())));
    statisticsForm->addRow(
        tr("Last Saved By:"), Statistic(statistics, "CLastAuthor", FromModelText(info.LastAuthor())));
    statisticsForm->addRow(
        tr("Revision Number:"), Statistic(statistics, "CRevNumber", QString::number(info.RevNumber())));
    statisticsForm->addRow(tr("Total Editing Time:"),
        Statistic(statistics, "CEditTime", QStringLiteral("%1 minutes").arg(info.EditTime() / 60)));
    pages->addTab(statistics, tr("Statistics"));

    layout->addWidget(pages);
    layout->addWidget(OkCancelButtons(this, true, hcSummaryInformation));
}

void TSummaryInfoForm::Store(TSummaryInformation& info) const
{
    info.SetTitle(ModelText(title_->text()));
    info.SetSubject(ModelText(subject_->text()));
    info.SetAuthor(ModelText(author_->text()));
    info.SetKeywords(ModelText(keywords_->text()));
    // The model keeps CR LF line breaks.
    info.SetComments(ModelText(comments_->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"))));
}

// The dialog lives on the stack. Its widgets still exist when Store reads them, and the dialog is
// destroyed on either return.
bool TSummaryInfoForm::EditSummaryInfo(QWidget* parent, TSummaryInformation& info)
{
    TSummaryInfoForm dialog(parent, info);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // This runs only after Accepted; on Cancel or close the summary is not touched at all.
    dialog.Store(info);
    return true;
}

} // namespace vesk
