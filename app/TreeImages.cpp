#include "app/TreeImages.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <functional>
#include <initializer_list>
#include <map>
#include <tuple>
#include <utility>

namespace vesk {

namespace {

// Draws into a square of the given rectangle, in device pixels.
using Painting = std::function<void(QPainter&, const QRect&)>;

// An icon painted by a function at the exact pixel size asked for. Pixmaps are kept per size, as
// a tree asks for the same few sizes over and over while it paints.
class PaintedIconEngine final : public QIconEngine {
public:
    explicit PaintedIconEngine(Painting painting)
        : painting_(std::move(painting))
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap image = pixmap(rect.size() * ratio, mode, state);
        image.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, image);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        if (size.isEmpty())
            return {};
        // The selected picture is the normal one, as in the outline's image list.
        const bool disabled = mode == QIcon::Disabled;
        const auto key = std::make_tuple(size.width(), size.height(), disabled);
        if (const auto found = cache_.find(key); found != cache_.end())
            return found->second;
        QPixmap image(size);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painting_(painter, QRect(QPoint(), size));
        }
        if (disabled) {
            QStyleOption option;
            option.palette = QApplication::palette();
            image = QApplication::style()->generatedIconPixmap(QIcon::Disabled, image, &option);
        }
        // A handful of sizes is normal; many means sizes are changing, and old ones are not needed.
        if (cache_.size() >= maxCachedSizes)
            cache_.clear();
        cache_.emplace(key, image);
        return image;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

    QIconEngine* clone() const override { return new PaintedIconEngine(painting_); }

    QString key() const override { return QStringLiteral("VeskPainted"); }

private:
    static constexpr std::size_t maxCachedSizes = 16;

    Painting painting_;
    std::map<std::tuple<int, int, bool>, QPixmap> cache_;
};

QIcon Painted(Painting painting)
{
    return QIcon(new PaintedIconEngine(std::move(painting)));
}

// The drawings below are laid out on a 16 by 16 grid and scaled to the square they are given.
void UseGrid(QPainter& painter, const QRect& rect)
{
    painter.translate(rect.topLeft());
    painter.scale(rect.width() / 16.0, rect.height() / 16.0);
}

void DrawNote(QPainter& painter, const QRect& rect)
{
    UseGrid(painter, rect);
    QPainterPath page;
    page.moveTo(3, 1);
    page.lineTo(10, 1);
    page.lineTo(13.5, 4.5);
    page.lineTo(13.5, 15);
    page.lineTo(3, 15);
    page.closeSubpath();
    painter.setPen(QPen(QColor(0x5a, 0x5a, 0x5a), 1.0));
    painter.setBrush(QColor(0xfd, 0xfd, 0xfd));
    painter.drawPath(page);
    painter.setBrush(QColor(0xd8, 0xd8, 0xd8));
    painter.drawPolygon(QPolygonF({ QPointF(10, 1), QPointF(10, 4.5), QPointF(13.5, 4.5) }));
    painter.setPen(QPen(QColor(0x7a, 0x8c, 0xa8), 1.0));
    for (const auto& [y, right] : { std::pair { 7.5, 11.0 }, { 9.5, 11.0 }, { 11.5, 11.0 }, { 13.0, 9.0 } })
        painter.drawLine(QPointF(5, y), QPointF(right, y));
}

void DrawMark(QPainter& painter, const QRect& rect)
{
    UseGrid(painter, rect);
    painter.setPen(QPen(QColor(0x8e, 0x1b, 0x1b), 1.0));
    painter.setBrush(QColor(0xd9, 0x30, 0x25));
    painter.drawEllipse(QPointF(8, 8), 7, 7);
    painter.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(8, 3.8), QPointF(8, 9));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(8, 12), 1.3, 1.3);
}

void DrawPadlock(QPainter& painter, const QRect& rect)
{
    UseGrid(painter, rect);
    painter.setPen(QPen(QColor(0x55, 0x55, 0x55), 2.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(4.5, 1.5, 7, 9), 0, 180 * 16);
    painter.drawLine(QPointF(4.5, 6), QPointF(4.5, 7.5));
    painter.drawLine(QPointF(11.5, 6), QPointF(11.5, 7.5));
    painter.setPen(QPen(QColor(0x7a, 0x5a, 0x00), 1.0));
    painter.setBrush(QColor(0xe8, 0xb0, 0x10));
    painter.drawRoundedRect(QRectF(2.5, 7, 11, 8.5), 1.5, 1.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x4a, 0x36, 0x00));
    painter.drawEllipse(QPointF(8, 10.5), 1.4, 1.4);
    painter.drawRect(QRectF(7.4, 10.5, 1.2, 3));
}

// The first icon the desktop theme has of the names, or the drawing.
QIcon FromTheme(std::initializer_list<const char*> names, Painting fallback)
{
    for (const char* name : names)
        if (const QString themed = QString::fromLatin1(name); QIcon::hasThemeIcon(themed))
            return QIcon::fromTheme(themed);
    return Painted(std::move(fallback));
}

QIcon Padlock()
{
    return FromTheme({ "emblem-readonly", "changes-prevent", "object-locked" }, DrawPadlock);
}

// Emblems take the lower part of the picture, the mark on the left and the lock on the right, so
// a locked marked note shows both.
QRect EmblemRect(const QRect& rect, bool right)
{
    const int side = (rect.width() * 5 + 7) / 8;
    const int left = right ? rect.right() + 1 - side : rect.left();
    return QRect(left, rect.bottom() + 1 - side, side, side);
}

QIcon WithEmblems(const QIcon& base, bool locked, bool marked)
{
    const QIcon mark = TreeImages::Icon(TreeImages::Mark);
    const QIcon lock = Padlock();
    return Painted([base, mark, lock, locked, marked](QPainter& painter, const QRect& rect) {
        base.paint(&painter, rect);
        if (locked)
            lock.paint(&painter, EmblemRect(rect, true));
        if (marked)
            mark.paint(&painter, EmblemRect(rect, false));
    });
}

} // namespace

QIcon TreeImages::Icon(Image image)
{
    switch (image) {
    case Note:
        return FromTheme({ "text-x-generic", "x-office-document" }, DrawNote);
    case Mark:
        return FromTheme({ "emblem-important", "emblem-favorite" }, DrawMark);
    case LockedNote:
        return WithEmblems(Icon(Note), true, false);
    }
    return {};
}

QIcon TreeImages::NoteIcon(bool locked, bool marked)
{
    if (!marked)
        return Icon(locked ? LockedNote : Note);
    return WithEmblems(Icon(Note), locked, true);
}

} // namespace vesk
