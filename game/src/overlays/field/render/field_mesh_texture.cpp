// A slot's texture animations: mesh texture parts scrolled in place or flipped through frames and
// uploaded to the owner's VRAM place, and the owner tag's palette rotated and uploaded.
#include <cstdint>
#include <cstring>

#include "core/game_diagnostic.h"
#include "core/ps1_memory.h"
#include "gpu/graphics_calls.h"
#include "overlays/field/actors/field_actor_resource.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_actor_tracks.h"
#include "overlays/field/render/field_mesh_effects.h"

namespace {

// Texels a scroll may set aside in the scratchpad.
constexpr std::int32_t k_scratch_texels = 512;

std::uint16_t* scratch(void) { return reinterpret_cast<std::uint16_t*>(sov_native_scratchpad); }

// Owners 0 and 1 each have their own column, 64 apart from x 832 at y 256, while all owners above
// 1 share the area that starts at x 320, y 0. For owner 1, a part at (8, 16) goes to (832 + 64 +
// 8, 256 + 16) = (904, 272).
RECT place_of(std::int32_t owner, const FieldMeshTexturePart& t) {
    if (owner <= 1)
        return RECT{static_cast<short>(832 + 64 * owner + t.x), static_cast<short>(256 + t.y), t.width, t.height};
    return RECT{static_cast<short>(320 + t.x), static_cast<short>(t.y), t.width, t.height};
}

void refuse_scroll(void) {
    // The flag outlives the call, so a part that is refused on each update is noted once and not
    // every time.
    static bool noted = false;
    if (!noted) sov_native_note_undefined_path("field_animate_mesh_textures: scroll past the scratch area");
    noted = true;
}

// Rotates the part's pixel copy by n rows or texels in `direction`: 0 up, 1 down, 2 left, 3 right.
void scroll(FieldMeshTexturePart& t, std::int32_t n, std::int32_t direction) {
    const std::int32_t w = t.width, h = t.height;
    if (t.pixels == nullptr || w == 0 || h == 0) return;
    auto* px = reinterpret_cast<std::uint16_t*>(t.pixels);
    std::uint16_t* saved = scratch();
    if (direction <= 1) {
        // The limit is tested on n before it is wrapped to the height: 64 texels by 8 rows is
        // exactly 512 and passes, 65 by 8 is 520 and is refused with the pixels unchanged.
        // Sideways scrolls need no such test, as they set aside only `cols` texels of one row at a
        // time, at most 8 with the caller's n.
        if (w * n > k_scratch_texels) {
            refuse_scroll();
            return;
        }
        // Wrapping keeps the block sizes below from going negative when n exceeds the height: 6
        // rows on a part 4 high turn it by 2. A remainder of 0 leaves the picture as it was.
        const std::int32_t rows = n % h;
        const std::size_t row_bytes = static_cast<std::size_t>(w) * 2;
        const std::size_t moved = row_bytes * static_cast<std::size_t>(h - rows);
        if (direction == 0) {
            std::memcpy(saved, px, row_bytes * rows);
            // The rows that drop off the edge must already be in the scratchpad, because this move
            // overwrites them. Source and destination overlap, hence memmove.
            std::memmove(px, px + w * rows, moved);
            std::memcpy(px + w * (h - rows), saved, row_bytes * rows);
        } else {
            std::memcpy(saved, px + w * (h - rows), row_bytes * rows);
            std::memmove(px + w * rows, px, moved);
            std::memcpy(px, saved, row_bytes * rows);
        }
        return;
    }
    const std::int32_t cols = n % w;
    for (std::int32_t y = 0; y < h; ++y) {
        std::uint16_t* row = px + w * y;
        if (direction == 2) {
            std::memcpy(saved, row, 2 * cols);
            std::memmove(row, row + cols, 2 * (w - cols));
            std::memcpy(row + w - cols, saved, 2 * cols);
        } else {
            std::memcpy(saved, row + w - cols, 2 * cols);
            std::memmove(row + cols, row, 2 * (w - cols));
            std::memcpy(row, saved, 2 * cols);
        }
    }
}

// Rotates `count` palette entries by one: toward higher indices when `up`, else toward lower ones.
void rotate_entries(std::uint16_t* e, std::int32_t count, bool up) {
    if (up) {
        // The entry that falls off one end is kept and put back at the other, so {A, B, C} becomes
        // {C, A, B} when `up` and {B, C, A} otherwise. `count` must be at least 1.
        const std::uint16_t last = e[count - 1];
        std::memmove(e + 1, e, 2 * (count - 1));
        e[0] = last;
    } else {
        const std::uint16_t first = e[0];
        std::memmove(e, e + 1, 2 * (count - 1));
        e[count - 1] = first;
    }
}

}  // namespace

void field_animate_mesh_textures(FieldActorSlot* actor, FieldObjectPart* parts, std::int32_t part_count) {
    if (actor->meshes == nullptr) return;
    auto* meshes = static_cast<FieldMeshResource*>(actor->meshes);
    const std::int32_t owner = actor->owner_object_index;
    for (std::int32_t i = 0; i < part_count && i < 16; ++i) {
        const FieldObjectPart& p = parts[i];
        if (p.effect_kind < 247 || p.effect_kind > 249) continue;
        // Effect kinds 249, 248 and 247 pick meshes 0, 1 and 2, so the test above also bounds this
        // index.
        FieldMeshResource& mesh = meshes[249 - p.effect_kind];
        const std::int32_t count = mesh.texture_part_count;
        if (mesh.texture_parts == nullptr || count == 0) continue;
        if (p.behavior_flags & 1) {
            // Three bits hold the speed less one, giving 1 to 8 rows or texels per call.
            const std::int32_t n = static_cast<std::int32_t>((p.track_flags >> 8) & 7) + 1;
            for (std::int32_t k = 0; k < count; ++k) {
                FieldMeshTexturePart& t = mesh.texture_parts[k];
                // The scroll changes the pixel copy itself, so each call goes on from where the
                // last one stopped, and the upload has to follow it to show the new state.
                scroll(t, n, static_cast<std::int32_t>(p.track_flags & 3));
                RECT at = place_of(owner, t);
                if (t.pixels) sov_graphics_upload(&at, t.pixels);
            }
        }
        if ((p.track_flags & (1u << 22)) && p.texture_frame_period != 0 &&
            field_get_track_counter_modulo(actor, p.texture_frame_period) == 0) {
            // Each part has its own counter, raised before use: from 0, the first flip shows
            // texture part 1.
            actor->mesh_texture_frames[i] = static_cast<std::uint8_t>(actor->mesh_texture_frames[i] + 1);
            const FieldMeshTexturePart& frame = mesh.texture_parts[actor->mesh_texture_frames[i] % count];
            // All frames go to the place and size of texture part 0; only the pixels come from the
            // chosen frame.
            RECT at = place_of(owner, mesh.texture_parts[0]);
            if (frame.pixels) sov_graphics_upload(&at, frame.pixels);
        }
    }
}

void field_update_actor_palette_animation(FieldActorSlot* actor) {
    const auto* def = static_cast<const FieldAnimationDef*>(actor->animation);
    if (def == nullptr) return;
    // The word packs the period in bits 0-3, the mode in bits 4-6, the direction in bit 7 and the
    // 16-colour palette in bits 8-11. For example 0x5A4 means every 4 frames, mode 2, upward,
    // palette 5, which is entries 80 to 95.
    const std::uint32_t word = def->palette_animation;
    const std::int32_t period = static_cast<std::int32_t>(word & 15);
    // The zero test must come first, since the period is the divisor.
    if (period == 0 || actor->track_frames[0] % period != 0) return;
    const std::int32_t mode = static_cast<std::int32_t>((word >> 4) & 7);
    if (mode != 2 && mode != 3) return;
    const std::int32_t owner = actor->owner_object_index;
    const std::int32_t tag = field_owner_tag(owner);
    auto* entries = reinterpret_cast<std::uint16_t*>(field_owner_clut_copy(tag));
    const short row = static_cast<short>(owner <= 1 ? 494 + 2 * owner : 498);
    const bool up = (word & 0x80) != 0;
    if (mode == 3) {
        // Mode 3 turns the whole 256-entry row and mode 2 only one group of 16. Both turn the kept
        // copy in place, so the steps add up across calls.
        rotate_entries(entries, 256, up);
        RECT at{0, row, 256, 1};
        sov_graphics_upload(&at, entries);
        return;
    }
    const std::int32_t sub = static_cast<std::int32_t>((word >> 8) & 15);
    rotate_entries(entries + 16 * sub, 16, up);
    RECT at{static_cast<short>(16 * sub), row, 16, 1};
    sov_graphics_upload(&at, entries + 16 * sub);
}
