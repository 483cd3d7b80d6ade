#pragma once
// The launcher's look: the light and dark palettes and the one application style sheet, widget
// roles the style sheet selects on, the small icons painted in the palette's colours, the
// application icon, the backdrop picture and the soft shadow of texts over it. Process-wide and
// GUI thread only.
#include <QColor>
#include <QIcon>
#include <QPixmap>

#include "common/launcher_settings.h"

class QApplication;
class QWidget;

namespace sov::launcher {

class Theme {
public:
    enum class Icon { Disc = 0, Ready = 1, Warning = 2, Folder = 3, Leaf = 4, Sun = 5, Moon = 6 };

    // Values of the widget property "role".
    static constexpr const char* primary_button = "primaryButton";
    static constexpr const char* secondary_button = "secondaryButton";
    static constexpr const char* link_button = "linkButton";
    static constexpr const char* title_label = "titleLabel";
    static constexpr const char* heading_label = "headingLabel";
    static constexpr const char* muted_label = "mutedLabel";
    static constexpr const char* footer_label = "footerLabel";
    static constexpr const char* separator = "separator";
    static constexpr const char* options_box = "optionsBox";
    static constexpr const char* card = "card";
    static constexpr const char* glass_panel = "glassPanel";
    static constexpr const char* glass_button = "glassButton";
    static constexpr const char* release_notes = "releaseNotes";
    static constexpr const char* notes_panel = "notesPanel";
    static constexpr const char* notes_button = "notesButton";
    static constexpr const char* play_button = "playButton";
    static constexpr const char* hero_subtitle = "heroSubtitle";
    static constexpr const char* hero_detail = "heroDetail";
    static constexpr const char* top_bar = "topBar";
    static constexpr const char* top_bar_button = "topBarButton";
    static constexpr const char* brand_label = "brandLabel";
    static constexpr const char* status_bar = "statusBar";
    static constexpr const char* status_label = "statusLabel";
    static constexpr const char* banner_label = "bannerLabel";
    static constexpr const char* page_text = "pageText";
    static constexpr const char* muted_page_text = "mutedPageText";
    static constexpr const char* page_scroll = "pageScroll";

    Theme() = delete;

    /// Gives the widget its style-sheet role.
    static void set_role(QWidget* widget, const char* role);
    /// Whether the user's choice means the dark mode (System follows the platform).
    static bool resolve_dark(LauncherSettings::Theme preference);
    /// Makes the light or dark mode current: the application palette and style sheet.
    static void apply(QApplication& application, bool dark);
    /// The mode last applied; light until `apply` runs.
    static bool is_dark();
    /// The accent colour of texts and focus borders over the backdrop.
    static QColor accent();
    /// One of the launcher's icons, `size` logical pixels square, in the current mode's colours.
    static QPixmap pixmap(Icon icon, int size);
    /// The application icon at the usual window-icon sizes.
    static QIcon window_icon();
    /// The application icon, `size` logical pixels square.
    static QPixmap app_icon(int size);
    /// The backdrop picture; null when the resource is missing.
    static QPixmap background();
    /// A soft black drop shadow that keeps a text readable over the backdrop.
    static void add_text_shadow(QWidget* widget);
};

}  // namespace sov::launcher
