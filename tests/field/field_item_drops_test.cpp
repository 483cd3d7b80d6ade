// The defeat drop roll and its four handlers, the pickup rewards and the stackable item counters,
// on a fixture battle resource and seeded random numbers.
#include <cstring>

#include "core/game_random.h"
#include "core/unit.h"
#include "field/reward_feed.h"
#include "main/main_globals.h"
#include "mods/switches.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_queries.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/field_session.h"
#include "overlays/field/records/field_battle_context.h"
#include "overlays/field/records/field_battle_resource.h"
#include "overlays/field/records/field_item_drops.h"
#include "overlays/field/runtime/field_runtime_context.h"
#include "overlays/field/script/field_script.h"
#include "overlays/field/script/field_script_calls.h"
#include "overlays/field/script/field_script_commands.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/field/text/field_text.h"
#include "field_item_fixture.h"

// Declared without a bound, so sizeof is not available here; the name table test looks the size up
// in the unit's list of globals.
extern std::uint8_t g_field_item_name_table[];

namespace {

constexpr int k_template_at = 16;    ///< the template table within the battle resource
constexpr int k_template_bytes = 84;
// Has to lie past the template table, which ends at 16 + 8 + 84 = 108.
constexpr int k_rewards_at = 128;    ///< the reward table

// Sets up one defeated monster with key 5, whose template lies in a battle resource built by hand.
// templ_ and rewards_ are only the source: changes to them take effect at the next build().
// Stackable drops are read back from actor record 5.
class FieldDropTest : public FieldItemTest {
protected:
    void SetUp() override {
        FieldItemTest::SetUp();
        // A drop slot names its handler by index into this table, so the order fixes the meaning
        // of the handler byte: 0 pickups, 1 restore, 2 counter, 3 template item.
        g_field_drop_handlers[0] = reinterpret_cast<void*>(&field_drop_pickups);
        g_field_drop_handlers[1] = reinterpret_cast<void*>(&field_drop_restore);
        g_field_drop_handlers[2] = reinterpret_cast<void*>(&field_drop_counter);
        g_field_drop_handlers[3] = reinterpret_cast<void*>(&field_drop_template_item);
        // Zero counts leave just slot 0 to roll, which makes the result fixed until a test raises
        // a count.
        std::memset(g_field_drop_slots_by_level, 0, sizeof g_field_drop_slots_by_level);
        // Slot k of the template drops stackable kind 100 + k through the counter handler.
        for (int k = 0; k < FIELD_TEMPLATE_DROP_COUNT; ++k) drop(k, 2, 100 + k);
        templ_[FIELD_TEMPLATE_ID] = 3;
        build();
        monster_.meta = 5 | FIELD_STATUS_ACTIVE;
        monster_.state = &g_field_object_states[5];
    }
    // Each slot is two bytes, the handler index and the value passed to it. The edit reaches the
    // monster only after build().
    void drop(int slot, std::uint8_t handler, std::uint8_t value) {
        templ_[FIELD_TEMPLATE_DROPS + 2 * slot] = handler;
        templ_[FIELD_TEMPLATE_DROPS + 2 * slot + 1] = value;
    }
    /// The battle resource: head, the one-template table and a reward table of `rewards_`.
    void build() {
        // The reward table has a four-byte head and 68 bytes per entry: a four-byte key, then the
        // item record, which must fit in the remaining 64.
        std::vector<std::uint8_t> battle(k_rewards_at + 4 + 68 * rewards_.size(), 0);
        // The words at 4 and 8 give the offsets of the template and reward tables from the start
        // of the resource.
        put32(battle, 4, k_template_at);
        put32(battle, 8, k_rewards_at);
        put32(battle, k_template_at, 1);
        // Template offsets count from their own table: 16 + 8 = 24 is where the template is
        // copied.
        put32(battle, k_template_at + 4, 8);
        std::memcpy(battle.data() + k_template_at + 8, templ_, sizeof templ_);
        put16(battle, k_rewards_at + 2, static_cast<std::uint16_t>(rewards_.size()));
        for (std::size_t k = 0; k < rewards_.size(); ++k) {
            put32(battle, k_rewards_at + 4 + 68 * k, static_cast<std::uint32_t>(rewards_[k].first));
            std::memcpy(battle.data() + k_rewards_at + 8 + 68 * k, &rewards_[k].second, sizeof(FieldItemRecord));
        }
        set_resources({{1, battle}});
        // Points into the installed resource, because the local buffer is gone when build()
        // returns. A test that wants another pointer has to set it after build().
        monster_.templ = static_cast<std::uint8_t*>(field_find_resource(1)) + k_template_at + 8;
    }
    /// The stackable kind the monster's actor record now holds, or -1.
    std::int32_t dropped_kind(void) {
        // The pickup word is either a stackable kind in the low byte with the flag set, or the key
        // of an equipment record, which answers -1 here.
        const std::uint16_t pickup = g_field_runtime_context.actors[5].pickup;
        return (pickup & FIELD_PICKUP_STACKABLE) != 0 ? pickup & 0xFF : -1;
    }
    // The level is kept from bit 1 upward, so 15 is stored as 30. The assignment also clears the
    // other bits of the field.
    void set_level(std::uint32_t level) { monster_.state->hud = level << 1; }

    std::uint8_t templ_[k_template_bytes]{};
    std::vector<std::pair<std::int32_t, FieldItemRecord>> rewards_;
    FieldStatusRecord monster_{};
};

// Level 15 still reads entry 0, whose count is 0, so every seed must give slot 0 and kind 100.
// Level 16 reads entry 1 with 7.
TEST_F(FieldDropTest, LevelsUpTo15UseTheFirstSlotCountAndNoSlotsMeansSlotZero) {
    g_field_drop_slots_by_level[1] = 7;
    // Actor records 0-2 are the party's; the monster's key 5 is an active record of its own.
    g_field_runtime_context.actors[5].id = 5;
    // The drop is stored in the actor record that carries the monster's key, so that record has to
    // be active.
    g_field_runtime_context.actors[5].flags = FIELD_ACTOR_RECORD_ACTIVE;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        sov_native_srand(seed);
        set_level(15);
        ASSERT_EQ(field_roll_defeat_drop(&monster_), FIELD_DROP_ITEM);
        EXPECT_EQ(dropped_kind(), 100) << "seed " << seed;
    }
    // The roll is random, so it is enough that one of 40 seeds leaves slot 0.
    bool reached_other = false;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        sov_native_srand(seed);
        set_level(16);
        field_roll_defeat_drop(&monster_);
        reached_other |= dropped_kind() != 100;
    }
    EXPECT_TRUE(reached_other) << "level 16 uses the second count";
}

TEST_F(FieldDropTest, FavouredFirstSlotsSkipTheTwoCoinsOfTheLowBits) {
    g_field_runtime_context.actors[5].id = 5;
    g_field_runtime_context.actors[5].flags = FIELD_ACTOR_RECORD_ACTIVE;
    // With bit 27 set the roll does not scatter below its limit: a count of 2 gives slot 2, kind
    // 102, for every seed.
    g_field_drop_slots_by_level[0] = 2;
    monster_.modifier_flags = 1u << 27;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        sov_native_srand(seed);
        field_roll_defeat_drop(&monster_);
        EXPECT_EQ(dropped_kind(), 102) << "both tested bits are cleared: the limit a = 2";
    }
    // Bit 27 stays set and bit 26 adds two to the count: 0 + 2 = 2, the same slot as before.
    g_field_drop_slots_by_level[0] = 0;
    monster_.modifier_flags |= 1u << 26;  // two more slots: a = 2 again
    sov_native_srand(3);
    field_roll_defeat_drop(&monster_);
    EXPECT_EQ(dropped_kind(), 102);
}

TEST_F(FieldDropTest, BadHandlersAndMissingRecordsGiveNoDrop) {
    // Four handlers are installed, so index 4 is the first one out of range and is refused.
    drop(0, 4, 1);
    build();
    EXPECT_EQ(field_roll_defeat_drop(&monster_), -1);
    EXPECT_EQ(field_roll_defeat_drop(nullptr), -1);
    // The restore handler gives the large one when a random byte lies below the value, which
    // cannot happen at 0.
    drop(0, 1, 0);
    build();
    EXPECT_EQ(field_roll_defeat_drop(&monster_), FIELD_DROP_RESTORE_SMALL) << "below 0 never";
    drop(0, 1, 255);
    build();
    // Comes after build(), which would set the pointer again.
    monster_.templ = nullptr;
    EXPECT_EQ(field_roll_defeat_drop(&monster_), -1) << "no template";
}

// The value packs two counts, 3 in the high nibble and 5 in the low one. A boss puts them in bytes
// 0 and 2, others in bytes 1 and 3. Bit 31 moves both into byte 3, 3 + 5 = 8. The fields at bits
// 24 and 28 add to the counts: 3 + 1 = 4 and 5 + 2 = 7.
TEST_F(FieldDropTest, PickupCountersSplitBetweenBossAndOthers) {
    struct Case {
        std::uint8_t value;
        std::uint32_t modifiers;
        bool boss;
        std::uint8_t want[4];
    };
    const Case cases[] = {
        {0x35, 0, false, {0, 3, 0, 5}},
        {0x35, 0, true, {3, 0, 5, 0}},
        {0x35, 1u << 31, false, {0, 0, 0, 8}},
        {0x35, (2u << 28) | (1u << 24), false, {0, 4, 0, 7}},
    };
    for (const Case& c : cases) {
        templ_[FIELD_TEMPLATE_FLAGS] = c.boss ? 0x80 : 0;
        build();
        monster_.modifier_flags = c.modifiers;
        // The loop does not clear the signal bytes between cases, so the handler has to write all
        // four, the zeros included.
        EXPECT_EQ(field_drop_pickups(0, c.value, &monster_), FIELD_DROP_PICKUPS);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(monster_.state->signal[k], c.want[k]) << "byte " << k;
    }
}

TEST_F(FieldDropTest, RestoreCompareTheRandomLowByteAndTemplateItemsKeyByTemplate) {
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        sov_native_srand(seed);
        // A random byte is at most 255, so 256 gives the large restore for any seed and 0 the
        // small one.
        EXPECT_EQ(field_drop_restore(1, 256, &monster_), FIELD_DROP_RESTORE_LARGE);
        EXPECT_EQ(field_drop_restore(1, 0, &monster_), FIELD_DROP_RESTORE_SMALL);
    }
    g_field_runtime_context.actors[5].id = 5;
    g_field_runtime_context.actors[5].flags = FIELD_ACTOR_RECORD_ACTIVE;
    EXPECT_EQ(field_drop_template_item(3, 2, &monster_), FIELD_DROP_ITEM);
    // The key is the value plus 16 times the template id, which SetUp made 3: 2 + 48 = 50, without
    // the stackable flag.
    EXPECT_EQ(g_field_runtime_context.actors[5].pickup, 2 + 16 * 3);
}

// Adds a hero as object 0, an active actor 4 to carry pickups and a small name table. The battle
// state of 30 serves as the base level of the experience rewards.
class FieldRewardTest : public FieldDropTest {
protected:
    void SetUp() override {
        FieldDropTest::SetUp();
        g_field_battle_context.state = 30;
        g_field_battle_context.records[0].meta = 0 | FIELD_STATUS_ACTIVE;
        // Gives the other records a different key, so that a search for object 0 meets the hero's
        // record alone.
        for (int k = 1; k < FIELD_BATTLE_RECORDS; ++k) g_field_battle_context.records[k].meta = 200;
        std::strcpy(reinterpret_cast<char*>(game().characters[0].name), "hero");
        game().characters[0].progress.level = 99;
        g_field_runtime_context.actors[4].id = 4;
        g_field_runtime_context.actors[4].flags = FIELD_ACTOR_RECORD_ACTIVE;
        // Names of kinds 0-9 at offsets 20 + 4k: "Ak" with k as a digit.
        std::memset(g_field_item_name_table, 0, 64);
        // The ten 16-bit offsets fill bytes 0 to 19, so the texts begin at 20. Each takes four
        // bytes, and the last ends inside the 64 that were cleared, which supplies the
        // terminators.
        for (int k = 0; k < 10; ++k) {
            put_name(k, 20 + 4 * k);
            g_field_item_name_table[20 + 4 * k] = 'A';
            g_field_item_name_table[21 + 4 * k] = static_cast<std::uint8_t>('0' + k);
        }
    }
    // Offsets count from the start of the table. The copy by bytes is needed because the table is
    // declared as single bytes.
    static void put_name(int kind, std::uint16_t offset) { std::memcpy(g_field_item_name_table + 2 * kind, &offset, 2); }
    std::uint32_t experience(void) { return game().characters[0].progress.experience; }
    // Reads rows by index until the feed reports that there is none, so an empty result means
    // nothing was shown.
    std::vector<SovRewardFeedRow> feed(void) {
        std::vector<SovRewardFeedRow> rows;
        SovRewardFeedRow row;
        for (int k = 0; sov_reward_feed_row(k, &row) != 0; ++k) rows.push_back(row);
        return rows;
    }
};

TEST_F(FieldRewardTest, OrbsGiveExperienceByTheBaseLevelAndMoney) {
    field_grant_reward(0, 0, 0);
    EXPECT_EQ(experience(), 200u) << "10 x ((30 - 10) / 2 + 10)";
    // Kind 1 gives the base amount once, 20 at level 30, where kind 0 gave it ten times.
    field_grant_reward(0, 0, 1);
    EXPECT_EQ(experience(), 220u);
    // Up to level 10 the level itself is the base amount, with no halving: 220 + 7 = 227.
    g_field_battle_context.state = 7;
    field_grant_reward(0, 0, 1);
    EXPECT_EQ(experience(), 227u);
    field_grant_reward(0, 0, 2);
    field_grant_reward(0, 0, 3);
    EXPECT_EQ(game().money, 60u);
    EXPECT_TRUE(feed().empty()) << "the feed is off";
}

TEST_F(FieldRewardTest, TheFeedShowsExperienceMoneyAndItemsForThePartyOnly) {
    sov_native_switch_hold(SOV_SWITCH_BATTLE_REWARDS_FEED, 1);
    field_grant_reward(0, 0, 1);
    // Object 5 is outside the party, so its money leaves no row and the item below becomes the
    // second one.
    field_grant_reward(5, 0, 2);
    g_field_runtime_context.actors[4].pickup = FIELD_PICKUP_STACKABLE | 3;
    // Kind 4 hands over what the actor named by the second argument carries, here stackable kind
    // 3.
    field_grant_reward(0, 4, 4);
    const auto rows = feed();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].kind, SOV_REWARD_FEED_EXPERIENCE);
    EXPECT_EQ(rows[0].amount, 20);
    EXPECT_EQ(rows[1].kind, SOV_REWARD_FEED_ITEM);
    EXPECT_EQ(rows[1].amount, 1);
    EXPECT_EQ(game().item_counts[3], 1);
}

TEST_F(FieldRewardTest, HealingAndUnknownKinds) {
    FieldObjectState& hero = g_field_object_states[1];
    hero.maximum_hp = 200;
    hero.current_hp = 10;
    // Kind 5 heals 50 and kind 6 heals 100 of a maximum of 200, so neither step reaches the upper
    // limit.
    field_grant_reward(1, 0, 5);
    EXPECT_EQ(hero.current_hp, 60u);
    field_grant_reward(1, 0, 6);
    EXPECT_EQ(hero.current_hp, 160u);
    // An unknown kind changes nothing checked here but reports 300 together with the source 9 and
    // the kind 7.
    field_grant_reward(1, 9, 7);
    EXPECT_EQ(diagnostic(), (std::vector<std::int32_t>{0x8001, 300, 9, 7}));
}

TEST_F(FieldRewardTest, ActorPickupsReceiveStackablesOrCopyTheRewardTablesItem) {
    g_field_runtime_context.actors[4].pickup = FIELD_PICKUP_STACKABLE | 2;
    field_grant_actor_pickup(99, 4);
    EXPECT_EQ(game().item_counts[2], 1);
    ASSERT_EQ(g_field_dialog_item_count, 1);
    EXPECT_EQ(g_field_dialog_item_quantities[0], 1);
    // Comparing three bytes takes in the terminator, so a longer name would fail.
    EXPECT_EQ(std::memcmp(g_field_dialog_item_texts[0], "A2", 3), 0);

    FieldItemRecord sword = item_of(FIELD_ITEM_WEAPON, 4);
    std::strcpy(reinterpret_cast<char*>(sword.name), "sword");
    // The pickup is matched against the keys 70 and 71, not used as a position; 71 finds the
    // second entry.
    rewards_ = {{70, item_of(FIELD_ITEM_ARMOR, 1)}, {71, sword}};
    build();
    g_field_runtime_context.actors[4].pickup = 71;
    // Takes slot 0, so the copied sword must go to slot 1.
    game().items[0] = item_of(FIELD_ITEM_ARMOR, 0);
    field_grant_actor_pickup(0, 4);
    EXPECT_EQ(std::memcmp(game().items[1].name, "sword", 6), 0);
    ASSERT_EQ(g_field_dialog_item_count, 2);
    // Equipment is listed with quantity 0, whereas a stackable item is listed with 1.
    EXPECT_EQ(g_field_dialog_item_quantities[1], 0);

    g_field_runtime_context.actors[4].pickup = 72;
    field_grant_actor_pickup(0, 4);
    EXPECT_EQ(g_field_dialog_item_count, 2) << "an unmatched key grants nothing";
    EXPECT_EQ(game().items[2].name[0], 0);
}

TEST_F(FieldRewardTest, CountersStopAt99And0AndRefuseKind255) {
    game().item_counts[4] = 99;
    field_receive_item(4);
    EXPECT_EQ(game().item_counts[4], 99);
    field_consume_item(5);
    EXPECT_EQ(game().item_counts[5], 0);
    EXPECT_EQ(field_get_item_count(4), 99);
    // Kind 5 was handled in between, so the macro has to hold the name for the last call, which
    // asked about kind 4.
    EXPECT_EQ(std::memcmp(g_field_text_macros[0].text, "A4", 3), 0) << "macro 0 names the item";
    EXPECT_EQ(g_field_text_macros[0].character_limit, 21);

    // Kind 255 is refused by all three functions, each with its own number: 113 for receiving, 114
    // for consuming and 112 for counting. The counter at 255 stays untouched.
    field_receive_item(255);
    EXPECT_EQ(diagnostic(), (std::vector<std::int32_t>{0x8001, 113, 255, 0}));
    field_consume_item(255);
    EXPECT_EQ(diagnostic(), (std::vector<std::int32_t>{0x8001, 114, 255, 0}));
    EXPECT_EQ(field_get_item_count(255), 0);
    EXPECT_EQ(diagnostic(), (std::vector<std::int32_t>{0x8001, 112, 255, 0}));
    EXPECT_EQ(game().item_counts[255], 0);
}

TEST_F(FieldRewardTest, AnItemNameEndsInsideItsTable) {
    const SovUnit* field = sov_unit_find("field");
    ASSERT_NE(field, nullptr);
    std::size_t size = 0;
    // The table's real size comes from the unit's global list, since the declaration above carries
    // none.
    for (std::size_t i = 0; i < field->global_count; ++i)
        if (std::strcmp(field->globals[i].name, "g_field_item_name_table") == 0) size = field->globals[i].host_size;
    ASSERT_GT(size, 64u);
    // The last offset at which a one-letter name still fits: the letter and its terminator take
    // the final two bytes.
    put_name(9, static_cast<std::uint16_t>(size - 2));
    g_field_item_name_table[size - 2] = 'Z';
    g_field_item_name_table[size - 1] = 0;
    EXPECT_STREQ(reinterpret_cast<const char*>(field_item_name(9)), "Z");
    g_field_item_name_table[size - 1] = 'Y';  // the terminator would lie past the table
    // An unterminated name gives an empty string, not the part that lies inside the table.
    EXPECT_STREQ(reinterpret_cast<const char*>(field_item_name(9)), "");
    // An offset equal to the size already points one byte past the end.
    put_name(9, static_cast<std::uint16_t>(size));
    EXPECT_STREQ(reinterpret_cast<const char*>(field_item_name(9)), "");
    EXPECT_STREQ(reinterpret_cast<const char*>(field_item_name(8)), "A8");
}

TEST_F(FieldRewardTest, FlagsAndEncyclopediaEntriesStayInsideTheirBits) {
    // Flag 33 is bit 1 of word 1, hence the value 2.
    EXPECT_EQ(field_set_game_flag(33), -1);
    EXPECT_EQ(game().flag_bits[1], 2u);
    const std::uint8_t before = reinterpret_cast<std::uint8_t&>(game().lands[0].flags);
    // Flag 64 would fall in word 2, which is out of range. It must be reported, and the land flags
    // compared before and after must not pick up the bit.
    field_set_game_flag(64);
    EXPECT_EQ(diagnostic()[0], 0x8001);
    EXPECT_EQ(reinterpret_cast<std::uint8_t&>(game().lands[0].flags), before);
    field_unlock_encyclopedia_entry(1023);
    // Entry 1023 is bit 31 of word 31. The constant is used only for its value, the top bit of a
    // word.
    EXPECT_EQ(game().encyclopedia_bits[31], FIELD_ACTOR_RECORD_ACTIVE);
    field_unlock_encyclopedia_entry(1024);
    EXPECT_EQ(diagnostic()[0], 0x8001);
    EXPECT_EQ(game().hero_hits_taken, 0);
}

TEST_F(FieldRewardTest, CombinedAbilitiesMatchEitherOrder) {
    // Two rules of five bytes, with the abilities in bytes 0 and 2 and the result in byte 4. They
    // name the same pair in opposite order, so both queries match both rules and must return 40
    // from the first.
    const std::uint8_t rules[10] = {7, 1, 9, 1, 40, 9, 0, 7, 0, 41};
    std::memset(g_field_ability_unlock_rules, 0xEE, sizeof g_field_ability_unlock_rules);
    std::memcpy(g_field_ability_unlock_rules, rules, sizeof rules);
    EXPECT_EQ(field_find_combined_ability(9, 7), 40) << "the first rule wins";
    EXPECT_EQ(field_find_combined_ability(7, 9), 40);
    // No rule holds this pair, and the 0xEE filling matches neither ability, so the search runs
    // out and answers 255.
    EXPECT_EQ(field_find_combined_ability(7, 8), 255);
}

TEST_F(FieldRewardTest, TemplateItemsComeFromTheTemplateResource) {
    std::vector<std::uint8_t> templates(4 + 2 * sizeof(FieldItemRecord), 0);
    // The count stands at byte 2 and the records follow at byte 4, so the valid indices are 0 and
    // 1. The shield is the second record.
    put16(templates, 2, 2);
    FieldItemRecord shield = item_of(FIELD_ITEM_ARMOR, 2);
    std::strcpy(reinterpret_cast<char*>(shield.name), "shield");
    std::memcpy(templates.data() + 4 + sizeof(FieldItemRecord), &shield, sizeof shield);
    set_resources({{5, templates}});
    EXPECT_EQ(field_add_template_item(1), 0);
    EXPECT_EQ(std::memcmp(game().items[0].name, "shield", 7), 0);
    // Index 2 equals the count and is the first one refused.
    EXPECT_EQ(field_add_template_item(2), -1);
    EXPECT_EQ(diagnostic(), (std::vector<std::int32_t>{0x8001, 108, 2, 1}));
    for (FieldItemRecord& item : game().items) item = item_of(FIELD_ITEM_WEAPON, 0);
    EXPECT_EQ(field_add_template_item(1), -1) << "a full inventory";
    // 150 is no slot number; such a value clears the inventory that was just filled.
    field_discard_item(150);
    EXPECT_EQ(game().items[0].name[0], 0) << "above 99 empties every record";
}

}  // namespace
