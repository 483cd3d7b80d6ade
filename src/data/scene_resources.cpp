/*
 * Cuts the records section into typed resources and decodes battles, shop lists and item-template
 * counts from them. The directory is read first; a resource found by its kind then goes, with the
 * same file bytes, to the matching reader, which relies on the resource's offset and size lying
 * inside the file. The readers that allocate clear their result and attach arrays to it as they
 * go, so after an error it may still own memory and its free function must run.
 */
#include "data/scene_resources.h"

#include <algorithm>
#include <cstdlib>

#include "data/data_grow.h"

namespace {

constexpr const char* k_out_of_memory = "out of memory";

struct KindName {
    std::int32_t id;
    const char* name;
};

// Searched front to back by id, so the order is free, but a second entry with the same id would
// not be reached.
constexpr KindName s_kind_names[] = {
    {1, "battle"},
    {3, "guest_templates"},
    {4, "equipment_generation"},
    {5, "item_templates"},
    {6, "triggers"},
    {7, "companion_templates"},
    {8, "item_names"},
    {9, "coordinate_labels"},
    {10, "shop_lists"},
    {11, "effect_picks"},
    {12, "text"},
    {13, "weapon_templates"},
    {14, "armor_templates"},
    {15, "instrument_generation"},
    {16, "effect_thresholds"},
    {17, "item_values"},
    {18, "region_effects"},
    {19, "nibble_table"},
    {256, "golem_names"},
    {257, "object_text"},
    {258, "object_values"},
    {259, "item_entry_text"},
    {260, "item_column_text"},
    {SOV_RESOURCE_EMPTY, "empty"},
};

// A resource too short to hold its u16 kind gets a kind no resource has, so it reads as "unknown"
// and nothing past its last byte is touched.
constexpr std::int32_t k_unreadable_kind = 0;


}  // namespace

const char* sov_scene_resources_read(const std::uint8_t* data, const SovSceneHeader* header,
                                     SovSceneResources* resources) {
    *resources = SovSceneResources{};
    const SovSceneSection& section = header->sections[SOV_SCENE_RECORDS];
    resources->offset = section.start;
    resources->size = section.end - section.start;
    const std::uint32_t length = resources->size;
    if (length == 0) return nullptr;
    if (length < 4) return "truncated scene resource directory";
    const std::uint8_t* bytes = data + section.start;
    const std::uint32_t directory = sov_data_u32(bytes);
    // The first entry serves twice: it is the offset of the first resource and, since that
    // resource follows the directory, also the directory's size. A value of 16 means four entries.
    if (directory > length || directory < 4 || directory % 4 != 0) return "invalid scene resource directory size";
    const std::uint32_t count = directory / 4;
    for (std::uint32_t j = 0; j < count; ++j) {
        const std::uint32_t start = sov_data_u32(bytes + 4 * j);
        // A start equal to the section length is accepted and becomes an empty resource.
        if (start < directory || start > length || start % 4 != 0) {
            return "scene resource offset outside the section or unaligned";
        }
    }

    // Attached to the result at once, so the caller's free releases it after a later failure; the
    // scratch array `starts` has to be freed on each way out.
    resources->slots = sov_data_array<SovResourceSlot>(count);
    std::uint32_t* starts = sov_data_array<std::uint32_t>(count);
    if (!resources->slots || !starts) {
        std::free(starts);
        return k_out_of_memory;
    }
    for (std::uint32_t j = 0; j < count; ++j) starts[j] = sov_data_u32(bytes + 4 * j);
    std::sort(starts, starts + count);
    // Entries may repeat a start or be out of order. Stored 16, 48, 16, 32 in a section of 48
    // bytes give the distinct starts 16, 32, 48 with sizes 16, 16, 0, and the slots point to
    // resources 0, 2, 0, 1.
    const auto distinct = static_cast<std::uint32_t>(std::unique(starts, starts + count) - starts);
    resources->resources = sov_data_array<SovSceneResource>(distinct);
    if (!resources->resources) {
        std::free(starts);
        return k_out_of_memory;
    }
    for (std::uint32_t i = 0; i < distinct; ++i) {
        SovSceneResource& resource = resources->resources[i];
        resource.offset = section.start + starts[i];
        resource.size = (i + 1 < distinct ? starts[i + 1] : length) - starts[i];
        // A stored kind is an unsigned 16-bit value, so it cannot collide with the -1 that marks
        // an empty resource.
        resource.id = resource.size == 0  ? SOV_RESOURCE_EMPTY
                      : resource.size < 2 ? k_unreadable_kind
                                          : sov_data_u16(bytes + starts[i]);
    }
    resources->resource_count = distinct;
    for (std::uint32_t j = 0; j < count; ++j) {
        const std::uint32_t start = sov_data_u32(bytes + 4 * j);
        resources->slots[j].relative_offset = start;
        // The search finds an exact match, because `starts` was built from these same directory
        // values.
        resources->slots[j].resource = static_cast<std::uint32_t>(std::lower_bound(starts, starts + distinct, start) - starts);
    }
    resources->slot_count = count;
    std::free(starts);
    return nullptr;
}

// Clearing the struct after the frees makes a second call harmless and drops the stale counts.
void sov_scene_resources_free(SovSceneResources* resources) {
    std::free(resources->slots);
    std::free(resources->resources);
    *resources = SovSceneResources{};
}

// Walks the slots, not the ascending resource array, so directory order decides between two
// resources of one kind. The result points into `resources` and dies with it.
const SovSceneResource* sov_scene_resource_find(const SovSceneResources* resources, std::int32_t id) {
    for (std::uint32_t j = 0; j < resources->slot_count; ++j) {
        const SovSceneResource& resource = resources->resources[resources->slots[j].resource];
        if (resource.id == id) return &resource;
    }
    return nullptr;
}

// Checks both table offsets, then the whole monster offset table, and only then allocates and
// decodes templates, followed by rewards. After a failure the monsters decoded so far stay in
// `battle`.
const char* sov_battle_read(const std::uint8_t* data, const SovSceneResource* resource, SovBattle* battle) {
    *battle = SovBattle{};
    battle->offset = resource->offset;
    const std::uint64_t size = resource->size;
    const std::uint8_t* bytes = data + resource->offset;
    if (size < 12) return "truncated battle resource header";
    const std::uint32_t templates = sov_data_u32(bytes + 4);
    const std::uint32_t rewards = sov_data_u32(bytes + 8);
    // The size check above keeps `size - 4` from wrapping. Leaving four bytes after `rewards`
    // makes its marker and count readable.
    if (templates % 4 != 0 || rewards % 4 != 0 || templates < 12 || templates > rewards || rewards > size - 4) {
        return "invalid battle table offsets";
    }
    const std::uint8_t* table = bytes + templates;
    const std::uint64_t table_size = rewards - templates;
    const std::uint64_t monster_count = sov_data_u32(table);
    // Both sides are multiples of 4, so a strict difference leaves at least one more word: the
    // count itself plus all offsets fit in the table.
    if (monster_count * 4 >= table_size) return "monster offset table exceeds battle templates";
    for (std::uint64_t i = 0; i < monster_count; ++i) {
        const std::uint32_t start = sov_data_u32(table + 4 + 4 * i);
        // Starts are relative to the template table and must lie behind its count and offsets:
        // with 3 monsters, at 16 or later.
        if (start < 4 * monster_count + 4 || start >= table_size || start % 4 != 0) {
            return "monster offset outside template table or unaligned";
        }
    }

    // A template runs to the next distinct start in the table, whatever the table's order.
    battle->monsters = sov_data_array<SovMonster>(monster_count);
    // A sorted copy used to find where templates end; the monsters themselves keep the table's
    // order.
    std::uint32_t* starts = sov_data_array<std::uint32_t>(monster_count);
    if (!battle->monsters || !starts) {
        std::free(starts);
        return k_out_of_memory;
    }
    for (std::uint64_t i = 0; i < monster_count; ++i) starts[i] = sov_data_u32(table + 4 + 4 * i);
    std::sort(starts, starts + monster_count);
    const char* error = nullptr;
    for (std::uint64_t i = 0; i < monster_count && !error; ++i) {
        const std::uint32_t start = sov_data_u32(table + 4 + 4 * i);
        // Finds the first start greater than this one, so monsters that share a template get the
        // same size. Starts 16, 16, 200 in a table of 300 bytes give sizes 184, 184, 100.
        const std::uint32_t* next = std::upper_bound(starts, starts + monster_count, start);
        const std::uint64_t end = next == starts + monster_count ? table_size : *next;
        const std::uint64_t monster_size = end - start;
        const std::uint8_t* monster = table + start;
        if (monster_size < SOV_MONSTER_TEMPLATE_MINIMUM) {
            error = "truncated monster template";
            break;
        }
        const auto actions = static_cast<std::int32_t>(sov_data_u32(monster + 80));
        // The sign is tested before the count is widened. Actions take 8 bytes each after the 84
        // fixed ones, so 3 actions need a template of at least 108 bytes.
        if (actions < 0 || SOV_MONSTER_TEMPLATE_MINIMUM + 8 * std::uint64_t(actions) > monster_size) {
            error = "monster actions exceed template";
            break;
        }
        // The count grows with each accepted template, so it covers just the filled entries if a
        // later one fails.
        SovMonster& out = battle->monsters[battle->monster_count++];
        out.offset = resource->offset + templates + start;
        out.size = static_cast<std::uint32_t>(monster_size);
        out.id = monster[24];
        out.action_count = actions;
        // Eight handler and value pairs fill bytes 64 to 79, right before the action count at 80.
        for (int k = 0; k < SOV_MONSTER_DROP_COUNT; ++k) out.drops[k] = {monster[64 + 2 * k], monster[65 + 2 * k]};
    }
    std::free(starts);
    if (error) return error;

    battle->templates_offset = resource->offset + templates;
    battle->rewards_offset = resource->offset + rewards;
    battle->reward_marker = sov_data_u16(bytes + rewards);
    const std::uint64_t reward_count = sov_data_u16(bytes + rewards + 2);
    // Computed in 64 bits, so a large `rewards` offset cannot wrap the sum past the check. It also
    // guarantees that the 32-bit `at` below fits.
    if (std::uint64_t(rewards) + 4 + SOV_BATTLE_REWARD_SIZE * reward_count > size) {
        return "reward items exceed battle resource";
    }
    battle->rewards = sov_data_array<SovBattleReward>(reward_count);
    if (!battle->rewards) return k_out_of_memory;
    for (std::uint64_t i = 0; i < reward_count; ++i) {
        const std::uint32_t at = rewards + 4 + SOV_BATTLE_REWARD_SIZE * static_cast<std::uint32_t>(i);
        battle->rewards[i] = {resource->offset + at, sov_data_u32(bytes + at)};
    }
    battle->reward_count = static_cast<std::uint32_t>(reward_count);
    return nullptr;
}

void sov_battle_free(SovBattle* battle) {
    std::free(battle->monsters);
    std::free(battle->rewards);
    *battle = SovBattle{};
}

std::int32_t sov_battle_reward_for(const SovBattle* battle, const SovMonster* monster, std::uint8_t value) {
    // Monster id 5 with drop value 2 looks for key 5 * 16 + 2 = 82.
    const std::uint32_t key = std::uint32_t(monster->id) * 16 + value;
    for (std::uint32_t i = 0; i < battle->reward_count; ++i) {
        if (battle->rewards[i].key == key) return static_cast<std::int32_t>(i);
    }
    return -1;
}

// Validates and counts in a first pass, then allocates once and copies in a second, which can
// therefore read without checks.
const char* sov_shop_lists_read(const std::uint8_t* data, const SovSceneResource* resource, SovShopLists* shops) {
    *shops = SovShopLists{};
    shops->offset = resource->offset;
    const std::uint64_t size = resource->size;
    const std::uint8_t* bytes = data + resource->offset;
    if (size < 8) return "truncated shop directory";
    const std::uint32_t directory = sov_data_u32(bytes + 4);
    if (directory > size || directory < 8 || directory % 4 != 0) return "invalid shop directory size";
    // The directory size includes the word before the offsets: 20 bytes hold that word and four
    // list offsets. The word at 4 is both this size and the first list's offset.
    const std::uint32_t list_count = directory / 4 - 1;
    std::uint64_t entry_count = 0;
    for (std::uint32_t i = 0; i < list_count; ++i) {
        const std::uint64_t list = sov_data_u32(bytes + 4 + 4 * i);
        // `list` is 64 bits wide, so adding 4 to an offset near the 32-bit limit cannot wrap.
        if (list < directory || list % 4 != 0 || list + 4 > size) return "shop list offset outside payload";
        const std::uint64_t count = sov_data_u32(bytes + list);
        if (list + 4 + 4 * count > size) return "shop entries exceed resource";
        entry_count += count;
    }
    // Lists may share their words, so the entries can outnumber the resource's words.
    if (entry_count > UINT32_MAX) return k_out_of_memory;
    shops->lists = sov_data_array<SovShopList>(list_count);
    if (!shops->lists) return k_out_of_memory;
    shops->entries = sov_data_array<SovShopEntry>(entry_count);
    if (!shops->entries) return k_out_of_memory;
    for (std::uint32_t i = 0; i < list_count; ++i) {
        const std::uint32_t list = sov_data_u32(bytes + 4 + 4 * i);
        const std::uint32_t count = sov_data_u32(bytes + list);
        // The running entry count is this list's first index: lists of 2 and 3 entries start at 0
        // and 2. Words shared by several lists are copied for each of them.
        shops->lists[i] = {resource->offset + list, count, shops->entry_count};
        for (std::uint32_t j = 0; j < count; ++j) {
            const std::uint32_t at = list + 4 + 4 * j;
            shops->entries[shops->entry_count++] = {resource->offset + at, sov_data_u32(bytes + at)};
        }
    }
    // Set last, so a failed read reports no lists even when the arrays exist.
    shops->list_count = list_count;
    return nullptr;
}

void sov_shop_lists_free(SovShopLists* shops) {
    std::free(shops->lists);
    std::free(shops->entries);
    *shops = SovShopLists{};
}

// The count is the u16 after the kind, and 64-byte templates follow the 4-byte header, so 3
// templates need 196 bytes. A count that does not fit is still stored beside the error text.
const char* sov_item_templates_count(const std::uint8_t* data, const SovSceneResource* resource, std::uint32_t* count) {
    if (resource->size < 4) return "truncated scene resource header";
    *count = sov_data_u16(data + resource->offset + 2);
    if (4 + 64 * std::uint64_t(*count) > resource->size) return "item templates exceed scene resource";
    return nullptr;
}

// Copies while it checks, so a bad byte midway empties the name by overwriting its first
// character. Without a NUL in the input, the terminator lands at `name[size]`, which is why the
// buffer needs the extra byte.
int sov_ascii_name(const std::uint8_t* bytes, std::uint32_t size, char* name) {
    std::uint32_t length = 0;
    while (length < size && bytes[length] != 0) {
        if (bytes[length] < 32 || bytes[length] > 126) {
            name[0] = '\0';
            return 0;
        }
        name[length] = static_cast<char>(bytes[length]);
        ++length;
    }
    name[length] = '\0';
    return 1;
}

const char* sov_resource_kind_name(std::int32_t id) {
    for (const KindName& kind : s_kind_names) {
        if (kind.id == id) return kind.name;
    }
    return "unknown";
}

const char* sov_drop_handler_name(std::uint8_t handler) {
    // Indexed by the handler number, so the order matters; from 4 upward a handler reads as no
    // drop.
    static constexpr const char* k_names[] = {"experience_and_money", "restore", "inventory_item", "template_item"};
    return handler < 4 ? k_names[handler] : "no_drop";
}
