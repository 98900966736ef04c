#pragma once

#include <cstdint>

// The printer document of one print run and the window that shows how it goes.
namespace vesk {

class IKPrintCanvas;

class IKPrintJob {
public:
    virtual ~IKPrintJob() = default;

    virtual void SetCopies(std::int32_t copies) = 0;
    virtual void BeginDoc() = 0;
    virtual void NewPage() = 0;
    virtual void EndDoc() = 0;
    // The canvas of the page being printed, valid between BeginDoc and EndDoc.
    virtual IKPrintCanvas& Canvas() = 0;
    // "Page N" in the status window.
    virtual void ShowPage(std::int32_t pageNumber) = 0;
    // Lets waiting window messages run, so that Abort and repainting work between pages.
    virtual void ProcessMessages() = 0;
    virtual bool Aborted() const = 0;
};

} // namespace vesk
