// The packed actor resource's unpacker on synthetic resources: what each piece of the format fills
// in the slot, the tables and VRAM, and the resources it refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "field_actor_resource_builder.h"
#include "field_actor_resource_fixture.h"
#include "overlays/field/actors/field_actor_resource.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_block_pool.h"
#include "overlays/field/audio/field_audio.h"
#include "overlays/field/field_session.h"

namespace {

using resource_fixture::Spec;

// Holds the packed bytes and the slot as members, so a test can compare what was unpacked with its
// source. Neither the slot nor the heap is reset between two unpack calls of one test; several
// tests rely on this to see which fields an unpack overwrites and which it leaves.
class FieldActorResourceUnpack : public resource_fixture::HeapTest {
protected:
    FieldActorSlot& unpack(const Spec& spec, std::int32_t owner = 0) {
        // The build also replaces placement(), so its offsets always belong to the bytes of the
        // latest unpack.
        bytes = resource_fixture::build(spec);
        field_unpack_actor_resource_bytes(bytes.data(), static_cast<std::int32_t>(bytes.size()), owner, &slot);
        return slot;
    }
    const FieldAnimationDef& def() const { return *static_cast<const FieldAnimationDef*>(slot.animation); }
    std::vector<std::uint8_t> bytes;
    FieldActorSlot slot{};
};

TEST_F(FieldActorResourceUnpack, TexturePlacesFollowTheOwnerTag) {
    struct Case {
        const char* what;
        std::int32_t owner;
        Spec spec;
        std::vector<resource_fixture::Upload> uploads;
        std::int16_t flags;  ///< the tag's TIM flags afterwards (preset 0x77)
    };
    Spec no_texture;
    Spec with_palette;
    with_palette.texture = true;
    Spec no_palette = with_palette;
    // Bit 3 is clear, so the builder writes no palette block and the picture follows the 8-byte
    // TIM head directly.
    no_palette.tim_flags = 0x02;
    Spec long_palette = with_palette;
    long_palette.palette_entries = 300;
    const Case cases[] = {
        {"no texture: nothing uploaded, flags kept", 0, no_texture, {}, 0x77},
        {"owner 0", 0, with_palette, {{0, 494, 256, 1}, {832, 256, 64, 8}}, 0x09},
        {"owner 1", 1, with_palette, {{0, 496, 256, 1}, {896, 256, 64, 8}}, 0x09},
        {"owners from 2 share tag 2", 7, with_palette, {{0, 498, 256, 1}, {320, 0, 64, 8}}, 0x09},
        {"no palette: the picture alone", 0, no_palette, {{832, 256, 64, 8}}, 0x02},
        {"300 entries: 256 uploaded", 1, long_palette, {{0, 496, 256, 1}, {896, 256, 64, 8}}, 0x09},
    };
    // Uploads add up until SetUp clears them, so each case starts afresh. The presets 0x77 and
    // 0xAA make an untouched flag or palette byte visible.
    for (const Case& c : cases) {
        SetUp();
        for (std::int16_t& f : g_field_texture_slot_flags) f = 0x77;
        std::memset(g_field_actor_clut_buffers, 0xAA, sizeof g_field_actor_clut_buffers);
        std::memset(g_field_shared_clut_buffer, 0xAA, sizeof g_field_shared_clut_buffer);
        unpack(c.spec, c.owner);
        EXPECT_EQ(resource_fixture::uploads(), c.uploads) << c.what;
        EXPECT_EQ(g_field_texture_slot_flags[field_owner_tag(c.owner)], c.flags) << c.what;
        EXPECT_EQ(slot.part_count, 1) << c.what;
        // Owners 0 and 1 have 1024 bytes each in one buffer, so owner 1 starts at byte 1024;
        // owners from 2 use the shared buffer.
        const std::uint8_t* clut = c.owner >= 2 ? g_field_shared_clut_buffer : g_field_actor_clut_buffers + 1024 * c.owner;
        const std::uint32_t entries = resource_fixture::placement().palette_entries;
        if (c.spec.texture && (c.spec.tim_flags & 0x08)) {
            // 512 bytes are 256 entries of two bytes. With 300 entries the source goes on, and its
            // byte 512 is 0x21, so copying too much would replace the 0xAA checked next.
            EXPECT_EQ(std::memcmp(clut, bytes.data() + entries, 512), 0) << c.what;
            EXPECT_EQ(clut[512], 0xAA) << c.what << ": at most 512 bytes copied";
        } else {
            EXPECT_EQ(clut[0], 0xAA) << c.what << ": the palette copy keeps its content";
        }
    }
}

TEST_F(FieldActorResourceUnpack, WordListPartByteAndSoundBlocks) {
    Spec plain;
    plain.meshes = {resource_fixture::Mesh{2, {}}};
    plain.skipped_word = 0xFFFF;  // read as a mesh count it would be refused
    unpack(plain);
    ASSERT_EQ(slot.part_count, 1) << "without tracks the count is the word at offset 6";
    const auto* mesh = static_cast<const FieldMeshResource*>(slot.meshes);
    EXPECT_EQ(mesh[0].face_count, 2);
    EXPECT_EQ(slot.track_data, nullptr);

    Spec tracked = plain;
    // With tracks the two track offsets take bytes 4 to 7 and the mesh count moves to byte 8. The
    // six track bytes are padded at the end of the resource, but the stored end offset leaves the
    // padding out.
    tracked.tracks = {1, 2, 3, 4, 5, 6};
    unpack(tracked);
    ASSERT_NE(slot.track_data, nullptr);
    EXPECT_EQ(std::vector<std::uint8_t>(slot.track_data, slot.track_data + 6), tracked.tracks);
    EXPECT_EQ(slot.track_bytes, 6) << "the tracks read no further than they were copied";

    Spec no_sound;
    no_sound.parts = 5;
    // The part byte becomes 0xC5: five parts in the low six bits and the value 3 in bits 6 and 7.
    no_sound.sound_bits = 0xC0;
    no_sound.sounds = {8};  // a value 3 count means none, so this block is never read
    // The slot is reused, so the pointers are cleared first; otherwise a value from before could
    // not be told from one set by this unpack.
    slot.sound_data[0] = slot.sound_data[1] = nullptr;
    unpack(no_sound);
    EXPECT_EQ(slot.part_count, 5);
    EXPECT_EQ(slot.sound_data[0], nullptr);

    // Two blocks: the first 4,096 long stands for the first weapon sound and is skipped.
    Spec two_sounds;
    two_sounds.parts = 5;
    // 0x80 puts the value 2 in bits 6 and 7, which makes the unpacker read two blocks.
    two_sounds.sound_bits = 0x80;
    two_sounds.sounds = {4096, 12};
    unpack(two_sounds);
    EXPECT_EQ(slot.part_count, 5);
    // The fixture stored 0x123 as the first sound's offset in table 0, so the pointer must lead
    // into the table and not into the heap copy.
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(slot.sound_data[0]), g_field_sound_tables[0] + 0x123);
    ASSERT_NE(slot.sound_data[1], nullptr);
    EXPECT_EQ(std::memcmp(slot.sound_data[1], bytes.data() + resource_fixture::placement().sounds[1], 12), 0);
    // The parts are copied whole, each numbered with its column.
    std::vector<std::uint8_t> parts(bytes.begin() + resource_fixture::placement().parts,
                                    bytes.begin() + resource_fixture::placement().parts + 5 * 72);
    // Byte 50 of a 72-byte part is its index, the one byte the unpacker changes, so the expected
    // copy is patched the same way before the comparison.
    for (int i = 0; i < 5; ++i) parts[72 * i + 50] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(std::memcmp(slot.parts, parts.data(), parts.size()), 0);
}

TEST_F(FieldActorResourceUnpack, PartsPastTheSixteenColumnsAreNotBoundAndEachBoundPartKnowsItsColumn) {
    // The part byte allows 63 parts; the slot's per-part arrays hold 16. Stored part indexes are
    // whatever the file says (here 200) until the unpacker numbers them.
    for (const std::uint8_t parts : {16, 17, 63}) {
        Spec many;
        many.parts = parts;
        // Built by hand rather than through unpack(), because the index bytes have to be patched
        // between building and unpacking.
        bytes = resource_fixture::build(many);
        for (int i = 0; i < parts; ++i) bytes[resource_fixture::placement().parts + 72 * i + 50] = 200;
        field_unpack_actor_resource_bytes(bytes.data(), static_cast<std::int32_t>(bytes.size()), 0, &slot);
        ASSERT_EQ(slot.part_count, 16) << int(parts);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(slot.parts[i].part_index, i) << int(parts) << " part " << i;
    }
}

TEST_F(FieldActorResourceUnpack, DefinitionsDurationAndAlternates) {
    // Only the address of this array matters: the slot must still point at it after a resource
    // without alternates.
    std::uint16_t kept_masks[3] = {1, 2, 3};
    slot.part_masks = kept_masks;
    Spec extended;
    extended.flags = 0x8000;
    unpack(extended);
    // The body still stores 40, so 77 can only have come from the extension.
    EXPECT_EQ(slot.duration, 77) << "bit 15: the extension's duration";
    EXPECT_EQ(slot.part_masks, kept_masks) << "no alternates: the masks stay";
    EXPECT_EQ(slot.animations, slot.animation);

    Spec body_duration;
    unpack(body_duration);
    EXPECT_EQ(slot.duration, 40) << "no extension: the body's duration word";
    // Without an extension the file holds just 18 bytes of the definition, so no more than that
    // can be compared.
    EXPECT_EQ(std::memcmp(slot.animation, bytes.data() + resource_fixture::placement().base, 18), 0);

    Spec alternates;
    alternates.flags = 0x8800;
    // Preset to a value other than zero, so the zero expected below shows that the unpacker
    // cleared it.
    slot.sequence_active = 9;
    unpack(alternates);
    const auto* block = static_cast<const std::uint8_t*>(slot.animation);
    // In the slot's block the base definition takes 28 bytes, the two alternates follow at byte 28
    // and the three masks at byte 84. Those 62 bytes are copied in one piece from the resource.
    EXPECT_EQ(std::memcmp(block + 28, bytes.data() + resource_fixture::placement().alternates, 62), 0);
    EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(slot.part_masks), block + 28 + 56);
    EXPECT_EQ(slot.sequence_active, 0);
    EXPECT_EQ(def().duration, 77);
}

TEST_F(FieldActorResourceUnpack, LegacyCurveHeadsAreConvertedOnlyBelowOrientation32) {
    Spec spec;
    // The first curve has bit 7 set in its second byte, the second curve has not, so both outcomes
    // of the conversion are covered.
    spec.curves = {{{0x83, 0x85, 1, 0, 2, 0}}, {{0x02, 0x04, 3, 0, 4, 0}}};
    spec.segments = {0x0405, 0x0807, 0x0C0B};
    // 31 is the last orientation that is converted and 32 the first that is not. 0xE0 would be
    // negative as a signed byte, so it checks that the comparison is unsigned.
    for (std::uint8_t orientation : {0, 31, 32, 0xE0}) {
        spec.orientation = orientation;
        unpack(spec);
        // The tracks may read the two curves and three segments the animation carries, no more.
        EXPECT_EQ(slot.bounds_known, 1);
        EXPECT_EQ(slot.curve_count, 2);
        EXPECT_EQ(slot.segment_count, 3);
        const auto* heads = static_cast<const std::uint8_t*>(slot.curves);
        if (orientation < 32) {
            EXPECT_EQ(heads[0], 0x83) << "bit 7 from the offset byte";
            // The second byte loses bit 7, 0x85 becoming 0x05, while the first byte ends up with
            // it set.
            EXPECT_EQ(heads[1], 0x05);
            EXPECT_EQ(heads[6], 0x02);
            EXPECT_EQ(heads[7], 0x04);
        } else {
            EXPECT_EQ(std::memcmp(heads, spec.curves[0].data(), 6), 0) << int{orientation};
        }
        EXPECT_EQ(heads[2], 1) << "values unchanged";
    }
}

TEST_F(FieldActorResourceUnpack, MeshesTakeTheTagsTexturePartsInOrder) {
    Spec spec;
    spec.texture = true;
    // The third rectangle touches both edges of the 64 by 8 picture, 62 + 2 = 64 and 7 + 1 = 8,
    // and has to be accepted.
    spec.meshes = {resource_fixture::Mesh{1, {{{0, 0, 2, 2}}, {{4, 1, 1, 3}}}}, resource_fixture::Mesh{2, {{{62, 7, 2, 1}}}}};
    unpack(spec, 5);
    ASSERT_EQ(slot.part_count, 1);
    const auto* meshes = static_cast<const FieldMeshResource*>(slot.meshes);
    EXPECT_EQ(meshes[0].texture_parts, &g_field_mesh_texture_parts[2][0]);
    // Owner 5 has tag 2. Mesh 0 took entries 0 and 1 of that tag's list, so mesh 1 starts at entry
    // 2.
    EXPECT_EQ(meshes[1].texture_parts, &g_field_mesh_texture_parts[2][2]);
    EXPECT_EQ(meshes[1].texture_part_count, 1);
    const std::uint32_t mesh1 = resource_fixture::placement().meshes[1];
    // Vectors widen from 6 to 8 bytes: vertex 4 of mesh 1 (two faces) and the first normal after six vertices.
    EXPECT_EQ(std::memcmp(&meshes[1].vertices[4], bytes.data() + mesh1 + 8 + 4 * 6, 6), 0);
    // Two faces have six vertices, two normals and two offsets, stored one after another in a
    // single run of widened vectors.
    EXPECT_EQ(meshes[1].normals, meshes[1].vertices + 6);
    EXPECT_EQ(meshes[1].offsets, meshes[1].vertices + 8);
    // The packed vectors take 30 bytes a face, so the face records start 60 bytes after the 8-byte
    // mesh head, with 16 bytes for each face.
    EXPECT_EQ(std::memcmp(meshes[1].faces, bytes.data() + mesh1 + 8 + 30 * 2, 32), 0);
    // The rectangle at (4, 1), one unit by three rows, from 128-byte rows after the 544-byte head.
    const FieldMeshTexturePart& part = g_field_mesh_texture_parts[2][1];
    EXPECT_EQ((std::vector<int>{part.x, part.y, part.width, part.height}), (std::vector<int>{4, 1, 1, 3}));
    // The 544 bytes are the 8-byte TIM head, a palette block of 12 + 512 and the 12-byte picture
    // head. The picture's rows are 128 bytes apart and x = 4 is byte 8 of a row, while the kept
    // rows are packed 2 bytes apart.
    const std::uint32_t texture = resource_fixture::placement().texture;
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(std::memcmp(part.pixels + 2 * row, bytes.data() + texture + 544 + 128 * (1 + row) + 8, 2), 0) << row;
}

TEST_F(FieldActorResourceUnpack, MalformedResourcesAreRefusedBeforeAnyAllocationOrUpload) {
    auto mesh_with = [](std::vector<std::array<std::uint8_t, 4>> rects) {
        Spec s;
        s.texture = true;
        s.meshes = {resource_fixture::Mesh{1, rects}};
        return s;
    };
    Spec four_meshes;
    four_meshes.meshes = {{}, {}, {}};
    // The stored count says four while only three offsets and three meshes are written.
    four_meshes.mesh_count = 4;
    Spec ten_parts = mesh_with(std::vector<std::array<std::uint8_t, 4>>(5, {{0, 0, 1, 1}}));
    ten_parts.meshes.push_back(ten_parts.meshes[0]);
    ten_parts.meshes[1].rects.resize(5);
    Spec negative_sound;
    negative_sound.sound_bits = 0x40;
    negative_sound.sounds = {-4};
    Spec short_sound;
    short_sound.sound_bits = 0x80;
    // The builder writes all 4096 bytes of the first block, so the resource ends just where a
    // second count would begin.
    short_sound.sounds = {4096};  // the second block's count lies past the end
    Spec parts_past_end;
    parts_past_end.parts = 63;
    const struct {
        const char* what;
        Spec spec;
        std::size_t cut;  ///< bytes taken off the end
    } cases[] = {
        {"four meshes", four_meshes, 0},
        {"ten texture parts on one tag", ten_parts, 0},
        {"a part wider than the picture's rows", mesh_with({{{60, 0, 5, 1}}}), 0},
        {"a part below the picture", mesh_with({{{0, 6, 1, 3}}}), 0},
        {"texture parts without a texture", [] { Spec s; s.meshes = {resource_fixture::Mesh{1, {{{0, 0, 1, 1}}}}}; return s; }(), 0},
        {"a negative sound block", negative_sound, 0},
        {"a sound count past the end", short_sound, 0},
        {"parts past the end", parts_past_end, 72 * 40},
        {"a picture past the end", mesh_with({}), 64},
        {"a picture wider than VRAM", [] { Spec s; s.texture = true; s.picture_width = 1025; s.picture_height = 1; return s; }(), 0},
    };
    // Every case expects the same three results: no parts, no upload and an untouched heap. The
    // checks therefore have to come before the first side effect, whichever piece of the resource
    // is at fault.
    for (const auto& c : cases) {
        SetUp();
        bytes = resource_fixture::build(c.spec);
        // Cutting 64 bytes leaves half of the picture's last 128-byte row; cutting 72 * 40 removes
        // room for 40 of the 63 parts.
        bytes.resize(bytes.size() - c.cut);
        // Set to 9 so that a zero afterwards must have been written by the refusal.
        slot.part_count = 9;
        field_unpack_actor_resource_bytes(bytes.data(), static_cast<std::int32_t>(bytes.size()), 0, &slot);
        EXPECT_EQ(slot.part_count, 0) << c.what;
        EXPECT_TRUE(resource_fixture::uploads().empty()) << c.what;
        EXPECT_TRUE(resource_fixture::heap_untouched()) << c.what;
    }
}

TEST_F(FieldActorResourceUnpack, AFullHeapMidwayFreesTheOwnersBlocks) {
    // Leave room for the tracks and mesh records of tag 1 but not for the 63 parts.
    void* other = field_block_alloc(g_field_actor_heap, 131064 - 2048, 2);
    ASSERT_NE(other, nullptr);
    Spec spec;
    spec.texture = true;
    spec.tracks = std::vector<std::uint8_t>(100, 7);
    spec.meshes = {resource_fixture::Mesh{2, {}}};
    // 63 parts are 63 * 72 = 4536 packed bytes, more than the 2048 left beside the other owner's
    // block.
    spec.parts = 63;
    unpack(spec, 1);
    EXPECT_EQ(slot.part_count, 0);
    EXPECT_EQ(resource_fixture::uploads().size(), 2u) << "the texture went up before the heap ran out";
    EXPECT_EQ(resource_fixture::blocks_of_tag(1), 0) << "every block of tag 1 freed";
    EXPECT_EQ(resource_fixture::blocks_of_tag(2), 1) << "other owners keep theirs";
    // No SetUp in between: the heap still holds the large block of tag 2, so this unpack fits only
    // if the failed one gave its room back.
    spec.parts = 2;
    unpack(spec, 1);
    EXPECT_EQ(slot.part_count, 2) << "the freed room serves the next resource";
}

}  // namespace
