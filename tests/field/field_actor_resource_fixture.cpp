/*
 * Gives each test a known starting state and ways to look at what the unpacker did to it. The
 * heap, CD buffer and upload list are static and shared by all tests, so HeapTest::SetUp has to
 * run before each one, and tests that loop over cases call it again for each case. DiscTest adds a
 * temporary folder and a resource table on top, and withdraws both when the test ends.
 */
#include "field_actor_resource_fixture.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "cd/cd_disc.h"
#include "cd/cd_disc_root.h"
#include "gpu/graphics_calls.h"
#include "libgpu.h"
#include "overlays/field/actors/field_actor_resource.h"
#include "overlays/field/actors/field_actor_slots.h"
#include "overlays/field/actors/field_block_pool.h"
#include "overlays/field/audio/field_audio.h"
#include "overlays/field/field_session.h"
#include "support/test_files.h"

namespace resource_fixture {

namespace {

alignas(8) std::uint8_t s_heap[field_actor_heap_bytes];
alignas(8) std::uint8_t s_cd_buffer[0x18000];
std::vector<Upload> s_uploads;

const char* const k_names[] = {"E000.STV", "E001.STV", "E002.STV", "E003.STV", "E004.STV", "E005.STV"};
// Row n pairs resource 732 + n with k_names[n], the same name write_animation gives the file, so
// the two lists must stay in step.
const SovNativeCdResourcePath k_rows[] = {{732, k_names[0], 0}, {733, k_names[1], 0}, {734, k_names[2], 0},
                                          {735, k_names[3], 0}, {736, k_names[4], 0}, {737, k_names[5], 0}};

std::uint32_t header_at(std::size_t at) {
    std::uint32_t h;
    std::memcpy(&h, s_heap + at, 4);
    return h;
}

}  // namespace

const std::vector<Upload>& uploads(void) { return s_uploads; }

// A single free block has no used bit and no tag, so its header is just its size: the heap less
// its own 4-byte header and the 4-byte end marker.
bool heap_untouched(void) { return header_at(0) == field_actor_heap_bytes - 8; }

int blocks_of_tag(std::int32_t tag) {
    int count = 0;
    for (std::size_t at = 0; at + 4 <= sizeof s_heap;) {
        const std::uint32_t h = header_at(at);
        // Bit 31 marks a used block, bits 20 to 30 hold its tag and the low 20 bits its size
        // without the header. A used block of tag 0x7FF ends the walk.
        const std::uint32_t block_tag = (h >> 20) & 0x7FF;
        if (block_tag == 0x7FF && (h >> 31)) break;
        if ((h >> 31) && block_tag == static_cast<std::uint32_t>(tag)) ++count;
        at += 4 + (h & 0xFFFFF);
    }
    return count;
}

void HeapTest::SetUp() {
    g_field_actor_heap = s_heap;
    field_block_pool_init(s_heap, sizeof s_heap);
    g_field_cd_buffer = s_cd_buffer;
    s_uploads.clear();
    std::memset(g_field_actor_bindings, 0, sizeof g_field_actor_bindings);
    std::memset(g_field_actor_slots, 0, sizeof g_field_actor_slots);
    std::memset(g_field_mesh_texture_parts, 0, sizeof g_field_mesh_texture_parts);
    field_clear_resource_queue();
    g_field_loading_resource = 0;
    std::memset(g_field_sound_tables, 0, sizeof g_field_sound_tables);
    // Bytes 4 and 5 are the low and high byte of the first sound's offset, 0x0123.
    g_field_sound_tables[0][4] = 0x23;
    g_field_sound_tables[0][5] = 0x01;
}

void DiscTest::SetUp() {
    HeapTest::SetUp();
    root = new_temp_folder("sov-effects");
    ASSERT_FALSE(root.empty());
    ASSERT_EQ(sov_native_cd_set_disc_root(root.c_str()), 0);
    sov_native_cd_use_resource_table(k_rows, std::size(k_rows));
    ASSERT_EQ(sov_native_cd_declare_buffer(s_cd_buffer, sizeof s_cd_buffer), 0);
    cdrom_reset();
}

void DiscTest::TearDown() {
    cdrom_reset();
    sov_native_cd_forget_buffer(s_cd_buffer);
    sov_native_cd_use_resource_table(nullptr, 0);
    std::filesystem::remove_all(root);
}

void DiscTest::write_animation(int n, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(root / k_names[n], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace resource_fixture

// Takes the upload call for these tests: the rectangle is recorded and the pixels are ignored, so
// tests check pixel data through the tables instead.
int sov_graphics_upload(RECT* r, const void*) {
    resource_fixture::s_uploads.push_back({r->x, r->y, r->w, r->h});
    return 0;
}
