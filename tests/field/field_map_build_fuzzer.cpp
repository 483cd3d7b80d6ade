// Runs arbitrary bytes as a field map file through the map load and the scene build, as the scene
// change reads it: the file (map 1, read through the disc queue, or map 20, streamed, as the first
// byte picks) is decoded and its texture uploaded, each of its first map objects is selected with
// the work area placed behind the build, and the built scene's animations, sequences and drawing
// run for a few frames. Everything is the field's own code inside its guarded run; every upload's
// bytes are read.
//
// Once its corpus holds large maps it runs fewer than 100 inputs a second under the sanitizers:
// nearly all of an input's time is the walk mesh's spans, whose edges the game steps one row or
// column at a time across the whole 16-bit range of their points, for each of the three objects.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "cd/cd_disc.h"
#include "field/field_host.h"
#include "gpu/graphics_calls.h"
#include "libgpu.h"
#include "main/render_buffers.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/runtime/field_entry.h"
#include "overlays/field/scene/field_scene_state.h"
#include "support/fuzz_support.h"
#include "support/fuzz_uploads.h"

namespace {

constexpr std::uint16_t k_read_map = 1;
constexpr std::uint16_t k_streamed_map = 20;
constexpr std::int32_t k_map_base = 180;
const SovNativeCdResourcePath k_table[] = {{k_map_base + k_read_map, "MAP/MAP001.MAP", 0},
                                           {k_map_base + k_streamed_map, "MAP/MAP020.MAP", 0}};
constexpr int k_objects = 3;
constexpr int k_frames = 6;
constexpr int k_background_entry = 16;

std::unique_ptr<FieldRenderHalf[]> s_halves = std::make_unique<FieldRenderHalf[]>(2);
std::uint16_t s_map = k_read_map;
std::uint32_t s_lookup = 0;

int build(void) {
    SceneState* state = field_scene_state();
    state->map_id = s_map;
    state->pixel_lookup_selector = s_lookup;
    field_load_map(s_map);
    for (std::uint16_t object = 0; object < k_objects; ++object) {
        field_init_ctx(s_halves.get(), object);
        for (int frame = 0; frame < k_frames; ++frame) {
            FieldRenderHalf& half = s_halves[frame & 1];
            sov_graphics_clear_list(half.ordering_table, field_ordering_table_entries);
            field_update_scene_animations();
            field_draw_scene_objects(&half.primitive_cursor, &half.ordering_table[k_background_entry], 0);
        }
    }
    return 0;
}

}  // namespace

int sov_graphics_upload(RECT* r, const void* pixels) { return fuzz::read_upload(r, pixels); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::MemoryDisc disc(k_table);
    fuzz::Input in(data, size);
    const std::uint8_t mode = in.byte();
    s_map = (mode & 1) != 0 ? k_streamed_map : k_read_map;
    s_lookup = (mode >> 1) & 1;
    disc.serve(k_map_base + s_map, in);
    int next = 0;
    fuzz::quietly([&] { sov_native_field_run_entry(build, &next); });
    return 0;
}
