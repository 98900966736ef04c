#pragma once

// What the enabling rules of the commands look at. The notes pane answers for the real window;
// a test answers with plain values, so every rule can be checked without a window on screen.
namespace vesk {

class ICommandState {
public:
    virtual ~ICommandState() = default;

    virtual bool HasDocument() const = 0;
    virtual bool DocumentReadOnly() const = 0;
    // The document or the editor holds unsaved changes.
    virtual bool DocumentModified() const = 0;
    // The document has notes below its root.
    virtual bool HasNotes() const = 0;
    virtual bool EditorFocused() const = 0;
    // No note is shown, or the shown one is locked or read-only.
    virtual bool EditorReadOnly() const = 0;
    virtual bool EditorCanUndo() const = 0;
    virtual bool EditorCanCopy() const = 0;
    virtual bool EditorCanPaste() const = 0;
    virtual bool EditorCanDelete() const = 0;
    virtual bool EditorHasSelection() const = 0;
    // Whether every style named in styleMask (cffBold, ...) is set across the selection.
    virtual bool SelectionConsistently(unsigned styleMask) const = 0;
    virtual bool ClipboardHasNote() const = 0;
};

// Neither the document nor the shown note is read-only.
inline bool CanEdit(const ICommandState& state)
{
    return !state.DocumentReadOnly() && !state.EditorReadOnly();
}

inline bool DocumentWritable(const ICommandState& state)
{
    return !state.DocumentReadOnly();
}

inline bool HasNotes(const ICommandState& state)
{
    return state.HasNotes();
}

} // namespace vesk
