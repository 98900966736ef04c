#pragma once

// The view interface of the document framework: what a document may ask of the windows that
// show it. The main window is the one view of the notes document.
namespace vesk {

class TKDocument;
class TNote;

class IKView {
public:
    virtual ~IKView() = default;

    // A change notification; the notes document's hints are its dvn... constants.
    virtual void Notify(IKView* sender, int hint, TNote* note) = 0;
    // Put pending edits of the view (the editor text) into the document now.
    virtual void UpdateDocument() = 0;
    // Rebuild the view from the document; with clearOnly, only clear what is shown.
    virtual void Rebuild(bool clearOnly) = 0;
    // The document's Title changed.
    virtual void TitleChanged() = 0;
    // The view holds unsaved edits.
    virtual bool IsModified() = 0;
    virtual TKDocument* GetDocument() = 0;
    // Attach (a document) or detach (nullptr).
    virtual void SetDocument(TKDocument* document) = 0;
    // The view takes care of closing itself; the main window answers false.
    virtual bool CanCloseAlone() = 0;
};

} // namespace vesk
