/*
 * Plays the session from a table that starts with the shared opening and then pairs buttons with
 * conditions read from the running game's own state. A condition decides when its step is over, so
 * the order of the table is the order of the screens. The sound part is worked out from the same
 * conditions, which keeps it in line with the steps.
 */
#include "demo/menus/gover_steps.h"

#include "core/unit.h"
#include "demo/demo_steps.h"
#include "demo_field.h"
#include "main/game_state.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_world.h"
#include "overlays/field/records/field_battle_context.h"
#include "overlays/title_frames.h"
#include "overlays/wmap/wmap_frame_globals.h"

/// The game-over picture's brightness, 128 once it has faded in.
extern std::int32_t g_fade_level;

namespace demo_play {

namespace {

constexpr std::int32_t k_shown = 128;

bool battle_started(void) { return in_first_room() && g_field_active_group != 0; }
// The fade level counts only while the unit is loaded; at 127 the picture is still fading in and
// this is false.
bool game_over_shown(void) { return sov_unit_is_loaded("gover") != 0 && g_fade_level == k_shown; }
bool on_world_map(void) { return g_game_state == GAME_STATE_WORLD_MAP && g_wmap_frame_count > 30; }

// Shared by the game-over step and title_settled, which reaches it only once the title has run 40
// frames.
int s_waited = 0;
bool waited(void) { return after_reads(s_waited, true, 90); }
// The title has faded in again and runs a while.
bool title_settled(void) { return at_title() && sov_native_title_test_frames() >= 40 && waited(); }

constexpr std::uint16_t k_soft_reset = CONTROLLER_L2 | CONTROLLER_R2 | CONTROLLER_L1 | CONTROLLER_R1 | CONTROLLER_SELECT |
                                       CONTROLLER_START;

// The two waiting steps press nothing, so the game-over picture stays up for its snapshot before
// the confirm tap leaves it.
const Step k_steps[] = {
    part_step("opening", opening_steps(), opening_step_count(), true),
    {.name = "walk to the cursed monster", .buttons = CONTROLLER_UP, .over = battle_started, .limit = 2000},
    {.name = "the battle is lost", .over = game_over_shown, .limit = 2000},
    {.name = "game over", .over = waited, .snapshot = "game_over"},
    {.name = "leave the game over", .buttons = k_confirm, .tap = true, .over = on_world_map, .limit = 2000},
    {.name = "soft reset", .buttons = k_soft_reset, .over = at_title, .limit = 2000},
    {.name = "the title again", .over = title_settled, .limit = 2000, .snapshot = "title_again"},
};

}  // namespace

const Step* game_over_steps(void) { return k_steps; }
int game_over_step_count(void) { return static_cast<int>(sizeof k_steps / sizeof k_steps[0]); }

// The fade-in, the battle and the world map all count as "other".
const char* game_over_sound_part(void) {
    if (at_title()) return "title";
    if (game_over_shown()) return "game_over";
    return "other";
}

}  // namespace demo_play
