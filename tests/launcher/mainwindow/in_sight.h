#pragma once
// What of a widget a person can see in its window, and bringing it into sight, for the tests that
// lay out pages and dialogs; SOV_PAGE_SHOTS=folder keeps a picture of each layout they check.
#include <QCoreApplication>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>

namespace in_sight {

inline void settle() {
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

inline void keep_picture(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("SOV_PAGE_SHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    window.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

/// The part of the widget's window that shows the widget: its rectangle cut by every ancestor's.
inline QRect shown_area(const QWidget& widget) {
    const QWidget* window = widget.window();
    QRect shown(widget.mapTo(window, QPoint(0, 0)), widget.size());
    for (const QWidget* parent = widget.parentWidget(); parent != nullptr; parent = parent->parentWidget()) {
        shown &= QRect(parent->mapTo(window, QPoint(0, 0)), parent->size());
        if (parent == window) break;
    }
    return shown;
}

/// Whether the whole widget lies inside every one of its ancestors, up to the window.
inline bool wholly_shown(const QWidget& widget) {
    return shown_area(widget) == QRect(widget.mapTo(widget.window(), QPoint(0, 0)), widget.size());
}

/// Scrolls so that the widget's bottom, or its top when it is taller than the view, is in sight.
inline void scroll_into_view(QScrollArea& scroll, QWidget& widget) {
    QScrollBar* bar = scroll.verticalScrollBar();
    const int top = widget.mapTo(scroll.widget(), QPoint(0, 0)).y();
    const int bottom = top + widget.height();
    int value = std::max(bottom - scroll.viewport()->height(), 0);
    if (top < value) value = top;
    bar->setValue(std::min(value, bar->maximum()));
}

}  // namespace in_sight
