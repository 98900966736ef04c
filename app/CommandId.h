#pragma once

// Every command of the main window, by which the menus, toolbars, popups and the command
// registry know it.
namespace vesk {

enum class CommandId {
    None, // a separator in the command table
    FileNew,
    FileOpen,
    FileSave,
    FileSaveAs,
    FileImport,
    FileExport,
    FilePageSetup,
    FilePrintPreview,
    FilePrint,
    FileProperties,
    FileExit,
    EditUndo,
    EditRedo,
    EditCut,
    EditCopy,
    EditPaste,
    EditClear,
    EditSelectAll,
    EditInsertFile,
    EditFind,
    EditReplace,
    EditQuery,
    EditGoto,
    NoteNew,
    NoteRename,
    NoteMark,
    NoteProperties,
    NoteMoveUp,
    NoteMoveDown,
    NotePromote,
    NoteDemote,
    NoteBack,
    // The outline's own clipboard and delete keys, and Edit's commands while the outline has
    // the focus.
    NoteCut,
    NoteCopy,
    NotePaste,
    NoteDelete,
    FormatFont,
    FormatPara,
    FormatDefaultFont,
    FormatBold,
    FormatItalic,
    FormatUnderline,
    ToolsOptions,
    ToolsAutodial,
    ToolsViewMarks,
    ToolsClearMarks,
    ToolsTimestamp,
    ToolsWordCount,
    ToolsFillText,
    ToolsPassword,
    ToolsGlossaryExpand,
    ToolsGlossaryExpand2,
    ToolsGlossaryModify,
    HelpTopics,
    HelpSearch,
    HelpHelp,
    HelpSysInfo,
    HelpWeb,
    HelpAbout,
    Count
};

} // namespace vesk
