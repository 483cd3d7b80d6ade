/*
 * Checks the readers for the records section: the directory that splits it into resources, then
 * battles, shop lists, item templates and names. Records and Battle run a reader in their
 * constructor, keep its error and result for the test, and free the result in their destructor;
 * the shop tests free theirs by hand. Buffers are cut to the exact size of the data, so the bounds
 * rules can be tested to the byte. Many sizes are chosen to sit right at a limit or to wrap in 32
 * bits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/scene_builder.h"
#include "data/scene_resources.h"

using namespace scene_fixture;

namespace {

std::string text(const char* error) {
    return error ? error : "ok";
}

/// Splits a records section of exactly these bytes, the last section of a hand-made header.
struct Records {
    Bytes file;
    SovSceneResources resources{};
    const char* error;

    // The 40 zero bytes take the place of the header so that the section starts at 40, but they
    // are not parsed. Filling SovSceneHeader directly allows sections of any length, even empty or
    // 2 bytes.
    explicit Records(const Bytes& section) : file(cat({Bytes(40, 0), section})) {
        SovSceneHeader header{};
        header.file_size = static_cast<std::uint32_t>(file.size());
        // Sections after the records are empty at the file end and those before it are empty at
        // 40, which keeps the starts in file order.
        for (SovSceneSection& s : header.sections) s = {header.file_size, header.file_size};
        for (int i = 0; i < SOV_SCENE_RECORDS; ++i) header.sections[i] = {40, 40};
        header.sections[SOV_SCENE_RECORDS] = {40, header.file_size};
        error = sov_scene_resources_read(file.data(), &header, &resources);
    }
    // This also runs after a failed read, on resources that started out zeroed.
    ~Records() { sov_scene_resources_free(&resources); }
};

/// A resource that is the whole of `bytes`, so any read past it leaves the buffer.
SovSceneResource whole(const Bytes& bytes) {
    // The resource starts at 0, so offsets in the results are positions within the bytes. Its id
    // is left at 0, since these readers are called directly and do not depend on the kind.
    return {0, static_cast<std::uint32_t>(bytes.size()), 0};
}

struct Battle {
    SovBattle battle{};
    const char* error;
    // The bytes are needed only during the read; tests pass temporaries that are gone by the time
    // they look at the result.
    explicit Battle(const Bytes& bytes) {
        const SovSceneResource resource = whole(bytes);
        error = sov_battle_read(bytes.data(), &resource, &battle);
    }
    ~Battle() { sov_battle_free(&battle); }
};

/// Header (T = 12), one monster-table entry per start, then `tail` bytes of templates and rewards.
Bytes battle_bytes(std::uint32_t rewards_at, std::vector<std::uint32_t> starts, std::size_t size) {
    // The 12-byte header is followed at T by the monster count and the starts, which are relative
    // to T. With one monster the table takes 8 bytes, so a start of 8 means byte 20 of the
    // resource. The size argument is the length of the whole resource.
    Bytes bytes = cat({le16(1), le16(0), le32(12), le32(rewards_at), le32(static_cast<std::uint32_t>(starts.size()))});
    for (std::uint32_t start : starts) bytes = cat({bytes, le32(start)});
    // Zero fill leaves each template with no actions and the rewards header with a count of 0, so
    // a test patches only the field it is about.
    bytes.resize(size, 0);
    return bytes;
}

// The range is not checked: at + 4 must lie within the buffer.
void put32(Bytes* bytes, std::size_t at, std::uint32_t value) {
    const Bytes le = le32(value);
    std::copy(le.begin(), le.end(), bytes->begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

// The first directory word is both entry 0 and the size of the directory. A value of 4 means one
// entry, which puts the resource at 40 + 4 = 44.
TEST(SceneResources, DirectorySplitsTheSection) {
    const Records one(records_section({plain_resource(12, 8)}));
    ASSERT_EQ(one.error, nullptr);
    ASSERT_EQ(one.resources.resource_count, 1u);
    EXPECT_EQ(one.resources.offset, 40u);
    EXPECT_EQ(one.resources.resources[0].offset, 44u);
    EXPECT_EQ(one.resources.resources[0].size, 8u);
    EXPECT_EQ(one.resources.resources[0].id, 12);

    // Two entries at one start; a last entry at the section end is an empty resource.
    const Records shared(cat({le32(12), le32(12), le32(16), le16(3), le16(0)}));
    ASSERT_EQ(shared.error, nullptr);
    ASSERT_EQ(shared.resources.slot_count, 3u);
    ASSERT_EQ(shared.resources.resource_count, 2u);
    EXPECT_EQ(shared.resources.slots[0].resource, 0u);
    EXPECT_EQ(shared.resources.slots[1].resource, 0u);
    EXPECT_EQ(shared.resources.slots[2].relative_offset, 16u);
    EXPECT_EQ(shared.resources.slots[2].resource, 1u);
    EXPECT_EQ(shared.resources.resources[1].size, 0u);
    EXPECT_EQ(shared.resources.resources[1].id, SOV_RESOURCE_EMPTY);
    EXPECT_STREQ(sov_resource_kind_name(shared.resources.resources[1].id), "empty");
}

// An empty section is valid, but a directory size must be a nonzero multiple of 4 within the
// section. Later entries may not point into the directory: with a size of 8, an entry of 4 is
// refused.
TEST(SceneResources, DirectoryErrors) {
    const std::string outside = "scene resource offset outside the section or unaligned";
    const std::string size = "invalid scene resource directory size";
    struct Case {
        const char* name;
        Bytes section;
        std::string expected;
    } cases[] = {
        {"empty section", {}, "ok"},
        {"shorter than a directory size", {4, 0}, "truncated scene resource directory"},
        {"directory of 0", cat({le32(0), le32(0)}), size},
        {"directory of 6", cat({le32(6), le32(0)}), size},
        {"directory past the section", cat({le32(12), le32(12)}), size},
        {"entry inside the directory", cat({le32(8), le32(4)}), outside},
        {"entry past the section", cat({le32(8), le32(12)}), outside},
        {"unaligned entry", cat({le32(8), le32(9), le32(0)}), outside},
    };
    for (const Case& c : cases) {
        const Records records(c.section);
        EXPECT_EQ(text(records.error), c.expected) << c.name;
    }
}

TEST(SceneResources, OneByteLastResourceReadsNothingPastIt) {
    // The section ends the file, so its kind's second byte does not exist.
    const Records records(cat({le32(8), le32(8), {0x01}}));
    ASSERT_EQ(records.error, nullptr);
    ASSERT_EQ(records.resources.resource_count, 1u);
    EXPECT_EQ(records.resources.resources[0].size, 1u);
    // Taking the absent byte as zero would give kind 1, a battle; the result must be unknown
    // instead.
    EXPECT_STREQ(sov_resource_kind_name(records.resources.resources[0].id), "unknown");
}

TEST(SceneResources, FindTakesDirectoryOrder) {
    // The second entry points at 20 and the third at 16, both of kind 10. The search returns the
    // one at 20, although the other comes first in the file.
    const Records records(cat({le32(12), le32(20), le32(16), plain_resource(3, 4), plain_resource(10, 4),
                               plain_resource(10, 4)}));
    ASSERT_EQ(records.error, nullptr);
    const SovSceneResource* found = sov_scene_resource_find(&records.resources, 10);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->offset, 40u + 20);
    EXPECT_EQ(sov_scene_resource_find(&records.resources, 1), nullptr);
}

// The header takes 12 bytes and the table another 4 + 2 * 4, so the first template is at 24. A
// template is 84 bytes plus 8 for each action, which makes 100 for two actions.
TEST(SceneResources, BattleReadsMonstersAndRewards) {
    MonsterSpec slime{"SLIME", 2, {0, 0x21, 2, 9, 3, 3, 1, 50, 4, 0, 0, 0, 0, 0, 0, 0}, 0};
    MonsterSpec bat{"BAT", 7, {}, 2};
    const Battle battle(battle_resource({slime, bat}, {{35, "POTION"}, {36, "HERB"}}, 0x1234));
    ASSERT_EQ(battle.error, nullptr);
    const SovBattle& b = battle.battle;
    ASSERT_EQ(b.monster_count, 2u);
    EXPECT_EQ(b.templates_offset, 12u);
    EXPECT_EQ(b.monsters[0].offset, 12u + 12);
    EXPECT_EQ(b.monsters[0].size, 84u);  // exactly the minimum, no actions
    EXPECT_EQ(b.monsters[0].id, 2);
    EXPECT_EQ(b.monsters[0].drops[1].handler, 2);
    EXPECT_EQ(b.monsters[0].drops[1].value, 9);
    EXPECT_EQ(b.monsters[1].size, 100u);
    EXPECT_EQ(b.monsters[1].action_count, 2);
    EXPECT_EQ(b.reward_marker, 0x1234);
    ASSERT_EQ(b.reward_count, 2u);
    // The rewards start with a 4-byte header, and each reward takes 68 bytes.
    EXPECT_EQ(b.rewards[1].offset, b.rewards_offset + 4 + 68);
    EXPECT_EQ(b.rewards[1].key, 36u);
    EXPECT_EQ(sov_battle_reward_for(&b, &b.monsters[0], 3), 0);  // key 2 * 16 + 3 = 35
    // The result is an index into the rewards, or -1 if no key matches. Here 2 * 16 + 4 = 36 is
    // the second reward; the next value gives 37, which is absent.
    EXPECT_EQ(sov_battle_reward_for(&b, &b.monsters[0], 4), 1);
    EXPECT_EQ(sov_battle_reward_for(&b, &b.monsters[0], 5), -1);
    EXPECT_EQ(sov_battle_reward_for(&b, &b.monsters[1], 3), -1);
}

TEST(SceneResources, MonsterTemplatesRunToTheNextDistinctStart) {
    // Table order 100, 16, 16: the template at 16 ends where the one at 100 begins.
    Bytes bytes = battle_bytes(12 + 100 + 84, {100, 16, 16}, 12 + 100 + 84 + 4);
    const Battle battle(bytes);
    ASSERT_EQ(battle.error, nullptr) << battle.error;
    ASSERT_EQ(battle.battle.monster_count, 3u);
    EXPECT_EQ(battle.battle.monsters[0].size, 84u);
    EXPECT_EQ(battle.battle.monsters[1].size, 84u);
    EXPECT_EQ(battle.battle.monsters[1].offset, battle.battle.monsters[2].offset);
}

TEST(SceneResources, BattleErrors) {
    const std::string offsets = "invalid battle table offsets";
    const std::string outside = "monster offset outside template table or unaligned";
    const std::string actions = "monster actions exceed template";
    // One template of exactly 84 bytes fills the space between the table and the rewards, with its
    // action count at byte 80. Any action therefore needs 8 bytes that are not there.
    Bytes wrapping_actions = battle_bytes(12 + 8 + 84, {8}, 12 + 8 + 84 + 4);
    put32(&wrapping_actions, 12 + 8 + 80, 0x20000000);  // 84 + 8A wraps to 84 in 32 bits
    Bytes negative_actions = battle_bytes(12 + 8 + 84, {8}, 12 + 8 + 84 + 4);
    // Read as -1, this count would ask for 84 - 8 = 76 bytes and seem to fit, so a negative count
    // must be refused on its own.
    put32(&negative_actions, 12 + 8 + 80, 0xFFFFFFFF);
    Bytes one_action = battle_bytes(12 + 8 + 84, {8}, 12 + 8 + 84 + 4);
    put32(&one_action, 12 + 8 + 80, 1);
    // The rewards header is at 16 and the file ends 68 bytes after it. The marker is the low half
    // of the patched word and the reward count the high half.
    Bytes too_many_rewards = battle_bytes(16, {}, 20 + 68);
    put32(&too_many_rewards, 16, 0x00020000);  // K = 2, room for one
    struct Case {
        const char* name;
        Bytes bytes;
        std::string expected;
    } cases[] = {
        {"header cut short", Bytes(11, 0), "truncated battle resource header"},
        {"no monsters", battle_bytes(16, {}, 20), "ok"},
        {"templates equal to rewards", battle_bytes(12, {}, 16), "monster offset table exceeds battle templates"},
        {"unaligned templates", cat({Bytes(4, 0), le32(13), le32(16), Bytes(8, 0)}), offsets},
        {"templates inside the header", cat({Bytes(4, 0), le32(8), le32(16), Bytes(8, 0)}), offsets},
        {"rewards before templates", cat({Bytes(4, 0), le32(16), le32(12), Bytes(8, 0)}), offsets},
        {"rewards header past the end", battle_bytes(20, {}, 23), offsets},
        {"start inside the table", battle_bytes(12 + 8 + 84, {4}, 12 + 8 + 84 + 4), outside},
        {"start at the rewards", battle_bytes(12 + 8 + 84, {8 + 84}, 12 + 8 + 84 + 4), outside},
        {"unaligned start", battle_bytes(12 + 8 + 84, {10}, 12 + 8 + 84 + 4), outside},
        {"80-byte template", battle_bytes(12 + 8 + 80, {8}, 12 + 8 + 80 + 4), "truncated monster template"},
        {"an action too many", one_action, actions},
        {"negative actions", negative_actions, actions},
        {"actions that wrap", wrapping_actions, actions},
        {"rewards past the end", too_many_rewards, "reward items exceed battle resource"},
    };
    for (const Case& c : cases) {
        const Battle battle(c.bytes);
        EXPECT_EQ(text(battle.error), c.expected) << c.name;
        EXPECT_EQ(battle.battle.offset, 0u) << c.name;
    }
}

// The first directory word, F, at byte 4 is the offset of list 0 and also the end of the
// directory, so there are (F - 4) / 4 lists. The list at 8 holds its count and then its words at
// 12 and 16.
TEST(SceneResources, ShopLists) {
    const Bytes bytes = shop_lists_resource({{0x0000C801, 0x00019102}});
    SovShopLists shops{};
    SovSceneResource resource = whole(bytes);
    ASSERT_EQ(sov_shop_lists_read(bytes.data(), &resource, &shops), nullptr);
    ASSERT_EQ(shops.list_count, 1u);  // F = 8: one list
    ASSERT_EQ(shops.entry_count, 2u);
    EXPECT_EQ(shops.lists[0].offset, 8u);
    EXPECT_EQ(shops.lists[0].count, 2u);
    EXPECT_EQ(shops.entries[1].offset, 16u);
    EXPECT_EQ(shops.entries[1].word, 0x00019102u);
    // The same variable is filled again below, so the first result has to be freed before that.
    sov_shop_lists_free(&shops);

    // Lists may share their words; entries still go list after list.
    const Bytes shared = cat({le32(10), le32(12), le32(12), le32(1), le32(0x77)});
    resource = whole(shared);
    ASSERT_EQ(sov_shop_lists_read(shared.data(), &resource, &shops), nullptr);
    ASSERT_EQ(shops.list_count, 2u);
    // Both lists point at the one word at 16, yet each gets an entry of its own, so list 1 begins
    // at entry 1.
    EXPECT_EQ(shops.lists[1].first_entry, 1u);
    EXPECT_EQ(shops.entries[1].word, 0x77u);
    sov_shop_lists_free(&shops);
}

// A list offset must leave room for the 4-byte count: 12 in a 12-byte resource fails. The wrapping
// count 0x40000000 times 4 is 0 in 32 bits and would pass as an empty list, which is itself valid.
TEST(SceneResources, ShopErrors) {
    const std::string outside = "shop list offset outside payload";
    const std::string exceed = "shop entries exceed resource";
    struct Case {
        const char* name;
        Bytes bytes;
        std::string expected;
    } cases[] = {
        {"cut short", Bytes(7, 0), "truncated shop directory"},
        {"F = 4", cat({le32(10), le32(4)}), "invalid shop directory size"},
        {"unaligned F", cat({le32(10), le32(10), Bytes(4, 0)}), "invalid shop directory size"},
        {"F past the end", cat({le32(10), le32(12)}), "invalid shop directory size"},
        {"list inside the directory", cat({le32(10), le32(12), le32(8), le32(0)}), outside},
        {"list without its count", cat({le32(10), le32(12), le32(12)}), outside},
        {"entries past the end", cat({le32(10), le32(8), le32(2), le32(0)}), exceed},
        {"count that wraps", cat({le32(10), le32(8), le32(0x40000000)}), exceed},
        {"empty list", cat({le32(10), le32(8), le32(0)}), "ok"},
    };
    for (const Case& c : cases) {
        SovShopLists shops{};
        const SovSceneResource resource = whole(c.bytes);
        EXPECT_EQ(text(sov_shop_lists_read(c.bytes.data(), &resource, &shops)), c.expected) << c.name;
        sov_shop_lists_free(&shops);
    }
}

// A template takes 64 bytes after the 4-byte header, so 128 bytes hold two and a claim of three
// fails. The count is written even then; it keeps its starting 99 if the header is cut short.
TEST(SceneResources, ItemTemplateCount) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::string expected;
        std::uint32_t count;
    } cases[] = {
        {"cut short", {5, 0, 1}, "truncated scene resource header", 99},
        {"two templates", item_templates_resource(2), "ok", 2},
        {"one short", cat({le16(5), le16(3), Bytes(128, 0)}), "item templates exceed scene resource", 3},
        {"largest count", cat({le16(5), le16(0xFFFF)}), "item templates exceed scene resource", 0xFFFF},
    };
    for (const Case& c : cases) {
        std::uint32_t count = 99;
        const SovSceneResource resource = whole(c.bytes);
        EXPECT_EQ(text(sov_item_templates_count(c.bytes.data(), &resource, &count)), c.expected) << c.name;
        EXPECT_EQ(count, c.count) << c.name;
    }
}

// A name ends at the first zero or at the end of its field, so a full field needs no terminator. A
// byte above ASCII or a control character such as a tab gives 0 and an empty name, not the part
// before it.
TEST(SceneResources, AsciiNames) {
    struct Case {
        Bytes bytes;
        int ok;
        std::string name;
    } cases[] = {
        {{'a', 'b', 'c', 0, 0, 0}, 1, "abc"},
        {{'c', 'a', 'f', 0xE9, 0, 0}, 0, ""},
        {{'f', 'u', 'l', 'l'}, 1, "full"},
        {{0, 'x'}, 1, ""},
        {{'t', 'a', 'b', '\t', 0}, 0, ""},
    };
    for (const Case& c : cases) {
        // The extra byte is for the terminator of a name that fills its field. The '?' fill holds
        // no zero, so the terminator must come from the function, on failure too.
        std::vector<char> name(c.bytes.size() + 1, '?');
        EXPECT_EQ(sov_ascii_name(c.bytes.data(), static_cast<std::uint32_t>(c.bytes.size()), name.data()), c.ok);
        EXPECT_EQ(std::string(name.data()), c.name);
    }
}

// Known kinds have gaps: 19 and 260 have names, but their neighbours 20 and 261 do not. Handlers
// have no unknown name; 4 and 255 both read as no_drop.
TEST(SceneResources, KindAndHandlerNames) {
    EXPECT_STREQ(sov_resource_kind_name(1), "battle");
    EXPECT_STREQ(sov_resource_kind_name(10), "shop_lists");
    EXPECT_STREQ(sov_resource_kind_name(19), "nibble_table");
    EXPECT_STREQ(sov_resource_kind_name(260), "item_column_text");
    EXPECT_STREQ(sov_resource_kind_name(-1), "empty");
    for (int id : {0, 2, 20, 255, 261}) EXPECT_STREQ(sov_resource_kind_name(id), "unknown") << id;
    EXPECT_STREQ(sov_drop_handler_name(0), "experience_and_money");
    EXPECT_STREQ(sov_drop_handler_name(3), "template_item");
    EXPECT_STREQ(sov_drop_handler_name(4), "no_drop");
    EXPECT_STREQ(sov_drop_handler_name(255), "no_drop");
}
