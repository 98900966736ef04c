/*
 * Registers the print commands and carries them out. The QPrinter is made in high resolution on
 * first use and kept, so the Print dialog and the preview share its settings. The Print dialog is
 * likewise made once, with the PDF path of the first call. An accepted preview leads into the
 * Print command. PrintDocument is the common run: it disables the window, stores edits, stamps the
 * last-printed time and hands the run, with its status callbacks, to PrintNotes.
 */
#include "app/PrintCommands.h"

#include "app/CommandRegistry.h"
#include "app/KRichEdit.h"
#include "app/Main.h"
#include "app/NotesPane.h"
#include "app/HideShowRequest.h"
#include "app/dialogs/PageSetupForm.h"
#include "app/dialogs/PrintForm.h"
#include "app/dialogs/PrintPreview.h"
#include "app/dialogs/PrintStatusForm.h"
#include "config/VConfig.h"
#include "core/DocView.h"
#include "printqt/PrintNotes.h"
#include "printqt/PrintPages.h"
#include "storage/OlePropSet.h"
#include "util/DateTime.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>

namespace vesk {

TPrintCommands::TPrintCommands(TCommandRegistry& registry, TMainForm& window, TNotesPane& pane)
    : TCommandGroup(window, pane)
{
    registry.Add(CommandId::FilePrint, [this] { OnFilePrint(); });
    registry.Add(CommandId::FilePrintPreview, [this] { OnFilePrintPreview(); });
    registry.Add(CommandId::FilePageSetup, [this] { OnFilePageSetup(); });
}

TPrintCommands::~TPrintCommands() = default;

QPrinter& TPrintCommands::Printer()
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void TPrintCommands::OnFilePrint()
{
    TVeskDocument* document = pane_.Document();
    // A PDF beside the document, named after it, when printing goes to a file.
    const QFileInfo file(QString::fromStdString(document->FileName()));
    // For example, "/docs/Work.vsk" gives "/docs/Work.pdf"; completeBaseName drops only the last
    // suffix, so "a.b.vsk" gives "a.b.pdf".
    const QString pdf = document->FileName().empty()
        ? QStringLiteral("Untitled.pdf")
        : file.absolutePath() + QLatin1Char('/') + file.completeBaseName() + QStringLiteral(".pdf");
    if (!form_)
        form_ = std::make_unique<TPrintForm>(Printer(), pdf, &window_);
    std::optional<TPrintOptions> options = form_->Ask();
    if (!options)
        return;
    options->Note = pane_.CurrentNote();
    options->SelStart = pane_.Editor()->SelStart();
    // The end is start plus length: start 10 with 5 characters selected gives 15.
    options->SelEnd = options->SelStart + pane_.Editor()->SelLength();
    PrintDocument(window_, pane_, Printer(), *options);
}

void TPrintCommands::OnFilePrintPreview()
{
    TVeskDocument& document = *pane_.Document();
    // Edits are stored first, so the preview shows the text just typed.
    document.StoreAllEdits();
    TPrintRun run;
    run.Header = window_.Settings().Header;
    run.Footer = window_.Settings().Footer;
    bool print = false;
    {
        TPrintPages printout(document, Printer(), run);
        TPrintPreview preview;
        preview.SetPrintout(printout);
        // The preview stands in for the main window, where it stood and as large.
        preview.setWindowState(window_.windowState());
        if (window_.windowState() == Qt::WindowNoState)
            preview.setGeometry(window_.geometry());
        QCoreApplication::postEvent(&window_, new THideShowRequest(0));
        print = preview.exec() == QDialog::Accepted;
        // The window takes back the state, and for a normal window the geometry, that the preview
        // ended with.
        window_.setWindowState(preview.windowState());
        if (preview.windowState() == Qt::WindowNoState)
            window_.setGeometry(preview.geometry());
        QCoreApplication::postEvent(&window_, new THideShowRequest(1));
    }
    // Accepting the preview runs the full Print command, dialog included.
    if (print)
        window_.Run(CommandId::FilePrint);
}

void TPrintCommands::OnFilePageSetup()
{
    TVeskDocument& document = *pane_.Document();
    TPageSetupForm form(
        TPageSetup::Read(document.Properties()), document.PrintTitleFont(), document.HeaderFooterFont(), &window_);
    if (form.exec() != QDialog::Accepted)
        return;
    // Page setup and fonts are written only on OK, and the document is marked changed.
    form.Setup().Write(document.Properties());
    document.PrintTitleFont() = form.TitleFont();
    document.HeaderFooterFont() = form.HeaderFooterFont();
    document.SetModified(true);
}

void PrintDocument(TMainForm& window, TNotesPane& pane, QPrinter& printer, const TPrintOptions& options)
{
    TVeskDocument& document = *pane.Document();
    TPrintStatusForm status(&window);
    status.Start(QStringLiteral("Printing ") + QFile::decodeName(QByteArray::fromStdString(document.Title())),
        QStringLiteral("Initialising..."));
    window.setEnabled(false);
    // The window comes back whether the run ends, is aborted or fails.
    const std::unique_ptr<TMainForm, void (*)(TMainForm*)> enable(
        &window, [](TMainForm* form) { form->setEnabled(true); });
    document.StoreAllEdits();
    // Stamped before printing starts, so an aborted run keeps it too.
    document.SummaryInfo()->SetLastPrinted(Now());
    TPrintRun run;
    run.Options = options;
    run.Header = window.Settings().Header;
    run.Footer = window.Settings().Footer;
    // Both callbacks hold the status window by reference; they are valid only while PrintNotes
    // runs inside this call.
    run.ShowPage = [&status](std::int32_t page) { status.SetStatus(QStringLiteral("Page %1").arg(page)); };
    run.Aborted = [&status] { return status.Aborted(); };
    PrintNotes(document, printer, run);
}

} // namespace vesk
