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
// and kinds (RTF and plain), so that a text handed to the wrong note shows. With a test of
// which notes are wanted, those and only those come with their text.
TEST(NotePlainTextsTest, GivesEachNoteItsOwnTextInOrderAcrossBatches)
{
    std::vector<std::unique_ptr<TNote>> owned;
    std::vector<const TNote*> notes;
    for (int i = 0; i < 20000; ++i) {
        owned.push_back(std::make_unique<TNote>());
        const std::string number = std::to_string(i);
        owned.back()->SetText(i % 5 == 0
                ? "plain " + number
                : "{\\rtf1\\ansi{\\b note}\\par " + std::string(i % 97, 'x') + number + "}");
        notes.push_back(owned.back().get());
    }
    const auto endsInSeven = [](const TNote&, std::string_view text) { return text.ends_with('7'); };
    for (const TNotePlainTexts::TWanted& wanted :
        { TNotePlainTexts::TWanted(), TNotePlainTexts::TWanted(endsInSeven) }) {
        TNotePlainTexts texts(notes, wanted);
        ASSERT_EQ(texts.Count(), notes.size());
        for (std::size_t i = 0; i < notes.size(); ++i) {
            const std::string expected = TVHelper::Helper().RtfToText(notes[i]->Text());
            const bool expectWanted = !wanted || expected.ends_with('7');
            ASSERT_EQ(&texts.Note(i), notes[i]);
            ASSERT_EQ(texts.Wanted(i), expectWanted) << i;
            ASSERT_EQ(texts.Text(i), expectWanted ? expected : std::string()) << i;
        }
    }
}

} // namespace
} // namespace vesk
