/*
 * Loads the global step tables of land effects 0 to 5 and of the land focus with their handlers,
 * in a fixed order. A caller names one effect by number; the public function pairs each number
 * with its filler and passes the pairs and the number to fill_member_tables. The fillers sit in an
 * unnamed namespace, so that pairing is how code elsewhere reaches them. Each filler covers one
 * effect: its top table first, then its timeline, then one table per sequence. The results are
 * global state, so they outlast the call and are seen by whatever reads those tables next.
 */
#include "wmap_effect_tables.h"

#include "overlays/wmap/effects/wmap_land_effect_00.h"
#include "overlays/wmap/effects/wmap_land_effect_01.h"
#include "overlays/wmap/effects/wmap_land_effect_02.h"
#include "overlays/wmap/effects/wmap_land_effect_03.h"
#include "overlays/wmap/effects/wmap_land_effect_04.h"
#include "overlays/wmap/effects/wmap_land_effect_05.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_sequences.h"
#include "wmap_effect_table_fill.h"

namespace wmap_test {

// Ten entries, where position is what counts: wmap_land_focus_reset is index 0 and
// wmap_project_focus_position is index 9. The numbers in the wait names are those positions, so
// wmap_land_focus_wait_4 stands at index 4, and an entry inserted ahead of it would push it to 5
// and break the match. Unlike the effect fillers, this function has external linkage, so other
// test sources can call it through the header.
void fill_land_focus_tables(void) {
    fill(g_wmap_land_focus_steps,
         {wmap_land_focus_reset, wmap_begin_cell_focus, wmap_land_focus_wait_2, wmap_land_focus_fade_out,
          wmap_land_focus_wait_4, wmap_land_focus_hold, wmap_land_focus_wait_6, wmap_land_focus_lock,
          wmap_land_focus_wait_8, wmap_project_focus_position});
}

namespace {

void fill_00(void) {
    // Eight entries spelled out by name. The numeric suffixes follow the index: step_01 is at 1,
    // wait_idle_04 at 4 and wait_06 at 6, while reset and end take the two outer places, 0 and 7.
    fill(g_wmap_land_effect_00_steps,
         {wmap_land_effect_00_reset, wmap_land_effect_00_step_01, wmap_land_effect_00_wait_idle_02,
          wmap_land_effect_00_step_03, wmap_land_effect_00_wait_idle_04, wmap_land_effect_00_step_05,
          wmap_land_effect_00_wait_06, wmap_land_effect_00_end});
    fill(g_wmap_land_effect_00_timeline_steps, TIMELINE(wmap_land_effect_00_, 16));
    // Each sequence line gives its number twice, once in the table's name and once to the macro,
    // and the two must agree. Passing 3 beside g_wmap_land_effect_00_sequence_1_steps would ask
    // for the handlers of sequence 3 in the table of sequence 1.
    fill(g_wmap_land_effect_00_sequence_1_steps, SEQ4(wmap_land_effect_00_, 1));
    fill(g_wmap_land_effect_00_sequence_2_steps, SEQ6(wmap_land_effect_00_, 2));
    fill(g_wmap_land_effect_00_sequence_3_steps, SEQ4(wmap_land_effect_00_, 3));
    fill(g_wmap_land_effect_00_sequence_4_steps, SEQ4(wmap_land_effect_00_, 4));
    fill(g_wmap_land_effect_00_sequence_5_steps, SEQ4(wmap_land_effect_00_, 5));
    fill(g_wmap_land_effect_00_sequence_6_steps, SEQ6(wmap_land_effect_00_, 6));
    fill(g_wmap_land_effect_00_sequence_7_steps, SEQ8(wmap_land_effect_00_, 7));
    fill(g_wmap_land_effect_00_sequence_8_steps, SEQ6(wmap_land_effect_00_, 8));
    fill(g_wmap_land_effect_00_sequence_9_steps, SEQ6(wmap_land_effect_00_, 9));
}

}  // namespace

namespace {

// Eight sequences, split evenly between SEQ4 (1, 3, 4 and 6) and SEQ6 (2, 5, 7 and 8).
void fill_01(void) {
    fill(g_wmap_land_effect_01_steps, TOP6(wmap_land_effect_01_));
    fill(g_wmap_land_effect_01_timeline_steps, TIMELINE(wmap_land_effect_01_, 12));
    fill(g_wmap_land_effect_01_sequence_1_steps, SEQ4(wmap_land_effect_01_, 1));
    fill(g_wmap_land_effect_01_sequence_2_steps, SEQ6(wmap_land_effect_01_, 2));
    fill(g_wmap_land_effect_01_sequence_3_steps, SEQ4(wmap_land_effect_01_, 3));
    fill(g_wmap_land_effect_01_sequence_4_steps, SEQ4(wmap_land_effect_01_, 4));
    fill(g_wmap_land_effect_01_sequence_5_steps, SEQ6(wmap_land_effect_01_, 5));
    fill(g_wmap_land_effect_01_sequence_6_steps, SEQ4(wmap_land_effect_01_, 6));
    fill(g_wmap_land_effect_01_sequence_7_steps, SEQ6(wmap_land_effect_01_, 7));
    fill(g_wmap_land_effect_01_sequence_8_steps, SEQ6(wmap_land_effect_01_, 8));
}

}  // namespace

namespace {

// Six sequences, the fewest in this file. Numbers 3 and 6 take SEQ8 and the other four SEQ4, with
// no SEQ6 between them.
void fill_02(void) {
    fill(g_wmap_land_effect_02_steps, TOP6(wmap_land_effect_02_));
    fill(g_wmap_land_effect_02_timeline_steps, TIMELINE(wmap_land_effect_02_, 10));
    fill(g_wmap_land_effect_02_sequence_1_steps, SEQ4(wmap_land_effect_02_, 1));
    fill(g_wmap_land_effect_02_sequence_2_steps, SEQ4(wmap_land_effect_02_, 2));
    fill(g_wmap_land_effect_02_sequence_3_steps, SEQ8(wmap_land_effect_02_, 3));
    fill(g_wmap_land_effect_02_sequence_4_steps, SEQ4(wmap_land_effect_02_, 4));
    fill(g_wmap_land_effect_02_sequence_5_steps, SEQ4(wmap_land_effect_02_, 5));
    fill(g_wmap_land_effect_02_sequence_6_steps, SEQ8(wmap_land_effect_02_, 6));
}

}  // namespace

namespace {

void fill_03(void) {
    fill(g_wmap_land_effect_03_steps, TOP6(wmap_land_effect_03_));
    fill(g_wmap_land_effect_03_timeline_steps, TIMELINE(wmap_land_effect_03_, 14));
    fill(g_wmap_land_effect_03_sequence_1_steps, SEQ4(wmap_land_effect_03_, 1));
    fill(g_wmap_land_effect_03_sequence_2_steps, SEQ4(wmap_land_effect_03_, 2));
    fill(g_wmap_land_effect_03_sequence_3_steps, SEQ6(wmap_land_effect_03_, 3));
    fill(g_wmap_land_effect_03_sequence_4_steps, SEQ4(wmap_land_effect_03_, 4));
    fill(g_wmap_land_effect_03_sequence_5_steps, SEQ6(wmap_land_effect_03_, 5));
    fill(g_wmap_land_effect_03_sequence_6_steps, SEQ6(wmap_land_effect_03_, 6));
    fill(g_wmap_land_effect_03_sequence_7_steps, SEQ6(wmap_land_effect_03_, 7));
    fill(g_wmap_land_effect_03_sequence_8_steps, SEQ6(wmap_land_effect_03_, 8));
}

}  // namespace

namespace {

// Nine sequences, of which 6 and 9 take SEQ6 and the rest SEQ4, so a line copied from its
// neighbour needs its macro checked as well as its number.
void fill_04(void) {
    fill(g_wmap_land_effect_04_steps, TOP6(wmap_land_effect_04_));
    fill(g_wmap_land_effect_04_timeline_steps, TIMELINE(wmap_land_effect_04_, 18));
    fill(g_wmap_land_effect_04_sequence_1_steps, SEQ4(wmap_land_effect_04_, 1));
    fill(g_wmap_land_effect_04_sequence_2_steps, SEQ4(wmap_land_effect_04_, 2));
    fill(g_wmap_land_effect_04_sequence_3_steps, SEQ4(wmap_land_effect_04_, 3));
    fill(g_wmap_land_effect_04_sequence_4_steps, SEQ4(wmap_land_effect_04_, 4));
    fill(g_wmap_land_effect_04_sequence_5_steps, SEQ4(wmap_land_effect_04_, 5));
    fill(g_wmap_land_effect_04_sequence_6_steps, SEQ6(wmap_land_effect_04_, 6));
    fill(g_wmap_land_effect_04_sequence_7_steps, SEQ4(wmap_land_effect_04_, 7));
    fill(g_wmap_land_effect_04_sequence_8_steps, SEQ4(wmap_land_effect_04_, 8));
    fill(g_wmap_land_effect_04_sequence_9_steps, SEQ6(wmap_land_effect_04_, 9));
}

}  // namespace

namespace {

void fill_05(void) {
    fill(g_wmap_land_effect_05_steps, TOP6(wmap_land_effect_05_));
    fill(g_wmap_land_effect_05_timeline_steps, TIMELINE(wmap_land_effect_05_, 20));
    fill(g_wmap_land_effect_05_sequence_1_steps, SEQ4(wmap_land_effect_05_, 1));
    fill(g_wmap_land_effect_05_sequence_2_steps, SEQ4(wmap_land_effect_05_, 2));
    fill(g_wmap_land_effect_05_sequence_3_steps, SEQ6(wmap_land_effect_05_, 3));
    fill(g_wmap_land_effect_05_sequence_4_steps, SEQ6(wmap_land_effect_05_, 4));
    fill(g_wmap_land_effect_05_sequence_5_steps, SEQ6(wmap_land_effect_05_, 5));
    fill(g_wmap_land_effect_05_sequence_6_steps, SEQ6(wmap_land_effect_05_, 6));
    fill(g_wmap_land_effect_05_sequence_7_steps, SEQ6(wmap_land_effect_05_, 7));
    fill(g_wmap_land_effect_05_sequence_8_steps, SEQ4(wmap_land_effect_05_, 8));
    fill(g_wmap_land_effect_05_sequence_9_steps, SEQ4(wmap_land_effect_05_, 9));
    fill(g_wmap_land_effect_05_sequence_10_steps, SEQ8(wmap_land_effect_05_, 10));
}

}  // namespace

// The header promises the land focus's table too. Nothing here fills it directly, so that part of
// the promise rests on fill_member_tables.
void fill_land_effect_tables(int member) {
    // A new effect needs a row here as well as a filler, because no other code in this file refers
    // to the fillers.
    const MemberTables members[] = {{0, fill_00}, {1, fill_01}, {2, fill_02}, {3, fill_03}, {4, fill_04}, {5, fill_05}};
    fill_member_tables(members, member);
}

}  // namespace wmap_test
