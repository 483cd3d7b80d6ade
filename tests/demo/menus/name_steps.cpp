/*
 * Works through the name entry screen as a table of steps, each ending on a condition read from
 * the screen's live globals. The offered name has to be emptied before typing starts, because the
 * typing conditions compare the whole name and not just its end. For each letter the direction is
 * worked out anew from the cursor, so it doesn't matter where the hand begins. The last step ends
 * when the game state changes to the world select.
 */
#include "demo/menus/name_steps.h"

#include <cstring>

#include "demo/demo_steps.h"
#include "demodisc/demo_gname.h"
#include "main/game_state.h"
#include "overlays/gname/gname_screen.h"

namespace demo_play {

namespace {

// Cells in one row of the grid: the cursor's index divided by this gives its row, so cell 23 lies
// in row 2.
constexpr int k_row_cells = 10;

// The screen reads the pad once its start-up delay is over and the hand rests.
bool name_entry_ready(void) {
    return at_name_entry() && g_overlay_result == GNAME_RUNNING && g_startup_delay == 0 && g_cursor_lerp_steps == 0;
}
bool on_delete(void) { return at_name_entry() && g_navigation_mode == GNAME_MODE_DELETE; }
bool name_empty(void) { return at_name_entry() && g_active_name != nullptr && g_active_name[0] == 0; }
bool on_grid(void) { return at_name_entry() && g_navigation_mode == GNAME_MODE_GRID && g_char_panel == 0; }

// The first `n` letters of the demo's name are typed.
template <int n>
bool typed(void) {
    const char* name = demo_disc::k_demo_typed_name;
    // The length must be exactly n, so a letter too many fails just as a wrong one does. The null
    // test has to come before strlen.
    return at_name_entry() && g_active_name != nullptr && std::strlen(reinterpret_cast<const char*>(g_active_name)) == n &&
           std::strncmp(reinterpret_cast<const char*>(g_active_name), name, n) == 0;
}

// Towards the cell of the name's letter `n` on the capitals' grid: rows first, then columns; on it,
// confirm types it.
template <int n>
std::uint16_t toward_letter(void) {
    const char letter = demo_disc::k_demo_typed_name[n];
    // The letter's index in k_demo_capitals is taken as its cell, so the letter must occur there.
    // With the cursor at 5 and the letter at 23, rows 0 and 2 differ and the answer is down; once
    // the rows match, the plain indexes decide between left and right.
    const int cell = static_cast<int>(std::strchr(demo_disc::k_demo_capitals, letter) - demo_disc::k_demo_capitals);
    const int at = g_char_cursor;
    if (at / k_row_cells < cell / k_row_cells) return CONTROLLER_DOWN;
    if (at / k_row_cells > cell / k_row_cells) return CONTROLLER_UP;
    if (at < cell) return CONTROLLER_RIGHT;
    if (at > cell) return CONTROLLER_LEFT;
    return k_confirm;
}

int s_looked = 0;
bool looked_at(void) { return after_reads(s_looked, true, 40); }
bool at_world_select(void) { return g_game_state == GAME_STATE_WORLD_SELECT; }

const Step k_steps[] = {
    {.name = "name entry", .over = name_entry_ready, .limit = 2000},
    {.name = "name: to the delete button", .buttons = CONTROLLER_RIGHT, .tap = true, .over = on_delete, .limit = 400},
    {.name = "name: delete the offered name", .buttons = k_confirm, .tap = true, .over = name_empty, .limit = 600},
    {.name = "name: to the grid", .buttons = CONTROLLER_DOWN, .tap = true, .over = on_grid, .limit = 400},
    {.name = "name: type the first letter", .tap = true, .press = toward_letter<0>, .over = typed<1>, .limit = 1000},
    {.name = "name: type the second letter", .tap = true, .press = toward_letter<1>, .over = typed<2>, .limit = 1000},
    {.name = "name: type the third letter", .tap = true, .press = toward_letter<2>, .over = typed<3>, .limit = 1000},
    {.name = "name: type the fourth letter", .tap = true, .press = toward_letter<3>, .over = typed<4>, .limit = 1000},
    {.name = "name: look", .over = looked_at, .snapshot = "name_entry"},
    {.name = "name: finish", .buttons = CONTROLLER_START, .tap = true, .over = at_world_select, .limit = 2000},
};

}  // namespace

const Step* name_entry_steps(void) { return k_steps; }
int name_entry_step_count(void) { return static_cast<int>(sizeof k_steps / sizeof k_steps[0]); }

}  // namespace demo_play
