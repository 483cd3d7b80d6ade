#pragma once
// Synthetic field scene files: each section laid out as the format says, with the offsets filled in.
#include <cstdint>
#include <vector>

#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/field_session.h"
#include "overlays/field/scene/field_scene_file.h"

namespace scene_test {

struct Description {
    std::uint8_t flags = 0;
    std::uint8_t images[6] = {255, 255, 255, 255, 255, 255};
    std::uint16_t palette = 0;
    std::uint16_t bound_animation_flags = 0;
    std::vector<FieldActionSlot> actions;
    std::vector<std::uint8_t> geometry;
};

struct SceneFile {
    std::vector<FieldLayoutRecord> layout;
    std::vector<std::uint8_t> event_scripts, strings, actor_scripts, records;
    std::uint16_t song_volume = 100;
    std::uint16_t party_palette_index = 0;
    std::uint16_t map_word = 7;
    std::vector<Description> descriptions;
    /// Image files (TIM bytes), indexed by image number.
    std::vector<std::vector<std::uint8_t>> images;
    std::uint32_t portrait_count = 0;
    std::vector<FieldGroupBounds> group_bounds;

    std::vector<std::uint8_t> build(void) const;
};

/// A TIM image with a palette of `colors` entries and a w x h picture of 16-bit units.
std::vector<std::uint8_t> tim(int colors, int w, int h);
/// A layout record that places an actor of description `source` at (x, y, z).
FieldLayoutRecord actor_record(std::uint16_t source, int x, int y, int z, std::uint32_t control_bits = 0);
/// The section offset stored in the header of a built file.
std::uint32_t section_offset(const std::vector<std::uint8_t>& file, int section);
void set_section_offset(std::vector<std::uint8_t>& file, int section, std::uint32_t offset);

}  // namespace scene_test
