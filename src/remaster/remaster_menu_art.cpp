// The ring menu in HD: its icons (narrow or wide frame), and in the wide frame the background, the
// moved column tabs and the key-top prompts with captions from the edition's text table. The
// Japanese build has no captions: its menu keeps the disc's prompt icons.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gpu/graphics_calls.h"
#include "gpu/widescreen.h"
#include "libgpu.h"
#include "remaster/remaster.h"
#include "remaster/remaster_draw.h"
#include "remaster/remaster_game_art.h"
#include "remaster/remaster_psb.h"
#include "remaster/remaster_text_markup.h"

namespace {

constexpr int kSpriteWords = 4;
constexpr const char* kBackgroundFile = "system/image/mainmenu_bg.psb.m";
constexpr const char* kBackground = "mainmenu_bg";
constexpr const char* kKeyFile = "system/image/keytop.psb.m";
const char* const kKeyTops[3] = {"left", "mid", "right"};
#if !SOV_JP
constexpr int kPromptBytes = 128;
constexpr const char* kKeyFont = "system/font/debug_font.psb.m";
const char* const kPromptKeys[4] = {"mcapt_67", "mcapt_68", "mcapt_69", "mcapt_70"};
#endif

// Indexed directly by sov_remaster_names_language(), so its result must stay in 0 to 8. Several
// languages share the micon_en file.
const char* const kIconFiles[9] = {"micon_en.psb.m", "micon_en.psb.m", "micon_de.psb.m",
                                   "micon_fr.psb.m", "micon_es.psb.m", "micon_jp.psb.m",
                                   "micon_en.psb.m", "micon_en.psb.m", "micon_en.psb.m"};

// One menu icon number with its plain and mirrored picture labels; dx moves the picture sideways
// from the sprite's own x.
struct MenuIcon {
    int icon;
    const char* label;
    const char* mirrored;
    int dx;
};
// The icon numbers have gaps, so rows are found by searching, not by index. Every label here must
// be ready before the menu uses any HD icon, so a new row with a missing picture turns them all
// off.
constexpr MenuIcon kIcons[] = {
    {1, "1p_male", "1p_male_stat", 0},
    {2, "1p_female", "1p_female_stat", 0},
    {3, "npc", "npc", 0},
    {4, "skill", "skill", 0},
    {5, "equip", "equip", 2},
    {6, "pet", "pet_stat", 0},
    {7, "pet_golem_stat", "pet_golem_stat", 0},
    {8, "golem", "golem", 0},
    {9, "golem_logic", "golem_logic", 0},
    {10, "item", "item", 0},
    {11, "weapon", "weapon_list", 0},
    {12, "armer", "armer_list", 0},
    {13, "instr", "instr_list", 3},
    {14, "artifact", "artifact", 3},
    {15, "weapon_stat", "weapon_stat", 0},
    {16, "armer_stat", "armer_stat", 0},
    {17, "instr_stat", "instr_stat", 0},
    {18, "weapon_arm_stat", "weapon_arm_stat", 0},
    {22, "return", "return", 0},
    {23, "npc", "npc", 0},
    {24, "diary", "event", 0},
    {110, "2p_male", "2p_male_stat", 0},
    {111, "2p_female", "2p_female_stat", 0},
};
constexpr int kIconCount = static_cast<int>(sizeof kIcons / sizeof kIcons[0]);

// Set when the menu opens and cleared when it closes. s_columns is 1 only while s_icons is 1,
// because the wide frame is decided after the icons are accepted.
int s_icons = 0;
int s_columns = 0;
#if !SOV_JP
// A failed read can leave some captions filled in, so s_prompts_found must be checked before using
// them.
char s_prompts[4][kPromptBytes];
int s_prompts_found = 0;
int s_prompt_language = -1;

// Prompts off; the language is forgotten too, so that the next wide opening reads them again.
void prompts_off() {
    s_prompts_found = 0;
    s_prompt_language = -1;
}
#endif

const char* icon_file() { return kIconFiles[sov_remaster_names_language()]; }

void all_off() {
    s_icons = s_columns = 0;
#if !SOV_JP
    prompts_off();
#endif
}

// All or nothing: one picture that isn't ready, plain or mirrored, refuses the whole set, so HD
// and disc icons don't mix in one menu.
bool icons_ready() {
    for (const MenuIcon& row : kIcons) {
        if (!sov_remaster_picture_ready(icon_file(), row.label, nullptr, nullptr) ||
            !sov_remaster_picture_ready(icon_file(), row.mirrored, nullptr, nullptr))
            return false;
    }
    return true;
}

bool key_tops_ready() {
    for (const char* label : kKeyTops)
        if (!sov_remaster_picture_ready(kKeyFile, label, nullptr, nullptr)) return false;
    return true;
}

#if !SOV_JP

// The captions of `language`: its open text table when the revised text uses it, else English.
int load_prompts(int language) {
    // The open table is borrowed only when its language is both the one asked for and the one in
    // use. Otherwise the English file is opened for this read alone.
    if (remaster_text_active() && remaster_text_language == language &&
        sov_native_remaster_text_in_use() == language)
        return read_prompts(&remaster_text_psb);
    SovPsb psb{};
    void* data = sov_remaster_open_psb("text/EN_US.psb.m", &psb);
    if (data == nullptr) return 0;
    const int found = read_prompts(&psb);
    // The captions are already converted into s_prompts, so the table and its buffer can go.
    sov_psb_close(&psb);
    std::free(data);
    return found;
}
#endif

void reset_display(int y) {
    DISPENV env{};
    sov_graphics_default_display(&env, 0, y, 320, 240);
    sov_graphics_set_display(&env);
}

}  // namespace

#if !SOV_JP
// Returns 1 only when all four captions were found and converted; the first missing, empty or
// unconvertible one gives 0.
int read_prompts(const SovPsb* psb) {
    std::memset(s_prompts, 0, sizeof s_prompts);
    std::size_t table = 0;
    if (psb == nullptr || sov_psb_member(psb, psb->root, "menucapt", &table) != 0) return 0;
    for (int i = 0; i < 4; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "%s:", kPromptKeys[i]);
        std::size_t value = 0;
        // Each key is tried with a trailing colon first, then without: "mcapt_67:" and then
        // "mcapt_67".
        if (sov_psb_member(psb, table, key, &value) != 0 && sov_psb_member(psb, table, kPromptKeys[i], &value) != 0)
            return 0;
        const char* text = sov_psb_string(psb, value);
        auto* out = reinterpret_cast<unsigned char*>(s_prompts[i]);
        if (text == nullptr || remaster_text_convert(text, out, kPromptBytes) < 0 || out[0] == 0) return 0;
    }
    return 1;
}

namespace {

// The captions of the key tops, in the revised text's language or else English, read again only
// when that language changes.
void begin_prompts() {
    if (s_columns == 0 || !key_tops_ready()) {
        prompts_off();
        return;
    }
    // A result of 0 means no revised text is in use, and language 1 stands in.
    const int language = sov_native_remaster_text_in_use() != 0 ? sov_native_remaster_text_in_use() : 1;
    // The language is recorded before loading, so a failed load isn't repeated at each opening. It
    // is tried again after a language change or after prompts_off.
    if (language != s_prompt_language) {
        s_prompt_language = language;
        std::memset(s_prompts, 0, sizeof s_prompts);
        s_prompts_found = load_prompts(language);
    }
}

}  // namespace
#endif

int sov_remaster_menu_begin(void) {
    if (!sov_native_remaster_found() || !sov_native_remaster_uses(SOV_REMASTER_SWITCH_MENU) || !icons_ready()) {
        all_off();
        return 0;
    }
    s_icons = 1;
    // Without the wide background the menu still gets its HD icons, in the narrow frame.
    const bool wide = sov_native_widescreen_enabled() &&
                      sov_remaster_picture_ready(kBackgroundFile, kBackground, nullptr, nullptr);
    s_columns = wide ? 1 : 0;
#if SOV_JP
    // No captions in this build, but the wide frame readies the key tops as the other build does.
    if (s_columns != 0) key_tops_ready();
#else
    // Must follow the assignment of s_columns, which it reads to decide whether prompts are
    // wanted.
    begin_prompts();
#endif
    return s_columns;
}

void sov_remaster_menu_end(void) {
    // Tested before the flags are cleared below, so a second call leaves the display alone. The
    // captions stay loaded for the next wide opening in the same language.
    if (s_columns != 0) {
        // Both buffers' display areas back to the narrow frame the rest of the game expects.
        reset_display(0);
        reset_display(232);
    }
    s_icons = s_columns = 0;
}

int sov_remaster_menu_hd(void) { return s_icons; }

int sov_remaster_menu_columns(void) { return s_columns; }

void sov_remaster_menu_frame(void) { sov_native_widescreen_begin_frame(s_columns); }

void sov_remaster_menu_background(std::uint32_t* code, int stride, int count) {
    if (s_columns == 0 || code == nullptr || count < 1) return;
    art_wide_background(kBackgroundFile, kBackground, 0, 1080, -8, 232, code, stride, count);
}

// Returns the table row plus one, which keeps 0 free for an unknown icon: icon 1 gives 1, icon 22
// gives 19.
int sov_remaster_menu_icon_part(int icon, int mirror, const int* rect, SovRemasterPart* part) {
    if (rect == nullptr || part == nullptr) return 0;
    for (int row = 0; row < kIconCount; ++row) {
        const MenuIcon& m = kIcons[row];
        if (m.icon != icon) continue;
        std::snprintf(part->file, sizeof part->file, "%s", icon_file());
        std::snprintf(part->label, sizeof part->label, "%s", mirror ? m.mirrored : m.label);
        std::memset(part->area, 0, sizeof part->area);
        // Only the sprite's position is used; the picture is always 34 by 16. Icon 5 on a sprite
        // at x 100 has a dx of 2 and so covers 102 to 136.
        const int x = rect[0] + m.dx, y = rect[1];
        art_corners(x, y, x + 34, y + 16, part->xy);
        return row + 1;
    }
    return 0;
}

void sov_remaster_menu_icon(std::uint32_t* code, int sprites, int stride, int icon, int mirror) {
    if (s_icons == 0 || code == nullptr || sprites < 1) return;
    for (int i = 0; i < sprites; ++i) {
        std::uint32_t* sprite = art_primitive(code, stride, i);
        int rect[4];
        art_sprite_rect(sprite, rect);
        SovRemasterPart part;
        // An unknown icon already fails on the first sprite, so no sprite is changed.
        if (sov_remaster_menu_icon_part(icon, mirror, rect, &part) == 0) return;
        sov_remaster_picture_command(sprite, kSpriteWords, place_parts(&part, 1));
    }
}

// The return value is the row's step even where y doesn't use it. Column 1, row 2 gives x 10, y 38
// and returns 38; column 2, row 2 gives x -11, y 203 and still returns 38.
int sov_remaster_menu_tab_xy(int column, int row, int* x, int* y) {
    const int step = 19 * row;
    if (x != nullptr) *x = column == 0 ? -36 : column == 1 ? 10 : -11;
    if (y != nullptr) *y = column <= 1 ? step : 203;
    return step;
}

// Uses four primitives, stride apart: the caption in the first, then the key top's left, middle
// and right pieces. The caller must provide all four.
void sov_remaster_menu_key(std::uint32_t* code, int stride, int x, int y, int w, int h, const char* name) {
#if !SOV_JP
    if (name == nullptr || w <= 0 || h <= 0 || code == nullptr || s_prompts_found == 0) return;
    char label[64];
    // Both directions scale by 4.5, and the last number is 42 percent of the scaled height. A 40
    // by 12 key gives "name|180|54|22".
    const int box_h = h * 1008 / 224;
    std::snprintf(label, sizeof label, "%s|%d|%d|%d", name, w * 1440 / 320, box_h, box_h * 42 / 100);
    sov_remaster_picture_command(code, kSpriteWords, art_place(kKeyFont, label, nullptr, x, y, x + w, y + h, -1));
    // The key top's rounded caps keep their shape; only the middle stretches.
    const int cap = (26 * h + 38) / 76;
    const int x0 = x + cap, x1 = x + w - cap;
    // The comparisons stop a piece from having its right edge before its left. With w 6 and h 12
    // the middle shrinks to nothing at 104 and the caps overlap, 100 to 104 and 102 to 106.
    const int edges[3][2] = {{x, x0 > x ? x0 : x}, {x0, x1 > x0 ? x1 : x0}, {x1, x + w > x1 ? x + w : x1}};
    for (int i = 0; i < 3; ++i) {
        const int slot = art_place(kKeyFile, kKeyTops[i], nullptr, edges[i][0], y, edges[i][1], y + h, -1);
        sov_remaster_picture_command(art_primitive(code, stride, i + 1), kSpriteWords, slot);
    }
#endif
}

const char* sov_remaster_menu_prompt(int which) {
#if SOV_JP
    return nullptr;
#else
    // The pointer leads into s_prompts, so its text changes when the captions are next read or
    // cleared.
    return which >= 0 && which <= 3 && s_prompts_found != 0 ? s_prompts[which] : nullptr;
#endif
}

void remaster_menu_art_reset(void) {
    all_off();
#if !SOV_JP
    std::memset(s_prompts, 0, sizeof s_prompts);
#endif
}
