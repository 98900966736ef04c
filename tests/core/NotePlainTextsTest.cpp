#include "core/NotePlainTexts.h"
#include "core/VUtility.h"
#include "core/VeskData.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace vesk {
namespace {

// Enough notes for several batches, each converted on every core; bodies of different lengths
// and kinds (RTF and plain), so that a text handed to the wrong note shows.
TEST(NotePlainTextsTest, GivesEachNoteItsOwnTextInOrderAcrossBatches)
{
    std::vector<std::unique_ptr<TNote>> owned;
    std::vector<const TNote*> notes;
    for (int i = 0; i < 20000; ++i) {
        owned.push_back(std::make_unique<TNote>());
        const std::string number = std::to_string(i);
        owned.back()->SetText(i % 5 == 0 ? "plain " + number
                                         : "{\\rtf1\\ansi{\\b note}\\par " + std::string(i % 97, 'x') + number + "}");
        notes.push_back(owned.back().get());
    }
    TNotePlainTexts texts(notes);
    ASSERT_EQ(texts.Count(), notes.size());
    for (std::size_t i = 0; i < notes.size(); ++i) {
        ASSERT_EQ(&texts.Note(i), notes[i]);
        ASSERT_EQ(texts.Text(i), TVHelper::Helper().RtfToText(notes[i]->Text())) << i;
    }
}

} // namespace
} // namespace vesk
