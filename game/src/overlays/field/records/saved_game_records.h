#pragma once
// The records inside the saved game: party members, items, lands, menu slots, logic blocks, golems
// and pets. These bytes are the memory-card format, so every size and offset is fixed; bit fields
// are declared low bit first, as GCC and Clang lay them out on little-endian hosts.
#include <cstddef>
#include <cstdint>

/// Eight 4-bit values in one word, lowest nibble first (tempering levels, stat modifier indices).
struct FieldNibbles {
    std::uint32_t word;

    constexpr std::uint32_t get(int index) const { return (word >> (4 * index)) & 0xFu; }
    constexpr void set(int index, std::uint32_t value) {
        const std::uint32_t shift = 4u * static_cast<std::uint32_t>(index);
        word = (word & ~(0xFu << shift)) | ((value & 0xFu) << shift);
    }
};
static_assert(sizeof(FieldNibbles) == 4);

/// A stat word: the base (0-396) and the effective value the battles use (base / 4).
struct FieldStat {
    std::uint16_t base : 9;
    std::uint16_t effective : 7;
};
static_assert(sizeof(FieldStat) == 2);

/// Level (1-99) and experience (at most 9,999,999) of a party member or pet.
struct FieldProgress {
    std::uint32_t level : 8;
    std::uint32_t experience : 24;
};
static_assert(sizeof(FieldProgress) == 4);

/// A growth byte: the rate added each time and the accumulator it feeds.
struct FieldGrowth {
    std::uint8_t rate : 4;
    std::uint8_t accumulator : 4;
};
static_assert(sizeof(FieldGrowth) == 1);

struct SaveIdentity {
    std::uint16_t game_id;
    std::uint16_t save_id;
};
static_assert(sizeof(SaveIdentity) == 4);

// Items.

enum FieldItemCategory : std::uint8_t {
    FIELD_ITEM_WEAPON = 0,
    FIELD_ITEM_ARMOR = 1,
    FIELD_ITEM_INSTRUMENT = 2,
    FIELD_ITEM_OTHER = 3,
};

struct FieldItemInfo {
    std::uint32_t unused_0 : 8;
    std::uint32_t category : 2;  ///< FieldItemCategory
    std::uint32_t item_type : 6;
    std::uint32_t material : 6;
    std::uint32_t unused_22 : 10;
};
static_assert(sizeof(FieldItemInfo) == 4);

/// What a golem's source item keeps of the golem's logic layout.
struct FieldGolemSourceBits {
    std::uint32_t logic_class : 4;
    std::uint32_t grid_bound : 4;
    std::uint32_t unused_8 : 8;
    std::uint32_t failure_rate : 8;
    std::uint32_t unused_24 : 8;
};
static_assert(sizeof(FieldGolemSourceBits) == 4);

/// Values derived from an item, read by its category.
union FieldItemDerived {
    struct {
        std::uint16_t power;
        std::uint8_t stats[6];
    } weapon;
    std::uint16_t armor_values[4];
    std::int16_t armor_signed[4];
    struct {
        std::uint8_t spirit;
        std::uint8_t spell;
        std::uint8_t power;
    } instrument;
    struct {
        FieldGolemSourceBits layout;
        std::int32_t palette;
    } golem_source;
    std::uint8_t bytes[8];
};
static_assert(sizeof(FieldItemDerived) == 8);

/// Unique among the records of the inventory and the party's equipment.
struct FieldItemKey {
    std::int32_t first;
    std::int32_t second;
};
static_assert(sizeof(FieldItemKey) == 8);

/// One item; a first name byte of 0 marks an empty record.
struct FieldItemRecord {
    std::uint8_t name[20];
    FieldItemInfo info;
    FieldNibbles bonus_nibbles;
    FieldNibbles stat_nibbles;
    std::uint8_t special_ids[4];  ///< 255: none
    FieldItemDerived derived;
    std::uint8_t status_flags;
    std::uint8_t element_flags;
    std::uint16_t effect_index;
    std::uint8_t attributes[4];
    std::int32_t value;  ///< cached sale value, 0 until computed
    FieldItemKey key;
};
static_assert(sizeof(FieldItemRecord) == 64);
static_assert(offsetof(FieldItemRecord, info) == 20 && offsetof(FieldItemRecord, special_ids) == 32);
static_assert(offsetof(FieldItemRecord, derived) == 36 && offsetof(FieldItemRecord, status_flags) == 44);
static_assert(offsetof(FieldItemRecord, effect_index) == 46 && offsetof(FieldItemRecord, attributes) == 48);
static_assert(offsetof(FieldItemRecord, value) == 52 && offsetof(FieldItemRecord, key) == 56);

// Party members.

enum FieldCharacterType : std::uint8_t {
    FIELD_CHARACTER_GUEST = 2,
    FIELD_CHARACTER_PET = 3,
    FIELD_CHARACTER_GOLEM = 4,
    FIELD_CHARACTER_EMPTY = 127,
};

struct FieldCharacterActions {
    std::uint8_t type;
    std::uint8_t variant;  ///< a guest's guest id
    std::uint8_t commands[2];
    std::uint8_t skills[4];
};
static_assert(sizeof(FieldCharacterActions) == 8);

/// The member's kind (first byte) and its actions, two readings of the same bytes.
union FieldCharacterInfo {
    struct {
        std::uint8_t type : 7;  ///< FieldCharacterType
        std::uint8_t pad_controlled : 1;
    } kind;
    FieldCharacterActions actions;
};
static_assert(sizeof(FieldCharacterInfo) == 8);

/// A party slot (slot 0 is the hero); a first name byte of 0 marks an empty slot.
struct FieldCharacterRecord {
    std::uint8_t name[24];
    FieldCharacterInfo info;
    FieldProgress progress;
    std::uint16_t hp;  ///< maximum HP
    std::uint16_t power;
    std::uint16_t equipment_totals[4];
    FieldStat stats[8];
    std::uint8_t status_immunities;
    std::uint8_t weapon_flags;
    std::uint8_t element_resistances;
    std::uint8_t companion_ability;
    std::uint16_t duel_wins;
    std::uint16_t duel_losses;
    std::uint8_t button_actions[8];
    FieldItemRecord equipment[4];    ///< slot 0 the weapon, 1-3 armour
    FieldItemRecord instruments[4];  ///< equipment slots 4-7
};
static_assert(sizeof(FieldCharacterRecord) == 592);
static_assert(offsetof(FieldCharacterRecord, progress) == 32 && offsetof(FieldCharacterRecord, stats) == 48);
static_assert(offsetof(FieldCharacterRecord, status_immunities) == 64);
static_assert(offsetof(FieldCharacterRecord, duel_wins) == 68);
static_assert(offsetof(FieldCharacterRecord, button_actions) == 72 && offsetof(FieldCharacterRecord, equipment) == 80);
static_assert(offsetof(FieldCharacterRecord, instruments) == 336);

// Lands.

/// The eight spirits, in the order of land levels, battle element levels and map overlays.
enum FieldSpirit : std::uint8_t {
    FIELD_SPIRIT_0,
    FIELD_SPIRIT_1,
    FIELD_SPIRIT_2,
    FIELD_SPIRIT_3,
    FIELD_SPIRIT_4,
    FIELD_SPIRIT_5,
    FIELD_SPIRIT_6,
    FIELD_SPIRIT_7,
    FIELD_SPIRIT_COUNT,
};

/// Index of a land record. Records 34-63 exist in the layout and are handled like the others.
enum FieldLandId : std::uint8_t {
    FIELD_LAND_HOME = 0,
    FIELD_LAND_01,
    FIELD_LAND_02,
    FIELD_LAND_03,
    FIELD_LAND_04,
    FIELD_LAND_05,
    FIELD_LAND_UNNAMED_06,
    FIELD_LAND_07,
    FIELD_LAND_08,
    FIELD_LAND_09,
    FIELD_LAND_10,
    FIELD_LAND_11,
    FIELD_LAND_12,
    FIELD_LAND_13,
    FIELD_LAND_UNUSED_14,
    FIELD_LAND_15,
    FIELD_LAND_16,
    FIELD_LAND_17,
    FIELD_LAND_18,
    FIELD_LAND_19,
    FIELD_LAND_UNUSED_20,
    FIELD_LAND_21,
    FIELD_LAND_UNUSED_22,
    FIELD_LAND_23,
    FIELD_LAND_24,
    FIELD_LAND_25,
    FIELD_LAND_26,
    FIELD_LAND_27,
    FIELD_LAND_UNUSED_28,
    FIELD_LAND_UNUSED_29,
    FIELD_LAND_30,
    FIELD_LAND_31,
    FIELD_LAND_32,
    FIELD_LAND_24_SECOND,  ///< a second record of land 24
    FIELD_LAND_RECORD_COUNT = 64,
};

struct FieldLandFlags {
    std::uint8_t artifact_obtained : 1;
    std::uint8_t placed : 1;
    std::uint8_t cleared : 1;
    std::uint8_t artifact_unlocked : 1;
    std::uint8_t entry_slot : 2;
    std::uint8_t unused_6 : 2;
};
static_assert(sizeof(FieldLandFlags) == 1);

/// The cell byte of a land that is not on the map.
constexpr std::uint8_t FIELD_LAND_CELL_NONE = 0xFF;

struct FieldLandRecord {
    FieldLandFlags flags;
    std::uint8_t cell;  ///< bits 0-3 x, bits 4-7 z on the 6 by 6 grid; 0xFF when not placed
    std::uint8_t placement_order;
    std::uint8_t artifact_order;
    std::uint8_t levels[FIELD_SPIRIT_COUNT];
};
static_assert(sizeof(FieldLandRecord) == 12);

/// A land record with its first word read as bits.
struct FieldLandWords {
    std::uint32_t artifact_obtained : 1;
    std::uint32_t placed : 1;
    std::uint32_t cleared : 1;
    std::uint32_t artifact_unlocked : 1;
    std::uint32_t entry_slot : 2;
    std::uint32_t unused_6 : 2;
    std::uint32_t x : 4;
    std::uint32_t z : 4;
    std::uint32_t placement_order : 8;
    std::uint32_t artifact_order : 8;
    std::uint8_t levels[FIELD_SPIRIT_COUNT];
};
static_assert(sizeof(FieldLandWords) == 12);

// Menu slot groups.

struct FieldMenuSlotEntry {
    std::uint32_t index : 8;  ///< result code 96-135, 255 empty
    std::uint32_t result_type : 2;
    std::uint32_t unused_10 : 22;
};
static_assert(sizeof(FieldMenuSlotEntry) == 4);

struct FieldMenuSlot {
    std::int32_t handle;  ///< the slot's ripeness class 0-3
    FieldMenuSlotEntry entry;
    std::uint8_t counters[8];
};
static_assert(sizeof(FieldMenuSlot) == 16);

struct FieldMenuSlotGroupFlags {
    std::uint32_t capacity : 4;
    std::uint32_t unused_4 : 4;
    std::uint32_t item_slot_count : 4;
    std::uint32_t item_count : 4;
    std::uint32_t unused_16 : 16;
};
static_assert(sizeof(FieldMenuSlotGroupFlags) == 4);

struct FieldMenuSlotGroup {
    FieldMenuSlotGroupFlags flags;
    std::uint8_t reserved_4[4];
    std::uint8_t items[4];
    FieldMenuSlot slots[8];
};
static_assert(sizeof(FieldMenuSlotGroup) == 140);

// Golems.

/// A logic block word. The grid coordinates are signed 5-bit values (-16 to 15).
struct LogicBlock {
    std::uint32_t logic_type : 2;  ///< golem record the block is assigned to, 3 free
    std::uint32_t id : 6;          ///< the combination rule that made it
    std::uint32_t level : 4;
    std::uint32_t shape : 4;  ///< 0-10
    std::uint32_t placed : 1;
    std::uint32_t rotation : 2;
    std::int32_t grid_x : 5;
    std::int32_t grid_y : 5;
    std::uint32_t unused_29 : 3;
};
static_assert(sizeof(LogicBlock) == 4);

struct GolemGridCell {
    std::uint8_t block_id;
    std::uint8_t detail;  ///< the block's level
    std::uint8_t edge;
    std::uint8_t owner;  ///< logic block index, 99 empty
};
static_assert(sizeof(GolemGridCell) == 4);

struct GolemLogicLayout {
    std::uint8_t logic_class : 4;
    std::uint8_t grid_bound : 4;
};
static_assert(sizeof(GolemLogicLayout) == 1);

/// A golem; a first name byte of 0 marks an unused record.
struct GolemRecord {
    std::uint8_t name[21];
    std::uint8_t unused_21;
    std::uint16_t hp;
    std::uint16_t power;
    std::uint16_t equipment_totals[4];
    std::uint8_t unused_34[2];
    FieldNibbles weapon_bonus;
    FieldNibbles armor_bonus;
    FieldStat stats[8];
    std::uint8_t armor_flags;
    std::uint8_t weapon_flags;
    std::uint8_t armor_flags2;
    std::uint8_t companion_ability;
    std::uint8_t unused_64[4];
    GolemLogicLayout logic_layout;
    std::uint8_t unused_69;
    std::uint8_t failure_rate;  ///< percent
    std::uint8_t unused_71;
    std::int32_t palette;
    FieldItemRecord source_items[4];
};
static_assert(sizeof(GolemRecord) == 332);
static_assert(offsetof(GolemRecord, hp) == 22 && offsetof(GolemRecord, weapon_bonus) == 36);
static_assert(offsetof(GolemRecord, stats) == 44 && offsetof(GolemRecord, armor_flags) == 60);
static_assert(offsetof(GolemRecord, logic_layout) == 68 && offsetof(GolemRecord, failure_rate) == 70);
static_assert(offsetof(GolemRecord, palette) == 72 && offsetof(GolemRecord, source_items) == 76);

// Pets.

struct PetStatusFlags {
    std::uint32_t pending_effects : 24;  ///< all set after a level-up
    std::uint32_t applied_effects : 3;   ///< cleared by a level-up
    std::uint32_t unused_27 : 3;
    std::uint32_t grazing : 1;
    std::uint32_t egg : 1;
};
static_assert(sizeof(PetStatusFlags) == 4);

union PetStatus {
    PetStatusFlags flags;
    std::uint8_t effects[4];
};
static_assert(sizeof(PetStatus) == 4);

struct PetExtraGrowth {
    std::uint32_t rate : 4;         ///< power growth
    std::uint32_t accumulator : 4;  ///< power growth
    std::uint32_t price_growth : 8;
    std::uint32_t sale_price : 16;
};
static_assert(sizeof(PetExtraGrowth) == 4);

/// A pet or egg; a first name byte of 0 marks an empty pet slot.
struct PetRecord {
    std::uint8_t name[21];
    std::uint8_t species;
    std::uint8_t egg_species;
    std::uint8_t unused_23;
    FieldProgress progress;
    std::uint16_t hp;
    std::uint16_t power;
    std::uint16_t equipment_totals[4];
    FieldStat stats[8];
    std::uint8_t status_immunities;
    std::uint8_t weapon_flags;
    std::uint8_t element_resistances;
    std::uint8_t companion_ability;
    std::uint8_t weapon_id;
    std::uint8_t armor_ids[3];
    std::uint8_t unused_64[2];
    std::uint16_t hatch_counter;  ///< an egg's count-down, a grown pet's count-up
    PetStatus status;
    std::int32_t companion_flags;
    FieldGrowth stat_growth[8];
    FieldGrowth total_growth[4];
    PetExtraGrowth extra_growth;
    std::int32_t unique_id;
};
static_assert(sizeof(PetRecord) == 96);
static_assert(offsetof(PetRecord, progress) == 24 && offsetof(PetRecord, stats) == 40);
static_assert(offsetof(PetRecord, status_immunities) == 56 && offsetof(PetRecord, weapon_id) == 60);
static_assert(offsetof(PetRecord, hatch_counter) == 66 && offsetof(PetRecord, status) == 68);
static_assert(offsetof(PetRecord, companion_flags) == 72 && offsetof(PetRecord, stat_growth) == 76);
static_assert(offsetof(PetRecord, total_growth) == 84 && offsetof(PetRecord, extra_growth) == 88);
static_assert(offsetof(PetRecord, unique_id) == 92);
