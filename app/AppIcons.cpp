/*
 * Supplies toolbar icons by name, preferring the desktop theme's icon and otherwise drawing one in
 * code. AppIcon passes a DrawnIconEngine as the fallback to QIcon::fromTheme. When Qt asks that
 * engine for a pixmap, it first looks in QPixmapCache under a key built from name, size and mode.
 * On a miss it paints: paint() maps the 16 by 16 grid onto the target rectangle and picks the ink,
 * then Draw picks a shape by exact name, using the Page, Letter and Magnifier helpers.
 */
#include "app/AppIcons.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QPixmapCache>

namespace vesk {

namespace {

// Draws one toolbar symbol in a 16 by 16 design grid, scaled to whatever size is asked, so it
// stays sharp at any device pixel ratio.
class DrawnIconEngine : public QIconEngine {
public:
    explicit DrawnIconEngine(QString name)
        : name_(std::move(name))
    {
    }

    // Qt clones an engine when a QIcon detaches; the name is the engine's only state, so a new
    // engine with the same name draws the same icon.
    QIconEngine* clone() const override { return new DrawnIconEngine(name_); }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // The key holds name, width, height and mode but not state, so On and Off share one
        // pixmap, which matches paint() ignoring state; a disabled 32 by 32 "edit-cut" gets
        // "vesk-icon-edit-cut-32x32-1".
        const QString key = QStringLiteral("vesk-icon-%1-%2x%3-%4")
                                .arg(name_)
                                .arg(size.width())
                                .arg(size.height())
                                .arg(int(mode));
        QPixmap result;
        // The cache may evict entries at any time, so a miss only costs a repaint.
        if (QPixmapCache::find(key, &result))
            return result;
        result = QPixmap(size);
        // A new QPixmap's contents are undefined, so it is cleared first to let only the strokes
        // show.
        result.fill(Qt::transparent);
        QPainter painter(&result);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        // Painting must be finished before the pixmap is copied into the cache.
        painter.end();
        QPixmapCache::insert(key, result);
        return result;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // Translating and scaling map the design grid onto rect: for 24 by 24 the factor is 1.5,
        // so (8, 8) lands at (12, 12) and the 1.2 pen becomes 1.8 pixels wide.
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / 16.0, rect.height() / 16.0);
        const QPalette palette = QGuiApplication::palette();
        // Disabled mode takes the palette's disabled text colour, so greyed buttons look greyed;
        // every other mode uses the active colour, and the mode in the cache key keeps each shade
        // apart.
        QColor ink = palette.color(
            mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active, QPalette::WindowText);
        QPen pen(ink, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter->setPen(pen);
        // Shapes are outlines unless a branch sets its own brush.
        painter->setBrush(Qt::NoBrush);
        Draw(*painter, ink);
        // Restoring undoes the transform, pen, brush and font, so the caller's painter comes back
        // unchanged.
        painter->restore();
    }

private:
    // A sheet outline with its top-right corner cut 3 units diagonally: Page(3, 1.5, 10, 13) cuts
    // from (10, 1.5) to (13, 4.5) and ends at y 14.5.
    void Page(QPainter& p, qreal x, qreal y, qreal w, qreal h) const
    {
        QPainterPath page;
        page.moveTo(x, y);
        page.lineTo(x + w - 3, y);
        page.lineTo(x + w, y + 3);
        page.lineTo(x + w, y + h);
        page.lineTo(x, y + h);
        page.closeSubpath();
        p.drawPath(page);
    }

    // The letter is centred in the whole grid at 13 grid units, and the pen is replaced by a plain
    // ink pen. Qt's font matching substitutes another family when the named one is missing.
    void Letter(
        QPainter& p, const QColor& ink, const QString& text, bool bold, bool italic, bool underline) const
    {
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setPixelSize(13);
        font.setBold(bold);
        font.setItalic(italic);
        font.setUnderline(underline);
        p.setFont(font);
        p.setPen(ink);
        p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, text);
    }

    // A lens of radius 3.5 centred at (x, y) with a handle out to (x+6, y+6); at (9.5, 9.5) the
    // handle ends at (15.5, 15.5), still inside the grid.
    void Magnifier(QPainter& p, qreal x, qreal y) const
    {
        p.drawEllipse(QPointF(x, y), 3.5, 3.5);
        p.drawLine(QPointF(x + 2.5, y + 2.5), QPointF(x + 6, y + 6));
    }

    void Draw(QPainter& p, const QColor& ink) const
    {
        const QString& n = name_;
        if (n == QLatin1String("document-new")) {
            Page(p, 3, 1.5, 10, 13);
        } else if (n == QLatin1String("document-open")) {
            p.drawPolyline(
                QPolygonF({ { 1.5, 13.5 }, { 1.5, 3 }, { 6, 3 }, { 7.5, 4.5 }, { 13, 4.5 }, { 13, 7 } }));
            p.drawPolygon(QPolygonF({ { 1.5, 13.5 }, { 4, 7 }, { 15, 7 }, { 12.5, 13.5 } }));
        } else if (n == QLatin1String("document-save")) {
            p.drawRoundedRect(QRectF(2, 2, 12, 12), 1, 1);
            p.drawRect(QRectF(5, 2, 6, 4));
            p.drawRect(QRectF(4.5, 9, 7, 5));
        } else if (n == QLatin1String("document-print")) {
            p.drawRect(QRectF(4.5, 1.5, 7, 4));
            p.drawRoundedRect(QRectF(1.5, 5.5, 13, 6), 1, 1);
            p.drawRect(QRectF(4.5, 9.5, 7, 5));
        } else if (n == QLatin1String("document-print-preview")) {
            Page(p, 2, 1.5, 9, 12);
            Magnifier(p, 9.5, 9.5);
        } else if (n == QLatin1String("edit-undo")) {
            QPainterPath arc;
            arc.moveTo(4, 6);
            arc.cubicTo(8, 3, 14, 5, 13, 11);
            p.drawPath(arc);
            p.drawPolyline(QPolygonF({ { 4, 2.5 }, { 3.5, 6.5 }, { 7.5, 7 } }));
        } else if (n == QLatin1String("edit-cut")) {
            p.drawEllipse(QPointF(4.5, 12), 2.5, 2.5);
            p.drawEllipse(QPointF(11.5, 12), 2.5, 2.5);
            p.drawLine(QPointF(6, 10), QPointF(12, 1.5));
            p.drawLine(QPointF(10, 10), QPointF(4, 1.5));
        } else if (n == QLatin1String("edit-copy")) {
            Page(p, 1.5, 1.5, 8, 10);
            Page(p, 6.5, 4.5, 8, 10);
        } else if (n == QLatin1String("edit-paste")) {
            p.drawRoundedRect(QRectF(2.5, 2.5, 11, 12), 1, 1);
            p.drawRect(QRectF(5.5, 1.5, 5, 2.5));
        } else if (n == QLatin1String("edit-find")) {
            Magnifier(p, 6.5, 6.5);
        } else if (n == QLatin1String("edit-find-replace")) {
            Magnifier(p, 5.5, 5.5);
            p.drawPolyline(QPolygonF({ { 9, 14 }, { 14.5, 14 }, { 12.5, 12 } }));
        } else if (n == QLatin1String("go-jump")) {
            p.drawLine(QPointF(2, 8), QPointF(14, 8));
            p.drawPolyline(QPolygonF({ { 9.5, 3.5 }, { 14, 8 }, { 9.5, 12.5 } }));
        } else if (n == QLatin1String("list-add")) {
            p.drawLine(QPointF(8, 2.5), QPointF(8, 13.5));
            p.drawLine(QPointF(2.5, 8), QPointF(13.5, 8));
        } else if (n == QLatin1String("bookmark-new")) {
            // The bookmark's fill is a fixed red from outside the palette, so only its outline
            // follows the disabled ink.
            p.setBrush(QColor(0xd0, 0x30, 0x30));
            p.drawPolygon(QPolygonF({ { 4, 1.5 }, { 12, 1.5 }, { 12, 14.5 }, { 8, 11 }, { 4, 14.5 } }));
        } else if (n == QLatin1String("appointment-new")) {
            p.drawEllipse(QPointF(8, 8), 6, 6);
            p.drawPolyline(QPolygonF({ { 8, 4 }, { 8, 8 }, { 11, 10 } }));
        } else if (n == QLatin1String("preferences-desktop-font")) {
            Letter(p, ink, QStringLiteral("A"), false, false, false);
        } else if (n == QLatin1String("format-justify-left")) {
            // Four lines at y 3, 6.3, 9.6 and 12.9; odd lines stop at 10 and even ones at 14,
            // giving a ragged right edge.
            for (int line = 0; line < 4; ++line)
                p.drawLine(QPointF(2, 3 + line * 3.3), QPointF(line % 2 ? 10 : 14, 3 + line * 3.3));
        } else if (n == QLatin1String("format-text-bold")) {
            Letter(p, ink, QStringLiteral("B"), true, false, false);
        } else if (n == QLatin1String("format-text-italic")) {
            Letter(p, ink, QStringLiteral("I"), false, true, false);
        } else if (n == QLatin1String("format-text-underline")) {
            Letter(p, ink, QStringLiteral("U"), false, false, true);
        } else {
            // Any name without a branch still gets a visible rounded square rather than an empty
            // icon.
            p.drawRoundedRect(QRectF(2.5, 2.5, 11, 11), 2, 2);
        }
    }

    QString name_;
};

} // namespace

// Names are read as Latin-1. QIcon takes ownership of the engine, and the theme icon wins whenever
// the desktop theme has that name.
QIcon AppIcon(const char* themeName)
{
    const QString name = QString::fromLatin1(themeName);
    return QIcon::fromTheme(name, QIcon(new DrawnIconEngine(name)));
}

} // namespace vesk
