#include "widgets/LongWork.h"

#include "widgets/AppEvent.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace vesk {
namespace {

// The idle pass asked for during a long work runs once, after the last (nested) scope ends.
TEST(LongWork, TheIdlePassWaitsForTheEndOfTheWork)
{
    TAppEvents events;
    int passes = 0;
    QObject::connect(&events, &TAppEvents::OnIdle, [&] { ++passes; });
    {
        TLongWork::Scope outer;
        {
            TLongWork::Scope inner;
            events.Schedule();
            QTest::qWait(20);
        }
        EXPECT_TRUE(TLongWork::Instance().Running());
        QTest::qWait(20);
        EXPECT_EQ(passes, 0);
    }
    EXPECT_FALSE(TLongWork::Instance().Running());
    QTest::qWait(20);
    EXPECT_EQ(passes, 1);
}

} // namespace
} // namespace vesk
