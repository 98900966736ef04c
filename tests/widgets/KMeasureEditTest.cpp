/*
 * Types lengths into TKMeasureEdit and compares its text and its value in twips, 1440 to the inch.
 * The fixture makes inches the default unit for each test and restores muDefault afterwards,
 * because the default is set globally and would otherwise reach later tests.
 */
#include "widgets/KMeasureEdit.h"

#include "util/MeasureUnit.h"

#include <QTest>
#include <gtest/gtest.h>

namespace vesk {
namespace {

class KMeasureEditTest : public ::testing::Test {
protected:
    void SetUp() override { SetDefaultUnit(muInches); }
    void TearDown() override { SetDefaultUnit(muDefault); }

    // Replaces the field's text as the user does, key by key.
    static void Retype(TKMeasureEdit& edit, const char* text)
    {
        edit.selectAll();
        QTest::keyClicks(&edit, QString::fromLatin1(text));
    }
};

TEST_F(KMeasureEditTest, TypedLengthsInAnyUnitAndInCapitals)
{
    TKMeasureEdit edit;
    edit.SetValue(1440);
    EXPECT_EQ(edit.text(), QStringLiteral("1.00 in"));
    // 72 pt and 2.54 cm are both one inch, 1440 twips; a bare 0.5 is read in the default inches,
    // giving 720.
    const struct {
        const char* typed;
        const char* shown;
        std::int32_t twips;
    } cases[] = {
        { "72 PT", "72 pt", 1440 },
        { "2.54 Cm", "2.54 cm", 1440 },
        { "0.5", "0.5", 720 },
        // Not a length: the last value stays.
        { "abc", "abc", 720 },
    };
    for (const auto& c : cases) {
        Retype(edit, c.typed);
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(edit.Value(), c.twips) << c.typed;
    }
}

TEST_F(KMeasureEditTest, SettingTheValueForgetsWhatWasTyped)
{
    TKMeasureEdit edit;
    Retype(edit, "3 in");
    // 360 twips is a quarter inch, shown in the default unit with two decimals.
    edit.SetValue(360);
    EXPECT_EQ(edit.text(), QStringLiteral("0.25 in"));
    EXPECT_EQ(edit.Value(), 360);
}

} // namespace
} // namespace vesk
