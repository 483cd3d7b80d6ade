// The step tables of special effect 35, filled in their entry order as the decoded world-map image
// would hold them.
#include "wmap_effect_tables_35.h"

#include "overlays/wmap/effects/wmap_effect35.h"
#include "wmap_effect_table_fill.h"

namespace wmap_test {

// Loads the tables of special effect 35: a short top-level script, the timeline, and one table for
// each drop, sprite, spin, orbiter and emitter. List position is step index, so the order of the
// names is the content of the table. Parts of one kind share the same phases but have functions of
// their own, so a change to one table does not carry over to its siblings. The land focus tables
// are not filled here.
void fill_effect_35_tables(void) {
    // Four entries; wait_timeline at index 2 stands between loading and finish.
    fill(g_wmap_effect35_steps, {wmap_effect35_reset, wmap_effect35_load, wmap_effect35_wait_timeline, wmap_effect35_finish});
    // Thirty-eight entries, 0 to 37, with waits at the even indices from 2 to 36. Most actions are
    // named for what they start, so the numbered waits are the markers to count by:
    // start_orbiter_1 lies between wait_08 and wait_10 and is entry 9, and start_finale after
    // wait_30 is entry 31. A name put in or taken out shifts all that follow.
    fill(g_wmap_effect35_timeline_steps, {wmap_effect35_timeline_reset, wmap_effect35_timeline_scroll_to_land, wmap_effect35_timeline_wait_scroll, wmap_effect35_timeline_start_sprite_a, wmap_effect35_timeline_wait_04, wmap_effect35_timeline_step_05, wmap_effect35_timeline_wait_06, wmap_effect35_timeline_start_drop_a, wmap_effect35_timeline_wait_08, wmap_effect35_timeline_start_orbiter_1, wmap_effect35_timeline_wait_10, wmap_effect35_timeline_start_orbiter_2, wmap_effect35_timeline_wait_12, wmap_effect35_timeline_start_orbiter_3, wmap_effect35_timeline_wait_14, wmap_effect35_timeline_start_orbiter_4, wmap_effect35_timeline_wait_16, wmap_effect35_timeline_start_orbiter_5, wmap_effect35_timeline_wait_18, wmap_effect35_timeline_start_orbiter_6, wmap_effect35_timeline_wait_20, wmap_effect35_timeline_start_orbiter_7, wmap_effect35_timeline_wait_22, wmap_effect35_timeline_start_emitter_a, wmap_effect35_timeline_wait_24, wmap_effect35_timeline_flash_backdrop, wmap_effect35_timeline_wait_26, wmap_effect35_timeline_start_drop_b, wmap_effect35_timeline_wait_28, wmap_effect35_timeline_start_emitter_b, wmap_effect35_timeline_wait_30, wmap_effect35_timeline_start_finale, wmap_effect35_timeline_wait_32, wmap_effect35_timeline_start_spin_b, wmap_effect35_timeline_wait_34, wmap_effect35_timeline_step_35, wmap_effect35_timeline_wait_36, wmap_effect35_timeline_finish});
    // The drops and the orbiters share this four-phase shape, with the repeated update at index 2
    // and end at 3.
    fill(g_wmap_effect35_drop_a_steps, {wmap_effect35_drop_a_reset, wmap_effect35_drop_a_start, wmap_effect35_drop_a_update, wmap_effect35_drop_a_end});
    fill(g_wmap_effect35_drop_b_steps, {wmap_effect35_drop_b_reset, wmap_effect35_drop_b_start, wmap_effect35_drop_b_update, wmap_effect35_drop_b_end});
    // Six phases: draw at index 2 comes before the fade, and draw_fading at 4 after it, so the two
    // drawing steps must not be swapped.
    fill(g_wmap_effect35_sprite_a_steps, {wmap_effect35_sprite_a_reset, wmap_effect35_sprite_a_start, wmap_effect35_sprite_a_draw, wmap_effect35_sprite_a_fade, wmap_effect35_sprite_a_draw_fading, wmap_effect35_sprite_a_end});
    fill(g_wmap_effect35_sprite_b_steps, {wmap_effect35_sprite_b_reset, wmap_effect35_sprite_b_start, wmap_effect35_sprite_b_draw, wmap_effect35_sprite_b_fade, wmap_effect35_sprite_b_draw_fading, wmap_effect35_sprite_b_end});
    fill(g_wmap_effect35_sprite_c_steps, {wmap_effect35_sprite_c_reset, wmap_effect35_sprite_c_start, wmap_effect35_sprite_c_draw, wmap_effect35_sprite_c_fade, wmap_effect35_sprite_c_draw_fading, wmap_effect35_sprite_c_end});
    // The spins also have six phases but name a fade on both sides: fade_in at 2, start_fade_out
    // at 3, fade_out at 4.
    fill(g_wmap_effect35_spin_a_steps, {wmap_effect35_spin_a_reset, wmap_effect35_spin_a_start, wmap_effect35_spin_a_fade_in, wmap_effect35_spin_a_start_fade_out, wmap_effect35_spin_a_fade_out, wmap_effect35_spin_a_end});
    fill(g_wmap_effect35_spin_b_steps, {wmap_effect35_spin_b_reset, wmap_effect35_spin_b_start, wmap_effect35_spin_b_fade_in, wmap_effect35_spin_b_start_fade_out, wmap_effect35_spin_b_fade_out, wmap_effect35_spin_b_end});
    // Each of the seven orbiters has its own table and functions, and its number occurs in the
    // table name and in all four entries; all five have to agree.
    fill(g_wmap_effect35_orbiter_1_steps, {wmap_effect35_orbiter_1_reset, wmap_effect35_orbiter_1_start, wmap_effect35_orbiter_1_update, wmap_effect35_orbiter_1_end});
    fill(g_wmap_effect35_orbiter_2_steps, {wmap_effect35_orbiter_2_reset, wmap_effect35_orbiter_2_start, wmap_effect35_orbiter_2_update, wmap_effect35_orbiter_2_end});
    fill(g_wmap_effect35_orbiter_3_steps, {wmap_effect35_orbiter_3_reset, wmap_effect35_orbiter_3_start, wmap_effect35_orbiter_3_update, wmap_effect35_orbiter_3_end});
    fill(g_wmap_effect35_orbiter_4_steps, {wmap_effect35_orbiter_4_reset, wmap_effect35_orbiter_4_start, wmap_effect35_orbiter_4_update, wmap_effect35_orbiter_4_end});
    fill(g_wmap_effect35_orbiter_5_steps, {wmap_effect35_orbiter_5_reset, wmap_effect35_orbiter_5_start, wmap_effect35_orbiter_5_update, wmap_effect35_orbiter_5_end});
    fill(g_wmap_effect35_orbiter_6_steps, {wmap_effect35_orbiter_6_reset, wmap_effect35_orbiter_6_start, wmap_effect35_orbiter_6_update, wmap_effect35_orbiter_6_end});
    fill(g_wmap_effect35_orbiter_7_steps, {wmap_effect35_orbiter_7_reset, wmap_effect35_orbiter_7_start, wmap_effect35_orbiter_7_update, wmap_effect35_orbiter_7_end});
    // An emitter has two updates, one at index 2 before stop and update_stopping at 4 after it,
    // ahead of end.
    fill(g_wmap_effect35_emitter_a_steps, {wmap_effect35_emitter_a_reset, wmap_effect35_emitter_a_start, wmap_effect35_emitter_a_update, wmap_effect35_emitter_a_stop, wmap_effect35_emitter_a_update_stopping, wmap_effect35_emitter_a_end});
    fill(g_wmap_effect35_emitter_b_steps, {wmap_effect35_emitter_b_reset, wmap_effect35_emitter_b_start, wmap_effect35_emitter_b_update, wmap_effect35_emitter_b_stop, wmap_effect35_emitter_b_update_stopping, wmap_effect35_emitter_b_end});
}

}  // namespace wmap_test
