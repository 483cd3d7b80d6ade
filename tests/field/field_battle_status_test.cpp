// Status effects, stat changes, damage, healing and the companion's gauge on fixture status
// records and rule tables.
#include <algorithm>

#include "field_records_fakes.h"
#include "overlays/field/records/field_battle.h"
#include "overlays/field/records/field_battle_status.h"

namespace {

using records_fakes::entries;
using records_fakes::last_diagnostic;

// Every stat on both fighters starts at 1 because durations are scaled by a source stat and
// divided by a target stat. With 1 on both sides, only the stats a test sets itself can change its
// numbers.
class FieldStatusTest : public FieldRecordsTest {
protected:
    void SetUp() override {
        FieldRecordsTest::SetUp();
        source = &fighter(0, 0);
        target = &fighter(3, 3);
        std::fill(std::begin(source->stats), std::end(source->stats), 1);
        std::fill(std::begin(target->stats), std::end(target->stats), 1);
    }
    FieldStatusRecord* source = nullptr;
    FieldStatusRecord* target = nullptr;
};

// Each row packs two selectors into one byte: the high nibble names the source stat, the low
// nibble the target stat. Bit 3 of a nibble switches its side off. So 0xD2 ignores the source's 50
// and gives 100 / 4 = 25, while 0x8A ignores both sides and keeps 100. 0x02 reads source stat 0,
// whose value 0 counts as 1, and gives 100 / 5 = 20.
TEST_F(FieldStatusTest, DurationsScaleBySourceAndTargetStatsUpTo240Frames) {
    struct Case {
        const char* what;
        std::uint8_t duration_stats;
        std::uint8_t source_stat, target_stat;
        std::int32_t duration;
        std::uint16_t timer;
    };
    const Case cases[] = {
        {"scaled past the cap", 0x52, 50, 1, 1000, 240},
        {"divided by the target", 0xD2, 50, 4, 100, 25},
        {"a target stat of 0 divides by 1", 0xD2, 50, 0, 100, 100},
        {"no target defence", 0x8A, 0, 9, 100, 100},
        {"a source stat of 0 scales by 1", 0x02, 0, 5, 100, 20},
    };
    for (const Case& c : cases) {
        g_field_status_duration_stats[4] = c.duration_stats;
        // Stats 5 and 0 both get the source value because the rows with an active source nibble
        // name either one, 5 in 0x52 and 0 in 0x02.
        source->stats[5] = c.source_stat;
        source->stats[0] = c.source_stat;
        target->stats[2] = c.target_stat;
        // A decoy: if the wrong target stat were read, 100 would be divided by 9 and come out as
        // 11, which no row expects.
        target->stats[1] = 9;
        // The flag must be cleared for each row, since an effect that is already active is refused
        // unless FIELD_APPLY_AGAIN is passed, and the timer would keep the last row's value.
        target->state->flags = 0;
        field_apply_status_effect(source, target, 0, 4, 256, c.duration);
        EXPECT_EQ(target->state->flags, 1u << 4) << c.what;
        EXPECT_EQ(target->status_timers[4], c.timer) << c.what;
    }
}

// Effects 12 to 14 set bits 12 to 14, which add up to 0x7000. The duration of 100 passed in has to
// be dropped, so every timer must still read 0.
TEST_F(FieldStatusTest, EffectsWithoutATimerSlotSetTheirFlagOnly) {
    for (int effect = 12; effect < 15; ++effect) field_apply_status_effect(source, target, 0, effect, 256, 100);
    EXPECT_EQ(target->state->flags, 0x7000u);
    for (const std::uint16_t timer : target->status_timers) EXPECT_EQ(timer, 0);
}

// Each row after the first changes one condition of the plain case, or adds the apply flag that
// lifts it, so a failing row points at a single rule.
TEST_F(FieldStatusTest, ImmunitiesActiveEffectsAndTheChanceRefuse) {
    // Effect 2 is refused when the target's immunity bits overlap this mask. Slot 0x6A reads as
    // family 6 with code 10, and the 0x0C stored for code 10 shares bit 0x04 with this mask. Slot
    // 0x7A carries the same code in family 7 and lends nothing.
    g_field_status_immunity_masks[2] = 0x04;
    g_field_status_immunity_masks[10] = 0x0C;  // immunity code 10
    struct Case {
        const char* what;
        std::uint8_t immunity_flags, slot;
        std::uint32_t flags;
        std::int32_t apply_flags, effect, chance;
        std::uint32_t hp;
        bool applied;
    };
    const Case cases[] = {
        {"plain", 0, 0, 0, 0, 2, 256, 100, true},
        {"immune", 0x04, 0, 0, 0, 2, 256, 100, false},
        {"immunity ignored", 0x04, 0, 0, FIELD_APPLY_IGNORE_IMMUNITY, 2, 256, 100, true},
        {"a companion slot lends the immunity", 0, 0x6A, 0, 0, 2, 256, 100, false},
        {"a slot of another family lends none", 0, 0x7A, 0, 0, 2, 256, 100, true},
        {"already active", 0, 0, 1u << 2, 0, 2, 256, 100, false},
        {"applied again", 0, 0, 1u << 2, FIELD_APPLY_AGAIN, 2, 256, 100, true},
        {"chance 0", 0, 0, 0, 0, 2, 0, 100, false},
        {"a fighter at 0 HP", 0, 0, 0, 0, 2, 256, 0, false},
        {"effect 15", 0, 0, 0, 0, 15, 256, 100, false},
    };
    for (const Case& c : cases) {
        target->immunity_flags = c.immunity_flags;
        target->status_slots[1] = c.slot;
        target->state->flags = c.flags;
        target->state->current_hp = c.hp;
        // The result is read from the timer, not from the flag, because the "already active" rows
        // start with the flag set. Zeroing the timer first means that a value other than 0 can
        // only come from this call.
        target->status_timers[2] = 0;
        field_apply_status_effect(source, target, c.apply_flags, c.effect, c.chance, 30);
        EXPECT_EQ(target->status_timers[2] != 0, c.applied) << c.what;
    }
}

// Clearing effect 3 drops bit 3 and its timer alone: 0x3FFFF becomes 0x3FFF7. Passing 12 does not
// mean effect 12 here but all of them. It empties bits 0 to 15 and every timer, and leaves bits 16
// and 17 as they were, hence 0x30000.
TEST_F(FieldStatusTest, ClearingOneEffectOrAll) {
    target->state->flags = 0x3FFFF;
    std::fill(std::begin(target->status_timers), std::end(target->status_timers), 9);
    field_clear_status_effect(target, 3);
    EXPECT_EQ(target->state->flags, 0x3FFF7u);
    EXPECT_EQ(target->status_timers[3], 0);
    EXPECT_EQ(target->status_timers[4], 9);
    field_clear_status_effect(target, 12);
    EXPECT_EQ(target->state->flags, 0x30000u);
    for (const std::uint16_t timer : target->status_timers) EXPECT_EQ(timer, 0);
}

// The third argument is a factor in eighths of the base stat. With a base of 40, 10 gives 50, 4
// gives 20 and 7 gives 35. The distance from 8 picks the signal entry: 10 uses entry 2, while 4
// and 12 both use entry 4.
TEST_F(FieldStatusTest, StatChangesMoveTowardsTheScaledBaseAndSignal) {
    g_field_stat_change_signals[2] = 7;
    g_field_stat_change_signals[4] = 9;
    std::fill(std::begin(target->base_stats), std::end(target->base_stats), 40);
    std::fill(std::begin(target->stats), std::end(target->stats), 40);
    target->stats[2] = 60;
    field_scale_status_stat(target, 2, 10, 1);
    // A raise never lowers a stat: the goal is 40 * 10 / 8 = 50 and the stat is already 60. The
    // refused call also plays no animation, which is why the list below has four entries for five
    // calls.
    EXPECT_EQ(target->stats[2], 60) << "already above 125 % of its base";
    field_scale_status_stat(target, 1, 10, 1);
    EXPECT_EQ(target->stats[1], 50);
    EXPECT_EQ(target->state->signal[0], 7);
    field_scale_status_stat(target, 5, 4, 1);
    EXPECT_EQ(target->stats[5], 20);
    EXPECT_EQ(target->state->signal[0], 9);
    field_scale_status_stat(target, 6, 12, 1);  // signal step 4
    field_scale_status_stat(target, 7, 7, 1);   // signal step 1: none
    EXPECT_EQ(target->stats[7], 35);
    EXPECT_EQ(target->state->signal[0], 0);
    EXPECT_EQ(entries("animation"),
              (std::vector<std::string>{"animation 3 160", "animation 3 159", "animation 3 172", "animation 3 164"}));

    field_scale_status_stat(target, 8, 16, 1);
    field_scale_status_stat(target, 12, 16, 1);
    EXPECT_EQ(target->stats[0], 40) << "selectors 8 and 12 change nothing";
    // Selector 9 moves all stats to 40 * 12 / 8 = 60 in one call and plays a single animation.
    field_scale_status_stat(target, 9, 12, 1);
    for (const std::uint8_t stat : target->stats) EXPECT_EQ(stat, 60);
    EXPECT_EQ(entries("animation").back(), "animation 3 157");
    // Selector 11 lowers stats 3 and 6 to 40 * 4 / 8 = 20 and passes over stat 4.
    field_scale_status_stat(target, 11, 4, 1);
    EXPECT_EQ(target->stats[3], 20);
    EXPECT_EQ(target->stats[4], 60);
    EXPECT_EQ(target->stats[6], 20);
    EXPECT_EQ(entries("animation").size(), 5u) << "selectors 10 and 11 send no signal";

    // At 0 HP the call changes nothing; otherwise stat 0 would drop from 60 to 20.
    target->state->current_hp = 0;
    field_scale_status_stat(target, 0, 4, 1);
    EXPECT_EQ(target->stats[0], 60);
}

// 200 * 24 / 8 is 600, which cut to a byte would be 88. The limit of 255 therefore has to be
// applied before the value is stored.
TEST_F(FieldStatusTest, ARaiseBeyondTheByteKeepsTheCeiling) {
    target->base_stats[0] = 200;
    target->stats[0] = 200;
    field_scale_status_stat(target, 0, 24, 0);
    EXPECT_EQ(target->stats[0], 255);
}

TEST_F(FieldStatusTest, DamageAndHealingStayWithin0AndTheMaximum) {
    FieldObjectState& s = *target->state;
    s.key = 3;
    // Negative damage must not heal. It leaves the HP alone and reports diagnostic 122 with the
    // record's key and the refused amount.
    field_damage_status(&s, -5);
    EXPECT_EQ(s.current_hp, 100u);
    const auto d = last_diagnostic();
    EXPECT_EQ(d.status, 0x8001);
    EXPECT_EQ(d.code, 122);
    EXPECT_EQ(d.first, 3);
    EXPECT_EQ(d.second, -5);
    field_damage_status(&s, 30);
    EXPECT_EQ(s.current_hp, 70u);
    field_heal_status(&s, 50);
    EXPECT_EQ(s.current_hp, 100u);
    // At 100 HP a plain 32-bit sum with this amount would wrap round to 99, so the limit has to
    // hold without relying on that sum.
    field_heal_status(&s, 0xFFFFFFFFu);
    EXPECT_EQ(s.current_hp, 100u);
    // HP is unsigned, so taking 500 from 100 without a floor would wrap to a huge value instead of
    // stopping at 0.
    field_damage_status(&s, 500);
    EXPECT_EQ(s.current_hp, 0u);
}

TEST_F(FieldStatusTest, RevivingPassesTheRecordsIdOn) {
    field_revive_status_record(target, 4, -1, 9);
    EXPECT_EQ(entries("revive"), std::vector<std::string>{"revive 3 4 -1 9"});
}

// The amount is multiplied by a factor that falls as the gauge rises: 4 at 0 (10 adds 40), 3 at
// 100, 2 at 130 and 1 at 250. A result above 255 restarts the gauge at 0 and is not held at 255,
// so 250 + 10 ends at 0.
TEST_F(FieldStatusTest, TheCompanionGaugeFillsFasterWhileLowAndEmptiesPast255) {
    FieldObjectState& gauge_state = *fighter(2, 2).state;
    struct Case {
        std::uint16_t gauge;
        std::int32_t amount;
        std::uint16_t result;
    };
    field_raise_companion_intensity(10);
    EXPECT_EQ(gauge_state.technique_gauge, 0) << "no battle";
    run_battle();
    for (const Case c : {Case{250, 2, 252}, Case{250, 10, 0}, Case{0, 10, 40}, Case{100, 10, 130}, Case{130, 10, 150},
                         Case{300, 1, 0}}) {
        gauge_state.technique_gauge = c.gauge;
        field_raise_companion_intensity(c.amount);
        EXPECT_EQ(gauge_state.technique_gauge, c.result) << c.gauge << " + " << c.amount;
    }
}

}  // namespace
