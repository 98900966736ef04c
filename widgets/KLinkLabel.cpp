#include "widgets/KLinkLabel.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

namespace vesk {

TKLinkLabel::TKLinkLabel(QWidget* parent)
    : QLabel(parent)
{
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setCursor(Qt::PointingHandCursor);
    SetLinkColor(Qt::blue);
}

void TKLinkLabel::SetLinkColor(const QColor& color)
{
    linkColor_ = color;
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, color);
    setPalette(colours);
    update();
}

void TKLinkLabel::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    // A desktop without a handler for the link leaves the click without effect, as it should.
    if (event->button() == Qt::LeftButton && !linkTo_.isEmpty())
        QDesktopServices::openUrl(QUrl::fromUserInput(linkTo_));
}

} // namespace vesk
