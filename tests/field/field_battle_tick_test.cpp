// The battle's status tick frame by frame: effect timers, companion slots from the pair list,
// natural healing, drain and stats drifting back to base.
#include <algorithm>

#include "field_records_fakes.h"
#include "mods/switches.h"
#include "overlays/field/records/field_battle.h"
#include "overlays/field/records/field_battle_status.h"
#include "overlays/field/script/field_script.h"
#include "overlays/field/script/field_script_calls.h"

namespace {

using records_fakes::entries;
using records_fakes::last_diagnostic;

// Party stats equal their base values, so nothing drifts, and status flag 1 blocks natural
// healing. A test therefore sees only the changes it sets up. Frame 1 is not a multiple of 16,
// which keeps the periodic drain out as well.
class FieldTickTest : public FieldRecordsTest {
protected:
    void SetUp() override {
        FieldRecordsTest::SetUp();
        for (int k = 0; k < 3; ++k) {
            FieldStatusRecord& r = fighter(k, k);
            std::fill(std::begin(r.stats), std::end(r.stats), 50);
            std::fill(std::begin(r.base_stats), std::end(r.base_stats), 50);
            r.status_flags = 1;  // no natural healing unless a test wants it
        }
        run_battle();
        frame(1);
    }
    // The tick takes its periods from this counter, so tests set it by hand to land on or beside a
    // period.
    void frame(std::uint32_t count) { g_field_runtime->frame_count = count; }
    FieldStatusRecord& record(int index) { return g_field_battle_context.records[index]; }
};

// Timers count as signed values, and 0 means "no timer", not "expired". Timer 0 goes from 1 to 0
// and must clear its flag in that same tick, or the effect would become permanent. Timer 3 is
// negative and is cleared as well. Effects 1 and 2 remain, giving 0x06.
TEST_F(FieldTickTest, TimersRunDownAndClearTheirEffects) {
    FieldStatusRecord& monster = fighter(5, 5);
    monster.state->flags = 0x0F;
    monster.status_timers[0] = 1;
    monster.status_timers[1] = 0;
    monster.status_timers[2] = 5;
    monster.status_timers[3] = 0x8000;  // negative: cleared at once
    field_tick_battle_status();
    EXPECT_EQ(monster.state->flags, 0x06u);
    EXPECT_EQ(monster.status_timers[0], 0);
    EXPECT_EQ(monster.status_timers[2], 4);
    EXPECT_EQ(monster.status_timers[3], 0);
    field_tick_battle_status();
    EXPECT_EQ(monster.state->flags, 0x06u) << "an effect without a timer stays";
}

TEST_F(FieldTickTest, NothingRunsWhenTheBattleIsStoppedOrGone) {
    // With 1 frame left, a single tick that ran would expire this timer and clear the flag, so any
    // work done would show.
    record(1).status_timers[0] = 1;
    record(1).state->flags = 1;
    g_field_battle_context.state = FIELD_BATTLE_STOPPED;
    field_tick_battle_status();
    g_field_battle = nullptr;
    field_tick_battle_status();
    EXPECT_EQ(record(1).status_timers[0], 1);
    EXPECT_TRUE(records_fakes::world().log.empty());
}

// A pair lends in both directions: each member's slot receives the other's ability code. Codes of
// the form 0x6n clear effect n on the receiver, and 0x7n raise its stat n.
TEST_F(FieldTickTest, PairedMembersLendEachOtherTheirCompanionAbilities) {
    record(0).companion_ability = 0x60 + 4;  // clears effect 4
    record(1).companion_ability = 6;         // the hero's gauge
    record(2).companion_ability = 0x70 + 2;  // raises stat 2
    record(0).state->flags = 1u << 4;
    record(0).status_timers[4] = 90;
    record(1).state->flags = 1u << 4;
    // The list is flat, two members per pair, and 255 ends it. The pair's position picks the slot:
    // (0, 1) fills slot 0 of both members and (1, 2) fills slot 1, so member 1 ends up with both
    // slots in use.
    records_fakes::world().pair_list = {0, 1, 1, 2, 255};
    field_tick_battle_status();
    EXPECT_EQ(record(0).status_slots[0], 6);
    EXPECT_EQ(record(1).status_slots[0], 0x64);
    EXPECT_EQ(record(1).status_slots[1], 0x72);
    EXPECT_EQ(record(2).status_slots[1], 6);
    EXPECT_EQ(record(0).state->technique_gauge, 255);
    EXPECT_EQ(record(2).state->technique_gauge, 0) << "only the hero's gauge fills";
    EXPECT_EQ(record(1).state->flags, 0u);
    // The raise uses a factor of 10 eighths: 50 * 10 / 8 = 62.5, cut to 62.
    EXPECT_EQ(record(1).stats[2], 62);
    EXPECT_EQ(entries("event"), (std::vector<std::string>{"event 1 12 6", "event 2 12 6"}));
}

// Member 0 receives code 5 from member 2 and loses effects 0 to 15 with their timers. Bit 16
// survives, so 0x1FFFF becomes 0x10000, and timer 7 drops straight to 0 instead of counting down
// to 39.
TEST_F(FieldTickTest, ACodeFiveSlotClearsEveryEffect) {
    record(2).companion_ability = 5;
    record(0).companion_ability = 3;
    record(0).state->flags = 0x1FFFF;
    record(0).status_timers[7] = 40;
    records_fakes::world().pair_list = {0, 2, 255};
    field_tick_battle_status();
    EXPECT_EQ(record(0).state->flags, 0x10000u);
    EXPECT_EQ(record(0).status_timers[7], 0);
    EXPECT_EQ(entries("event"), std::vector<std::string>{"event 2 12 6"});
}

// The first three pairs use slots 0 to 2. Member 2 is in the second and third, which leaves its
// slot 0 empty. If the fourth pair wrapped round to slot 0, member 0's code 1 would appear there.
// The diagnostic carries the count of 4.
TEST_F(FieldTickTest, AFourthPairIsReportedAndFindsNoSlot) {
    record(0).companion_ability = 1;
    records_fakes::world().pair_list = {0, 1, 0, 2, 1, 2, 2, 0, 255};
    field_tick_battle_status();
    const auto d = last_diagnostic();
    EXPECT_EQ(d.code, 111);
    EXPECT_EQ(d.first, 4);
    EXPECT_EQ(record(2).status_slots[0], 0) << "the fourth pair (2, 0) wrote nothing";
}

// No pairs are set up here, so the full gauges can only come from the variable.
TEST_F(FieldTickTest, TheFullGaugeVariableFillsTheFirstTwoMembers) {
    records_fakes::world().variables[{0, 0x0FFD}] = 1;
    field_tick_battle_status();
    EXPECT_EQ(record(0).state->technique_gauge, 255);
    EXPECT_EQ(record(1).state->technique_gauge, 255);
    EXPECT_EQ(record(2).state->technique_gauge, 0);
}

// The multiplier depends on what the hero is doing: 4 while standing gives 40 * 4 / 16 = 10
// frames, 2 while resting gives 5, and 8 in action gives 20. Healing in action also needs status
// flag bit 3, while bit 0 stops healing altogether.
TEST_F(FieldTickTest, NaturalHealingFollowsThePeriodAndTheAnimation) {
    FieldStatusRecord& hero = record(0);
    hero.status_flags = 0;
    hero.stats[4] = 60;  // period (100 - 60) * multiplier / 16
    hero.state->current_hp = 50;
    hero.companion_ability = 0;
    record(1).companion_ability = 1;
    records_fakes::world().pair_list = {0, 1, 255};
    struct Case {
        const char* what;
        std::int32_t animation;  // -2: none
        std::uint16_t status_flags;
        // Frame 20 is a multiple of 5, 10 and 20, so a row that heals nothing there was refused
        // for its state and not for its timing. Frame 25 fits the resting period of 5 but not the
        // standing period of 10.
        std::uint32_t frame;
        std::uint32_t healed;
    };
    const Case cases[] = {
        {"standing, period 10", 0, 0, 20, 2},
        {"standing, off period", 1, 0, 25, 0},
        {"resting, period 5", 49, 0, 25, 2},
        {"in action", 7, 0, 20, 0},
        {"no animation", -2, 0, 20, 0},
        {"in action but healing anyway, period 20", 7, 1u << 3, 40, 2},
        {"never heals", 0, 1, 20, 0},
    };
    for (const Case& c : cases) {
        records_fakes::world().animations.clear();
        if (c.animation != -2) records_fakes::world().animations[0] = c.animation;
        hero.status_flags = c.status_flags;
        hero.state->current_hp = 50;
        frame(c.frame);
        field_tick_battle_status();
        EXPECT_EQ(hero.state->current_hp, 50 + c.healed) << c.what;
    }
    hero.status_flags = 0;
    records_fakes::world().animations[0] = 0;
    hero.state->current_hp = 99;
    frame(20);
    field_tick_battle_status();
    EXPECT_EQ(hero.state->current_hp, 100u) << "never past the maximum";
    hero.state->current_hp = 50;
    // Flag 0x100 also drains HP on every 16th frame. Frame 20 is not one of those, so an unchanged
    // 50 shows only that healing stopped.
    hero.state->flags = 0x100;
    field_tick_battle_status();
    EXPECT_EQ(hero.state->current_hp, 50u) << "a status that stops healing";
    hero.state->flags = 0;
    sov_native_switch_hold(SOV_SWITCH_NO_NATURAL_HEALING, 1);
    field_tick_battle_status();
    EXPECT_EQ(hero.state->current_hp, 50u) << "the no-healing switch";
}

// The loss is a share of maximum HP that depends on the effect: the boss loses 2560 / 256 = 10 and
// the monster 640 / 32 = 20. Member 0's maximum of 20 is too small for its share to reach 1, so it
// loses the minimum of 1.
TEST_F(FieldTickTest, DrainEverySixteenthFrameNeverGoesBelowOneHp) {
    std::uint8_t boss_template[84] = {};
    boss_template[63] = 0x80;
    FieldStatusRecord& boss = fighter(4, 4);
    boss.templ = boss_template;
    boss.state->maximum_hp = 2560;
    boss.state->current_hp = 2000;
    boss.state->flags = 0x001;
    FieldStatusRecord& monster = fighter(5, 5);
    monster.state->maximum_hp = 640;
    monster.state->current_hp = 640;
    monster.state->flags = 0x080;
    record(1).state->flags = 0x010;
    record(1).state->current_hp = 1;
    record(2).state->flags = 0x001;  // drains monsters only
    record(2).state->current_hp = 10;
    record(0).state->flags = 0x100;
    record(0).state->maximum_hp = 20;
    record(0).state->current_hp = 5;
    record(0).stats[3] = 60;
    record(0).stats[6] = 40;
    frame(15);
    field_tick_battle_status();
    EXPECT_EQ(boss.state->current_hp, 2000u) << "not a 16th frame";
    frame(32);
    field_tick_battle_status();
    EXPECT_EQ(boss.state->current_hp, 1990u);
    EXPECT_EQ(monster.state->current_hp, 620u);
    EXPECT_EQ(record(1).state->current_hp, 1u);
    EXPECT_EQ(record(2).state->current_hp, 10u);
    EXPECT_EQ(record(0).state->current_hp, 4u) << "a loss of 0 takes 1";
    // Stats move one point at a time towards the base of 50, from above and from below. Two ticks
    // have run but only one step was taken, so the drift does not happen on every tick.
    EXPECT_EQ(record(0).stats[3], 59);
    EXPECT_EQ(record(0).stats[6], 41);
    // The floor of 1 HP must apply only to living fighters; applied to 0 HP, it would bring a
    // fallen one back.
    record(0).state->current_hp = 0;
    field_tick_battle_status();
    EXPECT_EQ(record(0).state->current_hp, 0u) << "a fallen fighter is not drained back to 1";
}

}  // namespace
