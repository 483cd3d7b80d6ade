// The title screen's HD art: the backdrop behind the disc's five backdrop polygons (widened into
// the side art at the screen edges), the language's logo over it, and the menu lines and cursor.
#include <cstdint>
#include <initializer_list>

#include "gpu/widescreen.h"
#include "remaster/remaster.h"
#include "remaster/remaster_draw.h"
#include "remaster/remaster_screens.h"
#include "remaster/remaster_ui.h"
#include "remaster/remaster_ui_internal.h"

namespace {

// Replaces the title screen's polygons in place with commands that draw HD pictures. Both drawing
// functions read the position from the game's finished polygon, place the picture there and only
// then overwrite the polygon's words. If art is unavailable or can't be placed, the polygon is
// left as the disc made it. title_art_ready gates both of them, and the backdrop and logo are cut
// per polygon by sov_remaster_title_parts.
constexpr const char* kFile = "system/image/title/title.psb.m";
constexpr int kScreen[4] = {0, 0, 320, 224};
// The area of the HD picture that covers the game's 320 by 224 screen, at 4.5 picture pixels per
// screen pixel: 1440 / 320 and 1008 / 224.
constexpr int kHdScreen[4] = {240, 36, 1440, 1008};
constexpr int kPolygonWords = 9;
constexpr int kUnselectedTint = 0x505050;
constexpr int kCursorSize = 16;

const char* const kLogos[9] = {"logo-en", "logo-en", "logo-en", "logo-en", "logo-en",
                               "logo-ja", "logo-ko", "logo-cn", "logo-tw"};
const char* const kItems[2] = {"new_game_asia", "load_game_asia"};

// A language outside 0 to 8 gets the first logo.
const char* logo(int language) { return kLogos[language >= 0 && language <= 8 ? language : 0]; }

// The screen size of a whole menu picture and half of it (for centring); false when it would be
// less than a screen pixel either way.
bool menu_size(const char* label, int* w, int* h, int* half_w, int* half_h) {
    int hw = 0, hh = 0;
    if (!sov_remaster_picture_ready(kFile, label, &hw, &hh)) return false;
    // Each side needs at least 3 picture pixels. Sizes are divided by 4.5 and rounded, so 450
    // gives a width of 100 and a half of 50.
    if (2 * hw + 4 < 9 || 2 * hh + 4 < 9) return false;
    *w = (2 * hw + 4) / 9, *h = (2 * hh + 4) / 9;
    *half_w = (2 * hw + 4) / 18, *half_h = (2 * hh + 4) / 18;
    return true;
}

}  // namespace

int title_art_ready(void) {
    if (!sov_native_remaster_found() || !sov_native_remaster_uses(SOV_REMASTER_SWITCH_TITLE)) return 0;
    // Both pictures are required, so the backdrop doesn't appear without its logo.
    return sov_remaster_picture_ready(kFile, "background", nullptr, nullptr) &&
                   sov_remaster_picture_ready(kFile, logo(sov_remaster_names_language()), nullptr, nullptr)
               ? 1
               : 0;
}

int sov_remaster_title_wide(void) { return title_art_ready(); }

int sov_remaster_title_parts(int language, const int* rect, int margin, SovRemasterPart* parts, int max) {
    if (rect == nullptr || parts == nullptr) return 0;
    int count = 0;
    for (const char* label : {"background", logo(language)}) {
        if (count >= max) break;
        // Advances by what art_part reports, so a picture that adds no part leaves its place to
        // the next one. The backdrop comes first, the logo second.
        count += art_part(kFile, label, kScreen, kHdScreen, 1, 0, 0, rect, margin, &parts[count]);
    }
    return count;
}

void sov_remaster_title_backdrop(std::uint32_t* code, int stride, int count) {
    if (code == nullptr || count < 1 || !title_art_ready()) return;
    const int language = sov_remaster_names_language();
    const int margin = sov_native_widescreen_margin();
    for (int i = 0; i < count; ++i) {
        std::uint32_t* p = art_primitive(code, stride, i);
        const int x0 = sov_word_x(p[1]), y0 = sov_word_y(p[1]);
        // Words 1 and 7 hold opposite corners; the rectangle is their difference and must be taken
        // before the command overwrites them.
        const int rect[4] = {x0, y0, sov_word_x(p[7]) - x0, sov_word_y(p[7]) - y0};
        SovRemasterPart parts[2];
        const int n = sov_remaster_title_parts(language, rect, margin, parts, 2);
        if (n == 0) continue;
        const int first = place_parts(parts, n);
        if (first >= 0) sov_remaster_picture_command(p, kPolygonWords, first);
    }
}

void sov_remaster_title_menu(std::uint32_t* code, int part, int index, int selected) {
    if (code == nullptr || !title_art_ready()) return;
    const int x = sov_word_x(code[1]), y = sov_word_y(code[1]);
    const char* label = nullptr;
    int left = 0, top = 0, w = 0, h = 0, half_w = 0, half_h = 0;
    int cursor[4] = {};
    const int* area = nullptr;
    if (part == 2) {
        label = "cursor";
        // The HD cursor holds its animation frames at the disc texture's u positions.
        cursor[0] = static_cast<int>(code[2] & 0xFF), cursor[2] = cursor[3] = kCursorSize;
        area = cursor;
        left = x, top = y, w = h = kCursorSize;
    } else if (part == 1 && (index == 0 || index == 1)) {
        label = kItems[index];
        if (!menu_size(label, &w, &h, &half_w, &half_h)) return;
        // Centred vertically on y + 9: a picture 18 high starts at y.
        left = x + 1, top = y + 9 - half_h;
    } else if (part == 0) {
        label = "copyright_all";
        if (!menu_size(label, &w, &h, &half_w, &half_h)) return;
        // Centred on the point (x + 52, y + 7): a 100 by 14 picture starts at x + 2, y.
        left = x + 52 - half_w, top = y + 7 - half_h;
    } else {
        return;
    }
    int xy[8];
    art_corners(left, top, left + w, top + h, xy);
    const int slot = sov_remaster_picture_place(kFile, label, area, xy, -1, -1);
    if (slot < 0) return;
    if (part == 1 && selected == 0) sov_remaster_picture_style(slot, kUnselectedTint, -1);
    sov_remaster_picture_command(code, kPolygonWords, slot);
}
