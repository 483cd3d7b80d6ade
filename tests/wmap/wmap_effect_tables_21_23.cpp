// The step tables of land effects 21 to 23, filled from their entry order as the decoded world-map
// image would hold them.
#include "wmap_effect_tables_21_23.h"

#include "overlays/wmap/effects/wmap_land_effect_21.h"
#include "overlays/wmap/effects/wmap_land_effect_22.h"
#include "overlays/wmap/effects/wmap_land_effect_23.h"
#include "wmap_effect_table_fill.h"
#include "wmap_effect_tables.h"

namespace wmap_test {

namespace {

void fill_21(void) {
    fill(g_wmap_land_effect_21_steps, TOP6(wmap_land_effect_21_));
    fill(g_wmap_land_effect_21_timeline_steps,
         {wmap_land_effect_21_timeline_reset, wmap_land_effect_21_timeline_step_01,
          wmap_land_effect_21_timeline_wait_02, wmap_land_effect_21_timeline_step_03,
          wmap_land_effect_21_timeline_wait_04, wmap_land_effect_21_timeline_step_05,
          wmap_land_effect_21_timeline_wait_06, wmap_land_effect_21_timeline_step_07,
          wmap_land_effect_21_timeline_wait_08, wmap_land_effect_21_timeline_step_09,
          wmap_land_effect_21_timeline_wait_10, wmap_land_effect_21_timeline_step_11,
          wmap_land_effect_21_timeline_wait_12, wmap_land_effect_21_timeline_step_13,
          wmap_land_effect_21_timeline_wait_14, wmap_land_effect_21_timeline_finish});
    fill(g_wmap_land_effect_21_sequence_1_steps,
         {wmap_land_effect_21_sequence_1_reset, wmap_land_effect_21_sequence_1_step_01,
          wmap_land_effect_21_sequence_1_step_02, wmap_land_effect_21_sequence_1_step_03,
          wmap_land_effect_21_sequence_1_step_04, wmap_land_effect_21_sequence_1_step_05,
          wmap_land_effect_21_sequence_1_step_06, wmap_land_effect_21_sequence_1_step_07,
          wmap_land_effect_21_sequence_1_step_08, wmap_land_effect_21_sequence_1_end});
    fill(g_wmap_land_effect_21_sequence_2_steps, SEQ4(wmap_land_effect_21_, 2));
    fill(g_wmap_land_effect_21_sequence_3_steps, SEQ4(wmap_land_effect_21_, 3));
    fill(g_wmap_land_effect_21_sequence_4_steps, SEQ4(wmap_land_effect_21_, 4));
    fill(g_wmap_land_effect_21_sequence_5_steps, SEQ8(wmap_land_effect_21_, 5));
    fill(g_wmap_land_effect_21_sequence_6_steps, SEQ8(wmap_land_effect_21_, 6));
    fill(g_wmap_land_effect_21_sequence_7_steps, SEQ6(wmap_land_effect_21_, 7));
    fill(g_wmap_land_effect_21_sequence_8_steps, SEQ4(wmap_land_effect_21_, 8));
}

void fill_22(void) {
    fill(g_wmap_land_effect_22_steps, {wmap_land_effect_22_reset, wmap_land_effect_22_step_01,
                                       wmap_land_effect_22_wait_idle, wmap_land_effect_22_step_03});
    fill(g_wmap_land_effect_22_timeline_steps,
         {wmap_land_effect_22_timeline_reset,   wmap_land_effect_22_timeline_step_01,
          wmap_land_effect_22_timeline_wait_02, wmap_land_effect_22_timeline_step_03,
          wmap_land_effect_22_timeline_wait_04, wmap_land_effect_22_timeline_step_05,
          wmap_land_effect_22_timeline_wait_06, wmap_land_effect_22_timeline_step_07,
          wmap_land_effect_22_timeline_wait_08, wmap_land_effect_22_timeline_step_09,
          wmap_land_effect_22_timeline_wait_10, wmap_land_effect_22_timeline_step_11,
          wmap_land_effect_22_timeline_wait_12, wmap_land_effect_22_timeline_step_13,
          wmap_land_effect_22_timeline_wait_14, wmap_land_effect_22_timeline_step_15,
          wmap_land_effect_22_timeline_wait_16, wmap_land_effect_22_timeline_step_17,
          wmap_land_effect_22_timeline_wait_18, wmap_land_effect_22_timeline_step_19,
          wmap_land_effect_22_timeline_wait_20, wmap_land_effect_22_timeline_finish});
    fill(g_wmap_land_effect_22_sequence_1_steps, SEQ4(wmap_land_effect_22_, 1));
    fill(g_wmap_land_effect_22_sequence_2_steps, SEQ4(wmap_land_effect_22_, 2));
    fill(g_wmap_land_effect_22_sequence_3_steps, SEQ4(wmap_land_effect_22_, 3));
    fill(g_wmap_land_effect_22_sequence_4_steps, SEQ4(wmap_land_effect_22_, 4));
    fill(g_wmap_land_effect_22_sequence_5_steps, SEQ4(wmap_land_effect_22_, 5));
    fill(g_wmap_land_effect_22_sequence_6_steps,
         {wmap_land_effect_22_sequence_6_reset, wmap_land_effect_22_sequence_6_step_01,
          wmap_land_effect_22_sequence_6_step_02, wmap_land_effect_22_sequence_6_step_03,
          wmap_land_effect_22_sequence_6_step_04, wmap_land_effect_22_sequence_6_step_05});
    fill(g_wmap_land_effect_22_sequence_7_steps, SEQ4(wmap_land_effect_22_, 7));
    fill(g_wmap_land_effect_22_sequence_8_steps, SEQ4(wmap_land_effect_22_, 8));
    fill(g_wmap_land_effect_22_sequence_9_steps, SEQ6(wmap_land_effect_22_, 9));
    fill(g_wmap_land_effect_22_sequence_10_steps, SEQ6(wmap_land_effect_22_, 10));
    fill(g_wmap_land_effect_22_sequence_11_steps, SEQ6(wmap_land_effect_22_, 11));
    fill(g_wmap_land_effect_22_sequence_12_steps, SEQ6(wmap_land_effect_22_, 12));
    fill(g_wmap_land_effect_22_sequence_13_steps, SEQ6(wmap_land_effect_22_, 13));
    fill(g_wmap_land_effect_22_sequence_14_steps, SEQ6(wmap_land_effect_22_, 14));
}

void fill_23(void) {
    fill(g_wmap_land_effect_23_steps, {wmap_land_effect_23_reset, wmap_land_effect_23_step_01,
                                       wmap_land_effect_23_wait_idle, wmap_land_effect_23_step_03});
    fill(g_wmap_land_effect_23_timeline_steps,
         {wmap_land_effect_23_timeline_reset,   wmap_land_effect_23_timeline_step_01,
          wmap_land_effect_23_timeline_wait_02, wmap_land_effect_23_timeline_step_03,
          wmap_land_effect_23_timeline_wait_04, wmap_land_effect_23_timeline_step_05,
          wmap_land_effect_23_timeline_wait_06, wmap_land_effect_23_timeline_step_07,
          wmap_land_effect_23_timeline_wait_08, wmap_land_effect_23_timeline_step_09,
          wmap_land_effect_23_timeline_wait_10, wmap_land_effect_23_timeline_step_11,
          wmap_land_effect_23_timeline_wait_12, wmap_land_effect_23_timeline_step_13,
          wmap_land_effect_23_timeline_wait_14, wmap_land_effect_23_timeline_step_15,
          wmap_land_effect_23_timeline_wait_16, wmap_land_effect_23_timeline_step_17,
          wmap_land_effect_23_timeline_wait_18, wmap_land_effect_23_timeline_step_19,
          wmap_land_effect_23_timeline_wait_20, wmap_land_effect_23_timeline_step_21,
          wmap_land_effect_23_timeline_wait_22, wmap_land_effect_23_timeline_step_23,
          wmap_land_effect_23_timeline_wait_24, wmap_land_effect_23_timeline_step_25,
          wmap_land_effect_23_timeline_wait_26, wmap_land_effect_23_timeline_step_27,
          wmap_land_effect_23_timeline_wait_28, wmap_land_effect_23_timeline_step_29,
          wmap_land_effect_23_timeline_wait_30, wmap_land_effect_23_timeline_step_31,
          wmap_land_effect_23_timeline_wait_32, wmap_land_effect_23_timeline_step_33,
          wmap_land_effect_23_timeline_wait_34, wmap_land_effect_23_timeline_finish});
    fill(g_wmap_land_effect_23_sequence_1_steps, SEQ4(wmap_land_effect_23_, 1));
    fill(g_wmap_land_effect_23_sequence_2_steps, SEQ4(wmap_land_effect_23_, 2));
    fill(g_wmap_land_effect_23_sequence_3_steps, SEQ4(wmap_land_effect_23_, 3));
    fill(g_wmap_land_effect_23_sequence_4_steps, SEQ4(wmap_land_effect_23_, 4));
    fill(g_wmap_land_effect_23_sequence_5_steps, SEQ6(wmap_land_effect_23_, 5));
    fill(g_wmap_land_effect_23_sequence_6_steps, SEQ6(wmap_land_effect_23_, 6));
    fill(g_wmap_land_effect_23_sequence_7_steps, SEQ6(wmap_land_effect_23_, 7));
    fill(g_wmap_land_effect_23_sequence_8_steps, SEQ6(wmap_land_effect_23_, 8));
    fill(g_wmap_land_effect_23_sequence_9_steps, SEQ6(wmap_land_effect_23_, 9));
    fill(g_wmap_land_effect_23_sequence_10_steps, SEQ6(wmap_land_effect_23_, 10));
    fill(g_wmap_land_effect_23_sequence_11_steps, SEQ6(wmap_land_effect_23_, 11));
    fill(g_wmap_land_effect_23_sequence_12_steps, SEQ6(wmap_land_effect_23_, 12));
    fill(g_wmap_land_effect_23_sequence_13_steps, SEQ8(wmap_land_effect_23_, 13));
    fill(g_wmap_land_effect_23_sequence_14_steps,
         {wmap_land_effect_23_sequence_14_reset, wmap_land_effect_23_sequence_14_step_01,
          wmap_land_effect_23_sequence_14_step_02, wmap_land_effect_23_sequence_14_step_03,
          wmap_land_effect_23_sequence_14_step_04, wmap_land_effect_23_sequence_14_step_05});
}

}  // namespace

void fill_land_effect_21_23_tables(int member) {
    void (*const fills[])(void) = {fill_21, fill_22, fill_23};
    fills[member - 21]();
    fill_land_focus_tables();
}

}  // namespace wmap_test
