/*
 * Round-trips the model's byte strings through QString, reading them as Windows-1252 rather than
 * Latin-1 and writing a question mark back for each character with no byte. DisplayText also turns
 * CR LF into a lone line feed.
 */
#include "widgets/ModelText.h"

#include <gtest/gtest.h>

using namespace vesk;

TEST(ModelText, EveryByteSurvivesTheTripThroughQString)
{
    std::string all;
    for (int byte = 1; byte < 256; ++byte)
        all.push_back(static_cast<char>(byte));
    const QString shown = FromModelText(all);
    EXPECT_EQ(shown.size(), 255);
    EXPECT_EQ(ModelText(shown), all);
}

TEST(ModelText, WindowsCharactersAreNotReadAsLatin1)
{
    EXPECT_EQ(FromModelText("\x80\x93\xE9"), QString::fromUtf8("\u20AC\u201C\u00E9"));
    // 0x81 and 0x8D, which have no Windows-1252 character, come through as the control characters
    // of the same number.
    EXPECT_EQ(FromModelText("\x81\x8D"), QString::fromUtf8("\u0081\u008D"));
}

TEST(ModelText, CharactersWithoutAByteBecomeQuestionMarks)
{
    // The emoji, two UTF-16 units, still yields just one question mark.
    EXPECT_EQ(ModelText(QString::fromUtf8("a\u4E2D\U0001F600b")), "a??b");
}

TEST(ModelText, DisplayTextJoinsWindowsLineBreaks)
{
    EXPECT_EQ(DisplayText("one\r\ntwo\rthree"), QStringLiteral("one\ntwo\rthree"));
    EXPECT_EQ(FromModelText("one\r\ntwo"), QStringLiteral("one\r\ntwo"));
}
