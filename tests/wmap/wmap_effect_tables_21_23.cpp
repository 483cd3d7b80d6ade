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

// Eight sequences, the fewest in this file, and the smallest timeline argument, 14. Four sequence
// macros are in use: SEQ for 1, SEQ4 for 2, 3, 4 and 8, SEQ8 for 5 and 6, and SEQ6 for 7.
void fill_21(void) {
    fill(g_wmap_land_effect_21_steps, TOP6(wmap_land_effect_21_));
    fill(g_wmap_land_effect_21_timeline_steps, TIMELINE(wmap_land_effect_21_, 14));
    // This sequence takes SEQ with an explicit suffix, while 5 and 6 below take SEQ8. The suffix
    // must keep its leading zero, as it is a piece of a name; read as a number, 08 is not a valid
    // literal.
    fill(g_wmap_land_effect_21_sequence_1_steps, SEQ(wmap_land_effect_21_, 1, 08));
    fill(g_wmap_land_effect_21_sequence_2_steps, SEQ4(wmap_land_effect_21_, 2));
    fill(g_wmap_land_effect_21_sequence_3_steps, SEQ4(wmap_land_effect_21_, 3));
    fill(g_wmap_land_effect_21_sequence_4_steps, SEQ4(wmap_land_effect_21_, 4));
    fill(g_wmap_land_effect_21_sequence_5_steps, SEQ8(wmap_land_effect_21_, 5));
    fill(g_wmap_land_effect_21_sequence_6_steps, SEQ8(wmap_land_effect_21_, 6));
    fill(g_wmap_land_effect_21_sequence_7_steps, SEQ6(wmap_land_effect_21_, 7));
    fill(g_wmap_land_effect_21_sequence_8_steps, SEQ4(wmap_land_effect_21_, 8));
}

// Fourteen sequences: SEQ4 up to 8 apart from number 6, then SEQ6 from 9 to 14.
void fill_22(void) {
    // Four entries, written by name instead of through TOP6. The wait stands at index 2 but has no
    // number in its name, unlike step_01 and step_03 at indexes 1 and 3, so its place shows only
    // in the order of this list.
    fill(g_wmap_land_effect_22_steps, {wmap_land_effect_22_reset, wmap_land_effect_22_step_01,
                                       wmap_land_effect_22_wait_idle, wmap_land_effect_22_step_03});
    fill(g_wmap_land_effect_22_timeline_steps, TIMELINE(wmap_land_effect_22_, 20));
    fill(g_wmap_land_effect_22_sequence_1_steps, SEQ4(wmap_land_effect_22_, 1));
    fill(g_wmap_land_effect_22_sequence_2_steps, SEQ4(wmap_land_effect_22_, 2));
    fill(g_wmap_land_effect_22_sequence_3_steps, SEQ4(wmap_land_effect_22_, 3));
    fill(g_wmap_land_effect_22_sequence_4_steps, SEQ4(wmap_land_effect_22_, 4));
    fill(g_wmap_land_effect_22_sequence_5_steps, SEQ4(wmap_land_effect_22_, 5));
    // The one sequence of this effect that takes SEQ_OPEN, in a run of SEQ4 lines from 1 to 8. Its
    // third argument is the two-digit step suffix, which the SEQ4 and SEQ6 lines do not pass.
    fill(g_wmap_land_effect_22_sequence_6_steps, SEQ_OPEN(wmap_land_effect_22_, 6, 05));
    fill(g_wmap_land_effect_22_sequence_7_steps, SEQ4(wmap_land_effect_22_, 7));
    fill(g_wmap_land_effect_22_sequence_8_steps, SEQ4(wmap_land_effect_22_, 8));
    fill(g_wmap_land_effect_22_sequence_9_steps, SEQ6(wmap_land_effect_22_, 9));
    fill(g_wmap_land_effect_22_sequence_10_steps, SEQ6(wmap_land_effect_22_, 10));
    fill(g_wmap_land_effect_22_sequence_11_steps, SEQ6(wmap_land_effect_22_, 11));
    fill(g_wmap_land_effect_22_sequence_12_steps, SEQ6(wmap_land_effect_22_, 12));
    fill(g_wmap_land_effect_22_sequence_13_steps, SEQ6(wmap_land_effect_22_, 13));
    fill(g_wmap_land_effect_22_sequence_14_steps, SEQ6(wmap_land_effect_22_, 14));
}

// Fourteen sequences, as in effect 22, but a timeline argument of 34 against 20 there, so the two
// cannot share their timeline line. Sequences 1 to 4 take SEQ4, 5 to 12 SEQ6, and the last two
// each take a macro of their own.
void fill_23(void) {
    // The same four-entry shape as effect 22's top table, with this effect's own handlers: reset,
    // a step, an idle wait at index 2 and a closing step at index 3.
    fill(g_wmap_land_effect_23_steps, {wmap_land_effect_23_reset, wmap_land_effect_23_step_01,
                                       wmap_land_effect_23_wait_idle, wmap_land_effect_23_step_03});
    fill(g_wmap_land_effect_23_timeline_steps, TIMELINE(wmap_land_effect_23_, 34));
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
    // The last sequence, 14, is the SEQ_OPEN one here, while in effect 22 it is number 6. The
    // choice belongs to the single sequence and does not follow from its number.
    fill(g_wmap_land_effect_23_sequence_14_steps, SEQ_OPEN(wmap_land_effect_23_, 14, 05));
}

}  // namespace

void fill_land_effect_21_23_tables(int member) {
    // Three rows, with effect 21 in row 0. Effect 20 has no row here, so the valid numbers start
    // at 21.
    const MemberTables members[] = {{21, fill_21}, {22, fill_22}, {23, fill_23}};
    fill_member_tables(members, member);
}

}  // namespace wmap_test
