#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

// GUI tests drive real widgets on Qt's offscreen platform, whatever display the machine has. A
// test program that needs a real X server (the clipboard shared with other programs) is started
// under Xvfb with QT_QPA_PLATFORM=xcb.
int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
