#include "demo/field/ring_steps.h"

#include "demo/demo_steps.h"
#include "demo_field.h"
#include "main/game_state.h"
#include "main/main_globals.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/field_session.h"
#include "overlays/field/records/saved_game.h"
#include "overlays/field/text/field_menu_windows.h"
#include "overlays/field/text/field_text.h"
#include "overlays/field/ui/field_item_drop_menu.h"
#include "overlays/field/ui/field_modal.h"
#include "overlays/field/ui/field_pad_input.h"
#include "overlays/field/ui/field_ring_menu.h"

namespace demo_play {

namespace {

// The pad button that gives the field's drop bit (0x80 of its pad word): Triangle on the NTSC-U
// disc, Square on the Japanese one.
constexpr std::uint16_t k_drop_button = SOV_JP ? CONTROLLER_SQUARE : CONTROLLER_TRIANGLE;

bool in_second_room(void) { return g_field_entry_scene == demo_field::k_second_room_scene; }
// The party walks and talks: no ring, list, screen or interaction holds it.
bool party_free(void) {
    return in_second_room() && g_field_ring_menu_state == FIELD_RING_CLOSED && g_field_item_drop_menu_open == 0 &&
           g_field_modal_state == FIELD_MODAL_NONE && g_field_interaction_active == 0;
}
bool before_villager(void) { return party_free() && leader_x() >= demo_field::k_villager.x - 28; }
bool away_from_villager(void) { return party_free() && leader_x() <= demo_field::k_villager.x - 80; }
// The villager's greeting is up in a text window.
bool greeted(void) { return field_text_get_status(0) != -1 || field_text_get_status(1) != -1; }
bool not_greeted(void) { return !greeted(); }
// The ring in front was picked: it closes.
bool ring_leaving(void) { return g_field_ring_menu_state == FIELD_RING_CLOSING; }

// Ring `menu` is up, takes input and stands still with position `at` in front.
template <int menu, int at>
bool ring_at(void) {
    return g_field_ring_menu_state == FIELD_RING_IDLE && g_field_ring_menu_id == menu && g_field_ring_step == 0 &&
           g_field_ring_cursor == at;
}

int s_looked = 0;
bool looked_at(void) { return after_reads(s_looked, true, 20); }

// The item drop list: open, its window grown and its scroll at rest.
bool drop_list_up(void) {
    return g_field_item_drop_menu_open != 0 && field_menu_fields(g_field_menu_elements[0]).state == FIELD_MENU_OPEN &&
           g_field_menu_elements[0].scroll_ticks == 0;
}

// The entry under the list's cursor when the list opened, and its count then.
int s_item = -1;
int s_count = 0;
bool note_item(void) {
    s_item = g_field_item_list[g_field_item_list_cursor].item_id;
    s_count = g_saved_game.layout.item_counts[s_item];
    return true;
}
// An item actor lies in the room (placed by the drop: presence 0xFE, picked up by a probe).
bool item_lying(void) {
    for (int k = 3; k < 13; ++k)
        if (g_field_actors[k].presence == 0xFE && g_field_object_states[k].interaction_kind == 1) return true;
    return false;
}
bool dropped(void) {
    return party_free() && s_item >= 0 && g_saved_game.layout.item_counts[s_item] == s_count - 1 && item_lying();
}
// Frames the field has run since the item was picked up, past the demo's glint (90 frames).
bool glint_gone(void) {
    static int reads = 0;
    if (++reads <= 200) return false;
    reads = 0;
    return true;
}
bool picked_up(void) {
    return party_free() && s_item >= 0 && g_saved_game.layout.item_counts[s_item] == s_count && !item_lying();
}

const Step k_steps[] = {
    {.name = "ring: to the villager", .buttons = CONTROLLER_RIGHT, .over = before_villager, .limit = 2000},
    {.name = "ring: talk", .buttons = k_confirm, .tap = true, .over = greeted, .limit = 600},
    {.name = "ring: read the greeting", .buttons = k_confirm, .tap = true, .over = not_greeted, .limit = 600},
    {.name = "ring: up", .over = ring_at<0, 0>, .limit = 200},
    {.name = "ring: look at the ring", .over = looked_at, .snapshot = "ring_menu"},
    {.name = "ring: turn once", .buttons = CONTROLLER_RIGHT, .tap = true, .over = ring_at<0, 1>, .limit = 200},
    {.name = "ring: turn twice", .buttons = CONTROLLER_RIGHT, .tap = true, .over = ring_at<0, 2>, .limit = 200},
    // The pick closes the ring and the talk puts up ring 1, at its own first position.
    {.name = "ring: pick", .buttons = k_confirm, .tap = true, .over = ring_leaving, .limit = 200},
    {.name = "ring: the second up", .over = ring_at<1, 0>, .limit = 200},
    {.name = "ring: turn the second", .buttons = CONTROLLER_RIGHT, .tap = true, .over = ring_at<1, 1>, .limit = 200},
    {.name = "ring: pick the second", .buttons = k_confirm, .tap = true, .over = ring_leaving, .limit = 200},
    {.name = "ring: talk over", .over = party_free, .limit = 400},
    // Talked to again, each ring opens where it was picked.
    {.name = "ring: talk again", .buttons = k_confirm, .tap = true, .over = greeted, .limit = 600},
    {.name = "ring: read it again", .buttons = k_confirm, .tap = true, .over = not_greeted, .limit = 600},
    {.name = "ring: up again", .over = ring_at<0, 2>, .limit = 200},
    {.name = "ring: the ring remembers", .over = looked_at, .snapshot = "ring_remembered"},
    {.name = "ring: pick again", .buttons = k_confirm, .tap = true, .over = ring_leaving, .limit = 200},
    {.name = "ring: the second up again", .over = ring_at<1, 1>, .limit = 200},
    {.name = "ring: the second remembers", .over = looked_at, .snapshot = "ring_second_remembered"},
    {.name = "ring: leave the second", .buttons = k_confirm, .tap = true, .over = ring_leaving, .limit = 200},
    {.name = "ring: talked", .over = party_free, .limit = 400},
    // The talk let the party drop items: away from the villager, the list of the carried items, one
    // dropped and picked up again (the demo disc's direction offsets lay it before the leader).
    {.name = "drop: step away", .buttons = CONTROLLER_LEFT, .over = away_from_villager, .limit = 400},
    {.name = "drop: open the list", .buttons = k_drop_button, .tap = true, .over = drop_list_up, .limit = 400},
    {.name = "drop: look at the list", .ready = note_item, .over = looked_at, .snapshot = "drop_list"},
    {.name = "drop: drop it", .buttons = k_confirm, .tap = true, .over = dropped, .limit = 400},
    {.name = "drop: look at it", .over = looked_at, .snapshot = "item_dropped"},
    {.name = "drop: pick it up", .buttons = k_confirm, .tap = true, .over = picked_up, .limit = 400},
    // Once the glint where it fell has faded, nothing lies there.
    {.name = "drop: the glint gone", .over = glint_gone, .limit = 400, .snapshot = "item_picked_up"},
};

}  // namespace

const Step* ring_steps(void) { return k_steps; }
int ring_step_count(void) { return static_cast<int>(sizeof k_steps / sizeof k_steps[0]); }

}  // namespace demo_play
