// Applying the light or dark mode, roles, the backdrop picture and text shadows.
#include "window/theme.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QPalette>
#include <QStyleHints>
#include <QWidget>
#include <QtGlobal>

#include "window/theme_file.h"

namespace sov::launcher {

namespace {

constexpr qreal text_shadow_blur = 18;
constexpr int text_shadow_alpha = 170;

// This function-local static holds the current mode for the whole process: `apply` writes through
// the returned reference and `is_dark` reads it.
bool& dark_mode() {
    static bool dark = false;
    return dark;
}

// Before Qt 6.5 there is no colour-scheme hint; the platform's own palette tells instead. It is
// taken before the first `apply` replaces the application palette, and kept.
[[maybe_unused]] bool platform_palette_is_dark() {
    // The lambda runs on the first call only, and later calls repeat its answer. A window
    // lightness of 30 against a text lightness of 220 gives true; equal values give false.
    static const bool dark = [] {
        const QPalette platform = QGuiApplication::palette();
        return platform.color(QPalette::Window).lightness() < platform.color(QPalette::WindowText).lightness();
    }();
    return dark;
}

}  // namespace

void Theme::set_role(QWidget* widget, const char* role) {
    widget->setProperty("role", QString::fromUtf8(role));
}

bool Theme::resolve_dark(LauncherSettings::Theme preference) {
    switch (preference) {
    case LauncherSettings::Theme::Light:
        return false;
    case LauncherSettings::Theme::Dark:
        return true;
    case LauncherSettings::Theme::System:
        // System leaves the switch, and the platform is asked below.
        break;
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    return QGuiApplication::styleHints()->colorScheme() == Qt::ColorScheme::Dark;
#else
    return platform_palette_is_dark();
#endif
}

void Theme::apply(QApplication& application, bool dark) {
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    // The result is dropped on purpose: the call fills the static before `setPalette` below.
    // Without it, a later `resolve_dark` for System could measure the launcher's own colours.
    platform_palette_is_dark();
#endif
    dark_mode() = dark;
    const theme_file::Palette& palette = theme_file::loaded();
    const theme_file::Colors& m = dark ? palette.dark : palette.light;

    QPalette colors;
    const auto set = [&colors](QPalette::ColorRole role, const QColor& color) {
        // `QPalette::All` gives the active, inactive and disabled groups the same colour, so the
        // disabled look has to come from the style sheet.
        colors.setBrush(QPalette::All, role, QBrush(color));
    };
    set(QPalette::Window, m.window);
    set(QPalette::WindowText, m.text);
    set(QPalette::Base, m.surface);
    set(QPalette::AlternateBase, m.secondary);
    set(QPalette::Text, m.text);
    set(QPalette::Button, m.secondary);
    set(QPalette::ButtonText, m.text);
    set(QPalette::Highlight, m.primary);
    set(QPalette::HighlightedText, m.primary_text);
    set(QPalette::Link, m.link);
    set(QPalette::PlaceholderText, m.muted);
    set(QPalette::ToolTipBase, m.surface);
    set(QPalette::ToolTipText, m.text);
    QApplication::setPalette(colors);

    QString error;
    const std::optional<QString> sheet = theme_file::style_sheet(palette, dark, &error);
    // `fail` doesn't return, so the dereference below has a sheet to work on.
    if (!sheet) theme_file::fail(error);
    application.setStyleSheet(*sheet);
}

bool Theme::is_dark() {
    return dark_mode();
}

QColor Theme::accent() {
    return QColor::fromString(theme_file::art(QStringLiteral("accent")));
}

QPixmap Theme::background() {
    // The bundle has to be registered before a ":/" path can be opened.
    theme_file::register_resources();
    return QPixmap(QString::fromLatin1(theme_file::background_resource));
}

void Theme::add_text_shadow(QWidget* widget) {
    auto* shadow = new QGraphicsDropShadowEffect(widget);
    shadow->setBlurRadius(text_shadow_blur);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, text_shadow_alpha));
    // The widget takes ownership of the effect and deletes the one it had, so a second call
    // replaces the shadow.
    widget->setGraphicsEffect(shadow);
}

}  // namespace sov::launcher
