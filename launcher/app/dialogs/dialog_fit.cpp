#include "dialogs/dialog_fit.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

namespace sov::launcher {

DialogBody::DialogBody(QWidget* body, QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // The body is never wider than the dialog: its texts wrap, and its width includes the bar's.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);
    setWidget(body);
}

int DialogBody::bar_width() const { return verticalScrollBar()->sizeHint().width(); }

QSize DialogBody::sizeHint() const {
    const QSize body = widget()->sizeHint();
    return {body.width() + bar_width() + 2 * frameWidth(), body.height() + 2 * frameWidth()};
}

QSize DialogBody::minimumSizeHint() const {
    return {widget()->minimumSizeHint().width() + bar_width() + 2 * frameWidth(),
            QScrollArea::minimumSizeHint().height()};
}

int DialogBody::needed_height() const {
    const QWidget* body = widget();
    // At the width left beside a scroll bar: the area keeps a bar it shows while the body's texts,
    // narrowed by it, would not fit, so a body measured without one could end up a line short.
    const int width = this->width() - 2 * frameWidth() - bar_width();
    const int height = body->hasHeightForWidth() ? body->heightForWidth(width) : body->sizeHint().height();
    return std::max(height, body->minimumSizeHint().height()) + 2 * frameWidth();
}

void fit_dialog_height(QDialog& dialog, int needed) {
    const QScreen* screen = dialog.screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect inner = dialog.geometry();
    const QRect frame = dialog.frameGeometry();
    const int frame_top = inner.top() - frame.top();
    const int frame_bottom = frame.bottom() - inner.bottom();
    const int above = std::max(frame_top, title_bar_allowance);
    const QRect available = screen->availableGeometry();
    const int tallest = available.height() - above - frame_bottom;
    const int height = std::min(needed, tallest);
    if (dialog.height() < height || dialog.height() > tallest) dialog.resize(dialog.width(), height);

    // Placed for its height before it grew: keep its title bar and its bottom edge on the screen.
    const int lowest = available.bottom() + 1 - frame_bottom - dialog.height();
    const int top = std::max(std::min(dialog.geometry().top(), lowest), available.top() + above);
    if (top != dialog.geometry().top()) dialog.move(dialog.frameGeometry().left(), top - frame_top);
}

}  // namespace sov::launcher
