#pragma once
// Filling a step table from its entry order, and the entry orders the land effects share: a
// sequence's reset, its steps and its end; a timeline's reset, its steps and waits and its finish;
// the six entries of the usual top script.
#include <cstddef>
#include <cstring>

#include "overlays/wmap/wmap_records.h"
#include "wmap_effect_tables.h"

namespace wmap_test {

template <std::size_t N>
inline void fill(WmapSequenceStep (&table)[N], const WmapSequenceStep (&entries)[N]) {
    std::memcpy(table, entries, sizeof entries);
}

/// One member's table filler.
struct MemberTables {
    int member;
    void (*fill)(void);
};

/// Fills every table of `member` from the group's fillers, and the land focus's.
template <std::size_t N>
void fill_member_tables(const MemberTables (&members)[N], int member) {
    for (const MemberTables& m : members)
        if (m.member == member) m.fill();
    fill_land_focus_tables();
}

// Runs of entries named by a prefix and their number: STEPS_03(p) is p01, p02, p03; PAIRS_04(p)
// is p step_01, p wait_02, p step_03, p wait_04.
#define STEPS_01(p) p##01
#define STEPS_02(p) STEPS_01(p), p##02
#define STEPS_03(p) STEPS_02(p), p##03
#define STEPS_04(p) STEPS_03(p), p##04
#define STEPS_05(p) STEPS_04(p), p##05
#define STEPS_06(p) STEPS_05(p), p##06
#define STEPS_07(p) STEPS_06(p), p##07
#define STEPS_08(p) STEPS_07(p), p##08
#define STEPS_09(p) STEPS_08(p), p##09
#define STEPS_10(p) STEPS_09(p), p##10
#define STEPS_11(p) STEPS_10(p), p##11
#define STEPS_12(p) STEPS_11(p), p##12
#define STEPS_13(p) STEPS_12(p), p##13
#define STEPS_14(p) STEPS_13(p), p##14
#define STEPS_15(p) STEPS_14(p), p##15
#define STEPS_16(p) STEPS_15(p), p##16
#define STEPS_17(p) STEPS_16(p), p##17
#define STEPS_18(p) STEPS_17(p), p##18
#define STEPS_19(p) STEPS_18(p), p##19
#define STEPS_20(p) STEPS_19(p), p##20
#define STEPS_21(p) STEPS_20(p), p##21
#define STEPS_22(p) STEPS_21(p), p##22
#define STEPS_23(p) STEPS_22(p), p##23
#define STEPS_24(p) STEPS_23(p), p##24
#define STEPS_25(p) STEPS_24(p), p##25
#define STEPS_26(p) STEPS_25(p), p##26
#define STEPS_27(p) STEPS_26(p), p##27
#define STEPS_28(p) STEPS_27(p), p##28
#define STEPS_29(p) STEPS_28(p), p##29
#define STEPS_30(p) STEPS_29(p), p##30
#define STEPS_31(p) STEPS_30(p), p##31
#define STEPS_32(p) STEPS_31(p), p##32
#define STEPS_33(p) STEPS_32(p), p##33
#define STEPS_34(p) STEPS_33(p), p##34
#define STEPS_35(p) STEPS_34(p), p##35
#define STEPS_36(p) STEPS_35(p), p##36
#define STEPS_37(p) STEPS_36(p), p##37
#define STEPS_38(p) STEPS_37(p), p##38
#define STEPS_39(p) STEPS_38(p), p##39
#define STEPS_40(p) STEPS_39(p), p##40
#define STEPS_41(p) STEPS_40(p), p##41
#define STEPS_42(p) STEPS_41(p), p##42
#define STEPS_43(p) STEPS_42(p), p##43
#define STEPS_44(p) STEPS_43(p), p##44
#define PAIRS_02(p) p##step_01, p##wait_02
#define PAIRS_04(p) PAIRS_02(p), p##step_03, p##wait_04
#define PAIRS_06(p) PAIRS_04(p), p##step_05, p##wait_06
#define PAIRS_08(p) PAIRS_06(p), p##step_07, p##wait_08
#define PAIRS_10(p) PAIRS_08(p), p##step_09, p##wait_10
#define PAIRS_12(p) PAIRS_10(p), p##step_11, p##wait_12
#define PAIRS_14(p) PAIRS_12(p), p##step_13, p##wait_14
#define PAIRS_16(p) PAIRS_14(p), p##step_15, p##wait_16
#define PAIRS_18(p) PAIRS_16(p), p##step_17, p##wait_18
#define PAIRS_20(p) PAIRS_18(p), p##step_19, p##wait_20
#define PAIRS_22(p) PAIRS_20(p), p##step_21, p##wait_22
#define PAIRS_24(p) PAIRS_22(p), p##step_23, p##wait_24
#define PAIRS_26(p) PAIRS_24(p), p##step_25, p##wait_26
#define PAIRS_28(p) PAIRS_26(p), p##step_27, p##wait_28
#define PAIRS_30(p) PAIRS_28(p), p##step_29, p##wait_30
#define PAIRS_32(p) PAIRS_30(p), p##step_31, p##wait_32
#define PAIRS_34(p) PAIRS_32(p), p##step_33, p##wait_34

// Entries by kind: a sequence's are its reset, its steps up to `last` and its end (SEQ_OPEN: it
// ends on its last step); a timeline's alternate steps and waits between its reset and its finish
// (TIMELINE_STEPS: steps only); a few effects number every entry from step_00; the top scripts of
// most effects have six.
#define SEQ(m, n, last) {m##sequence_##n##_reset, STEPS_##last(m##sequence_##n##_step_), m##sequence_##n##_end}
#define SEQ_OPEN(m, n, last) {m##sequence_##n##_reset, STEPS_##last(m##sequence_##n##_step_)}
#define SEQ4(m, n) SEQ(m, n, 02)
#define SEQ6(m, n) SEQ(m, n, 04)
#define SEQ8(m, n) SEQ(m, n, 06)
#define TIMELINE(m, last) {m##timeline_reset, PAIRS_##last(m##timeline_), m##timeline_finish}
#define TIMELINE_STEPS(m, last) {m##timeline_reset, STEPS_##last(m##timeline_step_), m##timeline_finish}
#define NUMBERED(p, last) {p##00, STEPS_##last(p)}
#define NUMBERED_TIMELINE(m, last) {m##timeline_step_00, STEPS_##last(m##timeline_step_), m##timeline_finish}
#define TOP6(m) {m##reset, m##step_01, m##wait_idle_02, m##step_03, m##wait_idle_04, m##end}

}  // namespace wmap_test
