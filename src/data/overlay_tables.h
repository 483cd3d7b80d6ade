#pragma once
// Where mod-visible game data sits inside the unpacked overlay images of the two supported discs.
// Every per-game array is indexed by the game number. All data is static; nothing is freed.
#include <cstdint>

/// Game numbers: the discs whose places are known.
enum SovGame : int {
    SOV_GAME_NONE = -1,
    SOV_GAME_US = 0,
    SOV_GAME_JP = 1,
    SOV_GAME_COUNT = 2
};

/// Value widths of a table field.
enum SovOverlayFieldType : int {
    SOV_OVERLAY_U8 = 0,
    SOV_OVERLAY_U16 = 1,
    SOV_OVERLAY_U32 = 2
};

struct SovOverlayField {
    const char* name;
    int type;
    std::uint32_t count;   ///< consecutive values
    std::uint32_t offset;  ///< inside the record
};

struct SovOverlayTable {
    const char* name;
    const char* path;
    std::uint32_t offset[SOV_GAME_COUNT];  ///< first record in the unpacked image
    std::uint32_t entry_size;
    std::uint32_t count;
    const SovOverlayField* fields;
    std::uint32_t field_count;
};

struct SovItemNamesPlace {
    const char* path;
    std::uint32_t offset[SOV_GAME_COUNT];  ///< a text table
    std::uint32_t count;
};

struct SovItemKind {
    const char* kind;
    std::uint32_t first;  ///< inclusive id range
    std::uint32_t last;
};

struct SovLandsPlace {
    const char* path;
    std::uint32_t offset[SOV_GAME_COUNT];  ///< a text resource
    std::uint32_t table_count;
    std::uint32_t artifact_names;  ///< table numbers inside the resource
    std::uint32_t artifact_help;
    std::uint32_t count;
};

struct SovTextChartPlace {
    const char* path;
    std::uint32_t chart[SOV_GAME_COUNT];
    std::uint32_t double_byte[SOV_GAME_COUNT];
    std::uint32_t end[SOV_GAME_COUNT];
};

/// 0 for "SLUS-04729", 1 for "SLPS-03958", -1 for any other text or null; compared exactly.
int sov_game_from_serial(const char* serial);

int sov_overlay_table_count(void);
/// Null outside 0 to count - 1.
const SovOverlayTable* sov_overlay_table_at(int index);
/// The table named exactly `name`; null when none or `name` is null.
const SovOverlayTable* sov_overlay_table_find(const char* name);
/// Bytes of one value: 4 for u32, 2 for u16, 1 for any other type.
std::uint32_t sov_overlay_field_size(int type);
/// The unsigned little-endian value of that type's size at `bytes`.
std::uint32_t sov_overlay_value(const std::uint8_t* bytes, int type);

const SovItemNamesPlace* sov_item_names_place(void);
const SovLandsPlace* sov_lands_place(void);
const SovTextChartPlace* sov_text_chart_place(void);

int sov_item_kind_count(void);
/// Null outside 0 to count - 1.
const SovItemKind* sov_item_kind_at(int index);
/// The name of the kind whose range holds `id`; null above 255.
const char* sov_item_kind(std::uint32_t id);
/// 1 for ids without a real item (every id above 255 among them), else 0.
int sov_item_spare(std::uint32_t id);
/// 1 for land numbers without a land of their own (every number from 64 up among them), else 0.
int sov_land_spare(std::uint32_t land);
