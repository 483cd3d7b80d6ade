/*
 * Loads the global step tables of land effects 24 to 27, 30 and 31 with their handlers. One call
 * serves one effect: the public function lists the valid numbers with their fillers, and
 * fill_member_tables gets that list and the number asked for. Each filler sets the effect's top
 * table, its timeline and then its sequences in rising order. Effects 24, 25 and 31 depart from
 * the pattern of the other three, either through different macros or through a top table written
 * out by name. The tables are globals and stay filled after the call.
 */
#include "wmap_effect_tables_24_31.h"

#include "overlays/wmap/effects/wmap_land_effect_24.h"
#include "overlays/wmap/effects/wmap_land_effect_25.h"
#include "overlays/wmap/effects/wmap_land_effect_26.h"
#include "overlays/wmap/effects/wmap_land_effect_27.h"
#include "overlays/wmap/effects/wmap_land_effect_30.h"
#include "overlays/wmap/effects/wmap_land_effect_31.h"
#include "wmap_effect_table_fill.h"
#include "wmap_effect_tables.h"

namespace wmap_test {

namespace {

// Fifteen sequences. No line here uses the TOP6 or SEQ macros: each table goes through NUMBERED
// with the full stem of its handler names, and the timeline through NUMBERED_TIMELINE. A line
// copied in from another effect would therefore ask for names of a different form.
void fill_24(void) {
    // The stem runs up to and including step_, and the second argument is a two-digit suffix that
    // keeps its leading zero. For the top table the stem holds just the effect number, while the
    // sequence lines below add sequence_1_, sequence_2_ and so on.
    fill(g_wmap_land_effect_24_steps, NUMBERED(wmap_land_effect_24_step_, 05));
    fill(g_wmap_land_effect_24_timeline_steps, NUMBERED_TIMELINE(wmap_land_effect_24_, 24));
    // The sequence number now sits inside the stem, so it must match the one in the table's name.
    // For sequence 10 that means sequence_10_step_ beside g_wmap_land_effect_24_sequence_10_steps.
    fill(g_wmap_land_effect_24_sequence_1_steps, NUMBERED(wmap_land_effect_24_sequence_1_step_, 05));
    fill(g_wmap_land_effect_24_sequence_2_steps, NUMBERED(wmap_land_effect_24_sequence_2_step_, 05));
    fill(g_wmap_land_effect_24_sequence_3_steps, NUMBERED(wmap_land_effect_24_sequence_3_step_, 05));
    fill(g_wmap_land_effect_24_sequence_4_steps, NUMBERED(wmap_land_effect_24_sequence_4_step_, 05));
    // Sequences 5 to 9 pass 03, where those before them pass 05. The suffix has to fit the
    // handlers each sequence really has, so it cannot be made the same for the whole block.
    fill(g_wmap_land_effect_24_sequence_5_steps, NUMBERED(wmap_land_effect_24_sequence_5_step_, 03));
    fill(g_wmap_land_effect_24_sequence_6_steps, NUMBERED(wmap_land_effect_24_sequence_6_step_, 03));
    fill(g_wmap_land_effect_24_sequence_7_steps, NUMBERED(wmap_land_effect_24_sequence_7_step_, 03));
    fill(g_wmap_land_effect_24_sequence_8_steps, NUMBERED(wmap_land_effect_24_sequence_8_step_, 03));
    fill(g_wmap_land_effect_24_sequence_9_steps, NUMBERED(wmap_land_effect_24_sequence_9_step_, 03));
    fill(g_wmap_land_effect_24_sequence_10_steps, NUMBERED(wmap_land_effect_24_sequence_10_step_, 05));
    fill(g_wmap_land_effect_24_sequence_11_steps, NUMBERED(wmap_land_effect_24_sequence_11_step_, 05));
    // The one table of this effect that passes 07; the lines on both sides of it pass 05.
    fill(g_wmap_land_effect_24_sequence_12_steps, NUMBERED(wmap_land_effect_24_sequence_12_step_, 07));
    fill(g_wmap_land_effect_24_sequence_13_steps, NUMBERED(wmap_land_effect_24_sequence_13_step_, 05));
    fill(g_wmap_land_effect_24_sequence_14_steps, NUMBERED(wmap_land_effect_24_sequence_14_step_, 05));
    fill(g_wmap_land_effect_24_sequence_15_steps, NUMBERED(wmap_land_effect_24_sequence_15_step_, 05));
}

// Eighteen sequences behind a timeline argument of 30. SEQ4 serves 2 to 5 and 10, SEQ8 serves 17
// alone, and the other twelve take SEQ6.
void fill_25(void) {
    // Six entries by name, not through TOP6. Both idle waits carry their index, wait_idle_02 at 2
    // and wait_idle_04 at 4, so the suffixes run from 01 to 05 behind the unnumbered reset at
    // index 0. A swap of two entries would show up as a break in that run.
    fill(g_wmap_land_effect_25_steps,
         {wmap_land_effect_25_reset, wmap_land_effect_25_step_01, wmap_land_effect_25_wait_idle_02,
          wmap_land_effect_25_step_03, wmap_land_effect_25_wait_idle_04, wmap_land_effect_25_step_05});
    fill(g_wmap_land_effect_25_timeline_steps, TIMELINE(wmap_land_effect_25_, 30));
    fill(g_wmap_land_effect_25_sequence_1_steps, SEQ6(wmap_land_effect_25_, 1));
    fill(g_wmap_land_effect_25_sequence_2_steps, SEQ4(wmap_land_effect_25_, 2));
    fill(g_wmap_land_effect_25_sequence_3_steps, SEQ4(wmap_land_effect_25_, 3));
    fill(g_wmap_land_effect_25_sequence_4_steps, SEQ4(wmap_land_effect_25_, 4));
    fill(g_wmap_land_effect_25_sequence_5_steps, SEQ4(wmap_land_effect_25_, 5));
    fill(g_wmap_land_effect_25_sequence_6_steps, SEQ6(wmap_land_effect_25_, 6));
    fill(g_wmap_land_effect_25_sequence_7_steps, SEQ6(wmap_land_effect_25_, 7));
    fill(g_wmap_land_effect_25_sequence_8_steps, SEQ6(wmap_land_effect_25_, 8));
    fill(g_wmap_land_effect_25_sequence_9_steps, SEQ6(wmap_land_effect_25_, 9));
    fill(g_wmap_land_effect_25_sequence_10_steps, SEQ4(wmap_land_effect_25_, 10));
    fill(g_wmap_land_effect_25_sequence_11_steps, SEQ6(wmap_land_effect_25_, 11));
    fill(g_wmap_land_effect_25_sequence_12_steps, SEQ6(wmap_land_effect_25_, 12));
    fill(g_wmap_land_effect_25_sequence_13_steps, SEQ6(wmap_land_effect_25_, 13));
    fill(g_wmap_land_effect_25_sequence_14_steps, SEQ6(wmap_land_effect_25_, 14));
    fill(g_wmap_land_effect_25_sequence_15_steps, SEQ6(wmap_land_effect_25_, 15));
    fill(g_wmap_land_effect_25_sequence_16_steps, SEQ6(wmap_land_effect_25_, 16));
    fill(g_wmap_land_effect_25_sequence_17_steps, SEQ8(wmap_land_effect_25_, 17));
    fill(g_wmap_land_effect_25_sequence_18_steps, SEQ6(wmap_land_effect_25_, 18));
}

// Eleven sequences, mostly SEQ4: 1 to 7 and 10. Sequences 8 and 9 take SEQ6, and the last, 11,
// takes SEQ8.
void fill_26(void) {
    fill(g_wmap_land_effect_26_steps, TOP6(wmap_land_effect_26_));
    fill(g_wmap_land_effect_26_timeline_steps, TIMELINE(wmap_land_effect_26_, 18));
    fill(g_wmap_land_effect_26_sequence_1_steps, SEQ4(wmap_land_effect_26_, 1));
    fill(g_wmap_land_effect_26_sequence_2_steps, SEQ4(wmap_land_effect_26_, 2));
    fill(g_wmap_land_effect_26_sequence_3_steps, SEQ4(wmap_land_effect_26_, 3));
    fill(g_wmap_land_effect_26_sequence_4_steps, SEQ4(wmap_land_effect_26_, 4));
    fill(g_wmap_land_effect_26_sequence_5_steps, SEQ4(wmap_land_effect_26_, 5));
    fill(g_wmap_land_effect_26_sequence_6_steps, SEQ4(wmap_land_effect_26_, 6));
    fill(g_wmap_land_effect_26_sequence_7_steps, SEQ4(wmap_land_effect_26_, 7));
    fill(g_wmap_land_effect_26_sequence_8_steps, SEQ6(wmap_land_effect_26_, 8));
    fill(g_wmap_land_effect_26_sequence_9_steps, SEQ6(wmap_land_effect_26_, 9));
    fill(g_wmap_land_effect_26_sequence_10_steps, SEQ4(wmap_land_effect_26_, 10));
    fill(g_wmap_land_effect_26_sequence_11_steps, SEQ8(wmap_land_effect_26_, 11));
}

// Twelve sequences in three runs: SEQ4 for 1 to 4, SEQ6 for 5 to 11, then SEQ4 again for 12.
void fill_27(void) {
    fill(g_wmap_land_effect_27_steps, TOP6(wmap_land_effect_27_));
    fill(g_wmap_land_effect_27_timeline_steps, TIMELINE(wmap_land_effect_27_, 22));
    fill(g_wmap_land_effect_27_sequence_1_steps, SEQ4(wmap_land_effect_27_, 1));
    fill(g_wmap_land_effect_27_sequence_2_steps, SEQ4(wmap_land_effect_27_, 2));
    fill(g_wmap_land_effect_27_sequence_3_steps, SEQ4(wmap_land_effect_27_, 3));
    fill(g_wmap_land_effect_27_sequence_4_steps, SEQ4(wmap_land_effect_27_, 4));
    fill(g_wmap_land_effect_27_sequence_5_steps, SEQ6(wmap_land_effect_27_, 5));
    fill(g_wmap_land_effect_27_sequence_6_steps, SEQ6(wmap_land_effect_27_, 6));
    fill(g_wmap_land_effect_27_sequence_7_steps, SEQ6(wmap_land_effect_27_, 7));
    fill(g_wmap_land_effect_27_sequence_8_steps, SEQ6(wmap_land_effect_27_, 8));
    fill(g_wmap_land_effect_27_sequence_9_steps, SEQ6(wmap_land_effect_27_, 9));
    fill(g_wmap_land_effect_27_sequence_10_steps, SEQ6(wmap_land_effect_27_, 10));
    fill(g_wmap_land_effect_27_sequence_11_steps, SEQ6(wmap_land_effect_27_, 11));
    fill(g_wmap_land_effect_27_sequence_12_steps, SEQ4(wmap_land_effect_27_, 12));
}

// Fourteen sequences with the same timeline argument as effect 27, 22, although that effect has
// twelve. The first twelve lines nearly mirror it too, but sequence 5 takes SEQ4 here and SEQ6
// there, so the blocks are not copies of each other.
void fill_30(void) {
    fill(g_wmap_land_effect_30_steps, TOP6(wmap_land_effect_30_));
    fill(g_wmap_land_effect_30_timeline_steps, TIMELINE(wmap_land_effect_30_, 22));
    fill(g_wmap_land_effect_30_sequence_1_steps, SEQ4(wmap_land_effect_30_, 1));
    fill(g_wmap_land_effect_30_sequence_2_steps, SEQ4(wmap_land_effect_30_, 2));
    fill(g_wmap_land_effect_30_sequence_3_steps, SEQ4(wmap_land_effect_30_, 3));
    fill(g_wmap_land_effect_30_sequence_4_steps, SEQ4(wmap_land_effect_30_, 4));
    fill(g_wmap_land_effect_30_sequence_5_steps, SEQ4(wmap_land_effect_30_, 5));
    fill(g_wmap_land_effect_30_sequence_6_steps, SEQ6(wmap_land_effect_30_, 6));
    fill(g_wmap_land_effect_30_sequence_7_steps, SEQ6(wmap_land_effect_30_, 7));
    fill(g_wmap_land_effect_30_sequence_8_steps, SEQ6(wmap_land_effect_30_, 8));
    fill(g_wmap_land_effect_30_sequence_9_steps, SEQ6(wmap_land_effect_30_, 9));
    fill(g_wmap_land_effect_30_sequence_10_steps, SEQ6(wmap_land_effect_30_, 10));
    fill(g_wmap_land_effect_30_sequence_11_steps, SEQ6(wmap_land_effect_30_, 11));
    fill(g_wmap_land_effect_30_sequence_12_steps, SEQ4(wmap_land_effect_30_, 12));
    // The only SEQ8 sequence of effect 30, set between two SEQ4 ones.
    fill(g_wmap_land_effect_30_sequence_13_steps, SEQ8(wmap_land_effect_30_, 13));
    fill(g_wmap_land_effect_30_sequence_14_steps, SEQ4(wmap_land_effect_30_, 14));
}

// Twenty sequences and a timeline argument of 42, both the highest of any effect filled in these
// sources. Sequences 2, 7, 8, 9 and 17 take SEQ4 and the other fifteen SEQ6.
void fill_31(void) {
    // Six entries by name. Effect 25 has idle waits at indexes 2 and 4, but here those places hold
    // plain numbered steps, step_02 and step_04, so after reset every name ends in its own index.
    fill(g_wmap_land_effect_31_steps,
         {wmap_land_effect_31_reset, wmap_land_effect_31_step_01, wmap_land_effect_31_step_02,
          wmap_land_effect_31_step_03, wmap_land_effect_31_step_04, wmap_land_effect_31_step_05});
    // The timeline goes through TIMELINE_STEPS here, not TIMELINE as in effects 25, 26, 27 and 30.
    // The two macros take the same kind of arguments, so a swap would look right on the page; the
    // choice has to follow the names of effect 31's timeline handlers.
    fill(g_wmap_land_effect_31_timeline_steps, TIMELINE_STEPS(wmap_land_effect_31_, 42));
    fill(g_wmap_land_effect_31_sequence_1_steps, SEQ6(wmap_land_effect_31_, 1));
    fill(g_wmap_land_effect_31_sequence_2_steps, SEQ4(wmap_land_effect_31_, 2));
    fill(g_wmap_land_effect_31_sequence_3_steps, SEQ6(wmap_land_effect_31_, 3));
    fill(g_wmap_land_effect_31_sequence_4_steps, SEQ6(wmap_land_effect_31_, 4));
    fill(g_wmap_land_effect_31_sequence_5_steps, SEQ6(wmap_land_effect_31_, 5));
    fill(g_wmap_land_effect_31_sequence_6_steps, SEQ6(wmap_land_effect_31_, 6));
    fill(g_wmap_land_effect_31_sequence_7_steps, SEQ4(wmap_land_effect_31_, 7));
    fill(g_wmap_land_effect_31_sequence_8_steps, SEQ4(wmap_land_effect_31_, 8));
    fill(g_wmap_land_effect_31_sequence_9_steps, SEQ4(wmap_land_effect_31_, 9));
    fill(g_wmap_land_effect_31_sequence_10_steps, SEQ6(wmap_land_effect_31_, 10));
    fill(g_wmap_land_effect_31_sequence_11_steps, SEQ6(wmap_land_effect_31_, 11));
    fill(g_wmap_land_effect_31_sequence_12_steps, SEQ6(wmap_land_effect_31_, 12));
    fill(g_wmap_land_effect_31_sequence_13_steps, SEQ6(wmap_land_effect_31_, 13));
    fill(g_wmap_land_effect_31_sequence_14_steps, SEQ6(wmap_land_effect_31_, 14));
    fill(g_wmap_land_effect_31_sequence_15_steps, SEQ6(wmap_land_effect_31_, 15));
    fill(g_wmap_land_effect_31_sequence_16_steps, SEQ6(wmap_land_effect_31_, 16));
    fill(g_wmap_land_effect_31_sequence_17_steps, SEQ4(wmap_land_effect_31_, 17));
    fill(g_wmap_land_effect_31_sequence_18_steps, SEQ6(wmap_land_effect_31_, 18));
    fill(g_wmap_land_effect_31_sequence_19_steps, SEQ6(wmap_land_effect_31_, 19));
    fill(g_wmap_land_effect_31_sequence_20_steps, SEQ6(wmap_land_effect_31_, 20));
}

}  // namespace

// Despite the span in the name, 28 and 29 are not accepted numbers: the list goes from 27 to 30. A
// test that walks through the effects needs the six listed numbers, not a loop from 24 to 31.
void fill_land_effect_24_31_tables(int member) {
    // Because of that gap, row and number drift apart: effect 27 is in row 3 and effect 30 in row
    // 4, where subtracting 24 would give 6, beyond the last row, 5. Rows must therefore be matched
    // by the stored number. A filler left out of this list could not be reached from outside the
    // file.
    const MemberTables members[] = {
        {24, fill_24}, {25, fill_25}, {26, fill_26}, {27, fill_27}, {30, fill_30}, {31, fill_31}};
    fill_member_tables(members, member);
}

}  // namespace wmap_test
