/*
 * Tests the user information dialog through its static Ask. The name it is given is shown as
 * Unicode. The three fields come back converted to single-byte text, and the initials are cut to
 * six characters. Cancel returns nothing.
 */
#include "app/dialogs/UserInfoForm.h"

#include "tests/app/ModalDialogs.h"

#include <QLineEdit>

namespace vesk {
namespace {

using namespace vesk::testing;

TEST(UserInfoFormTest, HandsBackTheThreeFieldsWithInitialsCutAtSix)
{
    QString caption, shownName;
    WhenModal([&](QWidget* dialog) {
        caption = dialog->windowTitle();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("CName"));
        shownName = name->text();
        name->clear();
        TypeText(name, QStringLiteral("Ren\u00E9e M\u00FCller"));
        TypeText(
            dialog->findChild<QLineEdit*>(QStringLiteral("CInitials")), QStringLiteral("RM\u20ACABCDEF"));
        TypeText(
            dialog->findChild<QLineEdit*>(QStringLiteral("COrganisation")), QStringLiteral("\u20AC Ltd"));
        ClickButton(dialog, QDialogButtonBox::Ok);
    });
    // "RM€ABCDEF" is cut to six characters, "RM€ABC", with € stored as byte 0x80. The literals are
    // split because "\x80ABC" would read as one hex escape.
    const auto info = TUserInfoForm::Ask(nullptr, { "Someone \x80", "", "" });
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(caption, QStringLiteral("User Information"));
    EXPECT_EQ(shownName, QStringLiteral("Someone \u20AC"));
    EXPECT_EQ(info->name,
        "Ren\xE9"
        "e M\xFCller");
    EXPECT_EQ(info->initials,
        "RM\x80"
        "ABC");
    EXPECT_EQ(info->organisation, "\x80 Ltd");
}

// A name typed before Cancel is not returned.
TEST(UserInfoFormTest, CancelGivesNothing)
{
    WhenModal([](QWidget* dialog) {
        TypeText(dialog->findChild<QLineEdit*>(QStringLiteral("CName")), QStringLiteral("X"));
        ClickButton(dialog, QDialogButtonBox::Cancel);
    });
    EXPECT_EQ(TUserInfoForm::Ask(nullptr, {}), std::nullopt);
}

} // namespace
} // namespace vesk
