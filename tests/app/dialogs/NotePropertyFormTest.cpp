/*
 * Tests the note properties dialog through its static Ask. The five flag boxes map to the low five
 * bits of the note's flags. The title is shown read-only, with its bytes shown as é and €, and the
 * created and modified stamps appear as labels. The sort order box is enabled only when Ask is
 * told so, and a disabled box hands back the order it was given. Cancel gives nothing.
 */
#include "app/dialogs/NotePropertyForm.h"

#include "tests/app/ModalDialogs.h"
#include "util/DateTime.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <limits>

namespace vesk {
namespace {

using namespace vesk::testing;

// The index is the flag bit: CMarked is bit 0 and CHighlight is bit 4.
constexpr const char* kBoxes[] = { "CMarked", "CNoPrint", "CNoSearch", "CLocked", "CHighlight" };

// One case for the flag test: the starting flags, the boxes clicked, and the flags Ask must
// return.
struct FlagCase {
    TNoteFlags start;
    TNoteFlags toggled; // the boxes clicked, as flag bits
    TNoteFlags expected;
};

class NotePropertyFlagsTest : public ::testing::TestWithParam<FlagCase> { };

// Each box's opening state is gathered into shown before the click, so the test checks both
// display and result. The result is start XOR toggled: for example, 0x09 with 0x12 clicked gives
// 0x1B, and 0x06 with 0x04 clicked gives 0x02.
TEST_P(NotePropertyFlagsTest, HandsBackTheFiveBoxesAsTheFlagByte)
{
    TNote note("Caf\xE9 \x80");
    note.SetFlags(GetParam().start);
    TNoteFlags shown = 0;
    WhenModal([&](QWidget* dialog) {
        for (int bit = 0; bit < 5; ++bit) {
            auto* box = dialog->findChild<QCheckBox*>(QString::fromLatin1(kBoxes[bit]));
            ASSERT_NE(box, nullptr);
            if (box->isChecked())
                shown |= static_cast<TNoteFlags>(1u << bit);
            if (GetParam().toggled & (1u << bit))
                box->click();
        }
        ClickButton(dialog, QDialogButtonBox::Ok);
    });
    // Passing true enables the sort box. Since nothing changes it, soString must come back
    // unchanged.
    const auto choice = TNotePropertyForm::Ask(nullptr, note, true, soString);
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(shown, GetParam().start);
    EXPECT_EQ(choice->flags, GetParam().expected);
    EXPECT_EQ(choice->sortOrder, soString);
}

INSTANTIATE_TEST_SUITE_P(Boxes, NotePropertyFlagsTest,
    ::testing::Values(FlagCase { 0, 0, 0 }, FlagCase { 0, 0x1F, 0x1F }, FlagCase { 0x1F, 0x01, 0x1E },
        FlagCase { 0x09, 0x12, 0x1B }, FlagCase { 0x06, 0x04, 0x02 }));

// Only ":07" and "21" are checked for the created stamp, because the date and time format is not
// fixed here. The box opens on "String (Reverse)", and picking "Numeric (Reverse)" returns
// soNumericReverse.
TEST(NotePropertyFormTest, ShowsTitleAndTimeStampsAndTakesTheChosenSortOrder)
{
    TNote note("Caf\xE9 \x80");
    note.SetCreated(EncodeDate(2021, 3, 4) + EncodeTime(13, 7, 0, 0));
    note.SetModified(EncodeDate(2022, 11, 30) + EncodeTime(9, 45, 0, 0));
    QString title, created, modified, caption, shownOrder;
    bool titleReadOnly = false;
    WhenModal([&](QWidget* dialog) {
        caption = dialog->windowTitle();
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("CTitle"));
        title = edit->text();
        titleReadOnly = edit->isReadOnly();
        created = dialog->findChild<QLabel*>(QStringLiteral("CCreated"))->text();
        modified = dialog->findChild<QLabel*>(QStringLiteral("CModified"))->text();
        auto* order = dialog->findChild<QComboBox*>(QStringLiteral("CSortOrder"));
        shownOrder = order->currentText();
        order->setCurrentIndex(order->findText(QStringLiteral("Numeric (Reverse)")));
        ClickButton(dialog, QDialogButtonBox::Ok);
    });
    const auto choice = TNotePropertyForm::Ask(nullptr, note, true, soStringReverse);
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(caption, QStringLiteral("Note Properties"));
    EXPECT_EQ(title, QStringLiteral("Caf\u00E9 \u20AC"));
    EXPECT_TRUE(titleReadOnly);
    EXPECT_TRUE(created.contains(QStringLiteral(":07"))) << created.toStdString();
    EXPECT_TRUE(created.contains(QStringLiteral("21"))) << created.toStdString();
    EXPECT_TRUE(modified.contains(QStringLiteral(":45"))) << modified.toStdString();
    EXPECT_EQ(shownOrder, QStringLiteral("String (Reverse)"));
    EXPECT_EQ(choice->sortOrder, soNumericReverse);
}

// With false the box is disabled. A setCurrentIndex made from code still moves it, yet Ask returns
// the soNumeric it was given.
TEST(NotePropertyFormTest, DisabledSortBoxHandsBackTheOrderShown)
{
    TNote note("Leaf");
    // A stamp no calendar holds shows as nothing rather than keeping the dialog closed.
    note.SetCreated(std::numeric_limits<double>::quiet_NaN());
    bool enabled = true;
    QString created;
    WhenModal([&](QWidget* dialog) {
        auto* order = dialog->findChild<QComboBox*>(QStringLiteral("CSortOrder"));
        enabled = order->isEnabled();
        order->setCurrentIndex(0);
        created = dialog->findChild<QLabel*>(QStringLiteral("CCreated"))->text();
        ClickButton(dialog, QDialogButtonBox::Ok);
    });
    const auto choice = TNotePropertyForm::Ask(nullptr, note, false, soNumeric);
    ASSERT_TRUE(choice.has_value());
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(created.isEmpty());
    EXPECT_EQ(choice->sortOrder, soNumeric);
}

// A box clicked before Cancel has no effect: Ask returns nullopt.
TEST(NotePropertyFormTest, CancelGivesNothing)
{
    TNote note("A");
    WhenModal([](QWidget* dialog) {
        dialog->findChild<QCheckBox*>(QStringLiteral("CMarked"))->click();
        ClickButton(dialog, QDialogButtonBox::Cancel);
    });
    EXPECT_EQ(TNotePropertyForm::Ask(nullptr, note, true, soNone), std::nullopt);
}

} // namespace
} // namespace vesk
