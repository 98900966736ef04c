#pragma once

// A new document whose lists keep the notes in the order they are added, for tests that build a
// small tree and then look at it in that order.
#include "core/DocView.h"

#include <memory>
#include <string>

namespace vesk::test {

class ManualOrderDocument : public TVeskDocument {
public:
    ManualOrderDocument()
    {
        Initialize();
        Root().GetChildren().SetSortOrder(soNone);
    }

    // At the end of the parent's list (the root's without one). A body that does not begin with
    // "{\rtf1" is plain text.
    TNote* Add(
        const std::string& title, const std::string& body, TNote* parent = nullptr, TNoteFlags flags = 0)
    {
        auto made = std::make_unique<TNote>(title);
        TNote* note = made.get();
        note->SetText(body);
        note->SetFlags(flags);
        TNote& owner = parent ? *parent : Root();
        owner.GetChildren().SetSortOrder(soNone);
        AddChild(std::move(made), &owner);
        return note;
    }
};

} // namespace vesk::test
