// The two primitive arenas, sized from the built scene's background and placed above the work
// area's top. The arenas hold native packets, whose 64-bit links make each packet wider than its
// console form, so the background's cost is counted in native packet sizes and the console's floor
// is scaled by the largest growth of any packet. The arenas, like the scene, stay below the music
// stream's buffers.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "field/field_map.h"
#include "libgpu.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/runtime/field_entry.h"
#include "overlays/field/scene/field_map_build.h"
#include "overlays/field/ui/field_workspace.h"

namespace {

// The one-word draw-mode packet grows most: 8 console bytes become 24.
constexpr std::size_t k_packet_growth = 3;
static_assert(sizeof(DR_TPAGE) == 8 * k_packet_growth);
constexpr std::size_t k_reserve_bytes = 40960 * k_packet_growth;
constexpr std::size_t k_minimum_arena_bytes = 73728 * k_packet_growth;

// Per record: a grid cell is a 16 x 16 sprite and its draw mode, a single sprite likewise, quads
// are textured quads and kinds above 5 shaded textured quads.
std::size_t packet_bytes(std::int32_t kind) {
    if (kind == 0) return sizeof(SPRT_16) + sizeof(DR_TPAGE);
    if (kind == 1) return sizeof(SPRT) + sizeof(DR_TPAGE);
    if (kind <= 5) return sizeof(POLY_FT4);
    return sizeof(POLY_GT4);
}

// Copies of a layer drawn per frame: 1 without wrapping, 2 or 3 across when it wraps horizontally
// (3 for a wrap size of 0), doubled when it also wraps vertically.
std::size_t layer_copies(const FieldObjDef* def) {
    const std::uint8_t flags = def ? def->flags[0] : 0;
    std::size_t copies = 1;
    if (flags & 0x04) copies = (flags & 0x30) != 0 ? 2 : 3;
    if (flags & 0x08) copies *= 2;
    return copies;
}

std::size_t background_bytes(const FieldScene* scene) {
    std::size_t sum = 0;
    for (const FieldObj* object = scene ? scene->objects : nullptr; object; object = object->next) {
        const std::size_t copies = layer_copies(object->def);
        for (const FieldPart* part = object->parts; part; part = part->next) {
            if (!part->records) continue;
            const std::size_t records = part->kind == 1 ? 1 : static_cast<std::size_t>(std::max(part->instance_count, 0));
            sum += packet_bytes(part->kind) * copies * records;
        }
    }
    return sum;
}

}  // namespace

FieldScene* field_current_scene(void) {
    return static_cast<FieldScene*>(const_cast<void*>(sov_native_field_map_header.texture));
}

void field_size_work_buffer(void) {
    const std::size_t arena = std::max(background_bytes(field_current_scene()) + k_reserve_bytes, k_minimum_arena_bytes);
    FieldWorkspace* workspace = field_workspace();
    // Native packets start with 64-bit links: the arenas start on an 8-byte boundary whatever the
    // scene's records left the top at.
    const auto misalignment = reinterpret_cast<std::uintptr_t>(workspace->top) % alignof(P_TAG);
    if (misalignment != 0) workspace->top += alignof(P_TAG) - misalignment;
    field_work_check(workspace->top + 2 * arena);
    workspace->primitive_buffers[0] = workspace->top;
    workspace->primitive_buffers[1] = workspace->top + arena;
    workspace->top += 2 * arena;
}
