// The step tables of land effects 32 and 33, the land events 00_a, 00_b and 17 and special effect
// 34, filled from their entry order as the decoded world-map image would hold them.
#include "wmap_effect_tables_32_34.h"

#include <cstring>
#include <vector>

#include "overlays/wmap/effects/wmap_land_effect_32.h"
#include "overlays/wmap/effects/wmap_land_effect_33.h"
#include "overlays/wmap/effects/wmap_land_event_00_a.h"
#include "overlays/wmap/effects/wmap_land_event_00_b.h"
#include "overlays/wmap/effects/wmap_land_event_17.h"
#include "overlays/wmap/effects/wmap_special_effect_34.h"
#include "wmap_effect_table_fill.h"
#include "wmap_effect_tables.h"
#include "wmap_test_support.h"

namespace wmap_test {

// Puts step functions into the global tables of six effects and events, one fill function per
// script, and separately builds small images for the story events. A step's index is its place in
// the list handed to fill, so a list reads as the table does from entry 0 upward. Each script has
// a timeline table and one table per numbered sequence, and all but event 00_b also get a
// top-level table. The land focus tables are shared: four of the fill functions load them too,
// while those of land effect 33 and special effect 34 do not. Tables have to be filled before a
// script looks its steps up in them.
void fill_land_effect_32_tables(void) {
    fill(g_wmap_land_effect_32_steps, TOP6(wmap_land_effect_32_));
    // Sixteen entries, 0 to 15: after the reset, odd indices hold steps and even ones waits, and
    // finish comes last at 15. The number in a name is its index, so wait_08 is the ninth name
    // listed. Adding or dropping a name in the middle would shift every later one off its number.
    fill(g_wmap_land_effect_32_timeline_steps,
         {wmap_land_effect_32_timeline_reset, wmap_land_effect_32_timeline_step_01,
          wmap_land_effect_32_timeline_wait_02, wmap_land_effect_32_timeline_step_03,
          wmap_land_effect_32_timeline_wait_04, wmap_land_effect_32_timeline_step_05,
          wmap_land_effect_32_timeline_wait_06, wmap_land_effect_32_timeline_step_07,
          wmap_land_effect_32_timeline_wait_08, wmap_land_effect_32_timeline_step_09,
          wmap_land_effect_32_timeline_wait_10, wmap_land_effect_32_timeline_step_11,
          wmap_land_effect_32_timeline_wait_12, wmap_land_effect_32_timeline_step_13,
          wmap_land_effect_32_timeline_wait_14, wmap_land_effect_32_timeline_finish});
    // Sequence 1 alone takes the SEQ8 list; 2 to 5 and 10 take SEQ6, and 6 to 9 take SEQ4. The
    // macro gets the prefix and the sequence number apart, and that number has to agree with the
    // one in the table's name.
    fill(g_wmap_land_effect_32_sequence_1_steps, SEQ8(wmap_land_effect_32_, 1));
    fill(g_wmap_land_effect_32_sequence_2_steps, SEQ6(wmap_land_effect_32_, 2));
    fill(g_wmap_land_effect_32_sequence_3_steps, SEQ6(wmap_land_effect_32_, 3));
    fill(g_wmap_land_effect_32_sequence_4_steps, SEQ6(wmap_land_effect_32_, 4));
    fill(g_wmap_land_effect_32_sequence_5_steps, SEQ6(wmap_land_effect_32_, 5));
    fill(g_wmap_land_effect_32_sequence_6_steps, SEQ4(wmap_land_effect_32_, 6));
    fill(g_wmap_land_effect_32_sequence_7_steps, SEQ4(wmap_land_effect_32_, 7));
    fill(g_wmap_land_effect_32_sequence_8_steps, SEQ4(wmap_land_effect_32_, 8));
    fill(g_wmap_land_effect_32_sequence_9_steps, SEQ4(wmap_land_effect_32_, 9));
    fill(g_wmap_land_effect_32_sequence_10_steps, SEQ6(wmap_land_effect_32_, 10));
    // These tables are not particular to effect 32: the fill functions of land events 00_a, 00_b
    // and 17 end with the same call.
    fill_land_focus_tables();
}

// Every entry of these members carries its index: step_00 is the reset.
#define STEPS6(m) \
    { m##step_00, m##step_01, m##step_02, m##step_03, m##step_04, m##step_05 }

// Ends without fill_land_focus_tables, unlike effect 32, so a test that needs the land focus
// tables as well has to fill them with a call of its own.
void fill_land_effect_33_tables(void) {
    fill(g_wmap_land_effect_33_steps, {wmap_land_effect_33_step_00, wmap_land_effect_33_step_01,
                                       wmap_land_effect_33_step_02, wmap_land_effect_33_step_03});
    // Twenty-two entries: step_00 to step_20 sit at their own numbers and finish takes index 21.
    // The names do not tell waits from actions, so the number is the only guide to the order.
    fill(g_wmap_land_effect_33_timeline_steps,
         {wmap_land_effect_33_timeline_step_00, wmap_land_effect_33_timeline_step_01,
          wmap_land_effect_33_timeline_step_02, wmap_land_effect_33_timeline_step_03,
          wmap_land_effect_33_timeline_step_04, wmap_land_effect_33_timeline_step_05,
          wmap_land_effect_33_timeline_step_06, wmap_land_effect_33_timeline_step_07,
          wmap_land_effect_33_timeline_step_08, wmap_land_effect_33_timeline_step_09,
          wmap_land_effect_33_timeline_step_10, wmap_land_effect_33_timeline_step_11,
          wmap_land_effect_33_timeline_step_12, wmap_land_effect_33_timeline_step_13,
          wmap_land_effect_33_timeline_step_14, wmap_land_effect_33_timeline_step_15,
          wmap_land_effect_33_timeline_step_16, wmap_land_effect_33_timeline_step_17,
          wmap_land_effect_33_timeline_step_18, wmap_land_effect_33_timeline_step_19,
          wmap_land_effect_33_timeline_step_20, wmap_land_effect_33_timeline_finish});
    // STEPS6 pastes step_00 to step_05 onto the prefix, so the first entry here becomes
    // wmap_land_effect_33_sequence_1_step_00. The prefix must therefore run through the sequence
    // number and its trailing underscore. Nothing ties it to the table named beside it, so both
    // numbers have to be changed together.
    fill(g_wmap_land_effect_33_sequence_1_steps, STEPS6(wmap_land_effect_33_sequence_1_));
    fill(g_wmap_land_effect_33_sequence_2_steps, STEPS6(wmap_land_effect_33_sequence_2_));
    fill(g_wmap_land_effect_33_sequence_3_steps, STEPS6(wmap_land_effect_33_sequence_3_));
    fill(g_wmap_land_effect_33_sequence_4_steps, STEPS6(wmap_land_effect_33_sequence_4_));
    fill(g_wmap_land_effect_33_sequence_5_steps, STEPS6(wmap_land_effect_33_sequence_5_));
    fill(g_wmap_land_effect_33_sequence_6_steps, STEPS6(wmap_land_effect_33_sequence_6_));
    fill(g_wmap_land_effect_33_sequence_7_steps, STEPS6(wmap_land_effect_33_sequence_7_));
    fill(g_wmap_land_effect_33_sequence_8_steps, STEPS6(wmap_land_effect_33_sequence_8_));
    fill(g_wmap_land_effect_33_sequence_9_steps, STEPS6(wmap_land_effect_33_sequence_9_));
    // Sequence 10 is the short one, with four entries against six in sequences 1 to 9. Its names
    // are spelled out; STEPS4, which would give the same list, is defined only further down.
    fill(g_wmap_land_effect_33_sequence_10_steps,
         {wmap_land_effect_33_sequence_10_step_00, wmap_land_effect_33_sequence_10_step_01,
          wmap_land_effect_33_sequence_10_step_02, wmap_land_effect_33_sequence_10_step_03});
}

// Covers eight sequences of two lengths: 4, 6, 7 and 8 have six entries, while 1, 2, 3 and 5 take
// the four-entry list.
void fill_land_event_00_a_tables(void) {
    // wait_idle carries no number; its index, 4, follows from its place between step_03 and
    // step_05.
    fill(g_wmap_land_event_00_a_steps,
         {wmap_land_event_00_a_reset, wmap_land_event_00_a_step_01, wmap_land_event_00_a_step_02,
          wmap_land_event_00_a_step_03, wmap_land_event_00_a_wait_idle, wmap_land_event_00_a_step_05});
    // Twenty-two entries in the pattern of effect 32's timeline, steps at odd indices and waits at
    // even ones. The last wait is at 20 and finish at 21.
    fill(g_wmap_land_event_00_a_timeline_steps,
         {wmap_land_event_00_a_timeline_reset,   wmap_land_event_00_a_timeline_step_01,
          wmap_land_event_00_a_timeline_wait_02, wmap_land_event_00_a_timeline_step_03,
          wmap_land_event_00_a_timeline_wait_04, wmap_land_event_00_a_timeline_step_05,
          wmap_land_event_00_a_timeline_wait_06, wmap_land_event_00_a_timeline_step_07,
          wmap_land_event_00_a_timeline_wait_08, wmap_land_event_00_a_timeline_step_09,
          wmap_land_event_00_a_timeline_wait_10, wmap_land_event_00_a_timeline_step_11,
          wmap_land_event_00_a_timeline_wait_12, wmap_land_event_00_a_timeline_step_13,
          wmap_land_event_00_a_timeline_wait_14, wmap_land_event_00_a_timeline_step_15,
          wmap_land_event_00_a_timeline_wait_16, wmap_land_event_00_a_timeline_step_17,
          wmap_land_event_00_a_timeline_wait_18, wmap_land_event_00_a_timeline_step_19,
          wmap_land_event_00_a_timeline_wait_20, wmap_land_event_00_a_timeline_finish});
    fill(g_wmap_land_event_00_a_sequence_1_steps, SEQ4(wmap_land_event_00_a_, 1));
    fill(g_wmap_land_event_00_a_sequence_2_steps, SEQ4(wmap_land_event_00_a_, 2));
    fill(g_wmap_land_event_00_a_sequence_3_steps, SEQ4(wmap_land_event_00_a_, 3));
    fill(g_wmap_land_event_00_a_sequence_4_steps, SEQ6(wmap_land_event_00_a_, 4));
    fill(g_wmap_land_event_00_a_sequence_5_steps, SEQ4(wmap_land_event_00_a_, 5));
    fill(g_wmap_land_event_00_a_sequence_6_steps, SEQ6(wmap_land_event_00_a_, 6));
    fill(g_wmap_land_event_00_a_sequence_7_steps, SEQ6(wmap_land_event_00_a_, 7));
    // Six entries, written out by name: after the reset, every one is a plain numbered step, with
    // no wait or end told apart by its name.
    fill(g_wmap_land_event_00_a_sequence_8_steps,
         {wmap_land_event_00_a_sequence_8_reset, wmap_land_event_00_a_sequence_8_step_01,
          wmap_land_event_00_a_sequence_8_step_02, wmap_land_event_00_a_sequence_8_step_03,
          wmap_land_event_00_a_sequence_8_step_04, wmap_land_event_00_a_sequence_8_step_05});
    fill_land_focus_tables();
}

// Four-entry counterpart of STEPS6, with the same need for a prefix that ends in an underscore.
// Land event 00_b uses it for its short sequences.
#define STEPS4(m) \
    { m##step_00, m##step_01, m##step_02, m##step_03 }

// Fills no top-level table for this event, only its timeline and twelve sequences, and then the
// land focus tables.
void fill_land_event_00_b_tables(void) {
    // Entries 0 to 20 are named by index and finish follows at 21, the same layout as effect 33's
    // timeline.
    fill(g_wmap_land_event_00_b_timeline_steps,
         {wmap_land_event_00_b_timeline_step_00, wmap_land_event_00_b_timeline_step_01,
          wmap_land_event_00_b_timeline_step_02, wmap_land_event_00_b_timeline_step_03,
          wmap_land_event_00_b_timeline_step_04, wmap_land_event_00_b_timeline_step_05,
          wmap_land_event_00_b_timeline_step_06, wmap_land_event_00_b_timeline_step_07,
          wmap_land_event_00_b_timeline_step_08, wmap_land_event_00_b_timeline_step_09,
          wmap_land_event_00_b_timeline_step_10, wmap_land_event_00_b_timeline_step_11,
          wmap_land_event_00_b_timeline_step_12, wmap_land_event_00_b_timeline_step_13,
          wmap_land_event_00_b_timeline_step_14, wmap_land_event_00_b_timeline_step_15,
          wmap_land_event_00_b_timeline_step_16, wmap_land_event_00_b_timeline_step_17,
          wmap_land_event_00_b_timeline_step_18, wmap_land_event_00_b_timeline_step_19,
          wmap_land_event_00_b_timeline_step_20, wmap_land_event_00_b_timeline_finish});
    fill(g_wmap_land_event_00_b_sequence_1_steps, STEPS6(wmap_land_event_00_b_sequence_1_));
    // Sequences 2, 3 and 11 have four entries and the other nine have six, so the macro has to be
    // chosen line by line and not copied from the neighbour.
    fill(g_wmap_land_event_00_b_sequence_2_steps, STEPS4(wmap_land_event_00_b_sequence_2_));
    fill(g_wmap_land_event_00_b_sequence_3_steps, STEPS4(wmap_land_event_00_b_sequence_3_));
    fill(g_wmap_land_event_00_b_sequence_4_steps, STEPS6(wmap_land_event_00_b_sequence_4_));
    fill(g_wmap_land_event_00_b_sequence_5_steps, STEPS6(wmap_land_event_00_b_sequence_5_));
    fill(g_wmap_land_event_00_b_sequence_6_steps, STEPS6(wmap_land_event_00_b_sequence_6_));
    fill(g_wmap_land_event_00_b_sequence_7_steps, STEPS6(wmap_land_event_00_b_sequence_7_));
    fill(g_wmap_land_event_00_b_sequence_8_steps, STEPS6(wmap_land_event_00_b_sequence_8_));
    fill(g_wmap_land_event_00_b_sequence_9_steps, STEPS6(wmap_land_event_00_b_sequence_9_));
    fill(g_wmap_land_event_00_b_sequence_10_steps, STEPS6(wmap_land_event_00_b_sequence_10_));
    fill(g_wmap_land_event_00_b_sequence_11_steps, STEPS4(wmap_land_event_00_b_sequence_11_));
    fill(g_wmap_land_event_00_b_sequence_12_steps, STEPS6(wmap_land_event_00_b_sequence_12_));
    fill_land_focus_tables();
}

// The longest script here: thirteen sequences and a timeline of 62 entries.
void fill_land_event_17_tables(void) {
    // Same shape as event 00_a's top-level table, with wait_idle at index 4 between step_03 and
    // step_05.
    fill(g_wmap_land_event_17_steps,
         {wmap_land_event_17_reset, wmap_land_event_17_step_01, wmap_land_event_17_step_02, wmap_land_event_17_step_03,
          wmap_land_event_17_wait_idle, wmap_land_event_17_step_05});
    // After the reset come thirty pairs of a step at an odd index and a wait at the next even one:
    // 1 and 2, 3 and 4, up to 59 and 60. Finish is therefore entry 61. To check an edit, see that
    // each numbered name still stands at its own index.
    fill(g_wmap_land_event_17_timeline_steps,
         {wmap_land_event_17_timeline_reset,   wmap_land_event_17_timeline_step_01, wmap_land_event_17_timeline_wait_02,
          wmap_land_event_17_timeline_step_03, wmap_land_event_17_timeline_wait_04, wmap_land_event_17_timeline_step_05,
          wmap_land_event_17_timeline_wait_06, wmap_land_event_17_timeline_step_07, wmap_land_event_17_timeline_wait_08,
          wmap_land_event_17_timeline_step_09, wmap_land_event_17_timeline_wait_10, wmap_land_event_17_timeline_step_11,
          wmap_land_event_17_timeline_wait_12, wmap_land_event_17_timeline_step_13, wmap_land_event_17_timeline_wait_14,
          wmap_land_event_17_timeline_step_15, wmap_land_event_17_timeline_wait_16, wmap_land_event_17_timeline_step_17,
          wmap_land_event_17_timeline_wait_18, wmap_land_event_17_timeline_step_19, wmap_land_event_17_timeline_wait_20,
          wmap_land_event_17_timeline_step_21, wmap_land_event_17_timeline_wait_22, wmap_land_event_17_timeline_step_23,
          wmap_land_event_17_timeline_wait_24, wmap_land_event_17_timeline_step_25, wmap_land_event_17_timeline_wait_26,
          wmap_land_event_17_timeline_step_27, wmap_land_event_17_timeline_wait_28, wmap_land_event_17_timeline_step_29,
          wmap_land_event_17_timeline_wait_30, wmap_land_event_17_timeline_step_31, wmap_land_event_17_timeline_wait_32,
          wmap_land_event_17_timeline_step_33, wmap_land_event_17_timeline_wait_34, wmap_land_event_17_timeline_step_35,
          wmap_land_event_17_timeline_wait_36, wmap_land_event_17_timeline_step_37, wmap_land_event_17_timeline_wait_38,
          wmap_land_event_17_timeline_step_39, wmap_land_event_17_timeline_wait_40, wmap_land_event_17_timeline_step_41,
          wmap_land_event_17_timeline_wait_42, wmap_land_event_17_timeline_step_43, wmap_land_event_17_timeline_wait_44,
          wmap_land_event_17_timeline_step_45, wmap_land_event_17_timeline_wait_46, wmap_land_event_17_timeline_step_47,
          wmap_land_event_17_timeline_wait_48, wmap_land_event_17_timeline_step_49, wmap_land_event_17_timeline_wait_50,
          wmap_land_event_17_timeline_step_51, wmap_land_event_17_timeline_wait_52, wmap_land_event_17_timeline_step_53,
          wmap_land_event_17_timeline_wait_54, wmap_land_event_17_timeline_step_55, wmap_land_event_17_timeline_wait_56,
          wmap_land_event_17_timeline_step_57, wmap_land_event_17_timeline_wait_58, wmap_land_event_17_timeline_step_59,
          wmap_land_event_17_timeline_wait_60, wmap_land_event_17_timeline_finish});
    // Sequences 1 to 12 all take the four-entry list, so these lines differ only in the number,
    // which appears twice in each.
    fill(g_wmap_land_event_17_sequence_1_steps, SEQ4(wmap_land_event_17_, 1));
    fill(g_wmap_land_event_17_sequence_2_steps, SEQ4(wmap_land_event_17_, 2));
    fill(g_wmap_land_event_17_sequence_3_steps, SEQ4(wmap_land_event_17_, 3));
    fill(g_wmap_land_event_17_sequence_4_steps, SEQ4(wmap_land_event_17_, 4));
    fill(g_wmap_land_event_17_sequence_5_steps, SEQ4(wmap_land_event_17_, 5));
    fill(g_wmap_land_event_17_sequence_6_steps, SEQ4(wmap_land_event_17_, 6));
    fill(g_wmap_land_event_17_sequence_7_steps, SEQ4(wmap_land_event_17_, 7));
    fill(g_wmap_land_event_17_sequence_8_steps, SEQ4(wmap_land_event_17_, 8));
    fill(g_wmap_land_event_17_sequence_9_steps, SEQ4(wmap_land_event_17_, 9));
    fill(g_wmap_land_event_17_sequence_10_steps, SEQ4(wmap_land_event_17_, 10));
    fill(g_wmap_land_event_17_sequence_11_steps, SEQ4(wmap_land_event_17_, 11));
    fill(g_wmap_land_event_17_sequence_12_steps, SEQ4(wmap_land_event_17_, 12));
    // The one sequence of this event that is longer: eight entries, with the reset at 0, step_01
    // to step_06 at their numbers and end at 7.
    fill(g_wmap_land_event_17_sequence_13_steps,
         {wmap_land_event_17_sequence_13_reset, wmap_land_event_17_sequence_13_step_01,
          wmap_land_event_17_sequence_13_step_02, wmap_land_event_17_sequence_13_step_03,
          wmap_land_event_17_sequence_13_step_04, wmap_land_event_17_sequence_13_step_05,
          wmap_land_event_17_sequence_13_step_06, wmap_land_event_17_sequence_13_end});
    fill_land_focus_tables();
}

// Loads this effect's own tables only; the land focus tables are not touched. Its four sequences
// have eight, ten, six and six entries.
void fill_special_effect_34_tables(void) {
    // Eight top-level entries, 0 to 7, where the other top-level tables whose names are spelled
    // out here have four or six.
    fill(g_wmap_special_effect_34_steps,
         {wmap_special_effect_34_step_00, wmap_special_effect_34_step_01, wmap_special_effect_34_step_02,
          wmap_special_effect_34_step_03, wmap_special_effect_34_step_04, wmap_special_effect_34_step_05,
          wmap_special_effect_34_step_06, wmap_special_effect_34_step_07});
    // Fourteen entries: step_00 to step_12 at their own numbers, then finish at 13.
    fill(g_wmap_special_effect_34_timeline_steps,
         {wmap_special_effect_34_timeline_step_00, wmap_special_effect_34_timeline_step_01,
          wmap_special_effect_34_timeline_step_02, wmap_special_effect_34_timeline_step_03,
          wmap_special_effect_34_timeline_step_04, wmap_special_effect_34_timeline_step_05,
          wmap_special_effect_34_timeline_step_06, wmap_special_effect_34_timeline_step_07,
          wmap_special_effect_34_timeline_step_08, wmap_special_effect_34_timeline_step_09,
          wmap_special_effect_34_timeline_step_10, wmap_special_effect_34_timeline_step_11,
          wmap_special_effect_34_timeline_step_12, wmap_special_effect_34_timeline_finish});
    // Eight entries. The last is step_07, a plain number like the ones before it, so its name does
    // not mark it as the end.
    fill(g_wmap_special_effect_34_sequence_1_steps,
         {wmap_special_effect_34_sequence_1_reset, wmap_special_effect_34_sequence_1_step_01,
          wmap_special_effect_34_sequence_1_step_02, wmap_special_effect_34_sequence_1_step_03,
          wmap_special_effect_34_sequence_1_step_04, wmap_special_effect_34_sequence_1_step_05,
          wmap_special_effect_34_sequence_1_step_06, wmap_special_effect_34_sequence_1_step_07});
    // Ten entries, 0 to 9, two more than sequence 1 and again with a numbered step in last place.
    fill(g_wmap_special_effect_34_sequence_2_steps,
         {wmap_special_effect_34_sequence_2_reset, wmap_special_effect_34_sequence_2_step_01,
          wmap_special_effect_34_sequence_2_step_02, wmap_special_effect_34_sequence_2_step_03,
          wmap_special_effect_34_sequence_2_step_04, wmap_special_effect_34_sequence_2_step_05,
          wmap_special_effect_34_sequence_2_step_06, wmap_special_effect_34_sequence_2_step_07,
          wmap_special_effect_34_sequence_2_step_08, wmap_special_effect_34_sequence_2_step_09});
    fill(g_wmap_special_effect_34_sequence_3_steps, SEQ6(wmap_special_effect_34_, 3));
    fill(g_wmap_special_effect_34_sequence_4_steps, SEQ6(wmap_special_effect_34_, 4));
}

// Writes the images straight into the test world's files, in place of whatever those resource
// numbers held before. It is independent of the fill functions and can be called before or after
// them.
void put_event_images(void) {
    // Both ends are included, which makes 39 files, with x running from 13 for resource 4613 to 51
    // for 4651.
    for (std::int32_t resource = 4613; resource <= 4651; ++resource) {
        // A PlayStation TIM as little-endian words: the format's tag 0x10, then flags 0x02 for
        // 16-bit pixels without a palette. The block length 14 is its 12-byte header plus one
        // 2-byte pixel. The next word holds x in its low half and y, 0, in its high half;
        // 0x00010001 is width 1 and height 1. The last word's low half is the pixel, which is the
        // resource number itself: 4613 is stored as 0x1205 at x 13.
        const std::uint32_t words[] = {0x10,        0x02,
                                       14,          static_cast<std::uint32_t>(resource - 4600),
                                       0x00010001u, static_cast<std::uint32_t>(resource)};
        // Has to be a reference: with a copy, the bytes would never reach the world's file.
        std::vector<std::uint8_t>& file = world().files[resource];
        // Six words make 24 bytes, two more than the TIM needs, since the single pixel fills only
        // half of the last word. Resizing first gives memcpy room and cuts off the tail of a
        // longer earlier file.
        file.resize(sizeof words);
        // Copies the words in the host's byte order, which matches the TIM layout on a
        // little-endian machine.
        std::memcpy(file.data(), words, sizeof words);
    }
}

}  // namespace wmap_test
