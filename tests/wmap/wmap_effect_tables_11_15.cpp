// The step tables of land effects 11, 12, 13 and 15, filled from their entry order as the decoded
// world-map image would hold them.
#include "wmap_effect_tables_11_15.h"

#include "overlays/wmap/effects/wmap_land_effect_11.h"
#include "overlays/wmap/effects/wmap_land_effect_12.h"
#include "overlays/wmap/effects/wmap_land_effect_13.h"
#include "overlays/wmap/effects/wmap_land_effect_15.h"
#include "wmap_effect_table_fill.h"
#include "wmap_effect_tables.h"

namespace wmap_test {

namespace {

// Nine sequences, 3, 5, 8 and 9 with SEQ6 and the others with SEQ4. Each line names a different
// table, so no line builds on the result of an earlier one; the ascending order is there to make a
// skipped sequence easy to spot.
void fill_11(void) {
    fill(g_wmap_land_effect_11_steps, TOP6(wmap_land_effect_11_));
    fill(g_wmap_land_effect_11_timeline_steps, TIMELINE(wmap_land_effect_11_, 12));
    fill(g_wmap_land_effect_11_sequence_1_steps, SEQ4(wmap_land_effect_11_, 1));
    fill(g_wmap_land_effect_11_sequence_2_steps, SEQ4(wmap_land_effect_11_, 2));
    fill(g_wmap_land_effect_11_sequence_3_steps, SEQ6(wmap_land_effect_11_, 3));
    fill(g_wmap_land_effect_11_sequence_4_steps, SEQ4(wmap_land_effect_11_, 4));
    fill(g_wmap_land_effect_11_sequence_5_steps, SEQ6(wmap_land_effect_11_, 5));
    fill(g_wmap_land_effect_11_sequence_6_steps, SEQ4(wmap_land_effect_11_, 6));
    fill(g_wmap_land_effect_11_sequence_7_steps, SEQ4(wmap_land_effect_11_, 7));
    fill(g_wmap_land_effect_11_sequence_8_steps, SEQ6(wmap_land_effect_11_, 8));
    fill(g_wmap_land_effect_11_sequence_9_steps, SEQ6(wmap_land_effect_11_, 9));
}

// Seven sequences and a timeline argument of 10, both the smallest in this file. Sequences 1, 2
// and 4 take SEQ4, and 3, 5, 6 and 7 take SEQ6.
void fill_12(void) {
    fill(g_wmap_land_effect_12_steps, TOP6(wmap_land_effect_12_));
    fill(g_wmap_land_effect_12_timeline_steps, TIMELINE(wmap_land_effect_12_, 10));
    fill(g_wmap_land_effect_12_sequence_1_steps, SEQ4(wmap_land_effect_12_, 1));
    fill(g_wmap_land_effect_12_sequence_2_steps, SEQ4(wmap_land_effect_12_, 2));
    fill(g_wmap_land_effect_12_sequence_3_steps, SEQ6(wmap_land_effect_12_, 3));
    fill(g_wmap_land_effect_12_sequence_4_steps, SEQ4(wmap_land_effect_12_, 4));
    fill(g_wmap_land_effect_12_sequence_5_steps, SEQ6(wmap_land_effect_12_, 5));
    fill(g_wmap_land_effect_12_sequence_6_steps, SEQ6(wmap_land_effect_12_, 6));
    fill(g_wmap_land_effect_12_sequence_7_steps, SEQ6(wmap_land_effect_12_, 7));
}

// Twelve sequences, the most in this file. Only 2 and 3 take SEQ4; the other ten take SEQ6. From
// sequence 10 on, the number passed to the macro has two digits, and below that it is written
// without a leading zero, just as in the table names: sequence_9_steps goes with 9, not 09.
void fill_13(void) {
    fill(g_wmap_land_effect_13_steps, TOP6(wmap_land_effect_13_));
    fill(g_wmap_land_effect_13_timeline_steps, TIMELINE(wmap_land_effect_13_, 20));
    fill(g_wmap_land_effect_13_sequence_1_steps, SEQ6(wmap_land_effect_13_, 1));
    fill(g_wmap_land_effect_13_sequence_2_steps, SEQ4(wmap_land_effect_13_, 2));
    fill(g_wmap_land_effect_13_sequence_3_steps, SEQ4(wmap_land_effect_13_, 3));
    fill(g_wmap_land_effect_13_sequence_4_steps, SEQ6(wmap_land_effect_13_, 4));
    fill(g_wmap_land_effect_13_sequence_5_steps, SEQ6(wmap_land_effect_13_, 5));
    fill(g_wmap_land_effect_13_sequence_6_steps, SEQ6(wmap_land_effect_13_, 6));
    fill(g_wmap_land_effect_13_sequence_7_steps, SEQ6(wmap_land_effect_13_, 7));
    fill(g_wmap_land_effect_13_sequence_8_steps, SEQ6(wmap_land_effect_13_, 8));
    fill(g_wmap_land_effect_13_sequence_9_steps, SEQ6(wmap_land_effect_13_, 9));
    fill(g_wmap_land_effect_13_sequence_10_steps, SEQ6(wmap_land_effect_13_, 10));
    fill(g_wmap_land_effect_13_sequence_11_steps, SEQ6(wmap_land_effect_13_, 11));
    fill(g_wmap_land_effect_13_sequence_12_steps, SEQ6(wmap_land_effect_13_, 12));
}

// Ten sequences. This one opens with SEQ8 for sequence 1, where the other effects in this file
// open with SEQ4 or SEQ6. Of the rest, 2, 4 and 5 take SEQ4, and 3 and 6 to 10 take SEQ6.
void fill_15(void) {
    fill(g_wmap_land_effect_15_steps, TOP6(wmap_land_effect_15_));
    fill(g_wmap_land_effect_15_timeline_steps, TIMELINE(wmap_land_effect_15_, 16));
    fill(g_wmap_land_effect_15_sequence_1_steps, SEQ8(wmap_land_effect_15_, 1));
    fill(g_wmap_land_effect_15_sequence_2_steps, SEQ4(wmap_land_effect_15_, 2));
    fill(g_wmap_land_effect_15_sequence_3_steps, SEQ6(wmap_land_effect_15_, 3));
    fill(g_wmap_land_effect_15_sequence_4_steps, SEQ4(wmap_land_effect_15_, 4));
    fill(g_wmap_land_effect_15_sequence_5_steps, SEQ4(wmap_land_effect_15_, 5));
    fill(g_wmap_land_effect_15_sequence_6_steps, SEQ6(wmap_land_effect_15_, 6));
    fill(g_wmap_land_effect_15_sequence_7_steps, SEQ6(wmap_land_effect_15_, 7));
    fill(g_wmap_land_effect_15_sequence_8_steps, SEQ6(wmap_land_effect_15_, 8));
    fill(g_wmap_land_effect_15_sequence_9_steps, SEQ6(wmap_land_effect_15_, 9));
    fill(g_wmap_land_effect_15_sequence_10_steps, SEQ6(wmap_land_effect_15_, 10));
}

}  // namespace

// The name gives a range, but the accepted numbers are 11, 12, 13 and 15. There is no row for 14,
// so a caller that loops from 11 to 15 has to skip it.
void fill_land_effect_11_15_tables(int member) {
    // The gap after 13 is why the effect number is stored in the row: effect 15 is in row 3,
    // whereas subtracting 11 from 15 would give 4, one past the end of this four-row array.
    const MemberTables members[] = {{11, fill_11}, {12, fill_12}, {13, fill_13}, {15, fill_15}};
    fill_member_tables(members, member);
}

}  // namespace wmap_test
