#pragma once

// Pieces the document framework tests share: a view that records what the document tells it, a
// small plain or compound test format, a manager whose file system fails saves on demand, and a
// scratch folder.

#include "core/DocView.h"
#include "core/KDocManager.h"
#include "core/KDocTemplate.h"
#include "core/KDocView.h"
#include "core/KFileSystem.h"
#include "core/ScriptedPrompts.h"
#include "storage/Stream.h"
#include "tests/support/FailingFileSystem.h"
#include "util/AppInfo.h"
#include "util/Exceptions.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace vesk::testing {

struct ViewCall {
    std::string what; // "Notify", "UpdateDocument", "Rebuild", "TitleChanged", "SetDocument"
    int hint = 0; // the hint of Notify; 1 for Rebuild (clearOnly); 1 for SetDocument (attach)
    TNote* note = nullptr;
    bool operator==(const ViewCall&) const = default;
};

class RecordingView final : public IKView {
public:
    void Notify(IKView*, int hint, TNote* note) override { calls.push_back({ "Notify", hint, note }); }
    void UpdateDocument() override
    {
        calls.push_back({ "UpdateDocument" });
        if (onUpdate)
            onUpdate();
    }
    void Rebuild(bool clearOnly) override { calls.push_back({ "Rebuild", clearOnly ? 1 : 0 }); }
    void TitleChanged() override { calls.push_back({ "TitleChanged" }); }
    bool IsModified() override { return modified; }
    TKDocument* GetDocument() override { return document; }
    void SetDocument(TKDocument* attached) override
    {
        document = attached;
        calls.push_back({ "SetDocument", attached ? 1 : 0 });
    }
    bool CanCloseAlone() override { return closesAlone; }

    // The notifications alone, as (hint, note) pairs.
    std::vector<ViewCall> notifications() const
    {
        std::vector<ViewCall> found;
        for (const ViewCall& call : calls)
            if (call.what == "Notify")
                found.push_back(call);
        return found;
    }

    std::vector<ViewCall> calls;
    TKDocument* document = nullptr;
    bool modified = false;
    bool closesAlone = false;
    // Runs when the document asks for pending edits, as the editor commits its text then.
    std::function<void()> onUpdate;
};

inline std::string ReadAll(TStream& stream)
{
    std::string bytes;
    char buffer[4096];
    for (std::size_t got; (got = stream.Read(buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, got);
    return bytes;
}

// A test format: a four-letter signature, then one top-level note title per line. A line
// "!corrupt" fails the read after the notes before it were added, like a damaged record.
class LineTemplate final : public TKDocTemplate {
public:
    LineTemplate(std::string name, std::string description, std::string pattern, std::string ext,
        std::uint8_t flags, std::string signature)
        : TKDocTemplate(std::move(name), std::move(description), std::move(pattern), std::move(ext), 0, flags)
        , signature_(std::move(signature))
    {
    }

    bool CanRead(TStream& stream) override
    {
        char start[4] = {};
        return stream.Read(start, 4) == 4 && std::memcmp(start, signature_.data(), 4) == 0;
    }

    void Read(TDocIOContext& context) override
    {
        auto& document = dynamic_cast<TVeskDocument&>(*context.Document);
        const std::string bytes = ReadAll(*context.Stream);
        if (bytes.compare(0, 4, signature_) != 0)
            throw EFileFormat("Not a test file");
        std::istringstream lines(bytes.substr(4));
        for (std::string line; std::getline(lines, line);) {
            if (line == "!corrupt")
                throw ECorruptFile("Bad record header");
            document.AddNote(std::make_unique<TNote>(line));
        }
    }

    void Write(TDocIOContext& context) override
    {
        auto& document = dynamic_cast<TVeskDocument&>(*context.Document);
        std::string bytes = signature_;
        for (const TNote* note : document.AllNotes())
            if (note->Level() == 1)
                bytes += note->Title() + "\n";
        context.Stream->WriteBuffer(bytes.data(), bytes.size());
        ++writes;
    }

    int writes = 0;

private:
    std::string signature_;
};

// A fresh folder, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vesk-docview-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~ScratchFolder() { std::filesystem::remove_all(path_); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }

    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

private:
    std::filesystem::path path_;
};

inline std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The top-level note titles in list order.
inline std::vector<std::string> TopTitles(TVeskDocument& document)
{
    std::vector<std::string> titles;
    if (TNoteList* top = document.Root().Children())
        for (int i = 0; i < top->Count(); ++i)
            titles.push_back(top->Items(i)->Title());
    return titles;
}

class RecordingRecentFiles final : public IKRecentFiles {
public:
    void AddFile(const std::string& fileName) override { files.push_back(fileName); }
    std::vector<std::string> files;
};

// A manager with the notes document class and four test formats: a native compound one, a
// plain one with the same extension, a text one and an export-only one.
class DocManagerFixture : public ::testing::Test {
protected:
    DocManagerFixture()
        : scope(scripted)
    {
        RegisterDocumentClass(manager);
        native = add(
            "Native", "Test Files", "*.tst", "tst", tfNative | tfCompound | tfImport | tfExport, "NATV");
        legacy = add("Legacy", "Old Test Files", "*.tst", "tst", tfImport | tfExport, "LEGC");
        text = add("Text", "Text Files", "*.txt", "txt", tfImport | tfExport, "TEXT");
        report = add("Report", "Reports", "*.rep", "rep", tfExport, "REPT");
        manager.SetMainView(&view);
        manager.SetRecentFiles(&recent);
        manager.SetFileSystem(&fileSystem);
        AppInfo().UserName = "Tester";
        AppInfo().AppName = "Vesk+";
    }

    LineTemplate* add(const char* name, const char* description, const char* pattern, const char* ext,
        std::uint8_t flags, const char* signature)
    {
        return &static_cast<LineTemplate&>(manager.RegisterTemplate(
            std::make_unique<LineTemplate>(name, description, pattern, ext, flags, signature)));
    }

    TVeskDocument& document() { return dynamic_cast<TVeskDocument&>(*manager.Document()); }

    void chooseFile(const std::string& name, int filterIndex = 1, bool readOnly = false)
    {
        FileChoice choice;
        choice.fileName = name;
        choice.filterIndex = filterIndex;
        choice.readOnly = readOnly;
        scripted.pushFile(choice);
    }

    // A native file holding the titles, written through the framework.
    void writeNative(const std::string& path, const std::vector<std::string>& titles)
    {
        manager.FileNew();
        for (const std::string& title : titles)
            document().AddNote(std::make_unique<TNote>(title));
        chooseFile(path);
        ASSERT_TRUE(document().SaveAs());
        scripted.clearTranscript();
    }

    std::vector<PromptRecord> messages() const
    {
        std::vector<PromptRecord> found;
        for (const PromptRecord& record : scripted.transcript())
            if (record.kind == PromptKind::Message)
                found.push_back(record);
        return found;
    }

    ScriptedPrompts scripted;
    PromptsScope scope;
    test::TFailingFileSystem fileSystem;
    RecordingRecentFiles recent;
    RecordingView view;
    TKDocManager manager;
    ScratchFolder folder;
    LineTemplate* native = nullptr;
    LineTemplate* legacy = nullptr;
    LineTemplate* text = nullptr;
    LineTemplate* report = nullptr;
};

} // namespace vesk::testing
