#pragma once
// A field scene file (disc resource 1548 + scene id): ten sections named by the header's offsets,
// and the check that the scene change runs before it reads anything out of a file.
#include <cstddef>
#include <cstdint>

#include "data/scene_file.h"
#include "overlays/field/actors/field_actor_records.h"

constexpr std::int32_t field_scene_resource_base = 1548;
/// Room of the scene buffer (console address 0x80184000).
constexpr std::size_t field_scene_buffer_bytes = 458752;
constexpr std::size_t field_scene_header_bytes = 4 * SOV_SCENE_SECTION_COUNT;
constexpr std::size_t field_portrait_bytes = 1184;
/// Actor descriptions go to resource entries 3 to 12.
constexpr int field_scene_description_limit = 10;

/// One record of the layout section.
struct FieldLayoutRecord {
    /// Bits 0-3 trigger group, 4-7 kind, 8-15 selector, 16-23 local variables, 24-27 palette,
    /// 28-29 golem colour, 30 hidden, 31 active (the record places an actor).
    std::uint32_t control;
    std::uint16_t variable_ref;
    std::uint8_t minimum;
    std::uint8_t maximum;
    std::uint32_t position;  ///< x bits 0-15, z bits 16-26, y bits 30-31 (whole units)
    std::uint16_t source;    ///< the actor description, or a result type
    std::uint16_t enabled_events;
    std::uint16_t scripts[16];
};
static_assert(sizeof(FieldLayoutRecord) == 48, "FieldLayoutRecord is the console's record");

/// The layout section: the record count and the records.
struct FieldSceneLayout {
    std::uint32_t count;
    FieldLayoutRecord records[1];
};

/// The head of an actor description; `action_count` 8-byte actions follow it.
struct FieldSceneActorDescription {
    std::uint8_t unused_00;
    std::uint8_t flags;      ///< bit 7 goes to the resource entry's flags bit 0
    std::uint8_t images[6];  ///< image numbers; 255 ends the list (first: no pictures of its own)
    std::uint16_t palette;
    std::uint16_t bound_animation_flags;
    std::int32_t action_count;
};
static_assert(sizeof(FieldSceneActorDescription) == 16, "FieldSceneActorDescription is the console's record");

/// One block of a TIM image: its length with this head, its VRAM rectangle, then the pixels.
struct FieldTimBlock {
    std::uint32_t size;
    std::int16_t x, y, w, h;
};
static_assert(sizeof(FieldTimBlock) == 12, "FieldTimBlock is the console's record");

/// A TIM image: magic and flags, then the palette block and directly after it the pixel block.
struct FieldTimData {
    std::uint32_t magic;
    std::uint32_t flags;
    FieldTimBlock palette;
};

/// Where a checked file breaks its format.
struct FieldSceneFault {
    int section;          ///< `SovSceneSectionId`
    const char* problem;  ///< a short English phrase
};

/// What the scene change reads out of a checked file; every pointer lies inside the file.
struct FieldSceneView {
    const std::uint8_t* file;
    std::size_t size;
    std::uint32_t start[SOV_SCENE_SECTION_COUNT];
    std::uint32_t end[SOV_SCENE_SECTION_COUNT];
    const FieldSceneLayout* layout;
    std::uint32_t layout_count;
    std::uint16_t song_volume;
    std::uint16_t party_palette_index;
    std::uint16_t map_word;  ///< bits 0-14 map id, bit 15 object-part mode
    /// Descriptions kept (at most 10): each head, its actions and how many are kept (at most 50).
    int description_count;
    FieldSceneActorDescription descriptions[field_scene_description_limit];
    const std::uint8_t* actions[field_scene_description_limit];
    int action_counts[field_scene_description_limit];
    std::uint32_t portrait_count;
    std::uint32_t group_bounds_count;
};

/// Checks every offset, count and extent the scene change uses; false with the first fault.
bool field_check_scene_file(const std::uint8_t* file, std::size_t size, FieldSceneView* view, FieldSceneFault* fault);
/// A description's pictures (1 to 6), or 0 when it has none of its own.
int field_scene_picture_count(const FieldSceneActorDescription& description);
/// Image `number` of the images section of a checked file.
const FieldTimData* field_scene_image(const FieldSceneView& view, int number);
/// The geometry of description `index`: its first byte and one past its last.
void field_scene_geometry(const FieldSceneView& view, int index, const std::uint8_t** start, const std::uint8_t** end);
/// One action of a checked description.
FieldActionSlot field_scene_action(const FieldSceneView& view, int description, int action);
/// The bytes of a section.
inline const std::uint8_t* field_scene_section(const FieldSceneView& view, int section) {
    return view.file + view.start[section];
}
inline std::uint32_t field_scene_section_size(const FieldSceneView& view, int section) {
    return view.end[section] - view.start[section];
}
