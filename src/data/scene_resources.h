#pragma once
// The records section of a scene file, a directory of typed resources, and the three kinds that
// scene facts report: battles, shop lists and item templates. Every offset is checked before use.
#include <cstdint>

#include "data/scene_file.h"

enum SovResourceKind : int {
    SOV_RESOURCE_EMPTY = -1,
    SOV_RESOURCE_BATTLE = 1,
    SOV_RESOURCE_ITEM_TEMPLATES = 5,
    SOV_RESOURCE_SHOP_LISTS = 10
};

struct SovResourceSlot {
    std::uint32_t relative_offset;  ///< the directory value as stored
    std::uint32_t resource;         ///< index of the resource starting there
};

struct SovSceneResource {
    std::uint32_t offset;  ///< file offset
    std::uint32_t size;    ///< up to the next resource or the section end
    std::int32_t id;       ///< kind, -1 for an empty resource
};

struct SovSceneResources {
    std::uint32_t offset;  ///< file offset of the section
    std::uint32_t size;
    SovResourceSlot* slots;  ///< one per directory entry
    std::uint32_t slot_count;
    SovSceneResource* resources;  ///< one per distinct start, ascending
    std::uint32_t resource_count;
};

enum : int { SOV_MONSTER_DROP_COUNT = 8, SOV_MONSTER_TEMPLATE_MINIMUM = 84, SOV_BATTLE_REWARD_SIZE = 68 };

struct SovMonsterDrop {
    std::uint8_t handler;
    std::uint8_t value;
};

struct SovMonster {
    std::uint32_t offset;  ///< file offset of its template
    std::uint32_t size;
    std::uint8_t id;
    std::int32_t action_count;
    SovMonsterDrop drops[SOV_MONSTER_DROP_COUNT];
};

struct SovBattleReward {
    std::uint32_t offset;  ///< file offset of the 68-byte reward
    std::uint32_t key;     ///< monster id * 16 + drop value
};

struct SovBattle {
    std::uint32_t offset;  ///< file offset of the battle resource
    std::uint32_t templates_offset;
    std::uint32_t rewards_offset;
    std::uint16_t reward_marker;
    SovMonster* monsters;
    std::uint32_t monster_count;
    SovBattleReward* rewards;
    std::uint32_t reward_count;
};

struct SovShopList {
    std::uint32_t offset;  ///< file offset
    std::uint32_t count;
    std::uint32_t first_entry;  ///< index into the entries
};

struct SovShopEntry {
    std::uint32_t offset;  ///< file offset of the word
    std::uint32_t word;    ///< bits 0-7 item id, bit 8 from an item template, bits 9-31 price
};

struct SovShopLists {
    std::uint32_t offset;
    SovShopList* lists;
    std::uint32_t list_count;
    SovShopEntry* entries;  ///< every list's entries, list after list
    std::uint32_t entry_count;
};

/// Splits section 4 into resources; `resources` is cleared first.
const char* sov_scene_resources_read(const std::uint8_t* data, const SovSceneHeader* header,
                                     SovSceneResources* resources);
void sov_scene_resources_free(SovSceneResources* resources);
/// The first resource of kind `id` in directory-entry order; null when none.
const SovSceneResource* sov_scene_resource_find(const SovSceneResources* resources, std::int32_t id);

/// Reads a battle resource; `battle` is cleared first and its offset set before any check.
const char* sov_battle_read(const std::uint8_t* data, const SovSceneResource* resource, SovBattle* battle);
void sov_battle_free(SovBattle* battle);
/// Index of the first reward keyed monster id * 16 + `value`; -1 when none.
std::int32_t sov_battle_reward_for(const SovBattle* battle, const SovMonster* monster, std::uint8_t value);

/// Reads a shop-lists resource; `shops` is cleared first.
const char* sov_shop_lists_read(const std::uint8_t* data, const SovSceneResource* resource, SovShopLists* shops);
void sov_shop_lists_free(SovShopLists* shops);

/// The stored template count of an item-templates resource, set once its header is there.
const char* sov_item_templates_count(const std::uint8_t* data, const SovSceneResource* resource, std::uint32_t* count);

/// 1 when the bytes up to the first NUL (at most `size`) are printable ASCII: `name` (of `size` + 1
/// bytes) gets them and a NUL. Else 0 and an empty `name`.
int sov_ascii_name(const std::uint8_t* bytes, std::uint32_t size, char* name);
/// Names of resource kinds ("unknown" for ids without one) and of monster drop handlers.
const char* sov_resource_kind_name(std::int32_t id);
const char* sov_drop_handler_name(std::uint8_t handler);
