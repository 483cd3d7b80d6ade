#include "wmap_effect_tables_16_19.h"

#include "overlays/wmap/effects/wmap_land_effect_16.h"
#include "overlays/wmap/effects/wmap_land_effect_17.h"
#include "overlays/wmap/effects/wmap_land_effect_18.h"
#include "overlays/wmap/effects/wmap_land_effect_19.h"
#include "wmap_effect_table_fill.h"
#include "wmap_effect_tables.h"

namespace wmap_test {

namespace {

void fill_16(void) {
    fill(g_wmap_land_effect_16_steps,
         {wmap_land_effect_16_reset, wmap_land_effect_16_step_01, wmap_land_effect_16_wait_idle_02,
          wmap_land_effect_16_step_03, wmap_land_effect_16_wait_idle_04, wmap_land_effect_16_end});
    fill(g_wmap_land_effect_16_timeline_steps,
         {wmap_land_effect_16_timeline_reset,   wmap_land_effect_16_timeline_step_01,
          wmap_land_effect_16_timeline_wait_02, wmap_land_effect_16_timeline_step_03,
          wmap_land_effect_16_timeline_wait_04, wmap_land_effect_16_timeline_step_05,
          wmap_land_effect_16_timeline_wait_06, wmap_land_effect_16_timeline_step_07,
          wmap_land_effect_16_timeline_wait_08, wmap_land_effect_16_timeline_step_09,
          wmap_land_effect_16_timeline_wait_10, wmap_land_effect_16_timeline_step_11,
          wmap_land_effect_16_timeline_wait_12, wmap_land_effect_16_timeline_step_13,
          wmap_land_effect_16_timeline_wait_14, wmap_land_effect_16_timeline_step_15,
          wmap_land_effect_16_timeline_wait_16, wmap_land_effect_16_timeline_step_17,
          wmap_land_effect_16_timeline_wait_18, wmap_land_effect_16_timeline_step_19,
          wmap_land_effect_16_timeline_wait_20, wmap_land_effect_16_timeline_step_21,
          wmap_land_effect_16_timeline_wait_22, wmap_land_effect_16_timeline_finish});
    fill(g_wmap_land_effect_16_sequence_1_steps,
         {wmap_land_effect_16_sequence_1_reset, wmap_land_effect_16_sequence_1_step_01,
          wmap_land_effect_16_sequence_1_step_02, wmap_land_effect_16_sequence_1_end});
    fill(g_wmap_land_effect_16_sequence_2_steps,
         {wmap_land_effect_16_sequence_2_reset, wmap_land_effect_16_sequence_2_step_01,
          wmap_land_effect_16_sequence_2_step_02, wmap_land_effect_16_sequence_2_step_03,
          wmap_land_effect_16_sequence_2_step_04, wmap_land_effect_16_sequence_2_end});
    fill(g_wmap_land_effect_16_sequence_3_steps,
         {wmap_land_effect_16_sequence_3_reset, wmap_land_effect_16_sequence_3_step_01,
          wmap_land_effect_16_sequence_3_step_02, wmap_land_effect_16_sequence_3_end});
    fill(g_wmap_land_effect_16_sequence_4_steps,
         {wmap_land_effect_16_sequence_4_reset, wmap_land_effect_16_sequence_4_step_01,
          wmap_land_effect_16_sequence_4_step_02, wmap_land_effect_16_sequence_4_end});
    fill(g_wmap_land_effect_16_sequence_5_steps,
         {wmap_land_effect_16_sequence_5_reset, wmap_land_effect_16_sequence_5_step_01,
          wmap_land_effect_16_sequence_5_step_02, wmap_land_effect_16_sequence_5_end});
    fill(g_wmap_land_effect_16_sequence_6_steps,
         {wmap_land_effect_16_sequence_6_reset, wmap_land_effect_16_sequence_6_step_01,
          wmap_land_effect_16_sequence_6_step_02, wmap_land_effect_16_sequence_6_step_03,
          wmap_land_effect_16_sequence_6_step_04, wmap_land_effect_16_sequence_6_end});
    fill(g_wmap_land_effect_16_sequence_7_steps,
         {wmap_land_effect_16_sequence_7_reset, wmap_land_effect_16_sequence_7_step_01,
          wmap_land_effect_16_sequence_7_step_02, wmap_land_effect_16_sequence_7_end});
    fill(g_wmap_land_effect_16_sequence_8_steps,
         {wmap_land_effect_16_sequence_8_reset, wmap_land_effect_16_sequence_8_step_01,
          wmap_land_effect_16_sequence_8_step_02, wmap_land_effect_16_sequence_8_step_03,
          wmap_land_effect_16_sequence_8_step_04, wmap_land_effect_16_sequence_8_end});
    fill(g_wmap_land_effect_16_sequence_9_steps,
         {wmap_land_effect_16_sequence_9_reset, wmap_land_effect_16_sequence_9_step_01,
          wmap_land_effect_16_sequence_9_step_02, wmap_land_effect_16_sequence_9_end});
    fill(g_wmap_land_effect_16_sequence_10_steps,
         {wmap_land_effect_16_sequence_10_reset, wmap_land_effect_16_sequence_10_step_01,
          wmap_land_effect_16_sequence_10_step_02, wmap_land_effect_16_sequence_10_step_03,
          wmap_land_effect_16_sequence_10_step_04, wmap_land_effect_16_sequence_10_end});
    fill(g_wmap_land_effect_16_sequence_11_steps,
         {wmap_land_effect_16_sequence_11_reset, wmap_land_effect_16_sequence_11_step_01,
          wmap_land_effect_16_sequence_11_step_02, wmap_land_effect_16_sequence_11_step_03,
          wmap_land_effect_16_sequence_11_step_04, wmap_land_effect_16_sequence_11_end});
}

void fill_17(void) {
    fill(g_wmap_land_effect_17_steps,
         {wmap_land_effect_17_reset, wmap_land_effect_17_step_01, wmap_land_effect_17_wait_idle_02,
          wmap_land_effect_17_step_03, wmap_land_effect_17_wait_idle_04, wmap_land_effect_17_end});
    fill(g_wmap_land_effect_17_timeline_steps,
         {wmap_land_effect_17_timeline_reset,   wmap_land_effect_17_timeline_step_01,
          wmap_land_effect_17_timeline_wait_02, wmap_land_effect_17_timeline_step_03,
          wmap_land_effect_17_timeline_wait_04, wmap_land_effect_17_timeline_step_05,
          wmap_land_effect_17_timeline_wait_06, wmap_land_effect_17_timeline_step_07,
          wmap_land_effect_17_timeline_wait_08, wmap_land_effect_17_timeline_step_09,
          wmap_land_effect_17_timeline_wait_10, wmap_land_effect_17_timeline_step_11,
          wmap_land_effect_17_timeline_wait_12, wmap_land_effect_17_timeline_step_13,
          wmap_land_effect_17_timeline_wait_14, wmap_land_effect_17_timeline_step_15,
          wmap_land_effect_17_timeline_wait_16, wmap_land_effect_17_timeline_step_17,
          wmap_land_effect_17_timeline_wait_18, wmap_land_effect_17_timeline_step_19,
          wmap_land_effect_17_timeline_wait_20, wmap_land_effect_17_timeline_finish});
    fill(g_wmap_land_effect_17_sequence_1_steps,
         {wmap_land_effect_17_sequence_1_reset, wmap_land_effect_17_sequence_1_step_01,
          wmap_land_effect_17_sequence_1_step_02, wmap_land_effect_17_sequence_1_end});
    fill(g_wmap_land_effect_17_sequence_2_steps,
         {wmap_land_effect_17_sequence_2_reset, wmap_land_effect_17_sequence_2_step_01,
          wmap_land_effect_17_sequence_2_step_02, wmap_land_effect_17_sequence_2_end});
    fill(g_wmap_land_effect_17_sequence_3_steps,
         {wmap_land_effect_17_sequence_3_reset, wmap_land_effect_17_sequence_3_step_01,
          wmap_land_effect_17_sequence_3_step_02, wmap_land_effect_17_sequence_3_end});
    fill(g_wmap_land_effect_17_sequence_4_steps,
         {wmap_land_effect_17_sequence_4_reset, wmap_land_effect_17_sequence_4_step_01,
          wmap_land_effect_17_sequence_4_step_02, wmap_land_effect_17_sequence_4_end});
    fill(g_wmap_land_effect_17_sequence_5_steps,
         {wmap_land_effect_17_sequence_5_reset, wmap_land_effect_17_sequence_5_step_01,
          wmap_land_effect_17_sequence_5_step_02, wmap_land_effect_17_sequence_5_end});
    fill(g_wmap_land_effect_17_sequence_6_steps,
         {wmap_land_effect_17_sequence_6_reset, wmap_land_effect_17_sequence_6_step_01,
          wmap_land_effect_17_sequence_6_step_02, wmap_land_effect_17_sequence_6_end});
    fill(g_wmap_land_effect_17_sequence_7_steps,
         {wmap_land_effect_17_sequence_7_reset, wmap_land_effect_17_sequence_7_step_01,
          wmap_land_effect_17_sequence_7_step_02, wmap_land_effect_17_sequence_7_step_03,
          wmap_land_effect_17_sequence_7_step_04, wmap_land_effect_17_sequence_7_end});
    fill(g_wmap_land_effect_17_sequence_8_steps,
         {wmap_land_effect_17_sequence_8_reset, wmap_land_effect_17_sequence_8_step_01,
          wmap_land_effect_17_sequence_8_step_02, wmap_land_effect_17_sequence_8_end});
    fill(g_wmap_land_effect_17_sequence_9_steps,
         {wmap_land_effect_17_sequence_9_reset, wmap_land_effect_17_sequence_9_step_01,
          wmap_land_effect_17_sequence_9_step_02, wmap_land_effect_17_sequence_9_end});
    fill(g_wmap_land_effect_17_sequence_10_steps,
         {wmap_land_effect_17_sequence_10_reset, wmap_land_effect_17_sequence_10_step_01,
          wmap_land_effect_17_sequence_10_step_02, wmap_land_effect_17_sequence_10_step_03,
          wmap_land_effect_17_sequence_10_step_04, wmap_land_effect_17_sequence_10_end});
}

void fill_18(void) {
    fill(g_wmap_land_effect_18_steps, TOP6(wmap_land_effect_18_));
    fill(g_wmap_land_effect_18_timeline_steps,
         {wmap_land_effect_18_timeline_reset,   wmap_land_effect_18_timeline_step_01,
          wmap_land_effect_18_timeline_wait_02, wmap_land_effect_18_timeline_step_03,
          wmap_land_effect_18_timeline_wait_04, wmap_land_effect_18_timeline_step_05,
          wmap_land_effect_18_timeline_wait_06, wmap_land_effect_18_timeline_step_07,
          wmap_land_effect_18_timeline_wait_08, wmap_land_effect_18_timeline_step_09,
          wmap_land_effect_18_timeline_wait_10, wmap_land_effect_18_timeline_step_11,
          wmap_land_effect_18_timeline_wait_12, wmap_land_effect_18_timeline_step_13,
          wmap_land_effect_18_timeline_wait_14, wmap_land_effect_18_timeline_step_15,
          wmap_land_effect_18_timeline_wait_16, wmap_land_effect_18_timeline_step_17,
          wmap_land_effect_18_timeline_wait_18, wmap_land_effect_18_timeline_step_19,
          wmap_land_effect_18_timeline_wait_20, wmap_land_effect_18_timeline_finish});
    fill(g_wmap_land_effect_18_sequence_1_steps, SEQ6(wmap_land_effect_18_, 1));
    fill(g_wmap_land_effect_18_sequence_2_steps,
         {wmap_land_effect_18_sequence_2_reset, wmap_land_effect_18_sequence_2_step_01,
          wmap_land_effect_18_sequence_2_step_02, wmap_land_effect_18_sequence_2_step_03,
          wmap_land_effect_18_sequence_2_step_04, wmap_land_effect_18_sequence_2_step_05,
          wmap_land_effect_18_sequence_2_step_06, wmap_land_effect_18_sequence_2_step_07,
          wmap_land_effect_18_sequence_2_step_08, wmap_land_effect_18_sequence_2_end});
    fill(g_wmap_land_effect_18_sequence_3_steps, SEQ8(wmap_land_effect_18_, 3));
    fill(g_wmap_land_effect_18_sequence_4_steps, SEQ6(wmap_land_effect_18_, 4));
    fill(g_wmap_land_effect_18_sequence_5_steps, SEQ6(wmap_land_effect_18_, 5));
    fill(g_wmap_land_effect_18_sequence_6_steps, SEQ6(wmap_land_effect_18_, 6));
    fill(g_wmap_land_effect_18_sequence_7_steps, SEQ4(wmap_land_effect_18_, 7));
    fill(g_wmap_land_effect_18_sequence_8_steps,
         {wmap_land_effect_18_sequence_8_reset, wmap_land_effect_18_sequence_8_step_01,
          wmap_land_effect_18_sequence_8_step_02, wmap_land_effect_18_sequence_8_step_03,
          wmap_land_effect_18_sequence_8_step_04, wmap_land_effect_18_sequence_8_step_05});
    fill(g_wmap_land_effect_18_sequence_9_steps, SEQ4(wmap_land_effect_18_, 9));
    fill(g_wmap_land_effect_18_sequence_10_steps, SEQ4(wmap_land_effect_18_, 10));
    fill(g_wmap_land_effect_18_sequence_11_steps,
         {wmap_land_effect_18_sequence_11_reset, wmap_land_effect_18_sequence_11_step_01,
          wmap_land_effect_18_sequence_11_step_02, wmap_land_effect_18_sequence_11_step_03,
          wmap_land_effect_18_sequence_11_step_04, wmap_land_effect_18_sequence_11_step_05});
}

void fill_19(void) {
    fill(g_wmap_land_effect_19_steps, TOP6(wmap_land_effect_19_));
    fill(g_wmap_land_effect_19_timeline_steps,
         {wmap_land_effect_19_timeline_reset,   wmap_land_effect_19_timeline_step_01,
          wmap_land_effect_19_timeline_wait_02, wmap_land_effect_19_timeline_step_03,
          wmap_land_effect_19_timeline_wait_04, wmap_land_effect_19_timeline_step_05,
          wmap_land_effect_19_timeline_wait_06, wmap_land_effect_19_timeline_step_07,
          wmap_land_effect_19_timeline_wait_08, wmap_land_effect_19_timeline_step_09,
          wmap_land_effect_19_timeline_wait_10, wmap_land_effect_19_timeline_step_11,
          wmap_land_effect_19_timeline_wait_12, wmap_land_effect_19_timeline_step_13,
          wmap_land_effect_19_timeline_wait_14, wmap_land_effect_19_timeline_step_15,
          wmap_land_effect_19_timeline_wait_16, wmap_land_effect_19_timeline_step_17,
          wmap_land_effect_19_timeline_wait_18, wmap_land_effect_19_timeline_step_19,
          wmap_land_effect_19_timeline_wait_20, wmap_land_effect_19_timeline_step_21,
          wmap_land_effect_19_timeline_wait_22, wmap_land_effect_19_timeline_finish});
    fill(g_wmap_land_effect_19_sequence_1_steps, SEQ4(wmap_land_effect_19_, 1));
    fill(g_wmap_land_effect_19_sequence_2_steps, SEQ4(wmap_land_effect_19_, 2));
    fill(g_wmap_land_effect_19_sequence_3_steps, SEQ4(wmap_land_effect_19_, 3));
    fill(g_wmap_land_effect_19_sequence_4_steps, SEQ4(wmap_land_effect_19_, 4));
    fill(g_wmap_land_effect_19_sequence_5_steps, SEQ6(wmap_land_effect_19_, 5));
    fill(g_wmap_land_effect_19_sequence_6_steps, SEQ6(wmap_land_effect_19_, 6));
    fill(g_wmap_land_effect_19_sequence_7_steps, SEQ8(wmap_land_effect_19_, 7));
    fill(g_wmap_land_effect_19_sequence_8_steps, SEQ6(wmap_land_effect_19_, 8));
    fill(g_wmap_land_effect_19_sequence_9_steps, SEQ8(wmap_land_effect_19_, 9));
    fill(g_wmap_land_effect_19_sequence_10_steps, SEQ8(wmap_land_effect_19_, 10));
    fill(g_wmap_land_effect_19_sequence_11_steps, SEQ8(wmap_land_effect_19_, 11));
    fill(g_wmap_land_effect_19_sequence_12_steps, SEQ4(wmap_land_effect_19_, 12));
}

}  // namespace

void fill_land_effect_16_19_tables(int member) {
    void (*const fills[])(void) = {fill_16, fill_17, fill_18, fill_19};
    fills[member - 16]();
    fill_land_focus_tables();
}

}  // namespace wmap_test
