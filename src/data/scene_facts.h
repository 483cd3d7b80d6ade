#pragma once
// What checklist and randomiser mods ask of a scene without reading byte code: its chests and what
// hands out their contents, the instructions that change scene or make a land available and the
// scripts that reach them, the shops it opens, and its battle, shop and item-template resources.
#include <cstdint>

#include "data/event_scripts.h"
#include "data/scene_file.h"
#include "data/scene_resources.h"

enum SovChestKind : std::uint8_t { SOV_CHEST_QUEST = 0, SOV_CHEST_LOOT = 1 };
enum SovChestReward : std::uint8_t {
    SOV_REWARD_NONE = 0,
    SOV_REWARD_ITEM = 1,
    SOV_REWARD_MONEY = 2,
    SOV_REWARD_MIXED = 3
};

/// Script variable that holds a chest's contents while its own script runs.
constexpr std::uint16_t SOV_CHEST_CONTENTS_VARIABLE = 0xE040;

struct SovChest {
    std::uint32_t record;  ///< layout record index
    std::uint32_t record_offset;
    std::uint16_t contents;  ///< script entry 4
    std::uint32_t contents_offset;
    std::uint16_t chest_id;  ///< low 15 bits of script entry 5
    std::uint8_t alternate_facing;
    std::uint32_t setting_offset;
    std::uint8_t kind;
    std::uint8_t reward;
    std::uint32_t first_giver;  ///< range of `list`: file offsets of the instructions handing out the contents
    std::uint32_t giver_count;
};

struct SovDoor {
    std::uint32_t instruction;
    std::uint32_t offset;
    SovEventOperand scene_id;  ///< copies; all zero with a null name when absent
    SovEventOperand object_id;
    SovEventOperand audio;
    SovEventOperand spawn_id;
    std::uint32_t first_entry;  ///< range of `list`: directory entries that reach it
    std::uint32_t entry_count;
};

struct SovArtifact {
    std::uint32_t instruction;
    std::uint32_t offset;
    SovEventOperand land;
    std::uint32_t first_entry;
    std::uint32_t entry_count;
};

constexpr std::uint32_t SOV_SHOP_LIST_UNKNOWN = 0xFFFFFFFFu;

struct SovShopOpener {
    std::uint32_t offset;
    std::uint8_t opcode;
    std::uint32_t list;  ///< the shop list it opens, or SOV_SHOP_LIST_UNKNOWN
    SovEventOperand list_index;
    SovEventOperand price_scale;
};

/// Owns every array in it.
struct SovSceneFacts {
    SovChest* chests;
    std::uint32_t chest_count;
    SovDoor* doors;
    std::uint32_t door_count;
    SovArtifact* artifacts;
    std::uint32_t artifact_count;
    std::uint32_t* list;  ///< shared by chests, doors and artifacts
    std::uint32_t list_count;
    SovSceneResources resources;
    SovBattle battle;
    SovShopLists shops;
    SovShopOpener* shop_openers;
    std::uint32_t shop_opener_count;
    std::uint32_t item_templates_offset;  ///< 0 when the scene has none
    std::uint32_t item_template_count;
};

/// 1 when layout record `record` is a chest: right kind and source, and its own script begins
/// with the chest prologue.
int sov_layout_record_is_chest(const std::uint8_t* data, const SovSceneHeader* header, const SovLayoutRecord* record);

/// Derives the facts from a read header and decoded scripts; `facts` is cleared first and the
/// caller frees it with `sov_scene_facts_free` whatever the result.
const char* sov_scene_facts_read(const std::uint8_t* data, const SovSceneHeader* header,
                                 const SovEventScripts* scripts, SovSceneFacts* facts);
void sov_scene_facts_free(SovSceneFacts* facts);
