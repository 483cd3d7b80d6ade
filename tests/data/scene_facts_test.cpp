/*
 * Builds whole scene files in memory, reads them and checks the facts derived from them: chests,
 * doors, artifacts, shop openers and resources. The scene() helper turns a layout, event scripts
 * and records into file bytes; a SceneFacts object reads those bytes and exposes the header, the
 * facts and an error that is null on success. Givers share one list, into which a chest points
 * with a first index and a count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/scene_test_support.h"

using namespace scene_fixture;

namespace {

// The operand bytes 0x40 0xE0 are stored low byte first and name variable 0xE040. A giver counts
// for a chest when it reads that variable; the same instruction reading 0xE050 does not.
const Bytes k_give_item = {0x44, 0x30, 0x13, 0x40, 0xE0};   // receive_item, item in 0xE040
const Bytes k_give_money = {0x44, 0x30, 0x39, 0x40, 0xE0};  // receive_money, amount in 0xE040

// Sections 0, 1 and 4 are filled and the other seven stay empty. Passing {} for scripts or records
// gives an empty section, whereas an empty layout still gets its record count of 0.
Bytes scene(const std::vector<LayoutRecordSpec>& layout, const Bytes& scripts, const Bytes& records = {}) {
    return SceneBuilder{}.section(0, layout_section(layout)).section(1, scripts).section(4, records).build();
}

}  // namespace

// Kind 7 and kind 0 both pass, and source 0x0D passes like 5 because the two differ in bit 3
// alone. The record's entry 15 must have bit 15 set, name a slot in the directory (0x8007 means
// slot 7, but there is just slot 0) and lead to a script with the exact prologue. Each rejected
// case breaks one condition and keeps the others.
TEST(SceneFacts, ChestTest) {
    const Bytes scripts = event_scripts_section({cat({chest_prologue(), {0x00}})});
    Bytes altered = cat({chest_prologue(), {0x00}});
    // Index 23 is the last of the prologue's 24 bytes, so a comparison that stopped early would
    // still accept this script.
    altered[23] = 0xE1;
    struct Case {
        const char* name;
        std::uint32_t control;
        std::uint16_t source;
        std::uint16_t entry;
        Bytes scripts;
        int chest;
    } cases[] = {
        {"kind 7, slot 0", 0x70, 5, 0x8000, scripts, 1},
        {"kind 0, other source bits", 0x80000000, 0x0D, 0x8000, scripts, 1},
        {"kind 7 without a script", 0x70, 5, 0xFFFF, scripts, 0},
        {"entry without its flag", 0x70, 5, 0x0000, scripts, 0},
        {"kind 1", 0x10, 5, 0x8000, scripts, 0},
        {"source 4", 0x70, 4, 0x8000, scripts, 0},
        {"slot past the section", 0x70, 5, 0x8007, scripts, 0},
        {"different prologue", 0x70, 5, 0x8000, event_scripts_section({altered}), 0},
        {"no event scripts", 0x70, 5, 0x8000, {}, 0},
    };
    for (const Case& c : cases) {
        LayoutRecordSpec spec = chest_record(0);
        spec.control = c.control;
        spec.source = c.source;
        spec.scripts[15] = c.entry;
        const SceneFacts facts(scene({spec}, c.scripts));
        ASSERT_EQ(facts.error, nullptr) << c.name;
        SovLayoutRecord record{};
        sov_layout_record_read(facts.scene.file.data(), &facts.scene.header, 0, &record);
        EXPECT_EQ(sov_layout_record_is_chest(facts.scene.file.data(), &facts.scene.header, &record), c.chest) << c.name;
        EXPECT_EQ(facts.facts.chest_count, std::uint32_t(c.chest)) << c.name;
    }
}

// A chest is loot when its scripts give an item or money out of the contents variable, and quest
// otherwise. A constant or another variable adds no giver, which leaves the reward at NONE and the
// count at 0.
TEST(SceneFacts, ChestContentsComeFromItsGivers) {
    struct Case {
        const char* name;
        Bytes body;
        std::uint8_t kind;
        std::uint8_t reward;
        std::uint32_t givers;
    } cases[] = {
        {"item from the contents", k_give_item, SOV_CHEST_LOOT, SOV_REWARD_ITEM, 1},
        {"money from the contents", k_give_money, SOV_CHEST_LOOT, SOV_REWARD_MONEY, 1},
        {"both", cat({k_give_item, k_give_money}), SOV_CHEST_LOOT, SOV_REWARD_MIXED, 2},
        {"item from a constant", {0x44, 0x00, 0x13, 0x05}, SOV_CHEST_QUEST, SOV_REWARD_NONE, 0},
        {"item from another variable", {0x44, 0x30, 0x13, 0x50, 0xE0}, SOV_CHEST_QUEST, SOV_REWARD_NONE, 0},
        {"nothing", {}, SOV_CHEST_QUEST, SOV_REWARD_NONE, 0},
    };
    for (const Case& c : cases) {
        const SceneFacts facts(scene({chest_record(0)}, event_scripts_section({cat({chest_prologue(), c.body, {0x00}})})));
        ASSERT_EQ(facts.error, nullptr) << c.name;
        ASSERT_EQ(facts.facts.chest_count, 1u) << c.name;
        const SovChest& chest = facts.facts.chests[0];
        EXPECT_EQ(chest.kind, c.kind) << c.name;
        EXPECT_EQ(chest.reward, c.reward) << c.name;
        EXPECT_EQ(chest.giver_count, c.givers) << c.name;
        if (c.givers > 0) {
            // The directory is a single 2-byte entry and the prologue takes 24 bytes, so the first
            // giver sits 26 bytes into the section.
            EXPECT_EQ(facts.facts.list[chest.first_giver], facts.scene.base() + 2 + 24) << c.name;
        }
    }

    const SceneFacts facts(scene({chest_record(0)}, event_scripts_section({cat({chest_prologue(), {0x00}})})));
    const SovChest& chest = facts.facts.chests[0];
    EXPECT_EQ(chest.record, 0u);
    // The ten 4-byte offsets end at 40 and the record count takes 4 more bytes, which puts record
    // 0 at 44. Its sixteen 2-byte entries start at byte 16, so the contents at 24 are entry 4 and
    // the setting at 26 is entry 5.
    EXPECT_EQ(chest.record_offset, 44u);
    EXPECT_EQ(chest.contents, 0x42);
    EXPECT_EQ(chest.contents_offset, 44u + 24);
    EXPECT_EQ(chest.chest_id, 3);
    EXPECT_EQ(chest.alternate_facing, 1);
    EXPECT_EQ(chest.setting_offset, 44u + 26);
}

TEST(SceneFacts, GiverReachedTwiceIsListedOnce) {
    // Slot 1 starts at the chest script's receive_item, which slot 0 also reaches.
    const Bytes code = cat({chest_prologue(), k_give_item, {0x00}});
    LayoutRecordSpec record = chest_record(0);
    record.scripts[2] = 0x0001;
    // Two directory entries take 4 bytes, so slot 0 is at 4 and slot 1 at 28, just past the
    // prologue. The instruction both paths meet must be stored once in the list, not merely
    // counted once.
    const SceneFacts facts(scene({record}, event_scripts_raw({4, 4 + 24}, code)));
    ASSERT_EQ(facts.error, nullptr);
    ASSERT_EQ(facts.facts.chest_count, 1u);
    EXPECT_EQ(facts.facts.chests[0].giver_count, 1u);
    EXPECT_EQ(facts.facts.list_count, 1u);
}

// Entry 1 needs bit 15 and entry 2 does not. Entry 0 needs bit 15 and event 1 enabled, not event
// 0: mask 0x8002 has bit 1 set and gives one giver, while 0x8000 gives none. Mask 0xFFFB clears
// bit 2 and so turns entry 2 off. Since slot 0 gives nothing, a giver can only come from the entry
// under test.
TEST(SceneFacts, WhichScriptEntriesAreFollowed) {
    // Slot 0: the chest's own script, giving nothing. Slot 1: a giver.
    const Bytes scripts = event_scripts_section({cat({chest_prologue(), {0x00}}), cat({k_give_item, {0x00}})});
    struct Case {
        const char* name;
        int k;
        std::uint16_t entry;
        std::uint16_t enabled;
        std::uint32_t givers;
    } cases[] = {
        {"entry 1 without its flag", 1, 0x0001, 0xFFFF, 0},
        {"entry 1 with its flag", 1, 0x8001, 0xFFFF, 1},
        {"entry 2 without its flag", 2, 0x0001, 0xFFFF, 1},
        {"entry 2 not enabled", 2, 0x0001, 0xFFFB, 0},
        {"entry 0 enabled by event 1", 0, 0x8001, 0x8002, 1},
        {"entry 0 without its flag", 0, 0x0001, 0xFFFF, 0},
        {"entry 0 not enabled", 0, 0x8001, 0x8000, 0},
        {"entry 4 holds the contents", 4, 0x8001, 0xFFFF, 0},
    };
    for (const Case& c : cases) {
        LayoutRecordSpec record = chest_record(0);
        record.enabled_events = c.enabled;
        // For k = 4 this replaces the contents with 0x8001, which must be taken as data and not as
        // a flag plus slot 1.
        record.scripts[c.k] = c.entry;
        const SceneFacts facts(scene({record}, scripts));
        ASSERT_EQ(facts.error, nullptr) << c.name;
        ASSERT_EQ(facts.facts.chest_count, 1u) << c.name;
        EXPECT_EQ(facts.facts.chests[0].giver_count, c.givers) << c.name;
    }
}

// Entry 0 reaches both arms of the branch: the artifact at 9 by falling through and the door at 14
// by jumping, as the operand 8 counts from the instruction's own start at 6. A change_scene ends
// its path; otherwise entries 0 and 1 would run on into the door at 21, which belongs to entry 2
// alone.
TEST(SceneFacts, DoorsAndArtifactsWithTheEntriesThatReachThem) {
    const Bytes code = cat({
        {0x04, 0x08, 0x00},                                // 6: branch_if_true to 14
        {0x44, 0x00, 0x0F, 0x03},                          // 9: make_land_available 3
        {0x00},                                            // 13
        {0x85, 0x00, 0x00, 0x05, 0x01, 0x02, 0x03},        // 14: change_scene 5
        {0x85, 0x01, 0x00, 0x06, 0x80, 0x01, 0x02, 0x03},  // 21: change_scene 0x8006
    });
    const SceneFacts facts(scene({}, event_scripts_raw({6, 14, 21}, code)));
    ASSERT_EQ(facts.error, nullptr);
    const SovSceneFacts& f = facts.facts;
    ASSERT_EQ(f.door_count, 2u);
    ASSERT_EQ(f.artifact_count, 1u);
    EXPECT_EQ(f.doors[0].offset, facts.scene.base() + 14);
    EXPECT_EQ(f.doors[0].scene_id.value, 5);
    EXPECT_STREQ(f.doors[0].spawn_id.name, "spawn_id");
    EXPECT_EQ(f.doors[0].spawn_id.value, 3);
    EXPECT_EQ(f.doors[1].scene_id.value, 0x8006);
    EXPECT_EQ(facts.list(f.doors[0].first_entry, f.doors[0].entry_count), (std::vector<std::uint32_t>{0, 1}));
    EXPECT_EQ(facts.list(f.doors[1].first_entry, f.doors[1].entry_count), (std::vector<std::uint32_t>{2}));
    EXPECT_EQ(f.artifacts[0].offset, facts.scene.base() + 9);
    EXPECT_EQ(f.artifacts[0].land.value, 3);
    EXPECT_EQ(facts.list(f.artifacts[0].first_entry, f.artifacts[0].entry_count), (std::vector<std::uint32_t>{0}));

    // The record alone would suit a chest, but with no event scripts its own script cannot be
    // matched. The read still succeeds and finds nothing.
    const SceneFacts none(scene({chest_record(0)}, {}));
    ASSERT_EQ(none.error, nullptr);
    EXPECT_EQ(none.facts.door_count, 0u);
    EXPECT_EQ(none.facts.artifact_count, 0u);
    EXPECT_EQ(none.facts.chest_count, 0u);
}

// List numbers start at 0, so the scene has lists 0 and 1. An opener whose list comes from a
// variable, or lies past the end like list 2, is still counted but gets SOV_SHOP_LIST_UNKNOWN.
TEST(SceneFacts, ResourcesAndShopOpeners) {
    const Bytes code = cat({
        {0x37, 0x50, 0x01, 0x64},        // open_shop list 1
        {0x4F, 0x03, 0x10, 0x00, 0x02},  // open_shop, list from variable 0x0010
        {0x4F, 0x00, 0x02, 0x02},        // open_shop list 2: not in the scene
        {0x00},
    });
    const Bytes records = records_section({
        plain_resource(12, 8),
        item_templates_resource(3),
        battle_resource({{"SLIME", 2, {}, 0}}, {{35, "POTION"}}),
        shop_lists_resource({{0x0000C801}, {0x00019102, 5}}),
    });
    const SceneFacts facts(scene({}, event_scripts_section({code}), records));
    ASSERT_EQ(facts.error, nullptr);
    const SovSceneFacts& f = facts.facts;
    EXPECT_EQ(f.resources.resource_count, 4u);
    // The templates are the second resource, behind one of another kind, so they must be found by
    // kind and not by position.
    EXPECT_EQ(f.item_templates_offset, f.resources.resources[1].offset);
    EXPECT_EQ(f.item_template_count, 3u);
    EXPECT_EQ(f.battle.monster_count, 1u);
    EXPECT_EQ(f.battle.reward_count, 1u);
    ASSERT_EQ(f.shops.list_count, 2u);
    ASSERT_EQ(f.shop_opener_count, 3u);
    EXPECT_EQ(f.shop_openers[0].opcode, 0x37);
    EXPECT_EQ(f.shop_openers[0].list, 1u);
    EXPECT_EQ(f.shop_openers[0].price_scale.value, 100);
    EXPECT_EQ(f.shop_openers[1].list, SOV_SHOP_LIST_UNKNOWN);
    EXPECT_EQ(f.shop_openers[1].list_index.reference, 0x10);
    EXPECT_EQ(f.shop_openers[2].list, SOV_SHOP_LIST_UNKNOWN);
}

// Each file breaks one part, and the text of that part's reader must come out unchanged. The last
// one claims one item template but ends right after its 4-byte header.
TEST(SceneFacts, ReaderErrorsPassThrough) {
    Bytes bad_battle = battle_resource({}, {});
    bad_battle[4] = 13;  // unaligned monster table
    struct Case {
        const char* name;
        Bytes file;
        const char* error;
    } cases[] = {
        {"layout", SceneBuilder{}.section(0, le32(1)).build(), "layout count does not match the section size"},
        {"directory", scene({}, {}, cat({le32(8), le32(4)})), "scene resource offset outside the section or unaligned"},
        {"battle", scene({}, {}, records_section({bad_battle})), "invalid battle table offsets"},
        {"shops", scene({}, {}, records_section({cat({le16(10), le16(0), le32(4)})})), "invalid shop directory size"},
        {"item templates", scene({}, {}, records_section({cat({le16(5), le16(1)})})),
         "item templates exceed scene resource"},
    };
    for (const Case& c : cases) {
        const SceneFacts facts(c.file);
        EXPECT_STREQ(facts.error, c.error) << c.name;
    }
}

TEST(SceneFacts, SampleScenesGiveTheirFacts) {
    const std::vector<Bytes> samples = sample_scenes();
    const SceneFacts full(samples[0]);
    ASSERT_EQ(full.error, nullptr);
    const SovSceneFacts& f = full.facts;
    ASSERT_EQ(f.chest_count, 1u);
    EXPECT_EQ(f.chests[0].kind, SOV_CHEST_LOOT);
    EXPECT_EQ(f.chests[0].reward, SOV_REWARD_MIXED);
    EXPECT_EQ(f.chests[0].giver_count, 3u);
    EXPECT_EQ(f.door_count, 1u);
    EXPECT_EQ(f.artifact_count, 1u);
    EXPECT_EQ(f.shop_opener_count, 2u);
    EXPECT_EQ(f.battle.monster_count, 2u);
    const std::vector<std::string> diagnostics = full.scene.diagnostics();
    ASSERT_EQ(diagnostics.size(), 1u);
    // With position 0, rfind can match at the start alone, so this checks the prefix and leaves
    // the rest of the message free.
    EXPECT_EQ(diagnostics[0].rfind("unknown_operand_type_0xB", 0), 0u) << diagnostics[0];
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const SceneFacts other(samples[i]);
        EXPECT_EQ(other.error, nullptr) << i;
    }
}
