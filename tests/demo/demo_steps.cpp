#include "demo/demo_steps.h"

#include "core/unit.h"
#include "demo/battle/battle_predicates.h"
#include "demo/battle/blow_steps.h"
#include "demo/field/ring_steps.h"
#include "demo/field/walk_steps.h"
#include "demo/menus/menu_steps.h"
#include "demo/menus/name_steps.h"
#include "demo/menus/new_game_steps.h"
#include "demo/menus/town_steps.h"
#include "demo/save/save_predicates.h"
#include "demo/wmap/wmap_predicates.h"
#include "demo_field.h"
#include "demodisc/demo_battle.h"
#include "main/game_state.h"
#include "movie/movie.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_world.h"
#include "overlays/field/records/field_battle_context.h"
#include "overlays/field/runtime/field_runtime_context.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/text/field_text.h"
#include "overlays/field/ui/field_modal.h"
#include "overlays/field/ui/field_pad_input.h"
#include "overlays/menu/menu_globals.h"
#include "overlays/screens/screen_fade.h"
#include "overlays/title/title_menu.h"
#include "overlays/title_frames.h"
#include "overlays/wmap/wmap_frame_globals.h"
#include "overlays/wmap/wmap_globals.h"

namespace demo_play {

int leader_x(void) { return g_field_actors[0].x / 256; }
bool at_name_entry(void) { return g_game_state == GAME_STATE_NAME_ENTRY; }
bool in_first_room(void) {
    return g_game_state == GAME_STATE_FIELD && g_field_entry_scene == demo_field::k_first_room_scene;
}
bool at_title(void) { return g_game_state == GAME_STATE_TITLE; }

namespace {

// Three seconds (45 frames) of the opening movie have been shown.
bool movie_seen(void) { return g_game_state == GAME_STATE_INTRO_MOVIE && sov_native_movie_presented_frames() >= 45; }

// The title menu has faded in and waits for the player: its fade is over (and the picture stayed
// for four frames, eight presented ones).
bool title_waiting(void) {
    static int settled = 0;
    const bool faded = g_game_state == GAME_STATE_TITLE && sov_native_title_test_frames() >= 40 &&
                       g_fade_target.steps_remaining == 0 && g_fade_current.red == 256;
    settled = faded ? settled + 1 : 0;
    return settled > 4;
}

constexpr int k_text_closed = -1;
// Pad reads the title waits after it opens again: its fade-in (20 menu frames at 30 a second).
constexpr int k_title_settle_reads = 90;

std::uint32_t s_state = 0xFFFFFFFF;
int s_reads_in_state = 0;

// The pause menu counts its frames from 0 each time it opens, and the field does not count them:
// the menu runs while its count keeps growing. The pad may be read more than once a menu frame
// (a menu frame lasts two vertical blanks), so a few reads without growth are still the menu's.
std::int32_t s_menu_frame = 0;
int s_reads_since_menu_frame = 1000;
bool s_menu_running = false;
constexpr int k_menu_frame_reads = 4;
constexpr std::int32_t k_menu_settled_frames = 8;

void note_menu(void) {
    const bool loaded = sov_unit_is_loaded("menu") != 0;
    const std::int32_t frame = loaded ? g_menu_frame : 0;
    s_reads_since_menu_frame = loaded && frame > s_menu_frame ? 0 : s_reads_since_menu_frame + 1;
    s_menu_running = s_reads_since_menu_frame <= k_menu_frame_reads;
    s_menu_frame = frame;
}

// Every pad read: the reads since the game state last changed, and the continue screen's reading.
void note_read(void) {
    if (g_game_state != s_state) {
        s_state = g_game_state;
        s_reads_in_state = 0;
    }
    ++s_reads_in_state;
    save_script::note_continue_screen();
    note_menu();
}

bool in_second_room(void) {
    return g_game_state == GAME_STATE_FIELD && g_field_entry_scene == demo_field::k_second_room_scene;
}
// The first room has been entered (the leader stands at its spawn) and its opening script has
// handed the party back.
bool leader_free_in_first_room(void) {
    const demo_field::Point spawn = demo_field::k_first_room_spawn;
    return in_first_room() && g_field_actors[0].x == spawn.x * 256 && g_field_actors[0].z == spawn.z * 256 &&
           g_field_interaction_active == 0;
}
// The leader stands before the villager once it is within a body's width of it.
bool before_villager(void) { return in_second_room() && leader_x() >= demo_field::k_villager.x - 28; }
// The talk window opens in slot 0 or 1 by where the speaker stands.
bool text_open(void) { return field_text_get_status(0) != k_text_closed || field_text_get_status(1) != k_text_closed; }
bool text_closed(void) { return !text_open(); }
// Pad reads that a step waits without buttons: the fade into a room and the typing of a message
// are over by then.
int s_waited = 0;
bool waited(void) { return after_reads(s_waited, true, 90); }
// The battle closed: no group fights, the runtime's battle is over and the results are gone.
bool battle_over(void) {
    return in_second_room() && g_field_active_group == 0 && !field_runtime_battle_active() && g_field_battle == nullptr;
}
// The pause menu has opened over the second room and runs its frames. Start is let go as soon as it
// does: the field's repeat layer repeats a held Start after a few menu frames, and a repeated Start
// closes the menu again.
bool menu_open(void) { return in_second_room() && s_menu_running; }
// A short look at the menu once it has drawn its first frames: its windows have slid in by then.
int s_menu_looked = 0;
bool menu_looked_at(void) {
    if (!s_menu_running || s_menu_frame < k_menu_settled_frames || ++s_menu_looked <= 30) return false;
    s_menu_looked = 0;
    return true;
}
// The menu has closed and the field runs the second room again with the party free to walk.
bool menu_closed(void) {
    return in_second_room() && !s_menu_running && g_field_interaction_active == 0 && text_closed();
}
// Back on the row of the spawn and the save stone.
bool on_stone_row(void) { return in_second_room() && g_field_actors[0].z / 256 <= demo_disc::k_demo_save_stone.z + 2; }
bool before_stone(void) { return in_second_room() && leader_x() <= demo_disc::k_demo_save_stone.x + 28; }
bool title_settled(void) { return at_title() && s_reads_in_state >= k_title_settle_reads; }
bool title_already_on_continue(void) { return g_title_selected_item == 1; }
bool title_on_continue(void) { return title_settled() && title_already_on_continue(); }
// The continued game is back in the second room, its frames run and the party is the player's again.
bool continued(void) {
    // The field's enter routine runs under the load menu's state; the field's own frames show it runs.
    static bool armed = false;
    static std::uint32_t start = 0;
    if (!armed) {
        armed = true;
        start = g_frame_counter;
    }
    const bool resumed = g_game_state == GAME_STATE_LOAD_MENU && g_field_entry_scene == demo_field::k_second_room_scene;
    return resumed && g_frame_counter - start > 90 && g_field_interaction_active == 0;
}

// A press on the card screens: held about a quarter of a second (fifteen pad reads), as the player
// does who found those screens dropping presses; and the pad reads within which its effect must show
// (the press, its release and a window's opening).
constexpr int k_card_press = 15;
constexpr int k_card_answer = 60;

// Both discs play the same way; their confirm and cancel buttons differ (k_confirm, k_cancel).
// From the opening movie to the first room of a new game.
const Step k_opening[] = {
    {.name = "opening movie", .ready = movie_seen, .buttons = CONTROLLER_START, .hold = 2},
    {.name = "title", .ready = title_waiting, .snapshot = "title"},
    // A new game: the first hero and weapon, the hero's name typed, the home land as offered, then
    // the land on the world map.
    part_step("hero select", hero_select_steps(), hero_select_step_count()),
    part_step("name entry", name_entry_steps(), name_entry_step_count()),
    part_step("world select", world_select_steps(), world_select_step_count()),
    // The world map: the arrival event the new game has pending, the tutorial's prompt, land 3
    // placed from the ring (its land effect plays), the party's walk there over land 31, and in.
    {.name = "arrival fading in", .over = wmap_script::arrival_fading_in, .limit = 3000, .snapshot = "arrival_fading"},
    {.name = "arrival", .over = wmap_script::arrival_closing_in, .limit = 3000, .snapshot = "arrival"},
    {.name = "tutorial", .over = wmap_script::tutorial_prompt, .limit = 3000, .snapshot = "world_map"},
    {.name = "close tutorial", .buttons = k_confirm, .tap = true, .over = wmap_script::tutorial_over, .limit = 400},
    {.name = "open ring", .ready = wmap_script::map_takes_input, .buttons = CONTROLLER_SQUARE, .hold = 2},
    {.name = "ring open", .over = wmap_script::ring_open, .limit = 400, .snapshot = "carousel"},
    {.name = "take artifact", .ready = wmap_script::map_takes_input, .buttons = k_confirm, .hold = 2},
    {.name = "carrying", .over = wmap_script::carrying_artifact, .limit = 400},
    {.name = "cursor right", .ready = wmap_script::map_takes_input, .buttons = CONTROLLER_RIGHT, .hold = 2},
    {.name = "cursor down", .ready = wmap_script::cursor_right_done, .buttons = CONTROLLER_DOWN, .hold = 2},
    {.name = "on the cell", .over = wmap_script::cursor_on_placed_cell, .limit = 200},
    {.name = "drop artifact", .ready = wmap_script::map_takes_input, .buttons = k_confirm, .hold = 2},
    {.name = "dropping", .over = wmap_script::dropping, .limit = 200},
    {.name = "land effect", .over = wmap_script::land_effect_midway, .limit = 2000, .snapshot = "land_effect"},
    {.name = "land placed", .over = wmap_script::map_handed_back, .limit = 2000},
    {.name = "travel", .buttons = k_confirm, .tap = true, .over = wmap_script::party_moving, .limit = 400},
    {.name = "walking", .over = wmap_script::party_halfway, .limit = 600, .snapshot = "travel"},
    {.name = "arrived", .over = wmap_script::party_arrived, .limit = 600},
    {.name = "enter land", .ready = wmap_script::map_takes_input, .buttons = k_confirm, .hold = 2},
    {.name = "leaving", .over = in_first_room, .limit = 2000},
    // The first room, its exit, the second room and the villager's talk.
    {.name = "first room", .over = leader_free_in_first_room, .limit = 2000},
    {.name = "look around", .over = waited, .snapshot = "first_room"},
};

const Step k_steps[] = {
    part_step("opening", k_opening, static_cast<int>(sizeof k_opening / sizeof k_opening[0])),
    {.name = "shrine", .over = battle_script::shrine_ring_midway, .limit = 1200, .snapshot = "field_effect"},
    {.name = "walk to exit", .buttons = CONTROLLER_RIGHT, .over = in_second_room, .limit = 2000},
    {.name = "walk to villager", .buttons = CONTROLLER_RIGHT, .over = before_villager, .limit = 2000,
     .snapshot = "second_room"},
    {.name = "talk", .buttons = k_confirm, .tap = true, .over = text_open, .limit = 400},
    {.name = "read", .over = waited, .snapshot = "text_window"},
    {.name = "close text", .buttons = k_confirm, .tap = true, .over = text_closed, .limit = 600},
    // The battle with the room's monsters, their drops picked up and the results screens.
    part_step("battle start", battle_start_steps(), battle_start_step_count()),
    // The scripted player fights with the attack button alone: the hero's blows from each side of
    // the monsters, a monster's slam, the monsters falling and their drops picked up.
    part_step("blows", blow_steps(), blow_step_count()),
    {.name = "reward feed", .over = battle_script::feed_shown, .limit = 100, .snapshot = "reward_feed"},
    {.name = "results", .over = battle_script::unlock_list_shown, .limit = 2000, .snapshot = "results_unlocks"},
    // One press a screen, each once the screen before has opened.
    {.name = "to the items", .buttons = k_confirm, .hold = 4},
    {.name = "items won", .over = battle_script::item_list_shown, .limit = 400, .snapshot = "results_items"},
    {.name = "to the totals", .buttons = k_confirm, .hold = 4},
    {.name = "totals", .over = battle_script::totals_shown, .limit = 400, .snapshot = "results"},
    {.name = "close results", .buttons = k_confirm, .tap = true, .over = battle_over, .limit = 600},
    // The pause menu, opened with Start and closed with Start again.
    {.name = "open menu", .buttons = CONTROLLER_START, .tap = true, .over = menu_open, .limit = 400},
    {.name = "menu", .over = menu_looked_at, .limit = 400, .snapshot = "menu"},
    part_step("menu pages", menu_steps(), menu_step_count()),
    {.name = "close menu", .buttons = CONTROLLER_START, .tap = true, .over = menu_closed, .limit = 400},
    // The people of the second room's town corner and their screens.
    part_step("town", town_steps(), town_step_count()),
    // The save stone's talk opens the save screen: a new save on card 1, then back to the title.
    {.name = "walk back down", .buttons = CONTROLLER_DOWN, .over = on_stone_row, .limit = 2000},
    {.name = "walk to stone", .buttons = CONTROLLER_LEFT, .over = before_stone, .limit = 2000},
    {.name = "talk to stone", .buttons = k_confirm, .tap = true, .over = save_script::carda_listed,
     .limit = 1000, .snapshot = "save_screen"},
    // On the card screens each press is one press, held and let go as a player does, and what it
    // does must show at once: a press the screen drops stops the player. Card 2 can't be read (a
    // note on it is no card file): the list says so and offers nothing.
    {.name = "save: to card 2", .buttons = CONTROLLER_RIGHT, .hold = k_card_press},
    {.name = "save: card 2 unreadable", .over = save_script::carda_card_error_looked_at, .limit = 400,
     .snapshot = "save_card_error"},
    {.name = "save: back to card 1", .buttons = CONTROLLER_LEFT, .hold = k_card_press},
    {.name = "save: card 1 listed", .over = save_script::carda_listed_on_card_1, .limit = 400},
    {.name = "save: cursor to the new save", .skip = save_script::carda_on_new_save, .buttons = CONTROLLER_DOWN,
     .hold = k_card_press},
    {.name = "save: on the new save", .over = save_script::carda_listed_on_new_save, .limit = k_card_answer},
    {.name = "save: choose the new save", .buttons = k_confirm, .hold = k_card_press},
    {.name = "save: asked", .over = save_script::save_prompt_open, .limit = k_card_answer},
    {.name = "save: answer yes", .skip = save_script::carda_prompt_on_yes, .buttons = CONTROLLER_LEFT,
     .hold = k_card_press},
    {.name = "save: on yes", .over = save_script::save_prompt_on_yes, .limit = k_card_answer,
     .snapshot = "save_prompt"},
    {.name = "save: write it", .buttons = k_confirm, .hold = k_card_press},
    {.name = "save: written", .over = save_script::save_written, .limit = 1000, .snapshot = "saved"},
    {.name = "save: close the notice", .buttons = k_confirm, .hold = k_card_press},
    {.name = "save: notice closed", .over = save_script::after_notice, .limit = k_card_answer},
    {.name = "save: look at the save", .over = save_script::carda_save_looked_at, .limit = 400,
     .snapshot = "save_details"},
    {.name = "save: leave", .buttons = k_cancel, .tap = true, .over = at_title, .limit = 2000},
    // Continue from the save just written, back into the second room.
    {.name = "title: cursor to Continue", .ready = title_settled, .skip = title_already_on_continue,
     .buttons = CONTROLLER_DOWN, .hold = k_card_press},
    {.name = "title: Continue", .ready = title_on_continue, .buttons = k_confirm, .hold = k_card_press},
    {.name = "load: look at the save", .over = save_script::save_looked_at, .limit = 1000, .snapshot = "continue_screen"},
    // Card 2 can't be read here either; the observer then takes it out and the screen finds no card.
    {.name = "load: to card 2", .buttons = CONTROLLER_RIGHT, .hold = k_card_press},
    {.name = "load: card 2 unreadable", .over = save_script::continue_card_error_looked_at, .limit = 400,
     .snapshot = "continue_card_error"},
    {.name = "load: card 2 taken out", .over = save_script::continue_no_card_looked_at, .limit = 400,
     .snapshot = "continue_no_card"},
    {.name = "load: back to card 1", .buttons = CONTROLLER_LEFT, .hold = k_card_press},
    {.name = "load: card 1 listed", .over = save_script::save_listed_on_card_1, .limit = 400},
    {.name = "load: choose the save", .buttons = k_confirm, .hold = k_card_press},
    {.name = "load: asked", .over = save_script::load_prompt_open, .limit = k_card_answer},
    {.name = "load: answer yes", .skip = save_script::continue_prompt_on_yes, .buttons = CONTROLLER_LEFT,
     .hold = k_card_press},
    {.name = "load: on yes", .over = save_script::load_prompt_on_yes, .limit = k_card_answer},
    {.name = "load: load it", .buttons = k_confirm, .hold = k_card_press},
    {.name = "continued", .over = continued, .limit = 3000, .snapshot = "continued"},
    // The villager's rings and the item drop list in the continued game.
    part_step("rings and drops", ring_steps(), ring_step_count()),
    // The room's walls and the save stone's block stop the leader.
    part_step("walls and stone", walk_steps(), walk_step_count()),
};

}  // namespace

const Step* opening_steps(void) { return k_opening; }
int opening_step_count(void) { return static_cast<int>(sizeof k_opening / sizeof k_opening[0]); }
const Step* play_through_steps(void) { return k_steps; }
int play_through_step_count(void) { return static_cast<int>(sizeof k_steps / sizeof k_steps[0]); }
void play_through_read(void) { note_read(); }

const char* play_through_sound_part(void) {
    if (at_title()) return "title";
    // The world map until the player has chosen the land: its song then fades out as the map closes.
    if (g_game_state == GAME_STATE_WORLD_MAP) return g_wmap_exit_frame == 0 ? "world_map" : "other";
    if (in_first_room()) return battle_script::shrine_sounding() ? "field_effect" : "first_room";
    if (in_second_room() && !battle_over()) return "battle";  // from the fight's start to its results' end
    if (in_second_room()) return "second_room";
    return "other";
}

const char* frame_cost_part(void) {
    // The field counts its own frames; a screen with a loop of its own (the pause menu) stops the
    // count, and each field frame is presented over two blanks.
    static std::uint32_t counted = 0;
    static int presents_since = 2;
    presents_since = g_frame_counter != counted ? 0 : presents_since + 1;
    counted = g_frame_counter;
    if (g_game_state != GAME_STATE_FIELD || presents_since > 1) return nullptr;
    if (g_field_modal_state == FIELD_MODAL_CARDA) return "save_screen";
    return g_field_modal_state == FIELD_MODAL_NONE ? "field" : nullptr;
}

}  // namespace demo_play
