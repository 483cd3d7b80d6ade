// The packed actor resource's unpacker. A first pass lays the resource out and refuses one whose
// counts, offsets or sizes leave it, or that would overfill the owner's texture parts, before
// anything is allocated or uploaded; the second pass uploads the texture and copies every piece into
// actor-heap blocks of the owner's tag.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "gpu/graphics_calls.h"
#include "gpu/vram_size.h"
#include "libgpu.h"
#include "overlays/field/actors/field_actor_resource.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_actor_tracks.h"
#include "overlays/field/actors/field_block_pool.h"
#include "overlays/field/audio/field_audio.h"
#include "overlays/field/field_bytes.h"
#include "overlays/field/field_session.h"

namespace {

// Both bits are tested in the flags word that lay_out_body reads at byte 12 of the base
// definition. The first adds 10 bytes to that definition, the second adds two more definitions and
// 6 bytes of part masks.
constexpr std::uint16_t k_extension_stored = 0x8000;
constexpr std::uint16_t k_alternates_stored = 0x0800;
constexpr std::uint32_t k_base_bytes = 18;
constexpr std::uint32_t k_extension_bytes = 10;
constexpr std::uint32_t k_alternate_bytes = 2 * sizeof(FieldAnimationDef);
constexpr std::uint32_t k_mask_bytes = 6;
/// Room for three definitions and their three part masks.
constexpr std::int32_t k_definition_block = 90;
constexpr std::uint32_t k_curve_bytes = 6;
constexpr std::uint32_t k_part_bytes = sizeof(FieldObjectPart);
constexpr std::uint32_t k_mesh_head = 8;
constexpr std::uint8_t k_tim_has_palette = 0x08;
// This is 256 palette entries of two bytes, one full row of the upload rectangle.
constexpr std::uint32_t k_palette_upload_bytes = 512;
/// Mesh texture parts address the picture of a TIM with a 256-entry palette and 64-unit rows.
constexpr std::uint32_t k_picture_data = 544;
// A row of 64 units takes 128 bytes because one unit is a 16-bit VRAM word. The 544 above it is 8
// bytes of TIM head, 12 + 512 of palette block and 12 of picture head.
constexpr std::uint32_t k_picture_row_bytes = 128;
constexpr std::uint32_t k_picture_row_units = 64;
/// Sound blocks this long stand for the first weapon sound instead of carrying their own.
constexpr std::int64_t k_weapon_sound_size = 4096;
constexpr std::uint8_t k_curve_layout_bits = 0xE0;

struct Place {
    std::int16_t picture_x, picture_y, palette_y;
};
// Indexed by owner tag, so objects 0 and 1 each have a place and all other owners share the third.
// A new texture for a tag is uploaded to the same spot as the one before it.
constexpr Place k_places[3] = {{832, 256, 494}, {896, 256, 496}, {320, 0, 498}};

struct MeshLayout {
    std::uint32_t at;
    std::uint16_t faces;
    std::uint8_t texture_parts;
};

// Result of the checking pass. The offsets count from the start of the resource, and the second
// pass uses them without testing again, so a field added here needs its range check in lay_out or
// its helpers.
struct Layout {
    std::uint32_t texture = 0;  ///< 0: none
    std::uint8_t tim_flags = 0;
    std::uint32_t palette = 0;  ///< offset of the palette entries, 0: none
    std::uint32_t palette_bytes = 0;
    std::uint32_t picture = 0;  ///< offset of the picture block
    std::uint16_t picture_width = 0, picture_height = 0;
    bool tracks = false;
    std::uint32_t track_start = 0, track_end = 0;
    std::uint32_t mesh_count = 0;
    MeshLayout meshes[field_resource_mesh_limit] = {};
    std::uint32_t duration = 0;
    std::uint32_t curves = 0, curve_count = 0;
    std::uint32_t segments = 0, segment_count = 0;
    std::uint32_t parts = 0, part_count = 0;
    std::uint32_t base = 0;
    std::uint16_t flags = 0;
    std::uint32_t sound_count = 0;
    std::int64_t sound_size[2] = {};
    std::uint32_t sound_at[2] = {};
};

/// Reads of the resource that note any read past its end.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::uint32_t size) : data_(data), size_(size) {}
    // Failure is sticky: after one bad range each later check fails and each later read gives 0,
    // so a caller may do several reads and test ok() once. Comparing at first keeps the
    // subtraction from wrapping. With 100 bytes, 4 at 96 pass, 4 at 97 fail since 3 remain, and
    // 101 fails before the subtraction.
    bool has(std::uint64_t at, std::uint64_t count) {
        ok_ = ok_ && at <= size_ && count <= size_ - at;
        return ok_;
    }
    std::uint32_t u8(std::uint64_t at) { return has(at, 1) ? data_[at] : 0; }
    std::uint32_t u16(std::uint64_t at) { return has(at, 2) ? field_u16_at(data_ + at) : 0; }
    std::uint32_t u32(std::uint64_t at) { return has(at, 4) ? field_u32_at(data_ + at) : 0; }
    bool ok() const { return ok_; }

private:
    const std::uint8_t* data_;
    std::uint64_t size_;
    bool ok_ = true;
};

// Walks the TIM from its flags at byte 4 to the optional palette block at byte 8 and then the
// picture block. Both blocks open with a 12-byte head.
bool lay_out_texture(Bytes& r, Layout& l) {
    std::uint64_t at = l.texture + 8;
    l.tim_flags = static_cast<std::uint8_t>(r.u8(l.texture + 4));
    if (l.tim_flags & k_tim_has_palette) {
        const std::uint32_t length = r.u32(at);
        // The block length counts its own 12-byte head, so anything smaller would make length - 12
        // wrap.
        if (length < 12 || !r.has(at, length)) return false;
        l.palette = static_cast<std::uint32_t>(at + 12);
        // Limits the CPU copy to what the block holds. A length of 44 copies 32 bytes, while one
        // above 524 is cut to 512.
        l.palette_bytes = std::min<std::uint32_t>(length - 12, k_palette_upload_bytes);
        // The upload always takes 256 entries from the resource, whatever the block holds.
        if (!r.has(l.palette, k_palette_upload_bytes)) return false;
        at += length;
    }
    l.picture = static_cast<std::uint32_t>(at);
    l.picture_width = static_cast<std::uint16_t>(r.u16(at + 8));
    l.picture_height = static_cast<std::uint16_t>(r.u16(at + 10));
    // Past this test both sizes fit the signed 16-bit fields of the upload RECT.
    if (l.picture_width > SOV_VRAM_WIDTH || l.picture_height > SOV_VRAM_HEIGHT) return false;
    return r.has(at + 12, std::uint64_t{l.picture_width} * l.picture_height * 2);
}

// Needs lay_out_texture to have run when there is a texture, because the rectangles are tested
// against its picture height. A mesh is an 8-byte head, 46 bytes per face (five 6-byte vectors and
// a 16-byte face record) and 4 bytes per rectangle, so 10 faces and 2 rectangles take 8 + 460 + 8
// = 476 bytes.
bool lay_out_meshes(Bytes& r, Layout& l) {
    std::uint32_t texture_parts = 0;
    for (std::uint32_t m = 0; m < l.mesh_count; ++m) {
        MeshLayout& mesh = l.meshes[m];
        mesh.faces = static_cast<std::uint16_t>(r.u16(mesh.at));
        mesh.texture_parts = static_cast<std::uint8_t>(r.u8(mesh.at + 4));
        const std::uint64_t rects = mesh.at + k_mesh_head + 46ull * mesh.faces;
        if (!r.has(mesh.at, k_mesh_head + 46ull * mesh.faces + 4ull * mesh.texture_parts)) return false;
        // The sum runs over all meshes, since they share one row of nine entries in
        // g_field_mesh_texture_parts.
        texture_parts += mesh.texture_parts;
        if (texture_parts > field_texture_part_limit) return false;
        for (std::uint32_t k = 0; k < mesh.texture_parts; ++k) {
            const std::uint32_t x = r.u8(rects + 4 * k), y = r.u8(rects + 4 * k + 1);
            const std::uint32_t w = r.u8(rects + 4 * k + 2), h = r.u8(rects + 4 * k + 3);
            // An empty rectangle copies no pixels, so it is accepted even without a texture.
            if (w == 0 || h == 0) continue;
            if (l.texture == 0 || x + w > k_picture_row_units || y + h > l.picture_height) return false;
            // Tests whole rows from the fixed data offset, the same one unpack_meshes copies from,
            // and not from l.picture.
            if (!r.has(l.texture + k_picture_data + k_picture_row_bytes * y, k_picture_row_bytes * h)) return false;
        }
    }
    return true;
}

/// The body after the mesh offsets and the sound blocks after the definitions.
bool lay_out_body(Bytes& r, Layout& l, std::uint64_t at) {
    l.duration = r.u16(at);
    l.curve_count = r.u8(at + 2);
    l.curves = static_cast<std::uint32_t>(at + 3);
    // The curve and segment tables need no check of their own: the count byte behind each must be
    // readable, which proves that the table before it lies inside the resource.
    at = l.curves + k_curve_bytes * l.curve_count;
    l.segment_count = r.u8(at);
    l.segments = static_cast<std::uint32_t>(at + 1);
    at = l.segments + 2ull * l.segment_count;
    // One byte carries two counts, parts in the low six bits and sounds in the top two. 0x45 means
    // 5 parts and 1 sound, 0xC2 means 2 parts and no sound.
    const std::uint32_t part_byte = r.u8(at);
    l.part_count = part_byte & 63;
    l.parts = static_cast<std::uint32_t>(at + 1);
    l.base = l.parts + k_part_bytes * l.part_count;
    l.flags = static_cast<std::uint16_t>(r.u16(l.base + 12));
    at = l.base + k_base_bytes;
    if (l.flags & k_extension_stored) at += k_extension_bytes;
    if (l.flags & k_alternates_stored) at += k_alternate_bytes + k_mask_bytes;
    // With both flags set this spans 18 + 10 + 56 + 6 = 90 bytes, exactly the definition block
    // that unpack_body allocates.
    if (!r.has(l.base, at - l.base)) return false;
    // A count of 3 means none. The blocks follow the part masks when alternates are stored.
    l.sound_count = (part_byte >> 6) == 3 ? 0 : part_byte >> 6;
    for (std::uint32_t i = 0; i < l.sound_count; ++i) {
        // Sound blocks start on a multiple of 4 counted from the resource start. If the
        // definitions end at 101, the size word is at 104 and the data at 108.
        at = (at + 3) & ~std::uint64_t{3};
        const auto size = static_cast<std::int32_t>(r.u32(at));
        if (!r.ok() || size < 0) return false;
        // A size of 4096 or more is a marker without data to copy, so its range is not tested. The
        // offset still advances by that size before a second block is read.
        if (size < k_weapon_sound_size && !r.has(at + 4, static_cast<std::uint64_t>(size))) return false;
        l.sound_size[i] = size;
        l.sound_at[i] = static_cast<std::uint32_t>(at + 4);
        at += 4 + static_cast<std::uint64_t>(size);
    }
    return r.ok();
}

// Fills l for the second pass; on false it may be half filled and must not be used. The head holds
// the texture offset and a track word. Without tracks the mesh count is at byte 6, so two meshes
// put their offsets at 8 and 10 and the body at 12. With tracks, bytes 4 and 6 hold the track
// range and the rest moves up by 2.
bool lay_out(const std::uint8_t* data, std::int32_t size, Layout& l) {
    if (data == nullptr || size < 4) return false;
    Bytes r(data, static_cast<std::uint32_t>(size));
    l.texture = r.u16(0);
    l.tracks = r.u16(2) != 0;
    std::uint64_t words = 6;
    if (l.tracks) {
        l.track_start = r.u16(4);
        l.track_end = r.u16(6);
        if (l.track_start > l.track_end || !r.has(l.track_start, l.track_end - l.track_start)) return false;
        words = 8;
    }
    l.mesh_count = r.u16(words);
    // Must come before the loop below, which writes one entry of l.meshes per counted mesh.
    if (!r.ok() || l.mesh_count > field_resource_mesh_limit) return false;
    for (std::uint32_t m = 0; m < l.mesh_count; ++m) l.meshes[m].at = r.u16(words + 2 + 2 * m);
    if (!lay_out_body(r, l, words + 2 + 2ull * l.mesh_count)) return false;
    // The texture goes before the meshes because their rectangles are checked against its height.
    if (l.texture != 0 && !lay_out_texture(r, l)) return false;
    return lay_out_meshes(r, l) && r.ok();
}

void upload_texture(const std::uint8_t* data, const Layout& l, std::int32_t tag) {
    g_field_texture_slot_flags[tag] = l.tim_flags;
    const Place& place = k_places[tag];
    if (l.palette != 0) {
        // Copies what the block really holds, while the upload below takes a full 512 bytes. After
        // a shorter palette the tail of the CPU copy keeps its earlier contents.
        std::memcpy(field_owner_clut_copy(tag), data + l.palette, l.palette_bytes);
        RECT palette{0, place.palette_y, 256, 1};
        sov_graphics_upload(&palette, data + l.palette);
    }
    RECT picture{place.picture_x, place.picture_y, static_cast<std::int16_t>(l.picture_width),
                 static_cast<std::int16_t>(l.picture_height)};
    sov_graphics_upload(&picture, data + l.picture + 12);
}

/// Blocks of one owner tag; the first refusal of the pool is remembered.
class Heap {
public:
    explicit Heap(std::int32_t tag) : tag_(tag) {}
    template <typename T = std::uint8_t>
    T* take(std::uint64_t bytes) {
        // After one refusal later requests are not even tried, so a caller may take several blocks
        // and test full() once. Nothing is given back here; field_unpack_actor_resource_bytes
        // releases the whole tag.
        if (full_) return nullptr;
        // Comparing in 64 bits before the cast keeps a huge size from turning into a small or
        // negative one.
        void* block = bytes < field_actor_heap_bytes
                          ? field_block_alloc(g_field_actor_heap, static_cast<std::int32_t>(bytes), tag_)
                          : nullptr;
        full_ = block == nullptr;
        return static_cast<T*>(block);
    }
    bool full() const { return full_; }

private:
    std::int32_t tag_;
    bool full_ = false;
};

// The resource stores three 16-bit components per vector, whereas SVECTOR has a fourth. That one
// is not written and holds whatever the heap block contained.
void copy_vectors(SVECTOR* to, const std::uint8_t* from, std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i) std::memcpy(&to[i], from + 6 * i, 6);
}

bool unpack_meshes(const std::uint8_t* data, const Layout& l, std::int32_t tag, Heap& heap, FieldActorSlot* slot) {
    // Pool blocks are 4-aligned; the records hold pointers, so the block is aligned up to 8.
    auto* block = heap.take(sizeof(FieldMeshResource) * field_resource_mesh_limit + 4);
    if (block == nullptr) return false;
    // A block address ending in 4 moves up by 4, which is what the 4 spare bytes are for; one
    // ending in 8 stays. slot->meshes may therefore differ from the pool's block address, which
    // does no harm as release goes by tag.
    const auto aligned = (reinterpret_cast<std::uintptr_t>(block) + 7) & ~std::uintptr_t{7};
    auto* meshes = reinterpret_cast<FieldMeshResource*>(aligned);
    // All three records are cleared, so those beyond mesh_count read as meshes with no faces.
    std::memset(meshes, 0, sizeof(FieldMeshResource) * field_resource_mesh_limit);
    slot->meshes = meshes;
    std::uint32_t t = 0;
    for (std::uint32_t m = 0; m < l.mesh_count; ++m) {
        const MeshLayout& from = l.meshes[m];
        FieldMeshResource& mesh = meshes[m];
        const std::uint32_t f = from.faces;
        mesh.face_count = from.faces;
        mesh.texture_part_count = from.texture_parts;
        // Five 8-byte vectors per face. With 10 faces the vertices are entries 0 to 29, the
        // normals 30 to 39 and the offsets 40 to 49.
        auto* vectors = heap.take<SVECTOR>(40ull * f);
        auto* faces = heap.take<FieldMeshFace>(16ull * f);
        if (vectors == nullptr || faces == nullptr) return false;
        const std::uint8_t* at = data + from.at + k_mesh_head;
        copy_vectors(vectors, at, 5 * f);
        mesh.vertices = vectors;
        mesh.normals = vectors + 3 * f;
        mesh.offsets = vectors + 4 * f;
        std::memcpy(faces, at + 30 * f, 16ull * f);
        mesh.faces = faces;
        // t runs on across the meshes, giving each its own stretch of the tag's row. It starts at
        // 0 for each resource, so a second one for the same tag overwrites the entries of the
        // first.
        mesh.texture_parts = &g_field_mesh_texture_parts[tag][t];
        const std::uint8_t* rects = at + 46 * f;
        for (std::uint32_t k = 0; k < from.texture_parts; ++k) {
            FieldMeshTexturePart& part = mesh.texture_parts[k];
            part.x = rects[4 * k];
            part.y = rects[4 * k + 1];
            part.width = rects[4 * k + 2];
            part.height = rects[4 * k + 3];
            const std::uint32_t row_bytes = 2u * part.width;
            part.pixels = heap.take(std::uint64_t{row_bytes} * part.height);
            if (part.pixels == nullptr) return false;
            // x counts 16-bit units and y counts rows. A part at x 16, y 8 starts 544 + 1024 + 32
            // = 1600 bytes into the texture. The copy closes the gaps between rows, so the stride
            // drops from 128 bytes to twice the part's width.
            const std::uint8_t* source = data + l.texture + k_picture_data + k_picture_row_bytes * part.y + 2 * part.x;
            for (std::uint32_t row = 0; row < part.height; ++row)
                std::memcpy(part.pixels + row * row_bytes, source + row * k_picture_row_bytes, row_bytes);
        }
        t += from.texture_parts;
    }
    return true;
}

/// Old resources keep the random flag in the segment offset's top bit; the heads move it to byte 0.
void convert_legacy_curves(std::uint8_t* curves, std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint8_t* head = curves + k_curve_bytes * i;
        const std::uint8_t b0 = head[0], b1 = head[1];
        // Bit 7 of byte 1 replaces bit 7 of byte 0, so 0x12, 0x83 becomes 0x92, 0x03. A second run
        // would clear the flag, so each table may be converted once.
        head[0] = static_cast<std::uint8_t>((b0 & 0x7F) | (b1 & 0x80));
        head[1] = static_cast<std::uint8_t>(b1 & 0x7F);
    }
}

// Takes all four blocks before touching the slot, so a full heap leaves the slot fields written
// here as they were.
bool unpack_body(const std::uint8_t* data, const Layout& l, Heap& heap, FieldActorSlot* slot) {
    auto* curves = heap.take(k_curve_bytes * l.curve_count);
    auto* segments = heap.take<std::uint16_t>(2ull * l.segment_count);
    auto* parts = heap.take<FieldObjectPart>(k_part_bytes * l.part_count);
    auto* definitions = heap.take(k_definition_block);
    if (heap.full()) return false;
    std::memcpy(curves, data + l.curves, k_curve_bytes * l.curve_count);
    slot->curves = curves;
    slot->curve_count = static_cast<std::uint8_t>(l.curve_count);
    std::memcpy(segments, data + l.segments, 2ull * l.segment_count);
    slot->curve_segments = segments;
    slot->segment_count = static_cast<std::uint16_t>(l.segment_count);
    slot->bounds_known = 1;
    std::memcpy(parts, data + l.parts, k_part_bytes * l.part_count);
    field_bind_slot_parts(slot, parts, l.part_count);
    slot->animation_index = 0;

    slot->animation = definitions;
    slot->animations = definitions;
    auto* first = reinterpret_cast<FieldAnimationDef*>(definitions);
    first->duration = static_cast<std::uint16_t>(l.duration);
    std::memcpy(definitions, data + l.base, k_base_bytes);
    std::uint32_t write = k_base_bytes;
    std::uint64_t read = l.base + k_base_bytes;
    if (l.flags & k_extension_stored) {
        std::memcpy(definitions + k_base_bytes, data + read, k_extension_bytes);
        // A definition takes 28 bytes, the 18 of the base plus the 10 just copied.
        write = sizeof(FieldAnimationDef);
        read += k_extension_bytes;
    }
    // Without parts there is no orientation byte to ask: the heads stay as stored.
    if (l.part_count != 0 && l.curve_count != 0 && (data[l.parts + 20] & k_curve_layout_bits) == 0)
        convert_legacy_curves(curves, l.curve_count);
    slot->duration = first->duration;
    if (l.flags & k_alternates_stored) {
        std::memcpy(definitions + write, data + read, k_alternate_bytes + k_mask_bytes);
        // After an extended base the two alternates fill bytes 28 to 83 and the masks bytes 84 to
        // 89, the end of the block.
        slot->part_masks = reinterpret_cast<std::uint16_t*>(definitions + write + k_alternate_bytes);
        slot->animation_index = 0;
        slot->sequence_active = 0;
    }
    return true;
}

bool unpack_sounds(const std::uint8_t* data, const Layout& l, Heap& heap, FieldActorSlot* slot) {
    for (std::uint32_t i = 0; i < l.sound_count; ++i) {
        if (l.sound_size[i] >= k_weapon_sound_size) {
            const std::uint8_t* table = g_field_sound_tables[0];
            const auto first = static_cast<std::int32_t>(field_u32_at(table + 4));
            // The word at byte 4 of the table is the first sound's offset from the table start.
            // This pointer leads into the shared table and not into the actor heap, so freeing the
            // owner's tag does not touch it.
            slot->sound_data[i] = reinterpret_cast<ZemoHeader*>(const_cast<std::uint8_t*>(table) + first);
            continue;
        }
        auto* sound = heap.take(static_cast<std::uint64_t>(l.sound_size[i]));
        if (sound == nullptr) return false;
        std::memcpy(sound, data + l.sound_at[i], static_cast<std::size_t>(l.sound_size[i]));
        slot->sound_data[i] = reinterpret_cast<ZemoHeader*>(sound);
    }
    return true;
}

}  // namespace

// Control runs from lay_out through the upload to the heap copies, and the first failed step stops
// the rest. Blocks already held under the tag are not released first; they stay until
// field_free_owner_resources is called for it.
void field_unpack_actor_resource_bytes(const std::uint8_t* data, std::int32_t size, std::int32_t owner,
                                       FieldActorSlot* slot) {
    const std::int32_t tag = field_owner_tag(owner);
    Layout l;
    if (!lay_out(data, size, l)) {
        // Nothing has been allocated at this point, so blocks already held under the tag are kept.
        slot->part_count = 0;
        return;
    }
    // The upload precedes the allocations and is not undone if the heap then fills up.
    if (l.texture != 0) upload_texture(data, l, tag);
    Heap heap(tag);
    bool done = true;
    if (l.tracks) {
        auto* tracks = heap.take(l.track_end - l.track_start);
        if (tracks != nullptr) {
            std::memcpy(tracks, data + l.track_start, l.track_end - l.track_start);
            slot->track_data = tracks;
            // Both ends were read as 16-bit words, so their difference fits.
            slot->track_bytes = static_cast<std::uint16_t>(l.track_end - l.track_start);
        }
        done = tracks != nullptr;
    }
    // A resource without meshes skips the call and leaves slot->meshes as it was.
    done = done && (l.mesh_count == 0 || unpack_meshes(data, l, tag, heap, slot));
    done = done && unpack_body(data, l, heap, slot) && unpack_sounds(data, l, heap, slot);
    if (!done) {
        // Releases every block of the tag, including those from earlier resources. For tag 2 that
        // covers all owners from 2 up.
        field_free_owner_resources(tag);
        slot->part_count = 0;
    }
}
