// The step tables of land effects 07 to 10, filled from their entry order as the decoded world-map
// image would hold them.
#include "wmap_effect_tables_07_10.h"

#include "overlays/wmap/effects/wmap_land_effect_07.h"
#include "overlays/wmap/effects/wmap_land_effect_08.h"
#include "overlays/wmap/effects/wmap_land_effect_09.h"
#include "overlays/wmap/effects/wmap_land_effect_10.h"
#include "wmap_effect_table_fill.h"
#include "wmap_effect_tables.h"

namespace wmap_test {

namespace {

// Eleven sequences, with the SEQ6 ones at the ends: 1, 10 and 11. Sequences 2 to 9 all take SEQ4.
// The prefix argument keeps its trailing underscore on every line, so the macros can join the rest
// of a handler's name straight on to it.
void fill_07(void) {
    fill(g_wmap_land_effect_07_steps, TOP6(wmap_land_effect_07_));
    fill(g_wmap_land_effect_07_timeline_steps, TIMELINE(wmap_land_effect_07_, 20));
    fill(g_wmap_land_effect_07_sequence_1_steps, SEQ6(wmap_land_effect_07_, 1));
    fill(g_wmap_land_effect_07_sequence_2_steps, SEQ4(wmap_land_effect_07_, 2));
    fill(g_wmap_land_effect_07_sequence_3_steps, SEQ4(wmap_land_effect_07_, 3));
    fill(g_wmap_land_effect_07_sequence_4_steps, SEQ4(wmap_land_effect_07_, 4));
    fill(g_wmap_land_effect_07_sequence_5_steps, SEQ4(wmap_land_effect_07_, 5));
    fill(g_wmap_land_effect_07_sequence_6_steps, SEQ4(wmap_land_effect_07_, 6));
    fill(g_wmap_land_effect_07_sequence_7_steps, SEQ4(wmap_land_effect_07_, 7));
    fill(g_wmap_land_effect_07_sequence_8_steps, SEQ4(wmap_land_effect_07_, 8));
    fill(g_wmap_land_effect_07_sequence_9_steps, SEQ4(wmap_land_effect_07_, 9));
    fill(g_wmap_land_effect_07_sequence_10_steps, SEQ6(wmap_land_effect_07_, 10));
    fill(g_wmap_land_effect_07_sequence_11_steps, SEQ6(wmap_land_effect_07_, 11));
}

// Ten sequences and a timeline argument of 22, the largest in this file. The sequence macros
// change often from line to line, so no block of these lines can be copied to another effect by
// changing the prefix alone.
void fill_08(void) {
    fill(g_wmap_land_effect_08_steps, TOP6(wmap_land_effect_08_));
    fill(g_wmap_land_effect_08_timeline_steps, TIMELINE(wmap_land_effect_08_, 22));
    fill(g_wmap_land_effect_08_sequence_1_steps, SEQ6(wmap_land_effect_08_, 1));
    fill(g_wmap_land_effect_08_sequence_2_steps, SEQ4(wmap_land_effect_08_, 2));
    fill(g_wmap_land_effect_08_sequence_3_steps, SEQ4(wmap_land_effect_08_, 3));
    fill(g_wmap_land_effect_08_sequence_4_steps, SEQ4(wmap_land_effect_08_, 4));
    fill(g_wmap_land_effect_08_sequence_5_steps, SEQ6(wmap_land_effect_08_, 5));
    // The one SEQ8 table of effect 08; its neighbours 5 and 7 take SEQ6. The macro has to suit the
    // sequence's own handlers, since each effect and sequence has its own set of names.
    fill(g_wmap_land_effect_08_sequence_6_steps, SEQ8(wmap_land_effect_08_, 6));
    fill(g_wmap_land_effect_08_sequence_7_steps, SEQ6(wmap_land_effect_08_, 7));
    fill(g_wmap_land_effect_08_sequence_8_steps, SEQ6(wmap_land_effect_08_, 8));
    fill(g_wmap_land_effect_08_sequence_9_steps, SEQ6(wmap_land_effect_08_, 9));
    fill(g_wmap_land_effect_08_sequence_10_steps, SEQ4(wmap_land_effect_08_, 10));
}

// Nine sequences: 1 to 4 take SEQ4, and the rest take SEQ6 apart from number 6, which takes SEQ8.
// The timeline argument is 14, the smallest in this file, though effect 08 has just one sequence
// more and passes 22. The argument therefore cannot be worked out from the number of sequences.
void fill_09(void) {
    fill(g_wmap_land_effect_09_steps, TOP6(wmap_land_effect_09_));
    fill(g_wmap_land_effect_09_timeline_steps, TIMELINE(wmap_land_effect_09_, 14));
    fill(g_wmap_land_effect_09_sequence_1_steps, SEQ4(wmap_land_effect_09_, 1));
    fill(g_wmap_land_effect_09_sequence_2_steps, SEQ4(wmap_land_effect_09_, 2));
    fill(g_wmap_land_effect_09_sequence_3_steps, SEQ4(wmap_land_effect_09_, 3));
    fill(g_wmap_land_effect_09_sequence_4_steps, SEQ4(wmap_land_effect_09_, 4));
    fill(g_wmap_land_effect_09_sequence_5_steps, SEQ6(wmap_land_effect_09_, 5));
    fill(g_wmap_land_effect_09_sequence_6_steps, SEQ8(wmap_land_effect_09_, 6));
    fill(g_wmap_land_effect_09_sequence_7_steps, SEQ6(wmap_land_effect_09_, 7));
    fill(g_wmap_land_effect_09_sequence_8_steps, SEQ6(wmap_land_effect_09_, 8));
    fill(g_wmap_land_effect_09_sequence_9_steps, SEQ6(wmap_land_effect_09_, 9));
}

// Eleven sequences, as in effect 07, and the same timeline argument of 20, but a different spread
// of macros: SEQ6 for 2 to 5 and 9, SEQ4 for the others. Equal counts do not make two effects
// interchangeable.
void fill_10(void) {
    fill(g_wmap_land_effect_10_steps, TOP6(wmap_land_effect_10_));
    fill(g_wmap_land_effect_10_timeline_steps, TIMELINE(wmap_land_effect_10_, 20));
    fill(g_wmap_land_effect_10_sequence_1_steps, SEQ4(wmap_land_effect_10_, 1));
    fill(g_wmap_land_effect_10_sequence_2_steps, SEQ6(wmap_land_effect_10_, 2));
    fill(g_wmap_land_effect_10_sequence_3_steps, SEQ6(wmap_land_effect_10_, 3));
    fill(g_wmap_land_effect_10_sequence_4_steps, SEQ6(wmap_land_effect_10_, 4));
    fill(g_wmap_land_effect_10_sequence_5_steps, SEQ6(wmap_land_effect_10_, 5));
    fill(g_wmap_land_effect_10_sequence_6_steps, SEQ4(wmap_land_effect_10_, 6));
    fill(g_wmap_land_effect_10_sequence_7_steps, SEQ4(wmap_land_effect_10_, 7));
    fill(g_wmap_land_effect_10_sequence_8_steps, SEQ4(wmap_land_effect_10_, 8));
    fill(g_wmap_land_effect_10_sequence_9_steps, SEQ6(wmap_land_effect_10_, 9));
    fill(g_wmap_land_effect_10_sequence_10_steps, SEQ4(wmap_land_effect_10_, 10));
    fill(g_wmap_land_effect_10_sequence_11_steps, SEQ4(wmap_land_effect_10_, 11));
}

}  // namespace

// Accepts effect numbers 7 to 10 as they are, with no rebasing to zero by the caller. The land
// focus's table, which the header also promises, is left to fill_member_tables.
void fill_land_effect_07_10_tables(int member) {
    // Each row carries its effect number because position does not give it: effect 7 is in row 0
    // and effect 10 in row 3. The array is a local, so its rows last just as long as this call.
    const MemberTables members[] = {{7, fill_07}, {8, fill_08}, {9, fill_09}, {10, fill_10}};
    fill_member_tables(members, member);
}

}  // namespace wmap_test
