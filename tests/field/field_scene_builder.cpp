/*
 * Serialises a SceneFile into the bytes of a scene file. SceneFile::build fills one byte vector
 * per section, then appends them after a zeroed header and writes each start into that header. The
 * actors, geometry and images helpers keep offsets counted from their own section's start, so they
 * hold wherever the section lands. tim and actor_record make input for a SceneFile, while
 * section_offset and set_section_offset read and patch the header words of a finished file.
 */
#include "field_scene_builder.h"

#include <cstring>

namespace scene_test {

namespace {

// Copies the value as it lies in memory, in the host's byte order, so T must be trivially
// copyable. The argument's type sets the width written, hence the fixed-width casts at the calls.
template <typename T>
void put(std::vector<std::uint8_t>& out, const T& value) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof value);
}

void pad4(std::vector<std::uint8_t>& out) {
    while (out.size() % 4 != 0) out.push_back(0);
}

std::vector<std::uint8_t> actors_section(const SceneFile& s) {
    std::vector<std::uint8_t> out;
    put(out, s.song_volume);
    put(out, s.party_palette_index);
    put(out, s.map_word);
    put(out, static_cast<std::uint16_t>(s.descriptions.size()));
    const std::size_t table = out.size();
    // The table is reserved before the offsets are known and filled as each description is
    // appended. Four 16-bit words come first, so with two descriptions the table starts at byte 8
    // and the first description at 16.
    out.resize(out.size() + 4 * s.descriptions.size());
    for (std::size_t i = 0; i < s.descriptions.size(); ++i) {
        const Description& d = s.descriptions[i];
        const auto at = static_cast<std::uint32_t>(out.size());
        // out.data() is fetched again on each pass because put can reallocate the vector.
        std::memcpy(out.data() + table + 4 * i, &at, 4);
        FieldSceneActorDescription head{};
        head.flags = d.flags;
        std::memcpy(head.images, d.images, 6);
        head.palette = d.palette;
        head.bound_animation_flags = d.bound_animation_flags;
        head.action_count = static_cast<std::int32_t>(d.actions.size());
        put(out, head);
        for (const FieldActionSlot& a : d.actions) put(out, a);
    }
    return out;
}

std::vector<std::uint8_t> geometry_section(const SceneFile& s) {
    // One more offset than there are descriptions, so the last marks the end. Geometry of 4 and 8
    // bytes gives 12, 16, 24; empty geometry repeats an offset.
    std::vector<std::uint8_t> out(4 * (s.descriptions.size() + 1));
    auto at = static_cast<std::uint32_t>(out.size());
    for (std::size_t i = 0; i <= s.descriptions.size(); ++i) {
        std::memcpy(out.data() + 4 * i, &at, 4);
        if (i < s.descriptions.size()) at += static_cast<std::uint32_t>(s.descriptions[i].geometry.size());
    }
    for (const Description& d : s.descriptions) out.insert(out.end(), d.geometry.begin(), d.geometry.end());
    return out;
}

std::vector<std::uint8_t> images_section(const SceneFile& s) {
    std::vector<std::uint8_t> out(4 * s.images.size());
    for (std::size_t i = 0; i < s.images.size(); ++i) {
        // Padding has to come before the offset is taken, or the offset would point at the zero
        // bytes.
        pad4(out);
        const auto at = static_cast<std::uint32_t>(out.size());
        std::memcpy(out.data() + 4 * i, &at, 4);
        out.insert(out.end(), s.images[i].begin(), s.images[i].end());
    }
    return out;
}

}  // namespace

std::vector<std::uint8_t> SceneFile::build(void) const {
    std::vector<std::uint8_t> sections[SOV_SCENE_SECTION_COUNT];
    put(sections[SOV_SCENE_LAYOUT], static_cast<std::uint32_t>(layout.size()));
    for (const FieldLayoutRecord& r : layout) put(sections[SOV_SCENE_LAYOUT], r);
    sections[SOV_SCENE_EVENT_SCRIPTS] = event_scripts;
    sections[SOV_SCENE_STRINGS] = strings;
    sections[SOV_SCENE_ACTOR_SCRIPTS] = actor_scripts;
    sections[SOV_SCENE_RECORDS] = records;
    sections[SOV_SCENE_ACTORS] = actors_section(*this);
    sections[SOV_SCENE_GEOMETRY] = geometry_section(*this);
    sections[SOV_SCENE_IMAGES] = images_section(*this);
    put(sections[SOV_SCENE_PORTRAITS], portrait_count);
    // A pattern a test can recompute from the index: 5, 18, 31 and so on, modulo 256.
    for (std::uint32_t i = 0; i < portrait_count * field_portrait_bytes; ++i)
        sections[SOV_SCENE_PORTRAITS].push_back(static_cast<std::uint8_t>(i * 13 + 5));
    put(sections[SOV_SCENE_GROUP_BOUNDS], static_cast<std::uint32_t>(group_bounds.size()));
    for (const FieldGroupBounds& g : group_bounds) put(sections[SOV_SCENE_GROUP_BOUNDS], g);

    std::vector<std::uint8_t> file(field_scene_header_bytes);
    // File order is the order of the section numbers, whatever order they were filled in. An empty
    // section still gets an offset.
    for (int k = 0; k < SOV_SCENE_SECTION_COUNT; ++k) {
        pad4(file);
        set_section_offset(file, k, static_cast<std::uint32_t>(file.size()));
        file.insert(file.end(), sections[k].begin(), sections[k].end());
    }
    return file;
}

std::vector<std::uint8_t> tim(int colors, int w, int h) {
    std::vector<std::uint8_t> out;
    put(out, std::uint32_t{0x10});
    put(out, std::uint32_t{0x08});
    // A block's length counts its own 12-byte header: tim(16, 8, 4) writes 44 here and 76 for the
    // pixels.
    FieldTimBlock palette{static_cast<std::uint32_t>(12 + 2 * colors), 0, 0, static_cast<std::int16_t>(colors), 1};
    put(out, palette);
    for (int i = 0; i < colors; ++i) put(out, static_cast<std::uint16_t>(i));
    FieldTimBlock pixels{static_cast<std::uint32_t>(12 + 2 * w * h), 0, 0, static_cast<std::int16_t>(w),
                         static_cast<std::int16_t>(h)};
    put(out, pixels);
    for (int i = 0; i < w * h; ++i) put(out, static_cast<std::uint16_t>(i * 3));
    return out;
}

FieldLayoutRecord actor_record(std::uint16_t source, int x, int y, int z, std::uint32_t control_bits) {
    FieldLayoutRecord r{};
    // Bit 31 is set in each record made here. In the position, x takes bits 0 to 15, z bits 16 to
    // 26 and y bits 30 and 31, so (100, 1, 50) packs to 0x40320064. Larger values are cut by the
    // masks: y = 5 becomes 1.
    r.control = 0x80000000u | control_bits;
    r.position = static_cast<std::uint32_t>(x & 0xFFFF) | static_cast<std::uint32_t>(z & 0x7FF) << 16 |
                 static_cast<std::uint32_t>(y & 3) << 30;
    r.source = source;
    r.enabled_events = 0x0103;
    for (int i = 0; i < 16; ++i) r.scripts[i] = static_cast<std::uint16_t>(100 + i);
    return r;
}

std::uint32_t section_offset(const std::vector<std::uint8_t>& file, int section) {
    std::uint32_t v;
    std::memcpy(&v, file.data() + 4 * section, 4);
    return v;
}

// Overwrites a word in place and doesn't grow the vector, so the header must already exist.
void set_section_offset(std::vector<std::uint8_t>& file, int section, std::uint32_t offset) {
    std::memcpy(file.data() + 4 * section, &offset, 4);
}

}  // namespace scene_test
