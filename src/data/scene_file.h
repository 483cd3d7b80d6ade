#pragma once
// A field scene file's header (ten section offsets) and its layout section (the placed objects).
// Readers of the game's scene data for mod scripts work on caller-owned bytes, never write them,
// and return a constant English error text (null means success).
#include <cstddef>
#include <cstdint>

enum : int {
    SOV_SCENE_SECTION_COUNT = 10,
    SOV_SCENE_HEADER_SIZE = 40,
    SOV_LAYOUT_RECORD_SIZE = 48,
    SOV_LAYOUT_SCRIPT_COUNT = 16
};

enum SovSceneSectionId : int {
    SOV_SCENE_LAYOUT = 0,
    SOV_SCENE_EVENT_SCRIPTS = 1,
    SOV_SCENE_STRINGS = 2,
    SOV_SCENE_ACTOR_SCRIPTS = 3,
    SOV_SCENE_RECORDS = 4,
    SOV_SCENE_ACTORS = 5,
    SOV_SCENE_GEOMETRY = 6,
    SOV_SCENE_IMAGES = 7,
    SOV_SCENE_PORTRAITS = 8,
    SOV_SCENE_GROUP_BOUNDS = 9
};

/// One section: file offsets from `start` up to but not including `end`.
struct SovSceneSection {
    std::uint32_t start;
    std::uint32_t end;
};

struct SovSceneHeader {
    std::uint32_t file_size;
    SovSceneSection sections[SOV_SCENE_SECTION_COUNT];
};

struct SovLayoutRecord {
    std::uint32_t offset;  ///< file offset of the 48-byte record
    std::uint32_t control;
    std::uint16_t condition_variable;
    std::uint8_t condition_minimum;
    std::uint8_t condition_maximum;
    std::uint32_t position;
    std::uint16_t source;
    std::uint16_t enabled_events;
    std::uint16_t scripts[SOV_LAYOUT_SCRIPT_COUNT];  ///< event-script entry numbers per event
};

/// The two bytes at `bytes`, little-endian, any alignment.
std::uint16_t sov_data_u16(const std::uint8_t* bytes);
/// The four bytes at `bytes`, little-endian, any alignment.
std::uint32_t sov_data_u32(const std::uint8_t* bytes);

/// "layout" to "group_bounds" for sections 0 to 9; null for any other number.
const char* sov_scene_section_name(int section);

/// Checks the ten section offsets; fills `header` only on success.
const char* sov_scene_header_read(const std::uint8_t* data, std::size_t size, SovSceneHeader* header);

/// Null when the layout section holds exactly the announced records; `count` gets the announced
/// count whenever the section has one, also when the text reports a mismatch.
const char* sov_layout_count(const std::uint8_t* data, const SovSceneHeader* header, std::int32_t* count);

/// Copies record `index`; unchecked, so only for an index below the count `sov_layout_count` accepted.
void sov_layout_record_read(const std::uint8_t* data, const SovSceneHeader* header, std::uint32_t index,
                            SovLayoutRecord* record);
