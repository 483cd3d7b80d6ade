// Reading the theme file and turning it into the application style sheet.
#include "window/theme_file.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QtGlobal>
#include <array>
#include <cstdlib>

// Resource initialisers live in the global namespace. The library is static, so the bundle is
// registered by reference here as well as by its own static initialiser, which the linker may drop.
static void register_launcher_resources() {
    // Initialising the static runs the lambda once, however often the function is called. The
    // stored true carries no information.
    static const bool registered = [] {
        Q_INIT_RESOURCE(launcher);
        return true;
    }();
    (void)registered;
}

namespace sov::launcher::theme_file {

namespace {

// These four sizes fill %15 to %18 of the palette template, in the order body, title, heading,
// footer. The point sizes in the art template are written out there and don't follow them.
constexpr int body_point_size = 10;
constexpr int title_point_size = 22;
constexpr int heading_point_size = 14;
constexpr int footer_point_size = 9;

// Pairs a key of the theme file with the `Colors` member it fills, so that one loop can read a
// whole mode.
struct ColorField {
    const char* name;
    QColor Colors::*member;
};

// Each row is a required key in both the light and the dark object. A new colour needs a member in
// `Colors`, a row here and a larger array size; without the row the member stays an invalid
// `QColor`. The order of the rows decides which faulty colour is reported first.
constexpr std::array<ColorField, 16> color_fields{{
    {"window", &Colors::window},
    {"surface", &Colors::surface},
    {"text", &Colors::text},
    {"muted", &Colors::muted},
    {"primary", &Colors::primary},
    {"primary_hover", &Colors::primary_hover},
    {"primary_text", &Colors::primary_text},
    {"secondary", &Colors::secondary},
    {"secondary_border", &Colors::secondary_border},
    {"link", &Colors::link},
    {"separator", &Colors::separator},
    {"success", &Colors::success},
    {"success_soft", &Colors::success_soft},
    {"warning", &Colors::warning},
    {"warning_soft", &Colors::warning_soft},
    {"disc", &Colors::disc},
}};

// The palette part: %1..%11 are the mode's colours, %15..%19 the sizes and the main window's colour.
// A disabled plain button sinks into the window colour with muted text and border; its rule comes
// after hover and focus so that neither lights it up again. Its plain `QPushButton:disabled` also
// reaches a disabled primary button, whose own disabled rule outranks it and keeps no border.
constexpr const char* palette_template = R"(
QWidget { color: %1; font-size: %15pt; }
QMainWindow { background: %19; }
QDialog { background: %2; }
QStackedWidget, QStackedWidget > QWidget { background: transparent; }
QLabel[role="titleLabel"] { font-size: %16pt; font-weight: 700; }
QLabel[role="headingLabel"] { font-size: %17pt; font-weight: 600; }
QLabel[role="mutedLabel"] { color: %3; }
QTextEdit[role="pageText"], QTextEdit[role="mutedPageText"] { background: transparent; border: none; padding: 0; }
QTextEdit[role="mutedPageText"] { color: %3; }
QLabel[role="footerLabel"] { color: %3; font-size: %18pt; }
QFrame[role="separator"] { background: %4; max-height: 1px; min-height: 1px; border: none; }
QFrame[role="optionsBox"] { border: 1px solid %9; border-radius: 8px; }
QRadioButton { spacing: 10px; }
QRadioButton::indicator { width: 12px; height: 12px; border: 2px solid %3; border-radius: 8px; background: %11; }
QRadioButton::indicator:checked { border-color: %5; background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0 %5, stop:0.5 %5, stop:0.6 %11, stop:1 %11); }
QRadioButton::indicator:disabled { border-color: %4; background: %8; }
QRadioButton:disabled { color: %3; }
QPushButton[role="primaryButton"] { background: %5; color: %6; border: 2px solid transparent; border-radius: 6px; padding: 7px 20px; font-weight: 600; }
QPushButton[role="primaryButton"]:hover { background: %7; }
QPushButton[role="primaryButton"]:disabled { background: %8; color: %3; border-color: transparent; }
QPushButton[role="secondaryButton"], QPushButton { background: %8; color: %1; border: 1px solid %9; border-radius: 6px; padding: 8px 18px; }
QPushButton[role="secondaryButton"]:hover, QPushButton:hover { border-color: %5; }
QPushButton:focus { border-color: %5; background: %11; }
QPushButton[role="secondaryButton"]:disabled, QPushButton:disabled { background: %2; color: %3; border-color: %4; }
QPushButton[role="primaryButton"]:focus { border-color: %1; background: %5; }
QComboBox:focus, QLineEdit:focus, QTreeWidget:focus { border-color: %5; }
QPushButton[role="linkButton"] { background: transparent; border: 1px solid transparent; color: %10; padding: 4px; }
QPushButton[role="linkButton"]:focus { border: 1px dashed %10; }
QToolButton:focus { border: 1px dashed %3; border-radius: 4px; }
QPushButton[role="linkButton"]:hover { text-decoration: underline; }
QLineEdit, QPlainTextEdit, QComboBox, QTreeWidget { background: %11; color: %1; border: 1px solid %9; border-radius: 5px; padding: 5px; }
QProgressBar { background: %8; border: none; border-radius: 4px; height: 8px; text-align: center; color: transparent; }
QProgressBar::chunk { background: %5; border-radius: 4px; }
QToolButton { background: transparent; border: none; color: %3; padding: 4px 6px; }
QToolButton:hover { color: %1; }
QMenu { background: %11; color: %1; border: 1px solid %9; }
QMenu::item:selected { background: %8; }
)";

// The art part: "{name}" is the art value of that name; "{card}" the card's fill and border.
constexpr const char* art_template = R"(
QFrame[role="card"] { {card} border-radius: 16px; }
QWidget[role="topBar"], QWidget[role="statusBar"] { background: {bar}; }
QLabel[role="bannerLabel"] { background: {banner}; color: {text}; border: 2px solid {border}; border-radius: 8px; padding: 6px 14px; }
QLabel[role="heroSubtitle"] { color: {accent}; font-size: 15pt; font-weight: 700; }
QFrame[role="glassPanel"] { background: {glass}; border: 2px solid {border}; border-radius: 12px; }
QPushButton[role="playButton"] { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 {play_top}, stop:1 {play_bottom}); color: white; border: 2px solid {play_border}; border-top-color: {play_light}; border-radius: 8px; padding: 12px 28px; font-size: 18pt; font-weight: 800; }
QPushButton[role="playButton"]:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 {play_hover_top}, stop:1 {play_hover_bottom}); }
QPushButton[role="playButton"]:pressed { background: {play_bottom}; border-top-color: {play_border}; }
QPushButton[role="playButton"]:focus { border-color: {accent}; }
QPushButton[role="playButton"]:disabled { background: {play_disabled}; color: rgba(255, 255, 255, 140); border-color: transparent; }
QPushButton[role="glassButton"] { background: rgba({button_rgb}, 36); color: {text}; border: 2px solid {button_border}; border-radius: 8px; padding: 8px 12px; }
QPushButton[role="glassButton"]:hover { background: rgba({button_rgb}, 66); }
QPushButton[role="glassButton"]:focus { border-color: {accent}; }
QPushButton[role="glassButton"]:disabled { color: rgba({text_rgb}, 110); }
QLabel[role="brandLabel"] { color: {text}; font-size: 11pt; font-weight: 700; }
QLabel[role="statusLabel"] { color: rgba({text_rgb}, 200); font-size: 9pt; }
QToolButton[role="topBarButton"] { color: rgba({text_rgb}, 215); }
QToolButton[role="topBarButton"]:hover { color: {text}; }
QToolButton[role="topBarButton"]:focus { border: 1px dashed {accent}; }
QToolButton[role="topBarButton"][popupMode="2"] { padding-right: 16px; }
QToolButton[role="topBarButton"]::menu-indicator { subcontrol-origin: padding; subcontrol-position: center right; right: 4px; }
QLabel[role="heroDetail"] { color: rgba({text_rgb}, 215); }
QFrame[role="glassPanel"] QLabel, QFrame[role="glassPanel"] QTextEdit[role="pageText"] { color: rgba({text_rgb}, 225); }
QFrame[role="notesPanel"] { background: {glass}; border: 1px solid rgba({accent_rgb}, 56); border-radius: 12px; }
QFrame[role="notesPanel"] QLabel { color: rgba({text_rgb}, 225); }
QPushButton[role="notesButton"] { background: rgba({button_rgb}, 26); color: rgba({text_rgb}, 230); border: 1px solid rgba({accent_rgb}, 90); border-radius: 8px; padding: 7px 18px; }
QPushButton[role="notesButton"]:hover { background: rgba({button_rgb}, 52); border-color: rgba({accent_rgb}, 140); color: {text}; }
QPushButton[role="notesButton"]:pressed { background: rgba({button_rgb}, 14); }
QPushButton[role="notesButton"]:focus { border-color: {accent}; }
QTextBrowser[role="releaseNotes"] { background: transparent; border: none; color: rgba({text_rgb}, 230); selection-background-color: {border}; font-size: 10.5pt; }
QFrame[role="notesPanel"] QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }
QFrame[role="notesPanel"] QScrollBar::handle:vertical { background: rgba({accent_rgb}, 110); border-radius: 3px; min-height: 30px; }
QFrame[role="notesPanel"] QScrollBar::handle:vertical:hover { background: rgba({accent_rgb}, 170); }
QFrame[role="notesPanel"] QScrollBar::add-line:vertical, QFrame[role="notesPanel"] QScrollBar::sub-line:vertical { height: 0; }
QFrame[role="notesPanel"] QScrollBar::add-page:vertical, QFrame[role="notesPanel"] QScrollBar::sub-page:vertical { background: transparent; }
QScrollArea[role="pageScroll"], QScrollArea[role="pageScroll"] > QWidget > QWidget { background: transparent; border: none; }
QScrollArea[role="pageScroll"] > QWidget > QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }
QScrollArea[role="pageScroll"] > QWidget > QScrollBar::handle:vertical { background: rgba({accent_rgb}, 150); border-radius: 3px; min-height: 30px; }
QScrollArea[role="pageScroll"] > QWidget > QScrollBar::handle:vertical:hover { background: rgba({accent_rgb}, 210); }
QScrollArea[role="pageScroll"] > QWidget > QScrollBar::add-line:vertical, QScrollArea[role="pageScroll"] > QWidget > QScrollBar::sub-line:vertical { height: 0; }
QScrollArea[role="pageScroll"] > QWidget > QScrollBar::add-page:vertical, QScrollArea[role="pageScroll"] > QWidget > QScrollBar::sub-page:vertical { background: transparent; }
)";

// Reads one mode, all or nothing: the first bad colour ends the loop, and no partly filled
// `Colors` gets out. When the mode's object is missing or isn't an object, `toObject` gives an
// empty one, so the very first row fails and the reason reads "light.window isn't a color".
std::optional<Colors> read_colors(const QJsonObject& root, const QString& mode, QString* error) {
    const QJsonObject members = root.value(mode).toObject();
    Colors colors;
    for (const ColorField& field : color_fields) {
        // A missing or non-string member turns into an empty text, which doesn't parse as a
        // colour, so it is caught by the same check as a misspelt value.
        const QColor color = QColor::fromString(members.value(QLatin1String(field.name)).toString());
        if (!color.isValid()) {
            if (error) *error = QStringLiteral("%1.%2 isn't a color").arg(mode, QLatin1String(field.name));
            return std::nullopt;
        }
        // The pointer to member picks the field: for the "text" row this assigns `colors.text`.
        colors.*field.member = color;
    }
    return colors;
}

// Only an absent name counts as missing. A name that is present with an empty text is returned as
// it is, and the callers put that text to use.
std::optional<QString> art_value(const Palette& palette, const QString& name, QString* error) {
    const auto found = palette.art.constFind(name);
    if (found == palette.art.constEnd()) {
        if (error) *error = QStringLiteral("art.%1 is missing").arg(name);
        return std::nullopt;
    }
    return *found;
}

// `HexRgb` writes "#rrggbb" and drops the alpha channel: "#80ff0000" in the theme file comes out
// as "#ff0000". Translucent colours therefore go through the art values, which are pasted as raw
// text.
QString hex(const QColor& color) {
    return color.name(QColor::HexRgb);
}

// Where `loaded` reads from and what `fail` names in its message. It starts as the bundled
// resource and can be replaced through `detail::set_source`.
QString& source_path() {
    static QString path = QString::fromLatin1(theme_resource);
    return path;
}

}  // namespace

// Checks run from the outside in: JSON syntax, an object at the top, the light colours, then the
// dark ones. The first fault ends the reading, and `error`, which may be null, is written only
// then. Art values aren't checked here; a missing one shows when `style_sheet` or `art` asks for
// it.
std::optional<Palette> read(const QByteArray& bytes, QString* error) {
    QJsonParseError parse_error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parse_error);
    if (parse_error.error != QJsonParseError::NoError) {
        if (error) *error = parse_error.errorString();
        return std::nullopt;
    }
    if (!document.isObject()) {
        if (error) *error = QStringLiteral("it isn't a JSON object");
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    Palette palette;
    std::optional<Colors> light = read_colors(root, QStringLiteral("light"), error);
    if (!light) return std::nullopt;
    std::optional<Colors> dark = read_colors(root, QStringLiteral("dark"), error);
    if (!dark) return std::nullopt;
    palette.light = *light;
    palette.dark = *dark;
    const QJsonObject art = root.value(QStringLiteral("art")).toObject();
    // The names aren't compared with any list, so extra ones are kept without complaint. A value
    // that isn't a string, such as a number, is stored as an empty text.
    for (auto member = art.constBegin(); member != art.constEnd(); ++member) {
        palette.art.insert(member.key(), member.value().toString());
    }
    return palette;
}

// Builds the sheet from two templates with different placeholders: numbered ones for the mode's
// `Colors`, named ones for the art values that both modes share. Nothing is cached, so each call
// does the whole substitution again.
std::optional<QString> style_sheet(const Palette& palette, bool dark, QString* error) {
    const Colors& m = dark ? palette.dark : palette.light;
    // This is the main window's background and becomes the last argument of the second pass, which
    // lands on %19. Each pass hands its arguments to the lowest numbers still present, so the
    // order of the arguments must follow the numbering in the template. It is looked up first so
    // that a missing value is reported before any text is built.
    const std::optional<QString> window = art_value(palette, QStringLiteral("window"), error);
    if (!window) return std::nullopt;
    // Two passes: the first fills the eleven lowest placeholders, which leaves %15..%19 in place.
    const QString palette_part =
        QString::fromLatin1(palette_template)
            .arg(hex(m.text), hex(m.window), hex(m.muted), hex(m.separator), hex(m.primary), hex(m.primary_text),
                 hex(m.primary_hover), hex(m.secondary), hex(m.secondary_border), hex(m.link), hex(m.surface))
            .arg(QString::number(body_point_size), QString::number(title_point_size),
                 QString::number(heading_point_size), QString::number(footer_point_size), *window);

    // Cards are the one art rule that depends on the mode: dark ones take "glass" and "border",
    // light ones "paper" and "paper_border". Light mode still needs "glass" and "border" in the
    // theme file, because the glass panel and banner rules name them directly.
    const std::optional<QString> fill = art_value(palette, QLatin1String(dark ? "glass" : "paper"), error);
    if (!fill) return std::nullopt;
    const std::optional<QString> border = art_value(palette, QLatin1String(dark ? "border" : "paper_border"), error);
    if (!border) return std::nullopt;
    QString art_part = QString::fromLatin1(art_template);
    // "{card}" stands for two declarations rather than one value, so it is filled apart from the
    // loop below. With a fill of "#102030" and a border of "#405060", the card rule starts with
    // "background: #102030; border: 2px solid #405060;". Passing both texts in one `arg` call
    // keeps a percent sign in the fill from being taken for a placeholder.
    art_part.replace(QStringLiteral("{card}"), QStringLiteral("background: %1; border: 2px solid %2;").arg(*fill, *border));
    for (auto value = palette.art.constBegin(); value != palette.art.constEnd(); ++value) {
        // The braces are part of the search text, so "{text}" can't match inside "{text_rgb}". The
        // "_rgb" values have to be bare channel lists: "255, 255, 255" turns `rgba({text_rgb},
        // 110)` into `rgba(255, 255, 255, 110)`. A value the template doesn't use changes nothing.
        // `QHash` iterates in no fixed order, so an art value mustn't rely on another one being
        // filled in afterwards.
        art_part.replace(QLatin1Char('{') + value.key() + QLatin1Char('}'), value.value());
    }
    // Finds placeholders the loop had no value for. Style-sheet blocks don't match, because in the
    // template a space follows their opening brace. Names used in the template must keep to
    // lower-case letters and underscores, or a missing one would slip past this check into the
    // sheet.
    static const QRegularExpression placeholder(QStringLiteral("\\{([a-z_]+)\\}"));
    const QRegularExpressionMatch left = placeholder.match(art_part);
    if (left.hasMatch()) {
        // Only the first leftover in template order is named; others come to light once that one
        // has been added.
        if (error) *error = QStringLiteral("art.%1 is missing").arg(left.captured(1));
        return std::nullopt;
    }
    // The art rules come last, so where two selectors weigh the same the art rule wins over the
    // palette rule.
    return palette_part + art_part;
}

// Gives code inside the namespace, and the other theme sources, a way to the global function
// above, which has to stay outside any namespace.
void register_resources() {
    register_launcher_resources();
}

// Keeps the parsed theme in a static for the rest of the process, so the returned reference stays
// valid and the file is read once. Both failure paths below go through `fail`, which doesn't
// return, so a caller never sees an empty palette.
const Palette& loaded() {
    static const Palette palette = [] {
        // Must come before the file is opened, or the ":/" path might not exist yet.
        register_resources();
        QFile file(source_path());
        if (!file.open(QIODevice::ReadOnly)) fail(QStringLiteral("isn't in the launcher's resources"));
        QString error;
        std::optional<Palette> read_palette = read(file.readAll(), &error);
        if (!read_palette) fail(error);
        return *read_palette;
    }();
    return palette;
}

// Unlike `style_sheet`, this has no way to report a reason to its caller, so the name passed in
// has to exist in the theme file.
QString art(const QString& name) {
    QString error;
    std::optional<QString> value = art_value(loaded(), name, &error);
    if (!value) fail(error);
    return *value;
}

void fail(const QString& text) {
    // `qFatal` logs the message and ends the process by itself; `std::abort` keeps the
    // `[[noreturn]]` promise should control ever get past it. Callers depend on that promise,
    // since they dereference their optional straight after the check.
    qFatal("%s: %s", qUtf8Printable(source_path()), qUtf8Printable(text));
    std::abort();
}

namespace detail {
void set_source(const QString& path) {
    // After `loaded` has run, the palette stays as it was read, and only the path printed by
    // `fail` would change.
    source_path() = path;
}
}  // namespace detail

}  // namespace sov::launcher::theme_file
