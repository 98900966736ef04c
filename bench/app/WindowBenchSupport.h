#pragma once

// The real main window for the window benchmarks: generated documents saved as files, the window
// shown with scripted answers, and waiting for what it paints.
#include "app/KRichEdit.h"
#include "app/KTreeView.h"
#include "app/Main.h"
#include "app/NotesPane.h"
#include "bench/support/SampleDocument.h"
#include "config/VConfig.h"
#include "core/DocView.h"
#include "core/KDocManager.h"
#include "core/ScriptedPrompts.h"
#include "formats/Templates.h"

#include <QApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <QWindow>
#include <chrono>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace vesk::bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

inline void RegisterFormats()
{
    static const bool registered = [] {
        RegisterDocumentClass(DocManager());
        RegisterTemplates(DocManager());
        return true;
    }();
    (void)registered;
}

// Saves a generated document in the native format, changed by adjust first when one is given.
// Runs in a child process: the parent's peak memory then holds only what the window costs.
inline bool SaveGenerated(const std::string& path, int notes, std::size_t bodyBytes,
    const std::function<void(TVeskDocument&)>& adjust = {})
{
    RegisterFormats();
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        int status = 0;
        try {
            std::unique_ptr<TKDocument> made = DocManager().CreateDocument();
            auto& document = static_cast<TVeskDocument&>(*made);
            sample::AddNotes(document, notes, 42, bodyBytes);
            if (adjust)
                adjust(document);
            document.SaveDocument(path, DocManager().Templates().front());
        } catch (const std::exception&) {
            status = 1;
        }
        // No destructors, no Qt clean-up: this copy of the process only wrote a file.
        _exit(status);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0
        && std::filesystem::exists(path);
}

// Counts the paint events a widget receives: the benchmarks wait for the picture itself, not for
// a number of event-loop passes.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Runs the event loop until the condition holds; false after ten seconds without it.
template <class Condition> bool RunEventsUntil(Condition done)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (Clock::now() > deadline)
            return false;
        QApplication::processEvents();
    }
    return true;
}

// The program's settings for a user known from an earlier run (no User Information dialog), in a
// folder of their own.
struct Settings {
    Settings()
        : store(folder.filePath(QStringLiteral("Vesk.reg")).toStdString())
    {
        store.UserName = "Bench";
    }
    QTemporaryDir folder;
    TVConfiguration store;
};

// The main window, shown, with the model's questions answered from a script: a question nobody
// expected is answered with Cancel instead of waiting for a person. RegisterFormats must have run.
struct ShownWindow {
    ShownWindow()
        : form(std::make_unique<TMainForm>(settings.store))
    {
        setPrompts(&prompts);
        PaintWatch painted(form->Pane().Titles()->viewport());
        form->show();
        shown = RunEventsUntil([&] { return form->windowHandle()->isExposed() && painted.paints > 0; });
    }
    ~ShownWindow() { form.reset(); }

    Settings settings;
    ScriptedPrompts prompts;
    std::unique_ptr<TMainForm> form;
    bool shown = false;
};

// Opens the file through the document manager and waits until the outline and the editor have
// painted. False when it did not open or nothing was painted.
inline bool OpenAndPaint(TMainForm& form, const std::string& path)
{
    PaintWatch tree(form.Pane().Titles()->viewport());
    PaintWatch editor(form.Pane().Editor()->viewport());
    DocManager().OpenFileByName(path);
    return RunEventsUntil([&] { return tree.paints > 0 && editor.paints > 0; }) && form.Pane().Document()
        && form.Pane().CurrentNote() == &form.Pane().Document()->Root();
}

} // namespace vesk::bench
