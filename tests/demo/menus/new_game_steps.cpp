#include "demo/menus/new_game_steps.h"

#include "demo/demo_steps.h"
#include "demo/wmap/wmap_predicates.h"
#include "main/game_state.h"
#include "overlays/screens/screen_fade.h"
#include "overlays/title/title_menu.h"
#include "overlays/wsel/wsel_screen.h"

namespace demo_play {

namespace {

// The screens' fade has brought the picture in.
bool faded_in(void) { return g_fade_target.steps_remaining == 0 && g_fade_current.red == 256; }

// The hero screen runs in the title menu's place once the menu has ended (the menu's idle
// countdown, which falls every menu frame, stands still) and the screen's own fade (which it sets
// after the screen transition) has brought its picture in.
bool hero_screen(void) {
    static std::int32_t last_countdown = -1;
    static bool fading_seen = false;
    const bool menu_stopped = at_title() && g_title_idle_countdown == last_countdown;
    last_countdown = g_title_idle_countdown;
    if (!menu_stopped) fading_seen = false;
    if (menu_stopped && g_fade_target.steps_remaining > 0) fading_seen = true;
    return fading_seen && g_title_menu_exit_state == 0 && faded_in();
}
bool hero_page(void) { return hero_screen() && g_slot_slide_x == 0 && g_slot_slide_frames == 0; }
bool weapon_page(void) {
    return hero_screen() && g_slot_slide_x != 0 && g_slot_slide_frames == 0 && g_weapon_list_scroll_frames == 0;
}

bool at_world_select(void) { return g_game_state == GAME_STATE_WORLD_SELECT; }
// The world select runs once its own fade (from black, set as it starts) has brought its picture
// in; its state has settled when nothing on it moves.
bool world_select(void) {
    static bool fading_seen = false;
    if (!at_world_select()) fading_seen = false;
    if (at_world_select() && g_fade_target.steps_remaining > 0) fading_seen = true;
    return fading_seen && faded_in();
}
template <WselState state>
bool world_select_in(void) {
    return world_select() && g_wsel_state == state && g_wsel_map_scroll_frames == 0 && g_wsel_cursor_frames == 0 &&
           (state == WSEL_ZOOMED_IN || g_wsel_transition_timer == 0);
}

// A short look once a page has settled: past the eight presented frames the still check compares,
// and the frame the display shows behind the one being drawn.
int s_looked = 0;
template <bool (*showing)(void)>
bool looked_at(void) { return after_reads(s_looked, showing(), 16); }

const Step k_hero_steps[] = {
    {.name = "new game", .buttons = k_confirm, .hold = 4},
    {.name = "hero select", .over = looked_at<hero_page>, .limit = 1000, .snapshot = "hero_select"},
    {.name = "choose the first hero", .buttons = k_confirm, .hold = 4},
    {.name = "weapon select", .over = looked_at<weapon_page>, .limit = 1000, .snapshot = "weapon_select"},
    {.name = "choose the first weapon", .buttons = k_confirm, .hold = 4},
    {.name = "to the name entry", .over = at_name_entry, .limit = 1000},
};

// The zoomed-in view reads the held buttons: each press there is a single one.
const Step k_world_steps[] = {
    {.name = "world select", .over = looked_at<world_select_in<WSEL_WORLD_VIEW>>, .limit = 2000, .snapshot = "world_select"},
    {.name = "zoom in", .buttons = k_confirm, .hold = 4},
    {.name = "the prompt", .over = looked_at<world_select_in<WSEL_ZOOMED_IN>>, .limit = 400, .snapshot = "world_select_prompt"},
    {.name = "to the cells", .buttons = k_confirm, .hold = 4},
    {.name = "the cells", .over = looked_at<world_select_in<WSEL_CHOOSING>>, .limit = 400, .snapshot = "world_select_cells"},
    {.name = "home land", .buttons = k_confirm, .tap = true, .over = wmap_script::on_world_map, .limit = 2000},
};

}  // namespace

const Step* hero_select_steps(void) { return k_hero_steps; }
int hero_select_step_count(void) { return static_cast<int>(sizeof k_hero_steps / sizeof k_hero_steps[0]); }
const Step* world_select_steps(void) { return k_world_steps; }
int world_select_step_count(void) { return static_cast<int>(sizeof k_world_steps / sizeof k_world_steps[0]); }

}  // namespace demo_play
