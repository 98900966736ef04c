#pragma once

#include "SearchEngineFakeEditor.h"
#include "core/ScriptedPrompts.h"
#include "search/SearchEngine.h"
#include "tests/support/ManualOrderDocument.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vesk::testing {

// A new document in manual order, shown by the fake editor, with the search engine over it and
// every message recorded.
class SearchEngineFixture : public ::testing::Test {
protected:
    TNote* Add(
        const std::string& title, const std::string& body, TNote* parent = nullptr, TNoteFlags flags = 0)
    {
        return document.Add(title, body, parent, flags);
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
    test::ManualOrderDocument document;
    FakeEditor editor { document };
    TSearchEngine engine { editor };
};

inline constexpr TNoteFlags NoSearch = NoteFlagBit(nfNoSearch);
inline constexpr TNoteFlags Locked = NoteFlagBit(nfLocked);

} // namespace vesk::testing
