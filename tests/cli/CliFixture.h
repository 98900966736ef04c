#pragma once

// The setup the vesk-cli tests share: a document manager that knows every format, to make and
// read back the files the program works on, and a scratch folder to run the program in.

#include "core/DocView.h"
#include "core/KDocManager.h"
#include "formats/Templates.h"
#include "tests/cli/CliRunner.h"
#include "tests/storage/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vesk::cli_test {

using TitleAndBody = std::pair<std::string, std::string>;

// Appends a note to the parent's children and hands it back.
inline TNote* AddNote(
    TVeskDocument& document, TNote& parent, const std::string& title, const std::string& text)
{
    auto note = std::make_unique<TNote>(title);
    note->SetText(text);
    TNote* added = note.get();
    document.AddChild(std::move(note), &parent);
    return added;
}

class CliFixture : public ::testing::Test {
protected:
    CliFixture()
    {
        RegisterDocumentClass(manager_);
        RegisterTemplates(manager_);
    }

    // A file of the scratch folder holding the content; returns its path.
    std::string Write(const std::string& name, const std::string& content)
    {
        const std::string path = folder_.PathOf(name);
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    CliResult Run(
        const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment = {})
    {
        return RunCli(arguments, folder_.Path().string(), environment);
    }

    // "convert from to", then the options.
    CliResult Convert(const std::string& from, const std::string& to, const std::vector<std::string>& options)
    {
        std::vector<std::string> arguments { "convert", from, to };
        arguments.insert(arguments.end(), options.begin(), options.end());
        return Run(arguments);
    }

    // The top-level notes of a document file, in their order.
    std::vector<TitleAndBody> TopNotes(const std::string& path)
    {
        std::unique_ptr<TKDocument> loaded = manager_.LoadDocument(path, nullptr, true);
        std::vector<TitleAndBody> notes;
        if (const TNoteList* list = static_cast<TVeskDocument&>(*loaded).Root().Children()) {
            for (int i = 0; i < list->Count(); ++i)
                notes.emplace_back(list->Items(i)->Title(), list->Items(i)->Text());
        }
        return notes;
    }

    TKDocManager manager_;
    test::TempFolder folder_;
};

} // namespace vesk::cli_test
