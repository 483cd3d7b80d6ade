#pragma once
// The theme file (theme.json of the resource bundle): the colours of the light and dark modes and
// the fixed art values, and the style sheet made from them. The file is part of the program, so
// the loaded copy treats any fault in it as fatal; the readers themselves report reasons so the
// rules can be checked on their own.
#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QString>
#include <optional>

namespace sov::launcher::theme_file {

inline constexpr const char* theme_resource = ":/launcher/theme.json";
inline constexpr const char* icon_resource = ":/launcher/icon.png";
inline constexpr const char* background_resource = ":/launcher/background.png";

struct Colors {
    QColor window;
    QColor surface;
    QColor text;
    QColor muted;
    QColor primary;
    QColor primary_hover;
    QColor primary_text;
    QColor secondary;
    QColor secondary_border;
    QColor link;
    QColor separator;
    QColor success;
    QColor success_soft;
    QColor warning;
    QColor warning_soft;
    QColor disc;
};

struct Palette {
    Colors light;
    Colors dark;
    QHash<QString, QString> art;  ///< raw texts, as they go into the style sheet
};

/// Parses a theme file; nothing, with the reason in `error`, when it can't be used.
std::optional<Palette> read(const QByteArray& bytes, QString* error);
/// The application style sheet of the mode; nothing, with the reason, when an art value is missing.
std::optional<QString> style_sheet(const Palette& palette, bool dark, QString* error);

/// Registers the launcher's resource bundle (once per process).
void register_resources();
/// The theme file of the resource bundle, read on first use; a fault in it ends the process.
const Palette& loaded();
/// An art value of the loaded file; a missing one ends the process.
QString art(const QString& name);
/// Logs the fatal theme error "<theme file>: <text>" and ends the process.
[[noreturn]] void fail(const QString& text);

namespace detail {
/// Reads the theme from this file instead of the resource bundle (before the first use only).
void set_source(const QString& path);
}  // namespace detail

}  // namespace sov::launcher::theme_file
