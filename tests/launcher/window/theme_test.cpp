// The theme file, the style sheet of each mode, applying a mode, roles, icons and the pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QRegularExpression>
#include <QScopeGuard>

#include "window/theme.h"
#include "window/theme_file.h"

namespace sov::launcher {
namespace {

// The ThemeFile tests pass bytes to theme_file::read and the palette it returns to style_sheet,
// without touching the application. The Theme tests work on the running QApplication and look at
// its palette, style sheet, icons and painted buttons. The applied mode is shared by the whole
// program, so tests that switch to dark return to light before they end. The real JSON is the
// input throughout, and failure cases change one member of it by a pattern. The last test loads a
// broken file in a child process, because the program ends there.
QByteArray shipped_theme() {
    QFile file(QStringLiteral(SOV_SOURCE_DIR "/launcher/app/window/theme/theme.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The shipped theme with one member replaced (or removed when `value` is null).
QByteArray edited_theme(const char* pattern, const char* replacement) {
    QString text = QString::fromUtf8(shipped_theme());
    // The pattern is a regular expression, so a literal brace needs a backslash, and every match
    // is replaced. A pattern that no longer matches leaves the theme intact, and the caller's
    // check for an error then fails.
    text.replace(QRegularExpression(QString::fromLatin1(pattern)), QString::fromLatin1(replacement));
    return text.toUtf8();
}

// Theme::apply takes a QApplication, while instance() returns the base class pointer.
QApplication& application() {
    return *qobject_cast<QApplication*>(QCoreApplication::instance());
}

TEST(ThemeFile, ShippedThemeReadsBothModesAndTheArt) {
    QString error;
    const std::optional<theme_file::Palette> palette = theme_file::read(shipped_theme(), &error);
    ASSERT_TRUE(palette) << error.toStdString();
    EXPECT_EQ(palette->light.window, QColor(0xf7, 0xf1, 0xe3));
    EXPECT_EQ(palette->dark.window, QColor(0x1d, 0x17, 0x10));
    EXPECT_EQ(palette->dark.disc, QColor(0x8a, 0x6a, 0x42));
    EXPECT_EQ(palette->art.value(QStringLiteral("button_rgb")), QStringLiteral("201, 168, 106"));
    // Counts the entries in the art section, so adding or removing one there means changing this
    // number.
    EXPECT_EQ(palette->art.size(), 20);
}

TEST(ThemeFile, BrokenFilesNameWhatIsWrong) {
    struct Case {
        QByteArray bytes;
        const char* reason;
    };
    // Each edit leaves valid JSON, so the reader gets past parsing: the removed window member
    // takes its comma along, and renaming "dark" keeps its brace. With the whole dark object gone,
    // the message names its window colour.
    const Case cases[] = {
        {edited_theme(R"("link": "#e8c987")", R"("link": "not a colour")"), "dark.link isn't a color"},
        {edited_theme(R"("link": "#e8c987")", R"("link": 12)"), "dark.link isn't a color"},
        {edited_theme(R"("window": "#f7f1e3",)", ""), "light.window isn't a color"},
        {edited_theme(R"("dark": \{)", R"("night": {)"), "dark.window isn't a color"},
        {QByteArray("[1, 2]"), "it isn't a JSON object"},
    };
    for (const Case& broken : cases) {
        QString error;
        EXPECT_FALSE(theme_file::read(broken.bytes, &error));
        EXPECT_EQ(error, QString::fromLatin1(broken.reason));
    }
    QString error;
    // For JSON that is cut off, only the presence of a reason is checked, not its wording.
    EXPECT_FALSE(theme_file::read(QByteArray("{\"light\": "), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(ThemeFile, StyleSheetFillsEveryPlaceholder) {
    const std::optional<theme_file::Palette> palette = theme_file::read(shipped_theme(), nullptr);
    ASSERT_TRUE(palette);
    for (const bool dark : {false, true}) {
        QString error;
        const std::optional<QString> sheet = theme_file::style_sheet(*palette, dark, &error);
        ASSERT_TRUE(sheet) << error.toStdString();
        // Finds leftover {name} placeholders. The braces of ordinary rules don't match, because a
        // space or other characters follow the opening one.
        EXPECT_FALSE(sheet->contains(QRegularExpression(QStringLiteral("\\{[a-z_]+\\}"))));
        // Finds %1 style markers that no arg() call has filled.
        EXPECT_FALSE(sheet->contains(QRegularExpression(QStringLiteral("%\\d"))));
        EXPECT_TRUE(sheet->startsWith(QLatin1Char('\n')));
        EXPECT_TRUE(sheet->contains(QStringLiteral("QWidget { color: %1; font-size: 10pt; }")
                                        .arg(dark ? QStringLiteral("#f5eedf") : QStringLiteral("#33261a"))));
        EXPECT_TRUE(sheet->contains(QStringLiteral("QLabel[role=\"titleLabel\"] { font-size: 22pt; font-weight: 700; }")));
        EXPECT_TRUE(sheet->contains(QStringLiteral("QLabel[role=\"footerLabel\"] { color: %1; font-size: 9pt; }")
                                        .arg(dark ? QStringLiteral("#cdbfa5") : QStringLiteral("#6e5b44"))));
        // The art value button_rgb is a bare triple, so the sheet can put its own alpha behind it,
        // here 36.
        EXPECT_TRUE(sheet->contains(QStringLiteral("QPushButton[role=\"glassButton\"] { background: rgba(201, 168, 106, 36);")));
    }
}

TEST(ThemeFile, MissingArtValuesAreNamed) {
    struct Case {
        const char* removed;
        bool dark;
        const char* reason;
    };
    const Case cases[] = {
        {"accent", false, "art.accent is missing"},
        {"window", true, "art.window is missing"},
        {"paper", false, "art.paper is missing"},
        {"paper", true, nullptr},  // the dark card is made of glass
        {"glass", true, "art.glass is missing"},
        {"play_light", true, "art.play_light is missing"},
    };
    for (const Case& test : cases) {
        // Read again for each case, since the removal below changes the palette.
        std::optional<theme_file::Palette> palette = theme_file::read(shipped_theme(), nullptr);
        ASSERT_TRUE(palette);
        palette->art.remove(QString::fromLatin1(test.removed));
        QString error;
        const std::optional<QString> sheet = theme_file::style_sheet(*palette, test.dark, &error);
        // A null reason means the sheet must still be built: without "paper" the light sheet
        // fails, while the dark one succeeds.
        EXPECT_EQ(sheet.has_value(), test.reason == nullptr) << test.removed;
        if (test.reason != nullptr) {
            EXPECT_EQ(error, QString::fromLatin1(test.reason));
        }
    }
}

TEST(Theme, ApplyMakesTheModesPaletteAndStyleSheetCurrent) {
    Theme::apply(application(), true);
    EXPECT_TRUE(Theme::is_dark());
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0x1d, 0x17, 0x10));
    EXPECT_EQ(QApplication::palette().color(QPalette::Disabled, QPalette::Highlight), QColor(0x4f, 0x7a, 0x35));
    QString sheet = application().styleSheet();
    EXPECT_TRUE(sheet.contains(QStringLiteral("QDialog { background: #1d1710; }")));
    // The main window keeps this colour in both modes, while the dialog rule follows the mode. The
    // search is case-sensitive, so the capitals here and the small letters above must both match
    // exactly.
    EXPECT_TRUE(sheet.contains(QStringLiteral("QMainWindow { background: #1D1710; }")));
    EXPECT_TRUE(sheet.contains(QStringLiteral(
        "QFrame[role=\"card\"] { background: rgba(36, 28, 20, 204); border: 2px solid #8A6A42; border-radius: 16px; }")));

    Theme::apply(application(), false);
    EXPECT_FALSE(Theme::is_dark());
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0xf7, 0xf1, 0xe3));
    EXPECT_EQ(QApplication::palette().color(QPalette::PlaceholderText), QColor(0x6e, 0x5b, 0x44));
    // The earlier string is a copy and still holds the dark sheet, so it has to be fetched again.
    sheet = application().styleSheet();
    EXPECT_TRUE(sheet.contains(QStringLiteral("QDialog { background: #f7f1e3; }")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("QMainWindow { background: #1D1710; }")));
    EXPECT_TRUE(sheet.contains(QStringLiteral(
        "QFrame[role=\"card\"] { background: rgba(255, 251, 242, 224); border: 2px solid #C9A86A; border-radius: 16px; }")));
    EXPECT_FALSE(sheet.contains(QRegularExpression(QStringLiteral("\\{[a-z_]+\\}"))));
}

TEST(Theme, ResolveDarkPutsTheUsersChoiceFirst) {
    // Whatever mode was applied last, the user's choice wins and System follows the platform,
    // which is light without a desktop.
    for (const bool applied : {true, false}) {
        Theme::apply(application(), applied);
        EXPECT_FALSE(Theme::resolve_dark(LauncherSettings::Theme::Light));
        EXPECT_TRUE(Theme::resolve_dark(LauncherSettings::Theme::Dark));
        EXPECT_FALSE(Theme::resolve_dark(LauncherSettings::Theme::System));
    }
}

TEST(Theme, RolesShadowsAccentAndPictures) {
    QLabel label;
    // The role is stored as a dynamic property, which selectors such as QLabel[role="titleLabel"]
    // match.
    Theme::set_role(&label, Theme::hero_detail);
    EXPECT_EQ(label.property("role").toString(), QStringLiteral("heroDetail"));
    Theme::add_text_shadow(&label);
    // The label owns the effect, so it isn't deleted here.
    const auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(label.graphicsEffect());
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->blurRadius(), 18);
    EXPECT_EQ(shadow->offset(), QPointF(0, 2));
    EXPECT_EQ(shadow->color(), QColor(0, 0, 0, 170));

    // No mode is applied in this test, so these checks run under whichever mode is current.
    EXPECT_EQ(Theme::accent(), QColor(0xe8, 0xc9, 0x87));
    EXPECT_EQ(Theme::background().size(), QSize(1672, 941));
    const QPixmap icon = Theme::app_icon(26);
    EXPECT_EQ(icon.size(), QSize(26, 26));
    EXPECT_TRUE(icon.hasAlphaChannel());
    const QList<QSize> sizes = Theme::window_icon().availableSizes();
    for (const int size : {16, 32, 64, 128, 256}) EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
}

TEST(Theme, DiscIconStrokeFollowsItsSize) {
    Theme::apply(application(), false);
    const QImage disc = Theme::pixmap(Theme::Icon::Disc, 72).toImage();
    ASSERT_EQ(disc.size(), QSize(72, 72));
    // Stroke 0.07 x 72 = 5.04 on the ellipse inset by one stroke: along the middle row the ring
    // covers x = 2.52..7.56, then the surface fill.
    const int y = 36;
    // Pixel 1 lies outside the ring, 5 within its stroke and 10 past the inner edge at 7.56, in
    // the fill.
    EXPECT_EQ(qAlpha(disc.pixel(1, y)), 0);
    EXPECT_EQ(QColor(disc.pixel(5, y)), QColor(0xc9, 0xb4, 0x8a));
    EXPECT_EQ(QColor(disc.pixel(10, y)), QColor(0xff, 0xfb, 0xf2));
    // The ring mirrored on the right covers x = 64.44..69.48, which includes 66.
    EXPECT_EQ(QColor(disc.pixel(66, y)), QColor(0xc9, 0xb4, 0x8a));

    Theme::apply(application(), true);
    // The icon is asked for again after the switch, so a pixmap kept from the light mode would
    // fail the next check.
    const QImage dark_disc = Theme::pixmap(Theme::Icon::Disc, 72).toImage();
    EXPECT_EQ(QColor(dark_disc.pixel(5, y)), QColor(0x8a, 0x6a, 0x42));
    Theme::apply(application(), false);
}

TEST(Theme, EveryIconPaintsAndUnknownOnesStayTransparent) {
    // The valid icons are numbered 0 to 6, and the loop below tries the numbers just outside, -1
    // and 7. A new icon moves both limits.
    for (int icon = 0; icon <= 6; ++icon) {
        const QImage image = Theme::pixmap(static_cast<Theme::Icon>(icon), 18).toImage();
        ASSERT_EQ(image.size(), QSize(18, 18));
        int painted = 0;
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 18; ++x) painted += qAlpha(image.pixel(x, y)) > 0;
        // More than 20 of the 324 pixels must show something, which a blank or nearly blank icon
        // fails.
        EXPECT_GT(painted, 20) << icon;
    }
    for (const int icon : {-1, 7}) {
        const QImage image = Theme::pixmap(static_cast<Theme::Icon>(icon), 40).toImage();
        ASSERT_EQ(image.size(), QSize(40, 40));
        // ASSERT stops at the first painted pixel instead of reporting up to 1600 of them.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) ASSERT_EQ(qAlpha(image.pixel(x, y)), 0);
    }
}

// Pixels of each colour as the application style draws the button in the given state, on a
// background no theme colour uses (left out of the count), so the rounded corners count for nothing.
std::map<QRgb, int> drawn_colours(QPushButton& button, QStyle::State state) {
    // Written with full alpha, because pixel() reports RGB32 pixels that way. The colours the
    // tests look up need the same leading FF.
    constexpr QRgb outside = 0xFFFF00FFu;
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    // Set after initFrom, which fills in the widget's real state. This way hover and focus can be
    // drawn without a pointer or a visible window.
    option.state = state;
    QImage image(button.size(), QImage::Format_RGB32);
    image.fill(outside);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        // The button is passed along so the style can find the rules for its role, while the look
        // of the state comes from the option.
        button.style()->drawControl(QStyle::CE_PushButton, &option, &painter, &button);
    }
    std::map<QRgb, int> count;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++count[image.pixel(x, y)];
    // Only exact matches are dropped. Edge pixels blended with the background stay in the map
    // under their mixed colours.
    count.erase(outside);
    return count;
}

// The map must not be empty, since the result of max_element is dereferenced. On a tie the lower
// colour value wins.
QRgb most_drawn(const std::map<QRgb, int>& colours) {
    return std::max_element(colours.begin(), colours.end(), [](const auto& a, const auto& b) {
               return a.second < b.second;
           })->first;
}

// A colour that was never drawn counts as 0, so callers can check for absence as well as presence.
int drawn(const std::map<QRgb, int>& colours, QRgb colour) {
    const auto found = colours.find(colour);
    return found == colours.end() ? 0 : found->second;
}

// A plain button and the secondary role: the secondary fill with the text colour and the secondary
// border while enabled; disabled, the window colour with muted text and the separator as border,
// also when the pointer is over it and it holds the focus, and none of the enabled colours, the
// hover border or the focus fill. A disabled primary button keeps its own look without that border.
// The glyphs are antialiased, so only a few of their pixels are wholly the text colour.
TEST(Theme, DisabledPlainButtonsLookDisabledInBothModes) {
    struct Mode {
        bool dark;
        QRgb fill, text, border, disabled_fill, disabled_text, disabled_border, hover_border, focus_fill;
    };
    const Mode modes[] = {
        {false, 0xFFF1E7D0, 0xFF33261A, 0xFFD8C49C, 0xFFF7F1E3, 0xFF6E5B44, 0xFFE6DAC0, 0xFF4F7A35, 0xFFFFFBF2},
        {true, 0xFF33281C, 0xFFF5EEDF, 0xFF6B5236, 0xFF1D1710, 0xFFCDBFA5, 0xFF3D3022, 0xFF4F7A35, 0xFF281F16},
    };
    const QStyle::State hovered_and_focused = QStyle::State_MouseOver | QStyle::State_HasFocus;
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.dark ? "dark" : "light");
        Theme::apply(application(), mode.dark);
        // The null stands for a button without a role. It is cast because the elements of the
        // braced list must share one type.
        for (const char* role : {static_cast<const char*>(nullptr), Theme::secondary_button}) {
            SCOPED_TRACE(role ? role : "plain");
            QPushButton button(QStringLiteral("Show files"));
            // The role is set before polishing, when the style sheet's rules are matched to the
            // button.
            if (role) Theme::set_role(&button, role);
            // The button is never shown, so it is polished by hand. Otherwise sizeHint could miss
            // the font and padding from the style sheet.
            button.ensurePolished();
            button.resize(button.sizeHint());

            const auto on = drawn_colours(button, QStyle::State_Enabled);
            EXPECT_EQ(most_drawn(on), mode.fill);
            EXPECT_GT(drawn(on, mode.text), 0);
            // The border runs round the whole button, so it must give more than a few stray
            // pixels, unlike the text.
            EXPECT_GT(drawn(on, mode.border), 20);

            button.setEnabled(false);
            // Neither state contains State_Enabled, so both are drawn as disabled. The second adds
            // hover and focus, whose rules must not win over the disabled look.
            for (const QStyle::State state : {QStyle::State(), hovered_and_focused}) {
                const auto off = drawn_colours(button, state);
                EXPECT_EQ(most_drawn(off), mode.disabled_fill);
                EXPECT_GT(drawn(off, mode.disabled_text), 0);
                EXPECT_GT(drawn(off, mode.disabled_border), 20);
                // This works because none of the three disabled colours equals one of these five
                // in either mode. A failure prints the colour in hex, such as fff1e7d0.
                for (const QRgb enabled_only : {mode.fill, mode.text, mode.border, mode.hover_border, mode.focus_fill})
                    EXPECT_EQ(drawn(off, enabled_only), 0) << std::hex << enabled_only;
            }
        }
        QPushButton primary(QStringLiteral("Import"));
        Theme::set_role(&primary, Theme::primary_button);
        primary.setEnabled(false);
        primary.ensurePolished();
        primary.resize(primary.sizeHint());
        const auto off = drawn_colours(primary, QStyle::State());
        // The disabled primary button is filled with the colour that plain buttons have while
        // enabled, not with their disabled fill.
        EXPECT_EQ(most_drawn(off), mode.fill);
        EXPECT_GT(drawn(off, mode.disabled_text), 0);
        EXPECT_EQ(drawn(off, mode.disabled_border), 0);
    }
    // Back to light for the tests that follow.
    Theme::apply(application(), false);
}

// GoogleTest runs suites whose names end in DeathTest before the others.
TEST(ThemeDeathTest, ABrokenThemeFileEndsTheProgramNamingTheFault) {
    // In this style the child starts the test program anew and runs this test from the top,
    // instead of going on from a fork of the current process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The re-run child writes the same file before it dies, where this test removes it afterwards.
    const QString folder = QDir::tempPath() + QStringLiteral("/sov-broken-theme");
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto remove = qScopeGuard([&folder] { QDir(folder).removeRecursively(); });
    const QString path = folder + QStringLiteral("/theme.json");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(edited_theme(R"("link": "#e8c987")", R"("link": "#zz")"));
    // Closing writes out the buffered bytes, so the loader sees the whole file.
    file.close();
    // The re-run child has not loaded the theme yet, so it reads the broken file first.
    EXPECT_DEATH(
        {
            theme_file::detail::set_source(path);
            Theme::pixmap(Theme::Icon::Disc, 8);
        },
        "theme.json: dark.link isn't a color");
}

}  // namespace
}  // namespace sov::launcher
