#include "demo/menus/town_steps.h"

#include "core/unit.h"
#include "demo/demo_steps.h"
#include "demo/field/talk_steps.h"
#include "demodisc/demo_battle.h"
#include "demodisc/demo_party.h"
#include "demodisc/demo_town.h"
#include "main/game_state.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_world.h"
#include "main/main_globals.h"
#include "overlays/field/records/saved_game.h"
#include "overlays/field/ui/field_modal.h"
#include "overlays/field/ui/field_pad_input.h"
#include "overlays/golem/golem_globals.h"
#include "overlays/gosub/gosub.h"
#include "overlays/gosub/gosub_globals.h"
#include "overlays/shop/shop_globals.h"
#include "overlays/zukan/zukan_globals.h"

namespace demo_play {

namespace {

int leader_z(void) { return g_field_actors[0].z / 256; }
bool free_in_field(void) {
    return g_game_state == GAME_STATE_FIELD && g_field_modal_state == FIELD_MODAL_NONE && g_field_interaction_active == 0;
}
// The leader stands on the row above the people, in the column of `x`.
bool on_row(void) { return free_in_field() && leader_z() >= demo_disc::k_demo_town_row_z; }
template <int x>
bool reached_from_the_left(void) { return free_in_field() && leader_x() >= x - 2; }
template <int x>
bool reached_from_the_right(void) { return free_in_field() && leader_x() <= x + 2; }
// Before a person: one body's depth above it.
template <int z>
bool before(void) { return free_in_field() && leader_z() <= z + 30; }

// The shop: its money, goods, details and title windows are open and no prompt or notice is up.
bool shop_up(void) {
    if (g_field_modal_state != FIELD_MODAL_SHOP || g_shop_prompt_active != 0 || g_shop_notice_active != 0 ||
        g_shop_scroll_frames != 0)
        return false;
    for (int w = 1; w <= 4; ++w)
        if (shop_window_fields(g_shop_windows[w]).state != SHOP_WINDOW_OPEN) return false;
    return true;
}
bool buying(void) { return shop_up() && g_shop_is_buying != 0; }
bool selling(void) { return shop_up() && g_shop_is_buying == 0; }
bool prompt_up(void) {
    return g_field_modal_state == FIELD_MODAL_SHOP && g_shop_prompt_active != 0 &&
           shop_window_fields(g_shop_windows[0]).state == SHOP_WINDOW_OPEN;
}
const SavedGameLayout& game(void) { return g_saved_game.layout; }
// The goods' windows close once cancel has been read.
bool goods_closing(void) {
    return g_field_modal_state != FIELD_MODAL_SHOP || g_shop_is_buying == 0 ||
           shop_window_fields(g_shop_windows[1]).state == SHOP_WINDOW_CLOSING;
}
bool in_shop(void) { return g_field_modal_state == FIELD_MODAL_SHOP; }
bool tonic_bought(void) { return in_shop() && game().item_counts[demo_disc::k_demo_tonic_kind] == 1; }
bool produce_sold(void) { return in_shop() && game().item_counts[demo_disc::k_demo_produce_kind] == demo_disc::k_demo_produce_count - 1; }
// The sell list's line of the produce.
std::uint16_t toward_produce(void) {
    for (std::int32_t i = 0; i < g_shop_entry_count; ++i)
        if (g_shop_entries[i].id == demo_disc::k_demo_produce_kind) return g_shop_cursor < i ? CONTROLLER_DOWN : CONTROLLER_UP;
    return 0;
}
bool on_produce(void) {
    return selling() && g_shop_cursor < g_shop_entry_count && g_shop_entries[g_shop_cursor].id == demo_disc::k_demo_produce_kind;
}

// The encyclopedia's loop runs (it is left with its exit request) and its fade has settled.
bool encyclopedia(void) {
    return sov_unit_is_loaded("zukan") != 0 && g_zukan_exit_requested == 0 && g_zukan_transition_state == 0 &&
           g_zukan_screen_fade_target.steps_remaining == 0 && g_zukan_scroll_steps == 0;
}
bool encyclopedia_list(void) { return encyclopedia() && g_zukan_view_mode == 1; }
bool encyclopedia_page(void) { return encyclopedia() && g_zukan_view_mode == 0; }
bool encyclopedia_open(void) { return sov_unit_is_loaded("zukan") != 0 && g_zukan_exit_requested == 0; }
template <int mode>
bool encyclopedia_turned(void) { return encyclopedia_open() && g_zukan_view_mode == mode; }

// The crafting screens: the list of step `step` is up and idle.
template <int step>
bool crafting_on(void) {
    return g_field_modal_state == FIELD_MODAL_GOSUB && g_gosub_screen_sequence_index == step &&
           g_gosub_elements[1].state == GOSUB_ELEMENT_STATE_ACTIVE && gosub_are_elements_idle() != 0 &&
           g_gosub_scroll_frames_remaining == 0;
}
template <int step>
bool crafting_reached(void) { return g_field_modal_state == FIELD_MODAL_GOSUB && g_gosub_screen_sequence_index == step; }
// The colour materials' list (a sequence of its own) is up and idle.
bool colours_on(void) { return crafting_on<0>() && g_gosub_screen_sequence[0] == 15; }
bool weapon_made(void) {
    for (const FieldItemRecord& item : game().items)
        if (item.name[0] != 0 && item.info.category == FIELD_ITEM_WEAPON && item.info.material == demo_disc::k_demo_material_kind)
            return true;
    return false;
}

// The golem workshop's loop runs and its hand and fade have settled.
bool workshop(void) {
    return sov_unit_is_loaded("golem") != 0 && g_golem_exit_requested == 0 && g_golem_cursor_steps == 0 &&
           g_golem_scroll_steps == 0 && g_golem_screen_fade_target.steps_remaining == 0;
}
// The taps stop as soon as the workshop has taken one: a further confirm would take or place again.
bool workshop_open(void) { return sov_unit_is_loaded("golem") != 0 && g_golem_exit_requested == 0; }
bool holding_block(void) { return workshop_open() && g_golem_is_placing_block != 0; }
bool block_placed(void) { return workshop_open() && g_golem_is_placing_block == 0 && game().logic_blocks[0].placed == 1; }

int s_looked = 0;
bool looked_at(void) { return after_reads(s_looked, true, 30); }

constexpr int k_statue_x = demo_disc::k_demo_golem_statue.x, k_bench_x = demo_disc::k_demo_workbench.x;
constexpr int k_shelf_x = demo_disc::k_demo_bookshelf.x, k_shop_x = demo_disc::k_demo_shopkeeper.x;
constexpr int k_people_z = demo_disc::k_demo_shopkeeper.z;
// Beside the furniture: the column the leader comes down in, clear of its body and block, and the
// place beside it, within a talk's reach of its body (the bodies' half widths plus 16 units).
constexpr int k_lane = 34, k_beside = 18;
bool level_with_people(void) { return free_in_field() && leader_z() <= k_people_z; }

const Step k_steps[] = {
    {.name = "town: down to the row", .buttons = CONTROLLER_DOWN, .over = [] { return free_in_field() && leader_z() <= demo_disc::k_demo_town_row_z; }, .limit = 2000},
    // The golem workshop: the block taken from the list and placed where it starts.
    // The statue and the workbench stand in the room's picture with a block behind them: the leader
    // comes down beside them and walks up to them.
    {.name = "town: to the golem", .buttons = CONTROLLER_RIGHT, .over = reached_from_the_left<k_statue_x - k_lane>, .limit = 2000},
    {.name = "town: down beside the golem", .buttons = CONTROLLER_DOWN, .over = level_with_people, .limit = 1000},
    {.name = "town: before the golem", .buttons = CONTROLLER_RIGHT, .over = reached_from_the_left<k_statue_x - k_beside>, .limit = 1000},
    {.name = "town: the workshop", .buttons = k_confirm, .tap = true, .over = workshop_open, .limit = 1000},
    {.name = "town: look at the workshop", .ready = workshop, .over = looked_at, .snapshot = "golem"},
    {.name = "town: take the block", .buttons = k_confirm, .tap = true, .over = holding_block, .limit = 400},
    {.name = "town: place the block", .ready = workshop, .buttons = k_confirm, .tap = true, .over = block_placed, .limit = 400},
    {.name = "town: look at the placed block", .ready = workshop, .over = looked_at, .snapshot = "golem_placed"},
    {.name = "town: leave the workshop", .buttons = CONTROLLER_START, .tap = true, .over = free_in_field, .limit = 1000},
    {.name = "town: up from the golem", .buttons = CONTROLLER_UP, .over = on_row, .limit = 1000},
    // The crafting screens: a kind, then a material, make a weapon; then the colour materials.
    {.name = "town: to the workbench", .buttons = CONTROLLER_LEFT, .over = reached_from_the_right<k_bench_x + k_lane>, .limit = 2000},
    {.name = "town: down beside the workbench", .buttons = CONTROLLER_DOWN, .over = level_with_people, .limit = 1000},
    {.name = "town: before the workbench", .buttons = CONTROLLER_LEFT, .over = reached_from_the_right<k_bench_x + k_beside>, .limit = 1000},
    {.name = "town: the crafting", .buttons = k_confirm, .tap = true, .over = crafting_reached<0>, .limit = 1000},
    {.name = "town: look at the kinds", .ready = crafting_on<0>, .over = looked_at, .snapshot = "crafting_kinds"},
    {.name = "town: choose the kind", .buttons = k_confirm, .tap = true, .over = crafting_reached<1>, .limit = 400},
    {.name = "town: look at the materials", .ready = crafting_on<1>, .over = looked_at, .snapshot = "crafting_materials"},
    {.name = "town: choose the material", .buttons = k_confirm, .tap = true, .over = weapon_made, .limit = 1000},
    {.name = "town: look at the colours", .ready = colours_on, .over = looked_at, .snapshot = "crafting_colours"},
    {.name = "town: choose a colour", .buttons = k_confirm, .tap = true, .over = free_in_field, .limit = 1000},
    {.name = "town: up from the workbench", .buttons = CONTROLLER_UP, .over = on_row, .limit = 1000},
    // The encyclopedia: its first category and its first page.
    {.name = "town: to the bookshelf", .buttons = CONTROLLER_LEFT, .over = reached_from_the_right<k_shelf_x + k_lane + 4>, .limit = 2000},
    {.name = "town: down beside the bookshelf", .buttons = CONTROLLER_DOWN, .over = level_with_people, .limit = 1000},
    {.name = "town: before the bookshelf", .buttons = CONTROLLER_LEFT, .over = reached_from_the_right<k_shelf_x + k_beside + 4>, .limit = 1000},
    {.name = "town: the encyclopedia", .buttons = k_confirm, .tap = true, .over = encyclopedia_open, .limit = 1000},
    {.name = "town: look at the category", .ready = encyclopedia_list, .over = looked_at, .snapshot = "encyclopedia_list"},
    {.name = "town: open the first page", .buttons = k_confirm, .tap = true, .over = encyclopedia_turned<0>, .limit = 400},
    {.name = "town: look at the page", .ready = encyclopedia_page, .over = looked_at, .snapshot = "encyclopedia_page"},
    {.name = "town: back to the list", .ready = encyclopedia_page, .buttons = k_cancel, .tap = true, .over = encyclopedia_turned<1>, .limit = 400},
    {.name = "town: leave the encyclopedia", .buttons = k_cancel, .tap = true, .over = free_in_field, .limit = 1000},
    {.name = "town: up from the bookshelf", .buttons = CONTROLLER_UP, .over = on_row, .limit = 1000},
    // The shop: a tonic bought, then a herb sold.
    {.name = "town: to the shopkeeper", .buttons = CONTROLLER_LEFT, .over = reached_from_the_right<k_shop_x>, .limit = 2000},
    {.name = "town: before the shopkeeper", .buttons = CONTROLLER_DOWN, .over = before<k_people_z>, .limit = 1000},
    {.name = "town: the shop", .buttons = k_confirm, .tap = true, .over = in_shop, .limit = 1000},
    {.name = "town: look at the goods", .ready = buying, .over = looked_at, .snapshot = "shop_buy"},
    {.name = "town: the tonic", .buttons = k_confirm, .tap = true, .over = prompt_up, .limit = 400,
     .snapshot = "shop_buy_prompt"},
    {.name = "town: buy it", .buttons = k_confirm, .tap = true, .over = tonic_bought, .limit = 400},
    {.name = "town: leave the goods", .buttons = k_cancel, .tap = true, .over = goods_closing, .limit = 1000},
    {.name = "town: the bag to sell", .over = selling, .limit = 1000},
    {.name = "town: to the herbs", .tap = true, .press = toward_produce, .over = on_produce, .limit = 400},
    {.name = "town: look at the bag", .over = looked_at, .snapshot = "shop_sell"},
    {.name = "town: the herb", .buttons = k_confirm, .tap = true, .over = prompt_up, .limit = 400,
     .snapshot = "shop_sell_prompt"},
    {.name = "town: sell it", .buttons = k_confirm, .tap = true, .over = produce_sold, .limit = 400},
    {.name = "town: leave the shop", .buttons = k_cancel, .tap = true, .over = free_in_field, .limit = 1000},
    // How far a talk reaches, from every side of the shopkeeper, the bookshelf and the statue.
    part_step("talk reach", talk_steps(), talk_step_count()),
    // Up to the row of the spawn and the save stone.
    {.name = "town: up to the stone's row", .buttons = CONTROLLER_UP,
     .over = [] { return free_in_field() && leader_z() >= demo_disc::k_demo_save_stone.z - 2; }, .limit = 2000},
};

}  // namespace

const Step* town_steps(void) { return k_steps; }
int town_step_count(void) { return static_cast<int>(sizeof k_steps / sizeof k_steps[0]); }

}  // namespace demo_play
