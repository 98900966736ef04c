#pragma once

#include "print/KPrintJob.h"
#include "printqt/QtPrintCanvas.h"

#include <QPainter>
#include <functional>
#include <optional>

class QPrinter;

// A print run's document on a QPrinter: one painter from the first page to the last.
namespace vesk {

class TQtPrintJob : public IKPrintJob {
public:
    TQtPrintJob(QPrinter& printer, std::function<void(std::int32_t)> showPage, std::function<bool()> aborted);

    void SetCopies(std::int32_t copies) override;
    void BeginDoc() override;
    void NewPage() override;
    void EndDoc() override;
    IKPrintCanvas& Canvas() override;
    void ShowPage(std::int32_t pageNumber) override;
    void ProcessMessages() override;
    bool Aborted() const override;

private:
    QPrinter& printer_;
    QPainter painter_;
    std::optional<TQtPrintCanvas> canvas_;
    std::function<void(std::int32_t)> showPage_;
    std::function<bool()> aborted_;
};

} // namespace vesk
