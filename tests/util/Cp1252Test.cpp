/*
 * Checks the conversion between Windows code page 1252 and UTF-8: each of the 256 byte values must
 * come back unchanged after a trip out and back, characters with no code-page byte and malformed
 * input become '?', and the exact conversion gives nullopt rather than substitute anything.
 */
#include "util/Cp1252.h"

#include <gtest/gtest.h>

using namespace vesk;

TEST(Cp1252, EveryByteSurvivesARoundTripThroughUtf8)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(cp1252::fromUtf8(cp1252::toUtf8(all)), all);
}

TEST(Cp1252, MapsTheHighControlsAndUnmappableCharacters)
{
    EXPECT_EQ(cp1252::toUtf8("\x80\x93\xE9"), "\u20AC\u201C\u00E9");
    EXPECT_EQ(cp1252::fromUtf8("\u20AC \u0416 \xF0\x9F\x98\x80"), "\x80 ? ?");
    EXPECT_EQ(cp1252::fromUtf8("a\xC3"), "a?"); // truncated sequence
    EXPECT_EQ(cp1252::fromUtf8("\xE2\x28\xA1"), "?(?");
}

TEST(Cp1252, ExactConversionRefusesWhatWouldChange)
{
    // A '?' already in the input passes, because only a substitution counts as a change.
    EXPECT_EQ(cp1252::fromUtf8Exactly("\u20AC caf\u00E9 ?"), "\x80 caf\xE9 ?");
    for (const char* changed : { "\u0416", "\xF0\x9F\x98\x80", "a\xC3", "\xE2\x28\xA1" })
        EXPECT_EQ(cp1252::fromUtf8Exactly(changed), std::nullopt) << changed;
}
