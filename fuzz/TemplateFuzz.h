#pragma once

// One file format's reader under the fuzzer, as the document manager runs it: the template
// looks at the start of the stream, then reads it into a new notes document. Prompts are
// answered from a script (the password "fuzz", option dialogs as shown). A document that was
// read must be a sound tree, and the template must be able to write it out again.

#include "FuzzSupport.h"
#include "core/DocView.h"
#include "core/KDocManager.h"
#include "core/ScriptedPrompts.h"

#include <memory>

namespace vesk::fuzz {

inline constexpr const char* kPassword = "fuzz";

class TemplateFuzz {
public:
    explicit TemplateFuzz(std::unique_ptr<TKDocTemplate> format)
        : scope_(prompts_)
    {
        RegisterDocumentClass(manager_);
        format_ = &manager_.RegisterTemplate(std::move(format));
    }

    TKDocTemplate& format() const { return *format_; }

    // A new document with a few notes of every kind: nested, sorted and in the user's order,
    // marked, with RTF and plain bodies, non-ASCII titles and properties.
    std::unique_ptr<TVeskDocument> sample(bool withPassword)
    {
        std::unique_ptr<TVeskDocument> document(
            &dynamic_cast<TVeskDocument&>(*manager_.CreateDocument().release()));
        auto first = std::make_unique<TNote>("First note \xe9");
        first->SetText("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Body {\\b bold}\\par second line}");
        first->SetFlag(nfMarked, true);
        first->Properties().SetInteger(5, 7);
        auto child = std::make_unique<TNote>("10 Child");
        child->SetText("plain body\r\nover two lines");
        first->GetChildren().SetSortOrder(soNumeric);
        first->GetChildren().Insert(std::move(child), -1);
        first->GetChildren().Insert(std::make_unique<TNote>("2 Second child"), -1);
        document->AddNote(std::move(first));
        document->AddNote(std::make_unique<TNote>("Another, with a comma"));
        if (withPassword) {
            document->SetPassword(kPassword);
            document->SetEncrypted(true);
        }
        return document;
    }

    std::string write(TVeskDocument& document)
    {
        TMemoryStream stream;
        TDocIOContext context { &stream, &document, nullptr, 0 };
        format_->Write(context);
        return Bytes(stream);
    }

    void run(const std::uint8_t* bytes, std::size_t size)
    {
        prompts_.clearTranscript();
        TMemoryStream stream;
        Fill(stream, { bytes, size });
        Refused([&] { format_->CanRead(stream); });
        stream.SetPosition(0);
        std::unique_ptr<TVeskDocument> document(
            &dynamic_cast<TVeskDocument&>(*manager_.CreateDocument().release()));
        prompts_.pushPassword(kPassword);
        TDocIOContext context { &stream, document.get(), nullptr, 0 };
        const bool refused = Refused([&] { format_->Read(context); });
        CheckTree(document->Root());
        if (refused || !format_->HasFlag(tfExport))
            return;
        // Whatever the reader took in, the writer must handle or refuse cleanly.
        Refused([&] { write(*document); });
    }

private:
    ScriptedPrompts prompts_;
    PromptsScope scope_;
    TKDocManager manager_;
    TKDocTemplate* format_ = nullptr;
};

} // namespace vesk::fuzz

// The whole of a target for a template that needs nothing but the template itself: one harness,
// seeded with the template's own writing of a sample document.
#define VESK_TEMPLATE_FUZZER(makeTemplate)                                                       \
    namespace {                                                                                  \
    vesk::fuzz::TemplateFuzz& Harness()                                                          \
    {                                                                                            \
        static vesk::fuzz::TemplateFuzz harness(makeTemplate);                                   \
        return harness;                                                                          \
    }                                                                                            \
    }                                                                                            \
    extern "C" int LLVMFuzzerInitialize(int*, char***)                                           \
    {                                                                                            \
        vesk::fuzz::WriteSeedsIfAsked([](vesk::fuzz::SeedWriter& seeds) {                        \
            seeds.add("sample", Harness().write(*Harness().sample(false)));                      \
        });                                                                                      \
        return 0;                                                                                \
    }                                                                                            \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)           \
    {                                                                                            \
        Harness().run(bytes, size);                                                              \
        return 0;                                                                                \
    }
