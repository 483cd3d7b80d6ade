// The launcher's icons, painted in code in the current mode's colours, and the application icon.
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "window/theme.h"
#include "window/theme_file.h"

namespace sov::launcher {

namespace {

// Strokes scale with the icon but don't get thinner than `minimum_stroke`: at size 16 the ratio
// gives 1.12, so 1.5 is used, while at size 32 it gives 2.24. The two meet at a size of about 21.
constexpr qreal icon_stroke_ratio = 0.07;
constexpr qreal minimum_stroke = 1.5;
constexpr int window_icon_sizes[] = {16, 32, 64, 128, 256};

// Falls back to 1.0 when there is no application object or it isn't a GUI one, as the cast then
// gives null.
qreal device_ratio() {
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return application ? application->devicePixelRatio() : 1.0;
}

// Coordinates of an icon are fractions of its size.
struct Canvas {
    // Held by reference, so the painter has to outlive the canvas.
    QPainter& painter;
    qreal s;

    QPointF at(qreal x, qreal y) const { return {x * s, y * s}; }
    // Gives the bounding square that `drawEllipse` expects: at size 100, centre (0.5, 0.5) with
    // radius 0.13 becomes a square of 26 at (37, 37).
    QRectF circle(qreal x, qreal y, qreal radius) const {
        return {(x - radius) * s, (y - radius) * s, 2 * radius * s, 2 * radius * s};
    }
    // Leaves the brush alone, so a caller that wants an outline only must clear the brush itself.
    void pen(const QColor& color, qreal width, Qt::PenCapStyle cap, Qt::PenJoinStyle join) const {
        painter.setPen(QPen(QBrush(color), width, Qt::SolidLine, cap, join));
    }
    void fill_only(const QColor& color) const {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
    }
};

void paint(Canvas& c, Theme::Icon icon, const theme_file::Colors& m) {
    const qreal s = c.s;
    const qreal w = std::max(icon_stroke_ratio * s, minimum_stroke);
    // A stroke is centred on its path, so an inset of one stroke width leaves half a width free at
    // the edge. At size 100 the width is 7, the ring spans 7 to 93 and its ink starts at 3.5.
    const QRectF ring(w, w, s - 2 * w, s - 2 * w);
    QPainter& p = c.painter;
    switch (icon) {
    case Theme::Icon::Disc: {
        c.pen(m.disc, w, Qt::SquareCap, Qt::BevelJoin);
        p.setBrush(m.surface);
        p.drawEllipse(ring);
        p.drawEllipse(c.circle(0.5, 0.5, 0.13));
        c.pen(m.primary, 0.8 * w, Qt::RoundCap, Qt::BevelJoin);
        p.setBrush(Qt::NoBrush);
        const qreal inset = 0.12 * s;
        // `drawArc` counts in sixteenths of a degree, anticlockwise from three o'clock, so this
        // arc runs from 30 to 90 degrees, in the upper right.
        p.drawArc(ring.adjusted(inset, inset, -inset, -inset), 30 * 16, 60 * 16);
        break;
    }
    case Theme::Icon::Ready: {
        c.fill_only(m.success_soft);
        p.drawEllipse(ring);
        c.pen(m.success, 0.09 * s, Qt::RoundCap, Qt::RoundJoin);
        // Without this, the open tick would be filled with the soft colour left in the brush.
        p.setBrush(Qt::NoBrush);
        QPainterPath check(c.at(0.30, 0.52));
        check.lineTo(c.at(0.44, 0.66));
        check.lineTo(c.at(0.71, 0.37));
        p.drawPath(check);
        break;
    }
    case Theme::Icon::Warning: {
        c.fill_only(m.warning_soft);
        p.drawEllipse(ring);
        c.pen(m.warning, 0.09 * s, Qt::RoundCap, Qt::BevelJoin);
        p.drawLine(c.at(0.5, 0.28), c.at(0.5, 0.56));
        // With a round cap, a point is drawn as a dot as wide as the pen.
        p.drawPoint(c.at(0.5, 0.72));
        break;
    }
    case Theme::Icon::Folder: {
        c.pen(m.muted, w, Qt::RoundCap, Qt::RoundJoin);
        p.setBrush(Qt::NoBrush);
        QPainterPath folder(c.at(0.12, 0.28));
        folder.lineTo(c.at(0.40, 0.28));
        folder.lineTo(c.at(0.48, 0.36));
        folder.lineTo(c.at(0.88, 0.36));
        folder.lineTo(c.at(0.88, 0.78));
        folder.lineTo(c.at(0.12, 0.78));
        folder.closeSubpath();
        p.drawPath(folder);
        break;
    }
    case Theme::Icon::Leaf: {
        c.fill_only(m.success);
        QPainterPath leaf(c.at(0.18, 0.82));
        leaf.cubicTo(c.at(0.10, 0.35), c.at(0.45, 0.12), c.at(0.86, 0.14));
        leaf.cubicTo(c.at(0.86, 0.55), c.at(0.62, 0.86), c.at(0.18, 0.82));
        p.drawPath(leaf);
        c.pen(m.surface, 0.05 * s, Qt::RoundCap, Qt::BevelJoin);
        p.drawLine(c.at(0.22, 0.78), c.at(0.70, 0.30));
        break;
    }
    case Theme::Icon::Sun: {
        c.pen(m.muted, w, Qt::RoundCap, Qt::BevelJoin);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c.circle(0.5, 0.5, 0.18));
        // Eight rays, 45 degrees apart. Saving and restoring around each one makes every rotation
        // start from the upright position instead of adding to the last.
        for (int angle = 0; angle < 360; angle += 45) {
            p.save();
            p.translate(c.at(0.5, 0.5));
            p.rotate(angle);
            p.drawLine(QPointF(0, 0.30 * s), QPointF(0, 0.40 * s));
            p.restore();
        }
        break;
    }
    case Theme::Icon::Moon: {
        c.fill_only(m.muted);
        QPainterPath moon;
        moon.addEllipse(c.circle(0.46, 0.50, 0.32));
        QPainterPath bite;
        bite.addEllipse(c.circle(0.62, 0.40, 0.26));
        // Cutting the smaller circle, set up and to the right, out of the larger one leaves the
        // crescent.
        p.drawPath(moon.subtracted(bite));
        break;
    }
    }
}

}  // namespace

QPixmap Theme::pixmap(Icon icon, int size) {
    const qreal ratio = device_ratio();
    // The pixmap is allocated in device pixels: size 24 at a ratio of 1.5 gives 36.
    const int pixels = static_cast<int>(size * ratio);
    QPixmap picture(pixels, pixels);
    // Set before the painter is opened, so painting works in logical units, and the canvas below
    // gets `size` rather than `pixels`.
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    // A value outside the enum yields a fully transparent picture, and the theme isn't loaded for
    // it.
    if (static_cast<int>(icon) < 0 || static_cast<int>(icon) > static_cast<int>(Icon::Moon)) return picture;
    const theme_file::Palette& palette = theme_file::loaded();
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    Canvas canvas{painter, static_cast<qreal>(size)};
    paint(canvas, icon, is_dark() ? palette.dark : palette.light);
    return picture;
}

QIcon Theme::window_icon() {
    QIcon icon;
    for (const int size : window_icon_sizes) icon.addPixmap(app_icon(size));
    return icon;
}

QPixmap Theme::app_icon(int size) {
    theme_file::register_resources();
    const QPixmap picture(QString::fromLatin1(theme_file::icon_resource));
    // Without the bundled picture, the leaf stands in, painted in the current mode's colours.
    if (picture.isNull()) return pixmap(Icon::Leaf, size);
    const qreal ratio = device_ratio();
    const int pixels = static_cast<int>(std::floor(size * ratio));
    // The picture is fitted inside the square, so one that isn't square comes out shorter on one
    // side.
    QPixmap scaled = picture.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    return scaled;
}

}  // namespace sov::launcher
