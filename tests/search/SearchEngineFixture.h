#pragma once

#include "SearchEngineFakeEditor.h"
#include "core/ScriptedPrompts.h"
#include "search/SearchEngine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vesk::testing {

struct NewDocument : TVeskDocument {
    NewDocument() { Initialize(); }
};

// A new document in manual order, shown by the fake editor, with the search engine over it and
// every message recorded.
class SearchEngineFixture : public ::testing::Test {
protected:
    SearchEngineFixture() { document.Root().GetChildren().SetSortOrder(soNone); }

    // At the end of the parent's list (the root's without one). A body that does not begin with
    // "{\rtf1" is plain text.
    TNote* Add(
        const std::string& title, const std::string& body, TNote* parent = nullptr, TNoteFlags flags = 0)
    {
        auto made = std::make_unique<TNote>(title);
        TNote* note = made.get();
        note->SetText(body);
        note->SetFlags(flags);
        TNote& owner = parent ? *parent : document.Root();
        owner.GetChildren().SetSortOrder(soNone);
        document.AddChild(std::move(made), &owner);
        return note;
    }

    void Show(TNote* note, int start = 0, int length = 0)
    {
        editor.ShowNote(*note);
        editor.Select(start, length);
    }

    // "Title start+length" of the editor's note and selection.
    std::string Where()
    {
        TNote* note = editor.CurrentNote();
        return (note ? note->Title() : std::string("none")) + " " + std::to_string(editor.SelStart()) + "+"
            + std::to_string(editor.SelLength());
    }

    // The messages shown since the last call, as "Plain: text" or "Warning: text".
    std::vector<std::string> Messages()
    {
        std::vector<std::string> found;
        for (const PromptRecord& record : scripted.transcript())
            if (record.kind == PromptKind::Message)
                found.push_back(
                    std::string(record.messageKind == MessageKind::Warning ? "Warning: " : "Plain: ")
                    + record.text);
        scripted.clearTranscript();
        return found;
    }

    std::string StoredText(const TNote* note) { return TVHelper::Helper().RtfToText(note->Text()); }

    ScriptedPrompts scripted;
    PromptsScope scope { scripted };
    NewDocument document;
    FakeEditor editor { document };
    TSearchEngine engine { editor };
};

inline constexpr TNoteFlags NoSearch = NoteFlagBit(nfNoSearch);
inline constexpr TNoteFlags Locked = NoteFlagBit(nfLocked);

} // namespace vesk::testing
