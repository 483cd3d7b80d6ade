/*
 * Packs a Spec into one little-endian byte vector and notes where each piece landed. Offsets in
 * the head are first written as zeros and patched with set16 once the piece they point at is
 * appended, so they must fit 16 bits. The noted offsets live in one shared Placement that build
 * resets on entry, so a test has to use placement() before it builds its next resource.
 */
#include "field_actor_resource_builder.h"

namespace resource_fixture {

namespace {

Placement s_placement;

void put8(std::vector<std::uint8_t>& b, std::uint32_t v) { b.push_back(static_cast<std::uint8_t>(v)); }
void put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    put8(b, v);
    put8(b, v >> 8);
}
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    put16(b, v);
    put16(b, v >> 16);
}
void set16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void align4(std::vector<std::uint8_t>& b) {
    while (b.size() % 4 != 0) b.push_back(0);
}
/// Bytes that tell their position apart.
void fill(std::vector<std::uint8_t>& b, std::size_t count, std::uint8_t seed) {
    // The step of 7 is odd, so values repeat only after 256 bytes; seed 0x40 gives 0x40, 0x47,
    // 0x4E.
    for (std::size_t i = 0; i < count; ++i) b.push_back(static_cast<std::uint8_t>(seed + i * 7));
}

}  // namespace

const Placement& placement(void) { return s_placement; }

std::vector<std::uint8_t> build(const Spec& spec) {
    Placement& at = s_placement;
    at = Placement{};
    std::vector<std::uint8_t> b;
    put16(b, 0);  // texture offset, set below
    put16(b, spec.tracks.empty() ? 0 : 1);
    std::size_t track_words = 0;
    if (!spec.tracks.empty()) {
        track_words = b.size();
        put16(b, 0);
        put16(b, 0);
    } else {
        put16(b, spec.skipped_word);
    }
    // Without tracks this count sits at byte 6, with them at byte 8, because two track offsets
    // replace the one skipped word. A mesh_count of 0 or more overrides the stored number only;
    // the offset list below still follows the real meshes.
    put16(b, spec.mesh_count >= 0 ? static_cast<std::uint32_t>(spec.mesh_count) : spec.meshes.size());
    const std::size_t mesh_words = b.size();
    for (std::size_t m = 0; m < spec.meshes.size(); ++m) put16(b, 0);

    at.body = static_cast<std::uint32_t>(b.size());
    put16(b, spec.duration);
    put8(b, static_cast<std::uint32_t>(spec.curves.size()));
    at.curves = static_cast<std::uint32_t>(b.size());
    for (const auto& c : spec.curves) b.insert(b.end(), c.begin(), c.end());
    put8(b, static_cast<std::uint32_t>(spec.segments.size()));
    for (std::uint16_t s : spec.segments) put16(b, s);
    // The low six bits hold the part count, so more than 63 parts would spill into the sound bits.
    put8(b, spec.parts | spec.sound_bits);
    at.parts = static_cast<std::uint32_t>(b.size());
    for (int p = 0; p < spec.parts; ++p) {
        const std::size_t part = b.size();
        fill(b, 72, static_cast<std::uint8_t>(p * 16));
        b[part + 20] = spec.orientation;
    }
    at.base = static_cast<std::uint32_t>(b.size());
    fill(b, 18, 0x40);
    set16(b, at.base + 12, spec.flags);
    // The extension takes the definition from 18 to 28 bytes. The alternates below are two more of
    // 28 bytes and three 16-bit masks.
    if (spec.flags & 0x8000) {
        put16(b, spec.extension_duration);
        fill(b, 8, 0x60);
    }
    if (spec.flags & 0x0800) {
        at.alternates = static_cast<std::uint32_t>(b.size());
        fill(b, 56 + 6, 0x80);
    }
    for (std::int32_t size : spec.sounds) {
        align4(b);
        put32(b, static_cast<std::uint32_t>(size));
        at.sounds.push_back(static_cast<std::uint32_t>(b.size()));
        if (size > 0) fill(b, static_cast<std::size_t>(size), 0x11);
    }

    for (std::size_t m = 0; m < spec.meshes.size(); ++m) {
        align4(b);
        const Mesh& mesh = spec.meshes[m];
        at.meshes.push_back(static_cast<std::uint32_t>(b.size()));
        set16(b, mesh_words + 2 * m, static_cast<std::uint32_t>(b.size()));
        put16(b, mesh.faces);
        put16(b, 0);
        put8(b, static_cast<std::uint32_t>(mesh.rects.size()));
        fill(b, 3, 0);
        // A face takes 46 bytes: three vertices, a normal and an offset of 6 bytes each, then a
        // 16-byte face record.
        fill(b, 46u * mesh.faces, static_cast<std::uint8_t>(m * 32 + 1));
        for (const auto& r : mesh.rects) b.insert(b.end(), r.begin(), r.end());
    }

    if (spec.texture) {
        align4(b);
        at.texture = static_cast<std::uint32_t>(b.size());
        set16(b, 0, at.texture);
        put32(b, 0x10);
        put32(b, spec.tim_flags);
        if (spec.tim_flags & 0x08) {
            put32(b, 12u + 2u * spec.palette_entries);
            put32(b, 0);
            put16(b, spec.palette_entries);
            put16(b, 1);
            at.palette_entries = static_cast<std::uint32_t>(b.size());
            fill(b, 2u * spec.palette_entries, 0x21);
        }
        // The width counts 16-bit units, so 64 by 8 gives 1024 pixel bytes and a block length of
        // 1036 with its 12-byte head.
        put32(b, 12u + 2u * spec.picture_width * spec.picture_height);
        put32(b, 0);
        put16(b, spec.picture_width);
        put16(b, spec.picture_height);
        at.picture_pixels = static_cast<std::uint32_t>(b.size());
        fill(b, 2u * spec.picture_width * spec.picture_height, 0x33);
    }
    if (!spec.tracks.empty()) {
        set16(b, track_words, static_cast<std::uint32_t>(b.size()));
        b.insert(b.end(), spec.tracks.begin(), spec.tracks.end());
        // The end is noted before the final padding, so end minus start is the exact track length.
        set16(b, track_words + 2, static_cast<std::uint32_t>(b.size()));
    }
    align4(b);
    return b;
}

}  // namespace resource_fixture
