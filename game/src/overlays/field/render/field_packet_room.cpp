// Which packet arena a cursor lies in: one of the workspace's two halves (where the host's frame
// loop points the cursor) or a render half's own arena.
#include "overlays/field/render/field_packet_room.h"

#include <cstdint>

#include "main/render_buffers.h"
#include "overlays/field/field_session.h"
#include "overlays/field/ui/field_workspace.h"
#include "overlays/overlay_loading.h"

namespace {

// End of the arena an open scope draws into; null without one.
const std::uint8_t* s_scope_end = nullptr;

bool inside(std::uintptr_t at, const void* begin, const void* end) {
    return begin != nullptr && at >= reinterpret_cast<std::uintptr_t>(begin) && at < reinterpret_cast<std::uintptr_t>(end);
}

// The end of the arena holding `at`, or 0.
std::uintptr_t arena_end(std::uintptr_t at) {
    const FieldWorkspace* w = field_workspace();
    if (inside(at, w->primitive_buffers[0], w->primitive_buffers[1]))
        return reinterpret_cast<std::uintptr_t>(w->primitive_buffers[1]);
    if (inside(at, w->primitive_buffers[1], w->top)) return reinterpret_cast<std::uintptr_t>(w->top);
    if (g_field_render_context != nullptr) {
        for (int half = 0; half < 2; ++half) {
            const std::uint8_t* arena = g_field_render_context[half].primitive_arena;
            if (inside(at, arena, arena + field_primitive_arena_bytes))
                return reinterpret_cast<std::uintptr_t>(arena + field_primitive_arena_bytes);
        }
    }
    return 0;
}

// The workspace arena the frame loop gives one of the field's two render halves: half 0's ends
// where half 1's starts, half 1's at the top. Null for another half or a cursor outside it.
const std::uint8_t* workspace_half_end(const FieldRenderHalf& half, const std::uint8_t* cursor) {
    if (g_field_render_context == nullptr) return nullptr;
    for (int index = 0; index < 2; ++index) {
        if (&half != &g_field_render_context[index]) continue;
        const FieldWorkspace* w = field_workspace();
        const std::uint8_t* begin = w->primitive_buffers[index];
        const std::uint8_t* end = index == 0 ? w->primitive_buffers[1] : w->top;
        return begin != nullptr && cursor >= begin && cursor <= end ? end : nullptr;
    }
    return nullptr;
}

// The half's own arena, else its workspace arena (each with its end included: a full arena is
// still the half's, not the next one that starts there), else the arena that holds the cursor.
const std::uint8_t* half_arena_end(const FieldRenderHalf& half) {
    const std::uint8_t* cursor = half.primitive_cursor;
    const std::uint8_t* end = half.primitive_arena + field_primitive_arena_bytes;
    if (cursor >= half.primitive_arena && cursor <= end) return end;
    if (const std::uint8_t* workspace_end = workspace_half_end(half, cursor)) return workspace_end;
    return reinterpret_cast<const std::uint8_t*>(arena_end(reinterpret_cast<std::uintptr_t>(cursor)));
}

}  // namespace

FieldPacketArena::FieldPacketArena(const FieldRenderHalf* half) : previous_end_(s_scope_end) {
    s_scope_end = half != nullptr ? half_arena_end(*half) : nullptr;
}

FieldPacketArena::~FieldPacketArena() { s_scope_end = previous_end_; }

void field_require_packet_room(const void* cursor, std::size_t bytes) {
    const auto at = reinterpret_cast<std::uintptr_t>(cursor);
    const std::uintptr_t end = s_scope_end != nullptr ? reinterpret_cast<std::uintptr_t>(s_scope_end) : arena_end(at);
    if (end != 0 && (at > end || end - at < bytes)) sov_overlay_fail("FIELD packet arena exhausted");
}
