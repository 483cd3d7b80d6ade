/*
 * Turns little-endian scene bytes into host values in three dependent steps: the header read
 * proves that ten ascending offsets lie inside the file, the layout count relies on those section
 * bounds, and the record read relies on both. The later two do not check the buffer or the header
 * again, so they must follow a successful header read of the same bytes. Nothing is allocated
 * here.
 */
#include "data/scene_file.h"


namespace {

// Indexed by SovSceneSectionId, so the order here must follow that enum.
constexpr const char* s_section_names[SOV_SCENE_SECTION_COUNT] = {
    "layout", "event_scripts", "strings", "actor_scripts", "records",
    "actors", "geometry", "images", "portraits", "group_bounds",
};

}  // namespace

std::uint16_t sov_data_u16(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

std::uint32_t sov_data_u32(const std::uint8_t* bytes) {
    // Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or
    // more shifted by 24 would reach the sign bit.
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

const char* sov_scene_section_name(int section) {
    if (section < 0 || section >= SOV_SCENE_SECTION_COUNT) return nullptr;
    return s_section_names[section];
}

const char* sov_scene_header_read(const std::uint8_t* data, std::size_t size, SovSceneHeader* header) {
    if (!data || size < SOV_SCENE_HEADER_SIZE) return "truncated scene header";
    // Offsets are 32-bit; a larger buffer could not end its last section where the file ends.
    if (size > UINT32_MAX) return "scene file too large";
    std::uint32_t offsets[SOV_SCENE_SECTION_COUNT];
    for (int i = 0; i < SOV_SCENE_SECTION_COUNT; ++i) offsets[i] = sov_data_u32(data + 4 * i);
    // The layout follows the header directly, so its offset is fixed and the loops below can start
    // at section 1.
    if (offsets[0] != SOV_SCENE_HEADER_SIZE) return "expected scene layout offset 0x28";
    for (int i = 1; i < SOV_SCENE_SECTION_COUNT; ++i) {
        if (offsets[i] % 4 != 0 || offsets[i] > size) return "section offsets must be aligned and within the file";
    }
    for (int i = 1; i < SOV_SCENE_SECTION_COUNT; ++i) {
        // Equal offsets pass and give an empty section.
        if (offsets[i] < offsets[i - 1]) return "section offsets must be in file order";
    }
    header->file_size = static_cast<std::uint32_t>(size);
    for (int i = 0; i < SOV_SCENE_SECTION_COUNT; ++i) {
        header->sections[i].start = offsets[i];
        header->sections[i].end = i + 1 < SOV_SCENE_SECTION_COUNT ? offsets[i + 1] : header->file_size;
    }
    return nullptr;
}

const char* sov_layout_count(const std::uint8_t* data, const SovSceneHeader* header, std::int32_t* count) {
    const SovSceneSection& layout = header->sections[SOV_SCENE_LAYOUT];
    const std::uint64_t length = layout.end - layout.start;
    if (length < 4) return "missing layout record count";
    // A section of 100 bytes must store 2, since 4 + 48 * 2 = 100; a stored 3 fails because (100 -
    // 4) / 48 leaves room for 2.
    const auto stored = static_cast<std::int32_t>(sov_data_u32(data + layout.start));
    *count = stored;
    // A count whose records could not fit is refused before it is multiplied.
    if (stored < 0 || static_cast<std::uint64_t>(stored) > (length - 4) / SOV_LAYOUT_RECORD_SIZE ||
        length != 4 + std::uint64_t(SOV_LAYOUT_RECORD_SIZE) * static_cast<std::uint64_t>(stored)) {
        return "layout count does not match the section size";
    }
    return nullptr;
}

void sov_layout_record_read(const std::uint8_t* data, const SovSceneHeader* header, std::uint32_t index,
                            SovLayoutRecord* record) {
    // With the layout at 40, record 2 starts at 40 + 4 + 48 * 2 = 140.
    const std::uint32_t offset = header->sections[SOV_SCENE_LAYOUT].start + 4 + SOV_LAYOUT_RECORD_SIZE * index;
    const std::uint8_t* bytes = data + offset;
    record->offset = offset;
    record->control = sov_data_u32(bytes + 0);
    record->condition_variable = sov_data_u16(bytes + 4);
    record->condition_minimum = bytes[6];
    record->condition_maximum = bytes[7];
    record->position = sov_data_u32(bytes + 8);
    record->source = sov_data_u16(bytes + 12);
    record->enabled_events = sov_data_u16(bytes + 14);
    for (int k = 0; k < SOV_LAYOUT_SCRIPT_COUNT; ++k) record->scripts[k] = sov_data_u16(bytes + 16 + 2 * k);
}
