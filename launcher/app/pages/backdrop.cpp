#include "pages/backdrop.h"

#include <QLinearGradient>
#include <QPainter>
#include <QResizeEvent>
#include <cmath>

#include "window/theme.h"

namespace sov::launcher {

Backdrop::Backdrop(QWidget* parent) : QWidget(parent), image_(Theme::background()) {
    setObjectName(QStringLiteral("backdrop"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Backdrop::resizeEvent(QResizeEvent* event) {
    scaled_ = QPixmap();
    QWidget::resizeEvent(event);
}

void Backdrop::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = rect();
    if (image_.isNull()) {
        QLinearGradient fallback(0, 0, 0, area.height());
        fallback.setColorAt(0, QColor::fromString(fallback_top));
        fallback.setColorAt(1, QColor::fromString(fallback_bottom));
        painter.fillRect(area, fallback);
    } else {
        if (scaled_.isNull()) {
            const qreal ratio = devicePixelRatioF();
            const QSize pixels(static_cast<int>(std::lround(width() * ratio)),
                               static_cast<int>(std::lround(height() * ratio)));
            scaled_ = image_.scaled(pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            scaled_.setDevicePixelRatio(ratio);
        }
        // Centred, so what overflows is cut off equally on both sides.
        const QSizeF shown = scaled_.deviceIndependentSize();
        painter.drawPixmap(QPointF((width() - shown.width()) * 0.5, (height() - shown.height()) * 0.5), scaled_);
    }
    QLinearGradient shade(0, 0, 0, area.height());
    shade.setColorAt(0, QColor(shade_red, shade_green, shade_blue, top_shade));
    shade.setColorAt(0.32, QColor(shade_red, shade_green, shade_blue, 0));
    shade.setColorAt(0.6, QColor(shade_red, shade_green, shade_blue, 0));
    shade.setColorAt(1, QColor(shade_red, shade_green, shade_blue, bottom_shade));
    painter.fillRect(area, shade);
    if (Theme::is_dark()) painter.fillRect(area, QColor(0, 0, 0, dark_dim));
}

}  // namespace sov::launcher
