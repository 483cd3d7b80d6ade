// The world map's status art: the day-of-week shell with its spirit icons and the day name, the
// land and artifact name labels, the status panel of the screen fade, and the spirit meters.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "remaster/remaster.h"
#include "remaster/remaster_draw.h"
#include "remaster/remaster_game_art.h"

namespace {

// Lengths in words of the sprite and polygon primitives that are rewritten in place as picture
// commands.
constexpr int kSpriteWords = 4;
constexpr int kPolygonWords = 9;
constexpr const char* kKameo = "kameo.psb.m";
// The shell sheet: six 48 x 56 day cells above the empty shell, drawn 260 x 300 in HD.
constexpr int kCellW = 48, kCellH = 56;
constexpr int kKameoW = 260, kKameoH = 300;

// Indexed by the art language. Languages 0 and 1 share a sheet, as do 7 and 8.
const char* const kDayFiles[9] = {"hiduke_en", "hiduke_en", "hiduke_ge", "hiduke_fr", "hiduke_sp",
                                  "hiduke",    "hiduke_kr", "hiduke_cn", "hiduke_cn"};
// In the order of the shell sheet's cells: left to right, two to a row.
const char* const kDayIcons[6] = {"salamander_k", "aura_k", "gnome_k", "jinn_k", "dryad_k", "undine_k"};
const char* const kLandFolders[9] = {"US", "US", "DE", "FR", "ES", "JP", "KR", "CN", "TW"};

const char* const kSpirits[8] = {"wilowisp", "sheid", "dryad", "aura", "salamander", "gnome", "jinn", "undine"};
// Animation frame counts on the disc and in HD, in the order of kSpirits. They differ for some
// spirits, so frames have to be mapped instead of copied.
constexpr int kDiscFrames[8] = {4, 4, 4, 4, 4, 5, 4, 3};
constexpr int kHdFrames[8] = {4, 3, 4, 4, 4, 6, 5, 4};
constexpr int kSalamander = 4;

// Level orbs by sprite number: fill level (-1: not an orb) and shade.
constexpr int kOrbFill[16] = {0, -1, -1, -1, 0, 1, -1, -1, 0, -1, 2, -1, 0, -1, -1, 3};
// Sprites 0, 4, 8 and 12 are all the empty orb, dimmed in steps of 128, 96, 64 and 32; the filled
// orbs keep the full 128.
constexpr int kOrbShade[16] = {128, 0, 0, 0, 96, 128, 0, 0, 64, 0, 128, 0, 32, 0, 0, 128};
constexpr int kOrbArea[4] = {30, 30, 68, 68};

// Slot of the last shell or icon placed, which the next icon is chained after; -1 while there is
// no shell to follow.
int s_status_last = -1;

bool world_map_art_on() {
    return sov_native_remaster_found() && sov_native_remaster_uses(SOV_REMASTER_SWITCH_WORLD_MAP);
}

// `rect` is x, y, width, height and is stored as corners. A null `area` is stored as four zeros.
void set_part(SovRemasterPart* part, const char* file, const char* label, const int* area, const int* rect) {
    std::snprintf(part->file, sizeof part->file, "%s", file);
    std::snprintf(part->label, sizeof part->label, "%s", label);
    for (int i = 0; i < 4; ++i) part->area[i] = area != nullptr ? area[i] : 0;
    art_corners(rect[0], rect[1], rect[0] + rect[2], rect[1] + rect[3], part->xy);
}

int texture_u(const std::uint32_t* sprite) { return static_cast<int>(sprite[2] & 0xFF); }
int texture_v(const std::uint32_t* sprite) { return static_cast<int>((sprite[2] >> 8) & 0xFF); }

// The shell or a day icon of the shell placed this frame; the sprite is left alone on any mismatch.
void status_kameo(std::uint32_t* code, int part, const int* rect) {
    const bool shell = part == SOV_REMASTER_WMAP_SHELL;
    // Forgets the old chain before anything can fail; otherwise, if this shell can't be placed,
    // its icons would attach to an earlier one.
    if (shell) s_status_last = -1;
    // Without an HD shell the icon's disc sprite stays as it is, matching the disc shell under it.
    if (!shell && s_status_last < 0) return;
    SovRemasterPart p;
    if (sov_remaster_kameo_part(shell ? 1 : 0, texture_u(code), texture_v(code), rect, &p) != 0) return;
    int hw = 0, hh = 0;
    // The cuts are computed for a 260 x 300 picture, so one of another size would be cut in the
    // wrong place.
    if (!sov_remaster_picture_ready(p.file, p.label, &hw, &hh) || hw != kKameoW || hh != kKameoH) return;
    const int slot = sov_remaster_picture_place(p.file, p.label, p.area, p.xy, -1, shell ? -1 : s_status_last);
    if (slot < 0) return;
    if (shell) {
        sov_remaster_picture_command(code, kSpriteWords, slot);
    } else {
        // The icon draws in the shell's chain, right after the shell; its own sprite draws nothing.
        sov_remaster_picture_style(slot, art_sprite_tint(code), static_cast<int>((code[0] >> 25) & 1));
        sov_remaster_picture_command(code, kSpriteWords, -1);
    }
    // Moves the end of the chain to this placement, so several icons follow the shell in the order
    // they are handled.
    s_status_last = slot;
}

void status_day_name(std::uint32_t* code, const int* rect) {
    SovRemasterPart p;
    if (sov_remaster_day_name_part(sov_remaster_names_language(), texture_u(code), texture_v(code), rect, &p) != 0)
        return;
    const int slot = sov_remaster_picture_place(p.file, p.label, p.area, p.xy, -1, -1);
    if (slot >= 0) sov_remaster_picture_command(code, kSpriteWords, slot);
}

}  // namespace

int sov_remaster_kameo_part(int shell, int u, int v, const int* rect, SovRemasterPart* part) {
    if (rect == nullptr || part == nullptr || u < 0 || v < 0) return -1;
    const char* label = nullptr;
    if (shell) {
        // The empty shell is the left cell of the fourth row: u below 48 and v from 168 to 223.
        if (u >= kCellW || v < 3 * kCellH || v >= 4 * kCellH) return -1;
        label = "none_k";
    } else {
        // Two cells to a row: u = 48, v = 56 gives 1 + 2 * 1 = 3, the "jinn_k" icon.
        const int day = u / kCellW + 2 * (v / kCellH);
        if (v >= 3 * kCellH || day > 5) return -1;
        label = kDayIcons[day];
    }
    // Maps the sprite's offset within its cell and its size to HD pixels, adding half the divisor
    // to round. An offset of 24 becomes (24 * 260 + 24) / 48 = 130, and a width of 12 becomes 65.
    const int area[4] = {((u % kCellW) * kKameoW + kCellW / 2) / kCellW, ((v % kCellH) * kKameoH + kCellH / 2) / kCellH,
                         (rect[2] * kKameoW + kCellW / 2) / kCellW, (rect[3] * kKameoH + kCellH / 2) / kCellH};
    // A cut that is empty or runs past the picture is refused, not clipped, because clipping it
    // would stretch the rest over the sprite's full rectangle.
    if (area[2] <= 0 || area[3] <= 0 || area[0] + area[2] > kKameoW || area[1] + area[3] > kKameoH) return -1;
    set_part(part, kKameo, label, area, rect);
    return 0;
}

int sov_remaster_day_name_part(int language, int u, int v, const int* rect, SovRemasterPart* part) {
    // The language range has to be checked before it indexes the nine entries of kDayFiles.
    if (rect == nullptr || part == nullptr || language < 0 || language > 8 || u < 0 || v < 0 || v >= 192) return -1;
    // The sheet is drawn at 4.5 times, each edge rounded up from the half pixel.
    const int area[4] = {(9 * u + 1) / 2, (9 * v + 1) / 2, (9 * rect[2] + 1) / 2, (9 * rect[3] + 1) / 2};
    // The scaled cut has to stay within 512 x 1024. As an example of the scaling, u = 3 gives (27
    // + 1) / 2 = 14.
    if (area[2] <= 0 || area[3] <= 0 || area[0] + area[2] > 512 || area[1] + area[3] > 1024) return -1;
    char file[64];
    std::snprintf(file, sizeof file, "system/image/%s.psb.m", kDayFiles[language]);
    // The HD name goes 4 screen pixels below the disc sprite's position, at the same size.
    const int lowered[4] = {rect[0], rect[1] + 4, rect[2], rect[3]};
    set_part(part, file, "", area, lowered);
    return 0;
}

// Replaces the sprite at `code` according to `part`; an unknown part, or art that can't be had,
// leaves the primitive unchanged.
void sov_remaster_wmap_status(std::uint32_t* code, int part) {
    if (code == nullptr || !world_map_art_on()) return;
    int rect[4];
    art_sprite_rect(code, rect);
    if (part == SOV_REMASTER_WMAP_SHELL || part == SOV_REMASTER_WMAP_DAY_ICON) {
        status_kameo(code, part, rect);
    } else if (part == SOV_REMASTER_WMAP_DAY_NAME) {
        status_day_name(code, rect);
    }
}

// Builds the label's path; 0, or -1 for bad input. Selections 0 to 63 are lands and 64 to 127
// artifacts, each numbered from 1, so 65 is artifact 0002. Language 3 with selection 5 and CLUT
// row 506 gives "FR/map_landname_0006".
int sov_remaster_land_name_file(int language, int selection, int clut_row, char* file, std::size_t size) {
    if (language < 1 || language > 8 || selection < 0 || selection > 127 || file == nullptr) return -1;
    const char* kind = selection >= 64 ? "artifactname"
                       : (clut_row == 506 || clut_row == 507) ? "landname"
                                                              : "landname_c";
    const int n = std::snprintf(file, size, "system/image/land_name/%s/map_%s_%04d.psb.m", kLandFolders[language],
                                kind, (selection & 63) + 1);
    // A path cut short by the buffer counts as a failure, since it would name another file.
    return n > 0 && static_cast<std::size_t>(n) < size ? 0 : -1;
}

// Centres a w x h HD label on the disc text at 4.5 HD pixels to one screen pixel. Working with
// doubled centres keeps half pixels until the end: text at x = 100, 41 wide, has cx2 = 241, and a
// 450-pixel label has pw = 100, so it spans 70 to 171.
void sov_remaster_land_name_xy(const int* text, int w, int h, int* xy) {
    const int cx2 = 2 * text[0] + text[2], cy2 = 2 * text[1] + text[3];
    const int pw = 2 * w / 9, ph = 2 * h / 9;
    art_corners((cx2 - pw) / 2, (cy2 - ph) / 2, (cx2 + pw + 1) / 2, (cy2 + ph + 1) / 2, xy);
}

void sov_remaster_wmap_label(std::uint32_t* code, int selection, int tpage) {
    if (code == nullptr || selection < 0 || selection > 127 || !world_map_art_on()) return;
    char file[96];
    // The upper half of word 2 is the CLUT id, whose row starts at its bit 6, hence the shift by
    // 22.
    const int clut_row = static_cast<int>((code[2] >> 22) & 0x1FF);
    if (sov_remaster_land_name_file(sov_remaster_names_language(), selection, clut_row, file, sizeof file) != 0)
        return;
    int hw = 0, hh = 0;
    if (!sov_remaster_picture_ready(file, "", &hw, &hh)) return;
    int rect[4];
    art_sprite_rect(code, rect);
    // The disc label's visible text, so that any empty border of its sprite doesn't move the HD label.
    int box[4] = {0, 0, rect[2], rect[3]};
    // The low four bits of `tpage` pick a column 64 words wide and bit 4 the lower half of VRAM:
    // 21 means x = 320, y = 256.
    if (sov_remaster_vram_bounds((tpage & 15) * 64, (tpage & 16) ? 256 : 0, texture_u(code), texture_v(code), rect[2],
                                 rect[3], box) != 0) {
        // With no shadow VRAM or no visible texel, the label is centred on the whole sprite.
        box[0] = box[1] = 0, box[2] = rect[2], box[3] = rect[3];
    }
    const int text[4] = {rect[0] + box[0], rect[1] + box[1], box[2], box[3]};
    int xy[8];
    sov_remaster_land_name_xy(text, hw, hh, xy);
    const int slot = sov_remaster_picture_place(file, "", nullptr, xy, -1, -1);
    if (slot < 0) return;
    sov_remaster_picture_style(slot, art_sprite_tint(code), 0);
    sov_remaster_picture_command(code, kSpriteWords, slot);
}

// Replaces the fade's four-cornered panel with the HD panel for `stage`, whose clamped values 0 to
// 9 become "panel01" to "panel10".
void sov_remaster_wmap_panel(std::uint32_t* code, int stage) {
    if (code == nullptr || !world_map_art_on()) return;
    char label[16];
    std::snprintf(label, sizeof label, "panel%02d", std::clamp(stage, 0, 9) + 1);
    int xy[8];
    // The corners are in the odd words 1, 3, 5 and 7, with texture words between them; the upper
    // half of word 4 is the texture page passed on below.
    for (int i = 0; i < 4; ++i) xy[2 * i] = sov_word_x(code[1 + 2 * i]), xy[2 * i + 1] = sov_word_y(code[1 + 2 * i]);
    const int slot = sov_remaster_picture_place("veyl_panel.psb.m", label, nullptr, xy, static_cast<int>(code[4] >> 16),
                                                -1);
    if (slot >= 0) sov_remaster_picture_command(code, kPolygonWords, slot);
}

// Works out the HD picture for a spirit's level orb or animated icon from the sprite's texture
// position; 0, or -1 when the sprite isn't one it knows. `part` and `shade` are written only on
// success, and `shade` may be null.
int sov_remaster_spirit_part(int spirit, int kind, int u, int v, const int* rect, SovRemasterPart* part, int* shade) {
    if (spirit < 0 || spirit > 7 || rect == nullptr || part == nullptr || u < 0 || v < 0) return -1;
    int level = 128;
    char label[32];
    const int* area = nullptr;
    const char* file = nullptr;
    int size[2] = {0, 0};
    if (kind == SOV_REMASTER_WMAP_SPIRIT_LEVEL) {
        if (rect[2] != 16 || rect[3] != 16 || u < 128) return -1;
        // Orbs are numbered down the columns, four to a column: u = 160, v = 32 gives 2 * 4 + 2 =
        // 10, which is fill 2 at full shade.
        const int n = ((u - 128) / 16) * 4 + v / 16;
        if (n > 15 || kOrbFill[n] < 0) return -1;
        level = kOrbShade[n];
        if (kOrbFill[n] == 0) {
            std::snprintf(label, sizeof label, "zero");
        } else {
            // The Salamander's fuller orbs are named without the "m".
            const bool bare = spirit == kSalamander && (n == 10 || n == 15);
            // For orb 10 this gives "salamander2" for the Salamander but "gnome2m" for the Gnome.
            std::snprintf(label, sizeof label, "%s%d%s", kSpirits[spirit], kOrbFill[n], bare ? "" : "m");
        }
        file = "spirit_meter.psb.m", area = kOrbArea, size[0] = 13, size[1] = 12;
    } else if (kind == SOV_REMASTER_WMAP_SPIRIT_ICON) {
        const int frame = u / 24;
        // Each spirit has its own row of 24-pixel cells, so a row that doesn't match `spirit` is
        // rejected, as is a frame past the disc's count.
        if (rect[2] != 24 || rect[3] != 24 || v / 24 != spirit || frame >= kDiscFrames[spirit]) return -1;
        // The disc's animation frames spread over the HD animation's.
        const int hd_frame = frame * kHdFrames[spirit] / kDiscFrames[spirit];
        // File frames count from 1. The Gnome's frame 4 maps to 4 * 6 / 5 = 4 and becomes
        // "gnome5"; the Sheid's four frames map to 0, 0, 1 and 2, so one HD frame repeats.
        std::snprintf(label, sizeof label, "%s%d", kSpirits[spirit], hd_frame + 1);
        file = "spirit_anime.psb.m", size[0] = 20, size[1] = 20;
    } else {
        return -1;
    }
    // The picture is inset by 2 pixels: a 20 x 20 icon is centred in its 24 x 24 sprite, while an
    // orb takes 13 x 12 of its 16 x 16.
    const int placed[4] = {rect[0] + 2, rect[1] + 2, size[0], size[1]};
    set_part(part, file, label, area, placed);
    if (shade != nullptr) *shade = level;
    return 0;
}

void sov_remaster_wmap_spirit(std::uint32_t* code, int spirit, int kind) {
    if (code == nullptr || !world_map_art_on()) return;
    int rect[4];
    art_sprite_rect(code, rect);
    SovRemasterPart part;
    int shade = 128;
    if (sov_remaster_spirit_part(spirit, kind, texture_u(code), texture_v(code), rect, &part, &shade) != 0) return;
    const int slot = place_parts(&part, 1);
    if (slot < 0) return;
    const int tint = art_sprite_tint(code);
    int rgb = 0;
    // Each colour channel is capped at 128 and then scaled by the orb's shade: 200 with shade 96
    // gives 96, and 64 with shade 32 gives 16.
    for (int shift = 0; shift < 24; shift += 8) rgb |= (std::min((tint >> shift) & 0xFF, 128) * shade / 128) << shift;
    sov_remaster_picture_style(slot, rgb, 0);
    sov_remaster_picture_command(code, kSpriteWords, slot);
}

void remaster_world_map_art_reset(void) { s_status_last = -1; }
