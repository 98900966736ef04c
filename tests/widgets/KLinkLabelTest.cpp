/*
 * The label opens links through QDesktopServices, so the test registers LinkCatcher as the handler
 * of its own vesktest scheme and reads which URLs reached it. The label's underline, hand cursor
 * and colours are checked before the clicks.
 */
#include "widgets/KLinkLabel.h"

#include <QDesktopServices>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace vesk {
namespace {

// Stands in for the desktop's handler of a scheme, as the desktop would be asked.
class LinkCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // The slot name must match the "open" passed to setUrlHandler; Q_OBJECT and the moc include at
    // the end make it callable by name.
    void open(const QUrl& url) { opened.append(url); }
};

TEST(KLinkLabel, LooksLikeALinkAndOpensItOnALeftClick)
{
    LinkCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("vesktest"), &catcher, "open");
    TKLinkLabel label;
    label.setText(QStringLiteral("Vesk+ on the web"));
    label.SetLinkTo(QStringLiteral("vesktest://kestrix/vesk"));
    label.show();

    EXPECT_TRUE(label.font().underline());
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::blue));
    label.SetLinkColor(Qt::darkGreen);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::darkGreen));

    QTest::mouseClick(&label, Qt::RightButton);
    EXPECT_TRUE(catcher.opened.isEmpty());
    QTest::mouseClick(&label, Qt::LeftButton);
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened.front(), QUrl(QStringLiteral("vesktest://kestrix/vesk")));
    // Removed so that no registration points at the catcher after it is destroyed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("vesktest"));
}

} // namespace
} // namespace vesk

#include "KLinkLabelTest.moc"
