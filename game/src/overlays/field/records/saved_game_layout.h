#pragma once
// The saved game: the party, inventory, lands, golems, pets, the event scripts' saved variables
// and the progress counters. The same bytes lie at byte 384 of every card save, and the menu,
// workshop, card, title and world-map screens address the fields by offset, so the layout is fixed.
#include <cstddef>
#include <cstdint>

#include "overlays/field/records/saved_game_records.h"

struct SavedGameSpawn {
    std::uint32_t id : 25;  ///< spawn point of the entry scene
    std::uint32_t party_icon_0 : 7;
};
static_assert(sizeof(SavedGameSpawn) == 4);

struct SavedGameLocation {
    std::uint32_t current_land : 18;
    std::uint32_t party_icon_1 : 7;
    std::uint32_t party_icon_2 : 7;
};
static_assert(sizeof(SavedGameLocation) == 4);

struct SavedGameOptions {
    std::uint32_t vibration : 1;
    std::uint32_t stereo : 1;
    std::uint32_t game_cleared : 1;
    std::uint32_t world_select_pending : 1;
    std::uint32_t unused_4 : 28;
};
static_assert(sizeof(SavedGameOptions) == 4);

struct SavedGameControl {
    std::uint8_t artifact_count;
    std::uint8_t placed_land_count;
    std::uint16_t weekday : 7;      ///< 0-5, advanced on travel days
    std::uint16_t reset_words : 1;  ///< set when the party enters a land
    std::uint16_t unused_24 : 8;
};
static_assert(sizeof(SavedGameControl) == 4);

constexpr int SAVED_GAME_PARTY_SLOTS = 3;
constexpr int SAVED_GAME_ITEMS = 100;
constexpr int SAVED_GAME_LOGIC_BLOCKS = 40;
constexpr int SAVED_GAME_GOLEMS = 3;
constexpr int SAVED_GAME_PETS = 5;
/// Golem record index meaning "no golem" in `joined_golem`, `golem_order` and `logic_type`.
constexpr int SAVED_GAME_NO_GOLEM = 3;

struct SavedGameLayout {
    std::uint8_t summary_name[21];  ///< the card listing's hero name, level, weapon power and slot count
    std::uint8_t summary_level;
    std::uint8_t summary_weapon_power;
    std::uint8_t summary_slot_count;
    SavedGameSpawn spawn;
    std::int16_t sound_bank_id;
    std::int8_t secondary_music_id;
    std::uint8_t icon_palette;
    SavedGameLocation location;
    std::uint16_t scene_id;
    std::uint8_t object_id;
    std::uint8_t music_id;
    SavedGameOptions options;
    std::uint32_t money;  ///< at most 10,000,000
    std::int32_t play_time;
    std::uint32_t technique_bits[11];
    std::uint32_t ability_bits[3];
    std::uint8_t ability_proficiency[88];
    std::uint8_t weapon_proficiency[11];
    std::uint8_t compatibility_tag;
    std::uint8_t reserved_208[4];
    SaveIdentity identity;      ///< also seeds pet ids
    SaveIdentity guest_origin;  ///< the game a guest partner came from; also seeds item keys
    std::uint8_t reserved_220[2];
    std::uint16_t guest_loaded;
    std::int32_t world_map_cell;
    std::int32_t words[128];  ///< the event scripts' saved variables; 104-115 guest experience
    SavedGameControl control;
    std::uint32_t flag_bits[2];
    FieldLandRecord lands[FIELD_LAND_RECORD_COUNT];
    FieldCharacterRecord characters[SAVED_GAME_PARTY_SLOTS];
    FieldItemRecord items[SAVED_GAME_ITEMS];
    std::uint8_t item_counts[256];  ///< 0-99 per stackable kind 0-254
    std::uint8_t reserved_9952[4];
    FieldMenuSlotGroup menu_slots[4];
    std::uint8_t reserved_10516[192];
    std::uint8_t golem_count;  ///< bits 4-7: the golem that last left the party
    std::uint8_t golems_created;
    std::uint8_t logic_block_count;  ///< at most 40
    std::int8_t joined_golem;        ///< 3: none
    std::uint8_t golem_order[3];     ///< golem record index by workshop slot, 3: empty
    std::uint8_t golem_display_order;
    LogicBlock logic_blocks[SAVED_GAME_LOGIC_BLOCKS];
    GolemGridCell golem_grid[36];  ///< 6 by 6, row-major
    GolemRecord golem_records[SAVED_GAME_GOLEMS];
    std::int32_t joined_pet;  ///< 0-4
    PetRecord pets[SAVED_GAME_PETS];
    std::uint32_t encyclopedia_bits[32];
    std::int32_t hero_hits_taken;
    std::int32_t enemies_defeated;
    std::int32_t retry_count;
    FieldItemRecord pending_items[4];  ///< shared items held for the card screens
};
static_assert(sizeof(SavedGameLayout) == 12896);
static_assert(offsetof(SavedGameLayout, spawn) == 24 && offsetof(SavedGameLayout, sound_bank_id) == 28);
static_assert(offsetof(SavedGameLayout, location) == 32 && offsetof(SavedGameLayout, options) == 40);
static_assert(offsetof(SavedGameLayout, money) == 44 && offsetof(SavedGameLayout, technique_bits) == 52);
static_assert(offsetof(SavedGameLayout, ability_bits) == 96 && offsetof(SavedGameLayout, ability_proficiency) == 108);
static_assert(offsetof(SavedGameLayout, weapon_proficiency) == 196);
static_assert(offsetof(SavedGameLayout, compatibility_tag) == 207 && offsetof(SavedGameLayout, identity) == 212);
static_assert(offsetof(SavedGameLayout, guest_origin) == 216 && offsetof(SavedGameLayout, guest_loaded) == 222);
static_assert(offsetof(SavedGameLayout, world_map_cell) == 224 && offsetof(SavedGameLayout, words) == 228);
static_assert(offsetof(SavedGameLayout, control) == 740 && offsetof(SavedGameLayout, flag_bits) == 744);
static_assert(offsetof(SavedGameLayout, lands) == 752 && offsetof(SavedGameLayout, characters) == 1520);
static_assert(offsetof(SavedGameLayout, items) == 3296 && offsetof(SavedGameLayout, item_counts) == 9696);
static_assert(offsetof(SavedGameLayout, menu_slots) == 9956 && offsetof(SavedGameLayout, golem_count) == 10708);
static_assert(offsetof(SavedGameLayout, logic_block_count) == 10710);
static_assert(offsetof(SavedGameLayout, joined_golem) == 10711);
static_assert(offsetof(SavedGameLayout, golem_order) == 10712 && offsetof(SavedGameLayout, logic_blocks) == 10716);
static_assert(offsetof(SavedGameLayout, golem_grid) == 10876 && offsetof(SavedGameLayout, golem_records) == 11020);
static_assert(offsetof(SavedGameLayout, joined_pet) == 12016 && offsetof(SavedGameLayout, pets) == 12020);
static_assert(offsetof(SavedGameLayout, encyclopedia_bits) == 12500);
static_assert(offsetof(SavedGameLayout, hero_hits_taken) == 12628 && offsetof(SavedGameLayout, retry_count) == 12636);
static_assert(offsetof(SavedGameLayout, pending_items) == 12640);

/// The live saved game's area.
constexpr std::size_t SAVED_GAME_AREA_BYTES = 16384;
/// The field's retry and entrance copies and the new-game template: the layout and 8 bytes behind it.
constexpr std::size_t SAVED_GAME_SNAPSHOT_BYTES = 12904;

/// The live saved game and its other readings.
union SavedGame {
    SavedGameLayout layout;
    std::uint8_t bytes[SAVED_GAME_AREA_BYTES];
    std::int32_t words[SAVED_GAME_AREA_BYTES / 4];
    struct {
        std::uint8_t before[offsetof(SavedGameLayout, lands)];
        FieldLandWords records[FIELD_LAND_RECORD_COUNT];
    } land_words;
    struct {
        std::uint8_t before[offsetof(SavedGameLayout, characters) + offsetof(FieldCharacterRecord, equipment)];
        FieldItemRecord records[8];
    } hero_equipment;
};
static_assert(sizeof(SavedGame) == SAVED_GAME_AREA_BYTES);
static_assert(SAVED_GAME_SNAPSHOT_BYTES <= SAVED_GAME_AREA_BYTES);
