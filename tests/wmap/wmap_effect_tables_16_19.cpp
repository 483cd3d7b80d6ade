/*
 * Loads the global step tables of land effects 16 to 19 with their handlers, one effect per call.
 * The public function turns an effect number into a filler through a small table of pairs, which
 * fill_member_tables receives together with the number. Every filler goes through the top table,
 * the timeline and the sequences in turn. Effect 18 is the irregular one, as three of its
 * sequences need macros that take a further argument.
 */
#include "wmap_effect_tables_16_19.h"

#include "overlays/wmap/effects/wmap_land_effect_16.h"
#include "overlays/wmap/effects/wmap_land_effect_17.h"
#include "overlays/wmap/effects/wmap_land_effect_18.h"
#include "overlays/wmap/effects/wmap_land_effect_19.h"
#include "wmap_effect_table_fill.h"
#include "wmap_effect_tables.h"

namespace wmap_test {

namespace {

// Eleven sequences, 2, 6, 8, 10 and 11 with SEQ6 and the other six with SEQ4.
void fill_16(void) {
    fill(g_wmap_land_effect_16_steps, TOP6(wmap_land_effect_16_));
    fill(g_wmap_land_effect_16_timeline_steps, TIMELINE(wmap_land_effect_16_, 22));
    fill(g_wmap_land_effect_16_sequence_1_steps, SEQ4(wmap_land_effect_16_, 1));
    fill(g_wmap_land_effect_16_sequence_2_steps, SEQ6(wmap_land_effect_16_, 2));
    fill(g_wmap_land_effect_16_sequence_3_steps, SEQ4(wmap_land_effect_16_, 3));
    fill(g_wmap_land_effect_16_sequence_4_steps, SEQ4(wmap_land_effect_16_, 4));
    fill(g_wmap_land_effect_16_sequence_5_steps, SEQ4(wmap_land_effect_16_, 5));
    fill(g_wmap_land_effect_16_sequence_6_steps, SEQ6(wmap_land_effect_16_, 6));
    fill(g_wmap_land_effect_16_sequence_7_steps, SEQ4(wmap_land_effect_16_, 7));
    fill(g_wmap_land_effect_16_sequence_8_steps, SEQ6(wmap_land_effect_16_, 8));
    fill(g_wmap_land_effect_16_sequence_9_steps, SEQ4(wmap_land_effect_16_, 9));
    fill(g_wmap_land_effect_16_sequence_10_steps, SEQ6(wmap_land_effect_16_, 10));
    fill(g_wmap_land_effect_16_sequence_11_steps, SEQ6(wmap_land_effect_16_, 11));
}

// Ten sequences, all with SEQ4 except 7 and 10, which take SEQ6.
void fill_17(void) {
    fill(g_wmap_land_effect_17_steps, TOP6(wmap_land_effect_17_));
    fill(g_wmap_land_effect_17_timeline_steps, TIMELINE(wmap_land_effect_17_, 20));
    fill(g_wmap_land_effect_17_sequence_1_steps, SEQ4(wmap_land_effect_17_, 1));
    fill(g_wmap_land_effect_17_sequence_2_steps, SEQ4(wmap_land_effect_17_, 2));
    fill(g_wmap_land_effect_17_sequence_3_steps, SEQ4(wmap_land_effect_17_, 3));
    fill(g_wmap_land_effect_17_sequence_4_steps, SEQ4(wmap_land_effect_17_, 4));
    fill(g_wmap_land_effect_17_sequence_5_steps, SEQ4(wmap_land_effect_17_, 5));
    fill(g_wmap_land_effect_17_sequence_6_steps, SEQ4(wmap_land_effect_17_, 6));
    fill(g_wmap_land_effect_17_sequence_7_steps, SEQ6(wmap_land_effect_17_, 7));
    fill(g_wmap_land_effect_17_sequence_8_steps, SEQ4(wmap_land_effect_17_, 8));
    fill(g_wmap_land_effect_17_sequence_9_steps, SEQ4(wmap_land_effect_17_, 9));
    fill(g_wmap_land_effect_17_sequence_10_steps, SEQ6(wmap_land_effect_17_, 10));
}

// Eleven sequences using five different sequence macros, so each line has to be checked on its own
// when this effect's handlers change.
void fill_18(void) {
    fill(g_wmap_land_effect_18_steps, TOP6(wmap_land_effect_18_));
    fill(g_wmap_land_effect_18_timeline_steps, TIMELINE(wmap_land_effect_18_, 20));
    fill(g_wmap_land_effect_18_sequence_1_steps, SEQ6(wmap_land_effect_18_, 1));
    // The last argument is text for building names, not a number. As a number, 08 would not
    // compile: a leading zero makes a literal octal, and 8 is not an octal digit.
    fill(g_wmap_land_effect_18_sequence_2_steps, SEQ(wmap_land_effect_18_, 2, 08));
    fill(g_wmap_land_effect_18_sequence_3_steps, SEQ8(wmap_land_effect_18_, 3));
    fill(g_wmap_land_effect_18_sequence_4_steps, SEQ6(wmap_land_effect_18_, 4));
    fill(g_wmap_land_effect_18_sequence_5_steps, SEQ6(wmap_land_effect_18_, 5));
    fill(g_wmap_land_effect_18_sequence_6_steps, SEQ6(wmap_land_effect_18_, 6));
    fill(g_wmap_land_effect_18_sequence_7_steps, SEQ4(wmap_land_effect_18_, 7));
    // SEQ_OPEN also takes a two-digit step suffix, here and for sequence 11. Unlike 08, the token
    // 05 would compile as a plain number, so its leading zero is easy to lose in an edit; 5 would
    // be a different token and could form a different name.
    fill(g_wmap_land_effect_18_sequence_8_steps, SEQ_OPEN(wmap_land_effect_18_, 8, 05));
    fill(g_wmap_land_effect_18_sequence_9_steps, SEQ4(wmap_land_effect_18_, 9));
    fill(g_wmap_land_effect_18_sequence_10_steps, SEQ4(wmap_land_effect_18_, 10));
    fill(g_wmap_land_effect_18_sequence_11_steps, SEQ_OPEN(wmap_land_effect_18_, 11, 05));
}

// Twelve sequences, the most in this file. SEQ8 appears four times, for 7, 9, 10 and 11, with
// sequence 8 between them on SEQ6.
void fill_19(void) {
    fill(g_wmap_land_effect_19_steps, TOP6(wmap_land_effect_19_));
    fill(g_wmap_land_effect_19_timeline_steps, TIMELINE(wmap_land_effect_19_, 22));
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
    // The fillers have internal linkage, so these function pointers are how fill_member_tables,
    // which is given nothing else but the number, can reach them.
    const MemberTables members[] = {{16, fill_16}, {17, fill_17}, {18, fill_18}, {19, fill_19}};
    fill_member_tables(members, member);
}

}  // namespace wmap_test
