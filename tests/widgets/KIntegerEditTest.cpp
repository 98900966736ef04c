/*
 * Drives TKIntegerEdit through QTest with real key presses, Ctrl+V pastes from the system
 * clipboard and focus events, then reads back its text and Value. A table of typing cases checks
 * which keys are kept. The range test sets bounds, types past them and watches when the value is
 * clamped.
 */
#include "widgets/KIntegerEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <gtest/gtest.h>

// The whole-number field: what typing, deleting and pasting may leave in it, and its range.
namespace vesk {
namespace {

struct Typing {
    const char* start;
    const char* typed;
    const char* shown;
};

TEST(KIntegerEdit, TypingKeepsAWholeNumberOrALoneSign)
{
    // Of the eleven nines only nine stay: 999999999 fits in 32 bits, but a tenth nine would make
    // 9999999999, above 2147483647, so it is dropped along with the rest. A minus after a digit is
    // dropped, while a lone leading sign stays.
    const Typing cases[] = {
        { "", "12a", "12" },
        { "", "-5", "-5" },
        { "", "+", "+" },
        { "", "5 6", "56" },
        { "7", "-", "7" },
        // Beyond 32 bits.
        { "", "99999999999", "999999999" },
    };
    for (const Typing& c : cases) {
        SCOPED_TRACE(c.typed);
        TKIntegerEdit edit;
        // A negative minimum, for the cases that type a minus sign.
        edit.SetMinValue(-1000);
        edit.setText(QString::fromLatin1(c.start));
        // Moves the cursor to the end without selecting, so the keys go after the start text, not
        // over it.
        edit.end(false);
        QTest::keyClicks(&edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.shown));
    }
}

TEST(KIntegerEdit, PasteIsRefusedWhenItLeavesNoNumber)
{
    TKIntegerEdit edit;
    edit.setText(QStringLiteral("12"));
    edit.selectAll();
    QApplication::clipboard()->setText(QStringLiteral("12a"));
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    // Typing would drop the a and keep 12, but a paste that is not all number is refused whole.
    EXPECT_EQ(edit.text(), QStringLiteral("12"));
    QApplication::clipboard()->setText(QStringLiteral("34"));
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("34"));

    // A lone sign may stay while typing; it reads as 0.
    edit.setText(QStringLiteral("-5"));
    edit.setCursorPosition(1);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text(), QStringLiteral("-"));
    EXPECT_EQ(edit.Value(), 0);
}

TEST(KIntegerEdit, TheRangeAppliesOnSettingAndOnLeavingTheField)
{
    TKIntegerEdit edit;
    edit.SetMinValue(1);
    edit.SetMaxValue(99);
    edit.SetValue(0);
    EXPECT_EQ(edit.text(), QStringLiteral("1"));
    edit.selectAll();
    QTest::keyClicks(&edit, QStringLiteral("150"));
    // While the field has focus, a typed value beyond the maximum stays as typed.
    EXPECT_EQ(edit.Value(), 150);
    QFocusEvent leave(QEvent::FocusOut);
    QApplication::sendEvent(&edit, &leave);
    EXPECT_EQ(edit.text(), QStringLiteral("99"));

    // Up at the maximum stays at 99; Down steps one below it.
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.Value(), 99);
    QTest::keyClick(&edit, Qt::Key_Down);
    EXPECT_EQ(edit.Value(), 98);

    // A minimum above the maximum raises the maximum; the value follows into the range.
    edit.SetMinValue(120);
    // The value was 98: raising the minimum to 120 lifts it to 120, then a maximum of 10 brings
    // both the minimum and the value down to 10.
    EXPECT_EQ(edit.MaxValue(), 120);
    EXPECT_EQ(edit.text(), QStringLiteral("120"));
    edit.SetMaxValue(10);
    EXPECT_EQ(edit.MinValue(), 10);
    EXPECT_EQ(edit.text(), QStringLiteral("10"));
}

} // namespace
} // namespace vesk
