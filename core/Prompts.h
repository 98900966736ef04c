#pragma once

#include "util/TextEncoding.h"

#include <optional>
#include <string>
#include <vector>

// Everything the model asks of the user while it runs goes through this one interface. The
// desktop program answers with dialogs; vesk-cli and the tests answer with scripted replies.
// Texts are Windows-1252 bytes, like every other text of the model. The model names each dialog by
// its caption, so every front end and the scripted transcripts use the same words.
namespace vesk {

enum class MessageKind { Plain, Information, Warning, Error };

enum class Answer { Yes, No, Cancel };

// The three buttons of the autosave question.
enum class AutoSaveAnswer { Yes, No, Skip };

enum class FileDialogKind {
    // The file must exist; a read-only check box is shown.
    Open,
    // Overwriting an existing file is confirmed first; the folder must exist; a file marked
    // read-only is refused; no read-only check box.
    Save,
};

struct FileFilter {
    std::string description; // "Vesk+ Files"
    std::string pattern; // "*.vesk"
};

struct FileRequest {
    FileDialogKind kind = FileDialogKind::Open;
    std::string caption;
    std::vector<FileFilter> filters;
    int filterIndex = 1; // 1-based, the first filter is 1
    std::string fileName;
    // Appended, after a dot, to a name the user typed without an extension.
    std::string defaultExt;
};

struct FileChoice {
    std::string fileName;
    int filterIndex = 1; // 1-based, of the filter chosen last
    bool readOnly = false;
};

// What the "Note Add" dialog shows and hands back.
struct NoteAddEntries {
    std::string title;
    bool child = false;
};

// The two edits of the "Assign Password" dialog, as UTF-8 text, and its choice of the strong
// protection over the one Vesk+ 2.0 reads.
struct PasswordEntries {
    std::string password;
    std::string confirmation;
    bool strong = true;
};

// The captions and first labels by which the scripted prompts record each dialog. The dialogs
// keep their other texts and limits.
inline constexpr const char* kPasswordCaption = "Password Required";
inline constexpr const char* kPasswordLabel = "Enter Password:";

inline constexpr const char* kAssignPasswordCaption = "Assign Password";
inline constexpr const char* kAssignPasswordLabel = "&Password:";

inline constexpr const char* kNoteAddCaption = "Note Add";
inline constexpr const char* kNoteAddLabel = "&Title for the new note:";

// What the "Text Import" dialog shows and hands back.
struct TextImportEntries {
    std::string separator;
    bool fillParagraphs = true;
    bool indentParagraphs = true; // counts only while fillParagraphs is set
    TTextEncoding encoding = TTextEncoding::Automatic;
};

// What the "Text Export" dialog shows and hands back. The column edit is enabled only while
// wrapText is set, and its value counts only then.
struct TextExportEntries {
    std::string separator;
    bool wrapText = true;
    int wrapColumn = 72;
    TTextEncoding encoding = TTextEncoding::Utf8; // Utf8 or Windows1252
    TLineEnds lineEnds = TLineEnds::Lf;
};

inline constexpr const char* kTextImportCaption = "Text Import";
inline constexpr const char* kTextExportCaption = "Text Export";
inline constexpr const char* kNoteSeparatorLabel = "Note &Separator";
// The limits of the text option dialogs, which the text format and vesk-cli hold answers to.
inline constexpr int kNoteSeparatorMaxLength = 10;
inline constexpr int kWrapColumnMin = 20;
inline constexpr int kWrapColumnMax = 256;

// The two radio groups of the "CSV Import" dialog; each choice stands for its character.
enum class CSVFieldSeparator : char { Comma = ',', Semicolon = ';', Colon = ':', Tab = '\t' };
enum class CSVQuoteChar : char { Double = '"', Single = '\'' };

// What the "CSV Import" dialog shows and hands back.
struct CSVImportEntries {
    bool hasHeaderRow = false;
    bool includeFieldTitles = false;
    CSVFieldSeparator fieldSeparator = CSVFieldSeparator::Comma;
    CSVQuoteChar quoteChar = CSVQuoteChar::Double;
    bool ignoreEmptyFields = false;
    TTextEncoding encoding = TTextEncoding::Automatic;
};

inline constexpr const char* kCSVImportCaption = "CSV Import";
inline constexpr const char* kFieldSeparatorLabel = "Field &Separator";

class IPrompts {
public:
    virtual ~IPrompts() = default;

    // A modal message box. An empty caption leaves the front end's usual caption for the kind.
    virtual void message(MessageKind kind, const std::string& text, const std::string& caption) = 0;

    // A question with Yes and No, and Cancel when withCancel is set.
    virtual Answer ask(const std::string& text, const std::string& caption, bool withCancel) = 0;

    // A warning question with Yes and No whose default is No: Yes writes over something.
    virtual Answer askDefaultNo(const std::string& text, const std::string& caption) = 0;

    // The autosave question: Yes, No and "&Skip".
    virtual AutoSaveAnswer askAutoSave(const std::string& text, const std::string& caption) = 0;

    // The open or save file dialog. Nothing when the user cancels. A name typed without an
    // extension comes back with "." + request.defaultExt appended (see dialogFileName).
    virtual std::optional<FileChoice> chooseFile(const FileRequest& request) = 0;

    // The "Password Required" dialog for the file named (its name without the folder): one masked
    // edit, emptied each time it is shown, at most 40 characters. The password as UTF-8 text;
    // nothing when the user cancels.
    virtual std::optional<std::string> password(const std::string& fileName) = 0;

    // The "Assign Password" dialog with its edits and check box as given. Nothing on Cancel. The
    // caller compares the two entries and asks again when they differ.
    virtual std::optional<PasswordEntries> assignPassword(const PasswordEntries& shown) = 0;

    // The "Note Add" dialog pre-filled as given. Nothing on Cancel. The caller checks the title.
    virtual std::optional<NoteAddEntries> noteAdd(const NoteAddEntries& shown) = 0;

    // The one-line input box. Nothing on Cancel.
    virtual std::optional<std::string> inputText(
        const std::string& caption, const std::string& prompt, const std::string& initial)
        = 0;

    // The "Text Import" and "Text Export" option dialogs, showing the entries given. Nothing
    // when the user cancels (Cancel, Escape or closing the window): then nothing is read or
    // written.
    virtual std::optional<TextImportEntries> textImport(const TextImportEntries& shown) = 0;
    virtual std::optional<TextExportEntries> textExport(const TextExportEntries& shown) = 0;
    // The "CSV Import" option dialog, of the same kind.
    virtual std::optional<CSVImportEntries> csvImport(const CSVImportEntries& shown) = 0;
};

// Answers every question in the way that changes nothing, which never loses data: messages are
// dropped, questions answered Cancel, or No when there is no Cancel, and dialogs cancelled. Option
// dialogs alone are confirmed as shown, so that an import or export run without a person goes
// ahead. These are the process's prompts until a front end installs its own; a front end that
// asks only some of the questions itself leaves the rest to this.
class SilentPrompts : public IPrompts {
public:
    void message(MessageKind kind, const std::string& text, const std::string& caption) override;
    Answer ask(const std::string& text, const std::string& caption, bool withCancel) override;
    Answer askDefaultNo(const std::string& text, const std::string& caption) override;
    AutoSaveAnswer askAutoSave(const std::string& text, const std::string& caption) override;
    std::optional<FileChoice> chooseFile(const FileRequest& request) override;
    std::optional<std::string> password(const std::string& fileName) override;
    std::optional<PasswordEntries> assignPassword(const PasswordEntries& shown) override;
    std::optional<NoteAddEntries> noteAdd(const NoteAddEntries& shown) override;
    std::optional<std::string> inputText(
        const std::string& caption, const std::string& prompt, const std::string& initial) override;
    std::optional<TextImportEntries> textImport(const TextImportEntries& shown) override;
    std::optional<TextExportEntries> textExport(const TextExportEntries& shown) override;
    std::optional<CSVImportEntries> csvImport(const CSVImportEntries& shown) override;
};

// The name a file dialog hands back for the typed name: with "." + defaultExt appended when the
// file name part has no extension and defaultExt is not empty.
std::string dialogFileName(const std::string& typed, const std::string& defaultExt);

// The process's prompts: the silent ones until a front end installs its own.
IPrompts& prompts();

// Installs the front end's prompts; nullptr restores the default. Ownership stays with the caller.
void setPrompts(IPrompts* prompts);

// A "Confirm" question with Yes and No; true for Yes.
bool Confirm(const std::string& text);

} // namespace vesk
