#include "wmap_effect_tables.h"

#include <cstring>

#include "overlays/wmap/effects/wmap_land_effect_00.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_sequences.h"

namespace wmap_test {

namespace {

template <std::size_t N>
void fill(WmapSequenceStep (&table)[N], const WmapSequenceStep (&entries)[N]) {
    std::memcpy(table, entries, sizeof entries);
}

}  // namespace

#define E(name) wmap_land_effect_00_##name
#define SEQ4(n) {E(sequence_##n##_reset), E(sequence_##n##_step_01), E(sequence_##n##_step_02), E(sequence_##n##_end)}
#define SEQ6(n)                                                                                                       \
    {E(sequence_##n##_reset), E(sequence_##n##_step_01), E(sequence_##n##_step_02), E(sequence_##n##_step_03),        \
     E(sequence_##n##_step_04), E(sequence_##n##_end)}

void fill_land_effect_00_tables(void) {
    fill(g_wmap_land_effect_00_steps, {E(reset), E(step_01), E(wait_idle_02), E(step_03), E(wait_idle_04), E(step_05),
                                       E(wait_06), E(end)});
    fill(g_wmap_land_effect_00_timeline_steps,
         {E(timeline_reset), E(timeline_step_01), E(timeline_wait_02), E(timeline_step_03), E(timeline_wait_04),
          E(timeline_step_05), E(timeline_wait_06), E(timeline_step_07), E(timeline_wait_08), E(timeline_step_09),
          E(timeline_wait_10), E(timeline_step_11), E(timeline_wait_12), E(timeline_step_13), E(timeline_wait_14),
          E(timeline_step_15), E(timeline_wait_16), E(timeline_finish)});
    fill(g_wmap_land_effect_00_sequence_1_steps, SEQ4(1));
    fill(g_wmap_land_effect_00_sequence_2_steps, SEQ6(2));
    fill(g_wmap_land_effect_00_sequence_3_steps, SEQ4(3));
    fill(g_wmap_land_effect_00_sequence_4_steps, SEQ4(4));
    fill(g_wmap_land_effect_00_sequence_5_steps, SEQ4(5));
    fill(g_wmap_land_effect_00_sequence_6_steps, SEQ6(6));
    fill(g_wmap_land_effect_00_sequence_7_steps,
         {E(sequence_7_reset), E(sequence_7_step_01), E(sequence_7_step_02), E(sequence_7_step_03),
          E(sequence_7_step_04), E(sequence_7_step_05), E(sequence_7_step_06), E(sequence_7_end)});
    fill(g_wmap_land_effect_00_sequence_8_steps, SEQ6(8));
    fill(g_wmap_land_effect_00_sequence_9_steps, SEQ6(9));
    fill(g_wmap_land_focus_steps, {wmap_land_focus_reset, wmap_begin_cell_focus, wmap_land_focus_wait_2,
                                   wmap_land_focus_fade_out, wmap_land_focus_wait_4, wmap_land_focus_hold,
                                   wmap_land_focus_wait_6, wmap_land_focus_lock, wmap_land_focus_wait_8,
                                   wmap_project_focus_position});
}

#undef SEQ4
#undef SEQ6
#undef E

}  // namespace wmap_test
