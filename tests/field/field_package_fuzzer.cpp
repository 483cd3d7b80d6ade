// Feeds arbitrary bytes to the sprite-package unpacker as a package of exactly that size, with the
// resource cursor anywhere in the buffer, into resource entry 3; then an actor of that entry plays
// each of the sprite data's animations for a few frames and is drawn, inside the field's guarded
// run. Every upload's bytes are read (so a read past the package is caught), the sprite data must
// stay inside the resource buffer, and the buffer behind it is guarded, so that a read of the
// animations or frames outside the sprite data is caught.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "field/field_host.h"
#include "gpu/graphics_calls.h"
#include "libgpu.h"
#include "main/render_buffers.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_resource_package.h"
#include "overlays/field/actors/field_sprite_animation.h"
#include "overlays/field/field_scene.h"
#include "support/fuzz_support.h"
#include "support/fuzz_uploads.h"

namespace {

constexpr int k_entry = 3;
constexpr int k_animations = 8;
constexpr int k_frames = 12;

std::unique_ptr<FieldRenderHalf> s_render = std::make_unique<FieldRenderHalf>();

int play(void) {
    FieldActor& actor = g_field_actors[k_entry];
    for (int animation = 0; animation < k_animations; ++animation) {
        actor = FieldActor{};
        actor.resource_index = k_entry;
        actor.animation_active = 1;
        actor.animation = static_cast<std::uint8_t>(animation);
        field_restart_actor_animation(&actor);
        for (int frame = 0; frame < k_frames; ++frame) {
            s_render->primitive_cursor = s_render->primitive_arena;
            field_render_actor_objects(s_render.get());
            actor.frame_data = field_advance_actor_animation_frame(&actor);
        }
    }
    return 0;
}

}  // namespace

int sov_graphics_upload(RECT* r, const void* pixels) { return fuzz::read_upload(r, pixels); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const std::size_t cursor = (static_cast<std::size_t>(data[0]) | (data[1] << 8)) * 2 % sizeof g_field_resource_buffer;
    const int place = data[2] & 15;
    std::vector<std::uint8_t> package(data + 3, data + size);
    g_field_resource_cursor = g_field_resource_buffer + (cursor & ~std::size_t{3});
    std::uint8_t* const before = g_field_resource_cursor;
    field_unpack_resource_package(package.empty() ? nullptr : package.data(), static_cast<std::int32_t>(package.size()),
                                  place, place);
    if (g_field_resource_cursor < before || g_field_resource_cursor > g_field_resource_buffer + sizeof g_field_resource_buffer)
        std::abort();
    if (g_field_resource_cursor == before) return 0;

    for (FieldActor& actor : g_field_actors) actor.presence = 255;
    FieldResourceEntry& entry = g_field_resource_entries[k_entry];
    entry = FieldResourceEntry{};
    entry.start = before;
    entry.end = g_field_resource_cursor;
    fuzz::Guards guards;
    guards.guard_rest(g_field_resource_buffer, sizeof g_field_resource_buffer,
                      static_cast<std::size_t>(g_field_resource_cursor - g_field_resource_buffer));
    guards.guard(g_field_resource_buffer, static_cast<std::size_t>(before - g_field_resource_buffer));
    int next = 0;
    fuzz::quietly([&] { sov_native_field_run_entry(play, &next); });
    guards.release();
    for (FieldActor& actor : g_field_actors) actor = FieldActor{};
    entry = FieldResourceEntry{};
    return 0;
}
