// The battle rules on fixture status records, a fixture action bank and handler slots: damage,
// elements, guards, the no-effect path, the technique gauge, the evasion roll and defeats.
#include <cstring>

#include "field_battle_fakes.h"
#include "main/main_globals.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/records/field_battle.h"
#include "overlays/field/runtime/field_battle_rules.h"

namespace {

using battle_fakes::entries;
using battle_fakes::last_diagnostic;
using battle_fakes::var;

/// The handlers in slot order of this fixture image.
void fill_handler_slots(void) {
    // The position in this list is the number a descriptor's handler byte selects. The tests rely
    // on slot 0 for plain damage and slot 7 for an action that does nothing.
    const FieldActionHandler handlers[FIELD_ACTION_HANDLERS] = {
        field_action_damage_status,      field_action_damage_drain,  field_action_damage_stat_change,
        field_action_damage_from_hp,     field_action_damage_conditional, field_action_damage_modify,
        field_action_scale_target_hp,    field_action_none,
    };
    for (int i = 0; i < FIELD_ACTION_HANDLERS; ++i) g_field_action_handlers[i] = reinterpret_cast<void*>(handlers[i]);
}

// The kind goes into the first byte, which also takes mark bits later: kind 1 reads 0xC1 once a
// heavy attacker has been bound.
FieldActionDescriptor descriptor(std::uint8_t kind, std::uint8_t power, std::uint8_t handler, std::uint32_t params = 0) {
    return FieldActionDescriptor{kind, 0, power, handler, params};
}

class FieldBattleActionTest : public FieldBattleTest {
protected:
    void SetUp() override {
        FieldBattleTest::SetUp();
        fill_handler_slots();
        // Party fighter 0 (kind 3: acts from the party page's actions) against monster 5.
        attacker = &fighter(0, 0, true);
        // The record's kind sits in the six bits from bit 10 of meta; a test that needs a
        // character clears them again.
        attacker->meta |= 3u << 10;
        attacker->power = 50;
        target = &fighter(3, 5, false);
        // With three party members and two monsters standing, one defeat does not end the battle.
        // Tests about the end lower a count to 1 first.
        battle_fakes::set_var(0, FIELD_VAR_PARTY_FIGHTERS, 3);
        battle_fakes::set_var(0, FIELD_VAR_MONSTER_FIGHTERS, 2);
    }
    /// Resolves party action `action` of attacker 0 on target 5.
    std::int32_t resolve(const FieldActionDescriptor& d, std::int32_t param = 0) {
        // The list is replaced by this one descriptor, so action index 0 finds it. The list holds
        // a copy: marks made while binding show up there and not in `d`.
        battle_fakes::world().party_actions = {d};
        blow = FieldBattleAction{0, 0, param, 5, 1};
        return field_battle_resolve_action(&blow);
    }
    /// Binds `d` directly, as a handler sees it.
    void bind(FieldActionDescriptor& d) {
        // Sets the context by hand and so skips the lookup, the guard checks and the handler call
        // of resolve(). The context keeps a pointer to `d`, which must stay alive while the rules
        // run.
        blow = FieldBattleAction{0, 0, 0, 5, 1};
        g_field_battle_context.action = &blow;
        g_field_battle_context.attacker = attacker;
        g_field_battle_context.target = target;
        g_field_battle_context.descriptor = &d;
        g_field_battle_context.action_flags = 0;
    }
    FieldStatusRecord* attacker = nullptr;
    FieldStatusRecord* target = nullptr;
    FieldBattleAction blow{};
};

TEST_F(FieldBattleActionTest, DamageFollowsTheAttackAndDefenceRule) {
    struct Case {
        std::uint32_t attack, defense;
        bool guarded;
        std::int32_t dealt;
    };
    // With the attack above the defence, half the defence comes off: 200 against 100 leaves 150. A
    // guarded 10 against 40 would be 10 - 20, which ends at 0 because the minimum of 1 does not
    // apply to guarded blows.
    const Case cases[] = {
        {100, 200, false, 25},  // 50 x 50 / 100
        {200, 100, false, 150},
        {1, 100, false, 1},     // nothing left, yet a blow deals at least 1
        {10, 40, true, 0},      // a guarded blow may deal nothing
        {60, 40, true, 40},     // guarded: attack minus half the defence
    };
    for (const Case& c : cases) {
        FieldActionDescriptor d = descriptor(0, 16, 0);
        // Binding again clears the action flags, so a guarded case does not leak into the next
        // one.
        bind(d);
        if (c.guarded) g_field_battle_context.action_flags |= FIELD_ACTION_GUARDED;
        // Far more than any case deals, so the loss of hit points equals the returned damage and
        // no clamp at zero can hide a difference.
        target->state->current_hp = 1000;
        EXPECT_EQ(field_apply_damage(c.attack, c.defense), c.dealt) << c.attack << " against " << c.defense;
        EXPECT_EQ(target->state->current_hp, 1000u - static_cast<std::uint32_t>(c.dealt));
    }
}

TEST_F(FieldBattleActionTest, StatusSlotsScaleTheDamage) {
    FieldActionDescriptor d = descriptor(1, 16, 0);
    bind(d);
    attacker->status_slots[0] = attacker->status_slots[1] = 57;  // kind 1 x 3/2, twice
    target->status_slots[0] = 49;                                 // kind 1 / 2
    // The last halving drops the fraction: 225 / 2 is 112.
    EXPECT_EQ(field_apply_status_multipliers(100), 112);          // 100 -> 150 -> 225 -> 112
    attacker->modifier_flags = 1;
    EXPECT_EQ(field_apply_attacker_double(7), 14);
}

TEST_F(FieldBattleActionTest, ResistanceHalvesOrQuartersTheAttack) {
    struct Case {
        std::uint8_t defense_a, defense_b;
        std::uint32_t attack;
    };
    // The two defence values are added: a sum of 8 still halves the attack, 9 quarters it. Both
    // elements match in each case, yet 100 becomes 50 in the first, so the cut is made once and
    // not per element.
    const Case cases[] = {{4, 4, 50}, {4, 5, 25}, {0, 0, 50}};
    for (const Case& c : cases) {
        FieldActionDescriptor d = descriptor(0, 16, 0);
        bind(d);
        target->resist_elements = 0x03;
        // The slots map an element bit to its place in element_defense: bit 0 reads entry 2 and
        // bit 1 reads entry 6.
        g_field_element_resist_slots[0] = 2;
        g_field_element_resist_slots[1] = 6;
        target->element_defense[2] = c.defense_a;
        target->element_defense[6] = c.defense_b;
        std::uint32_t attack = 100;
        field_apply_element_modifiers(0x03, &attack);
        EXPECT_EQ(attack, c.attack) << int(c.defense_a) << "+" << int(c.defense_b);
        // The elements of the blow are also left in the target's variables.
        EXPECT_EQ(var(5, FIELD_VAR_LAST_ELEMENTS), 0x03);
    }
}

TEST_F(FieldBattleActionTest, WeaknessScalesByTheAttackersElements) {
    FieldActionDescriptor d = descriptor(0, 16, 0);
    bind(d);
    target->weak_elements = 0x05;
    // The target is weak to element 0 as well, but the blow carries only element 2. If this 2 were
    // counted the result would be above 150.
    attacker->element_attack[0] = 2;
    attacker->element_attack[2] = 1;
    std::uint32_t attack = 100;
    field_apply_element_modifiers(0x04, &attack);
    EXPECT_EQ(attack, 150u);  // element 2 only: 100 x (1 + 5) / 4
}

TEST_F(FieldBattleActionTest, AHitDealsDamageRaisesTheGaugeAndSendsTheEvents) {
    attacker->stats[0] = 50;
    target->stats[1] = 50;
    target->equipment_stats[0] = 10;
    const std::int32_t result = resolve(descriptor(0, 16, 0, 0x10));
    EXPECT_EQ(result, 0);
    // Only a loss is checked here; exact amounts belong to the damage rule test.
    EXPECT_LT(target->state->current_hp, 100u);
    EXPECT_EQ(attacker->state->technique_gauge, 4);
    // The order counts: the attacker's event comes before the target's.
    EXPECT_EQ(entries("event"), (std::vector<std::string>{"event 0 12 4", "event 5 12 1"}));
    EXPECT_EQ(entries("hit"), std::vector<std::string>{"hit 5 0"});
}

TEST_F(FieldBattleActionTest, NoPowerOrAShieldedTargetTakesTheNoEffectPath) {
    for (const bool shielded : {false, true}) {
        // Fresh records and an empty log for the second pass. Each pass has one cause alone: no
        // power without a shield, then full power against a shield.
        SetUp();
        if (shielded) target->status_slots[2] = 11;
        // The attacker's low byte and the target's high byte are filled to show that a blow
        // without effect still uses up these modifiers.
        attacker->modifier_flags = 0xFF;
        target->modifier_flags = 0xFF000000u;
        const std::int32_t result = resolve(descriptor(0, shielded ? 16 : 0, 0));
        EXPECT_EQ(result, 0);
        EXPECT_EQ(target->state->current_hp, 100u);
        EXPECT_EQ(entries("event"), std::vector<std::string>{"event 5 12 0"});
        EXPECT_EQ(attacker->state->technique_gauge, 0);
        EXPECT_EQ(target->modifier_flags, 0u);
        EXPECT_EQ(attacker->modifier_flags, 0u);
    }
}

TEST_F(FieldBattleActionTest, GuardFlagsBlockOrVoidBeforeTheHandler) {
    // The guard bits are in the upper half of meta; the unsigned constant keeps the shift clear of
    // signed overflow.
    target->meta |= 0x8000u << 16;
    EXPECT_EQ(resolve(descriptor(0, 16, 0)), 1);
    EXPECT_EQ(entries("event"), std::vector<std::string>{"event 5 12 0"});
    // Keeps the lower half and swaps the guard bit. The first bit returns 1 and sends a zero
    // event, this one returns 2; neither costs hit points.
    target->meta = (target->meta & 0xFFFF) | (0x4000u << 16);
    EXPECT_EQ(resolve(descriptor(0, 16, 0)), 2);
    EXPECT_EQ(target->state->current_hp, 100u);
}

TEST_F(FieldBattleActionTest, AnEmptyHandlerSlotIsNeverCalled) {
    // Slot 3 is emptied after the fixture filled it. The blow then ends like one without effect,
    // returns 0 and leaves a diagnostic.
    g_field_action_handlers[3] = nullptr;
    EXPECT_EQ(resolve(descriptor(0, 16, 3)), 0);
    const battle_fakes::Diagnostic d = last_diagnostic();
    EXPECT_EQ(d.status, 0x8001);
    EXPECT_EQ(d.code, 101);
    EXPECT_EQ(entries("event"), std::vector<std::string>{"event 5 12 0"});
    EXPECT_EQ(resolve(descriptor(0, 16, 9)), 0);
    // The diagnostic carries the handler number that could not be used.
    EXPECT_EQ(last_diagnostic().first, 9);
}

TEST_F(FieldBattleActionTest, NoBattleOrAFinishedOneResolvesNothing) {
    g_field_battle_context.state = FIELD_BATTLE_STOPPED;
    EXPECT_EQ(resolve(descriptor(0, 16, 0)), 1);
    g_field_battle = nullptr;
    EXPECT_EQ(resolve(descriptor(0, 16, 0)), 1);
    EXPECT_EQ(target->state->current_hp, 100u);
    // The refused calls send no events and log no hits.
    EXPECT_TRUE(battle_fakes::world().log.empty());
}

TEST_F(FieldBattleActionTest, TheGaugeStopsAt255) {
    FieldActionDescriptor d = descriptor(0, 16, 0);
    d.intensity_shift = 1;
    bind(d);
    attacker->status_slots[0] = 7;
    // Only 5 below the limit, so a raise that passes it must stop at 255 instead of wrapping round
    // in a byte.
    attacker->state->technique_gauge = 250;
    field_battle_raise_attacker_intensity();
    EXPECT_EQ(attacker->state->technique_gauge, 255);
    attacker->state->technique_gauge = 10;
    // Bit 9 is the state flag a defeated member gets; with it set the gauge stays where it is.
    attacker->state->flags = 1u << 9;
    field_battle_raise_attacker_intensity();
    EXPECT_EQ(attacker->state->technique_gauge, 10);
}

TEST_F(FieldBattleActionTest, EvasionOf100AlwaysSucceedsAnd0AlwaysFails) {
    FieldBattleAction roll{0, 0, 0, 5, 1};
    // The highest attacker value must not shift either extreme. The roll is random, hence the 50
    // repeats; -1 means evaded and 0 means not.
    attacker->stats[0] = 255;
    for (int i = 0; i < 50; ++i) {
        target->evasion = 100;
        EXPECT_EQ(field_battle_roll_evasion(&roll), -1);
        target->evasion = 0;
        EXPECT_EQ(field_battle_roll_evasion(&roll), 0);
    }
}

TEST_F(FieldBattleActionTest, AHeavyAttackerMarksTheDescriptorInItsTable) {
    battle_fakes::world().party_actions = {descriptor(1, 16, 7)};
    attacker->status_slots[0] = 4;
    FieldBattleAction action{0, 0, 0, 5, 1};
    field_battle_bind_action(&action, 1);
    // The mark 0xC0 is added to kind 1 in the table entry itself, so a later bind of the same
    // entry sees it.
    EXPECT_EQ(battle_fakes::world().party_actions[0].flags, 0xC1);
    // The attacker's power of 50 comes out half as large again.
    EXPECT_EQ(g_field_battle_context.power, 75);
}

TEST_F(FieldBattleActionTest, AWeaponActionReadsTheBankTableByTheWeaponsBytes) {
    attacker->meta &= ~(0x3Fu << 10);  // a character
    g_saved_game.layout.characters[0].equipment[0].derived.bytes[2] = 3;
    g_saved_game.layout.characters[0].equipment[0].status_flags = 0x20;
    auto* bank = g_field_default_action_bank;
    const std::int32_t table0 = 16;
    // The bank begins with the byte offset of its first table. Descriptors are 8 bytes, so the
    // entry wanted here starts at 16 + 8 x 4 = 48.
    std::memcpy(bank, &table0, 4);
    const FieldActionDescriptor want = descriptor(2, 9, 7);
    std::memcpy(bank + table0 + 8 * 4, &want, sizeof want);
    FieldBattleAction action{0, 2, 1, 5, 1};
    field_battle_bind_action(&action, 1);
    // Compares addresses, since the context must point into the bank and not at a copy.
    ASSERT_EQ(reinterpret_cast<std::uint8_t*>(g_field_battle_context.descriptor), bank + table0 + 8 * 4);
    EXPECT_EQ(g_field_battle_context.power_flags, 0x20);
    // An entry past the bank's end gives no descriptor instead of a read beyond it.
    const std::int32_t far = FIELD_ACTION_BANK_BYTES - 8;
    // Only one descriptor fits between this offset and the bank's end. The entry asked for is the
    // fifth and would start 24 bytes past it.
    std::memcpy(bank, &far, 4);
    field_battle_bind_action(&action, 1);
    EXPECT_EQ(g_field_battle_context.descriptor, nullptr);
}

TEST_F(FieldBattleActionTest, FellingTheLastMonsterFinishesTheBattle) {
    battle_fakes::set_var(0, FIELD_VAR_MONSTER_FIGHTERS, 1);
    // An unguarded blow deals at least 1, so this one fells the target whatever the exact damage.
    target->state->current_hp = 1;
    EXPECT_EQ(resolve(descriptor(0, 16, 0)), 0);
    EXPECT_EQ(var(0, FIELD_VAR_MONSTER_FIGHTERS), 0);
    // Result 2 is the party's win; a lost battle gives 1.
    EXPECT_EQ(var(0, FIELD_VAR_BATTLE_RESULT), 2);
    EXPECT_NE(g_field_battle_context.state & FIELD_BATTLE_STOPPED, 0u);
    EXPECT_EQ(entries("event 128"), std::vector<std::string>{"event 128 13 1"});
    EXPECT_EQ(entries("defeat"), std::vector<std::string>{"defeat 5 33"});
    EXPECT_FALSE(field_status_active(*target));
    // The stopped state set by the defeat makes further blows return 1.
    EXPECT_EQ(resolve(descriptor(0, 16, 0)), 1);
}

class FieldBattleDefeatTest : public FieldBattleActionTest {
protected:
    /// Party member 1 carrying a revive special in its second armour piece.
    FieldStatusRecord& reviver(void) {
        FieldStatusRecord& member = fighter(1, 1, true, 0);
        member.status_flags = 1u << 1;
        FieldItemRecord& item = g_saved_game.layout.characters[1].equipment[2];
        item.name[0] = 'a';
        item.effect_index = 2;
        item.special_ids[0] = 255;
        // The revival is in the second special slot. 255 marks a slot without a special, and is
        // what this slot becomes once the revival is used.
        item.special_ids[1] = 88;
        return member;
    }
};

TEST_F(FieldBattleDefeatTest, TheLastMemberWithARevivalStandsUpAtOnce) {
    FieldStatusRecord& member = reviver();
    battle_fakes::set_var(0, FIELD_VAR_PARTY_FIGHTERS, 1);
    EXPECT_EQ(field_battle_handle_defeat(&member), 0);
    EXPECT_EQ(member.state->current_hp, 100u);
    // Standing up at once uses the item: its special and its effect index are cleared. The party
    // count stays at 1, so the battle goes on.
    EXPECT_EQ(g_saved_game.layout.characters[1].equipment[2].special_ids[1], 255);
    EXPECT_EQ(g_saved_game.layout.characters[1].equipment[2].effect_index, 0);
    EXPECT_EQ(var(0, FIELD_VAR_PARTY_FIGHTERS), 1);
    EXPECT_EQ(entries("spawn"), std::vector<std::string>{"spawn 1 44"});
    EXPECT_TRUE(entries("revive").empty());
}

TEST_F(FieldBattleDefeatTest, AMemberFelledWhileOthersStandRevivesLater) {
    struct Case {
        std::uint16_t flags;
        const char* revive;
    };
    // Bit 1 is set in both cases. Bit 5 on top of it halves the last number of the revival from
    // 900 to 450.
    const Case cases[] = {{1u << 1, "revive 1 30 44 -1 900"}, {(1u << 1) | (1u << 5), "revive 1 30 44 -1 450"}};
    for (const Case& c : cases) {
        SetUp();
        FieldStatusRecord& member = reviver();
        member.status_flags = c.flags;
        battle_fakes::set_var(0, FIELD_VAR_PARTY_FIGHTERS, 2);
        // The fallen member is the watched record, so its defeat has to reset the watch to -1.
        battle_fakes::set_var(0, FIELD_VAR_WATCHED_RECORD, 1);
        EXPECT_EQ(field_battle_handle_defeat(&member), 0);
        EXPECT_EQ(entries("revive"), std::vector<std::string>{c.revive});
        EXPECT_EQ(var(0, FIELD_VAR_PARTY_FIGHTERS), 1);
        EXPECT_EQ(var(0, FIELD_VAR_WATCHED_RECORD), -1);
        EXPECT_EQ(member.state->flags, 1u << 9);
        // The revival is only scheduled here, so the item still holds its special.
        EXPECT_EQ(g_saved_game.layout.characters[1].equipment[2].special_ids[1], 88);
    }
}

TEST_F(FieldBattleDefeatTest, TheLastMemberWithoutARevivalLosesTheBattle) {
    // The same member without the special item, so nothing can stop the defeat.
    FieldStatusRecord& member = fighter(1, 1, true, 0);
    battle_fakes::set_var(0, FIELD_VAR_PARTY_FIGHTERS, 1);
    // Takes the record's number, where the tests above pass the record to
    // field_battle_handle_defeat.
    field_battle_defeat_record(1);
    EXPECT_EQ(var(0, FIELD_VAR_BATTLE_RESULT), 1);
    EXPECT_EQ(entries("event 128"), std::vector<std::string>{"event 128 13 1"});
    EXPECT_EQ(member.state->flags, 1u << 9);
}

}  // namespace
