/*
 * Turns the slots' running animations into frame-wide effects and draws the actors' sprite frames,
 * all into one ordering-table entry. The preparation pass applies hide tracks, then camera shake,
 * then flashes and the colour scale, each evaluated from parameter tracks. Hiding works through an
 * actor's presence value, which the object pass reads to decide whether to draw, so preparation
 * has to come first for a hide to count in the same frame. Both passes take the packet cursor from
 * the render half, advance a local copy and store it back at the end.
 */
#include "overlays/field/render/field_actor_draw.h"

#include "gpu/draw_labels.h"
#include "gpu/widescreen.h"
#include "libgpu.h"
#include "main/render_buffers.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_actor_tracks.h"
#include "overlays/field/actors/field_party_packages.h"
#include "overlays/field/actors/field_sprite_animation.h"
#include "overlays/field/render/field_draw_state.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/render/field_frame_quads.h"
#include "overlays/field/render/field_packet_room.h"

namespace {

constexpr std::uint32_t k_animation_hidden = 1;
constexpr std::uint32_t k_semitransparent = 1u << 23;
constexpr std::uint32_t k_blend_shift = 22;
constexpr std::uint8_t k_hidden = 254;
constexpr std::uint32_t k_flash_mode = 0xE1000005;
constexpr int k_flash_code = 0x62;
constexpr std::int16_t k_neutral_scale = 256;
constexpr std::uint8_t k_no_target = 255;
constexpr int k_slot_count = 80;
constexpr int k_label_flash = 3;
constexpr int k_label_actor = 1;

const FieldAnimationDef* definition(const FieldActorSlot& slot) {
    return static_cast<const FieldAnimationDef*>(slot.animation);
}

// Track numbers wrap at 16, so callers may pass unmasked shifted flags or a number plus one.
// Callers set g_field_track_index beforehand: to the target's position for per-target tracks,
// otherwise to 0.
std::int32_t track(FieldActorSlot& slot, std::int32_t curve) { return field_evaluate_parameter_track(&slot, curve & 15); }

void hide(std::int32_t object, const FieldActorSlot& slot) {
    FieldObjectState& state = g_field_object_states[object];
    state.contact = (state.contact & ~0xFF00u) | k_animation_hidden | (static_cast<std::uint32_t>(slot.slot_index) << 8);
    g_field_actors[object].presence = k_hidden;
}

// A defeated actor stays down unless its flags bit 9 lets the animation bring it back.
void show_owner(std::int32_t object) {
    // Commands 144 and 148 mark the defeated state here. Returning early leaves presence as it was
    // instead of forcing it to hidden.
    const FieldActor& actor = g_field_actors[object];
    const bool defeated = actor.command == 144 || actor.command == 148;
    if (defeated && !(g_field_object_states[object].flags & 0x200)) return;
    g_field_actors[object].presence = 0;
}

void hide_by_animation(FieldActorSlot& slot, const FieldAnimationDef& def) {
    const std::uint32_t sync = def.sync_flags;
    // The owner is handled only with bit 1 set and bit 3 clear; an owner index outside the actor
    // array is skipped. Bits 8 to 11 name the track, and any nonzero value hides.
    if ((sync & 0x0A) == 0x02 && slot.owner_object_index < field_actor_count) {
        g_field_track_index = 0;
        if (track(slot, sync >> 8))
            hide(slot.owner_object_index, slot);
        else
            show_owner(slot.owner_object_index);
    }
    // Targets use the same scheme with bit 2 set and bit 4 clear, and the track number in bits 12
    // to 15. At most nine targets are visited, each evaluated under its own track index, so one
    // track can hide them at different times.
    if ((sync & 0x14) == 0x04) {
        const int count = slot.target_count < 9 ? slot.target_count : 9;
        for (int j = 0; j < count; ++j) {
            g_field_track_index = j;
            const std::int32_t value = track(slot, sync >> 12);
            const std::uint8_t target = slot.targets[j];
            if (target == k_no_target || target >= field_actor_count) continue;
            if (value) {
                hide(target, slot);
                // Once a target has been hidden, the second byte of status holds 1; showing a
                // target does not clear it.
                slot.status = (slot.status & ~0xFF00u) | 0x100u;
            } else {
                g_field_actors[target].presence = 0;
            }
        }
    }
}

// Offsets are overwritten, not summed: when several slots shake the same axis, the last one in
// slot order wins.
void shake_camera(FieldActorSlot& slot, const FieldAnimationDef& def) {
    const std::int32_t curve = def.palette_animation >> 12;
    const std::int32_t value = track(slot, curve);
    // Bits 13 and 14 choose the axes: 0 moves x, 1 moves y, 2 moves both by one value, and 3 reads
    // y from the following track. With curve 15 that following track is 0, because track() masks
    // 16 down to 0.
    switch ((def.flags >> 13) & 3) {
    case 0: g_field_camera_offset_x = value; break;
    case 1: g_field_camera_offset_y = value; break;
    case 2: g_field_camera_offset_x = g_field_camera_offset_y = value; break;
    default:
        g_field_camera_offset_x = value;
        g_field_camera_offset_y = track(slot, curve + 1);
        break;
    }
}

std::uint8_t* add_flash(std::uint8_t* cursor, OT_TYPE* ot, int slot_number, std::uint32_t flags, int r, int g, int b) {
    std::uint8_t* start = cursor;
    const int margin = sov_native_widescreen_margin();
    // Room for both packets is requested before either is written, since they are laid out back to
    // back from the cursor.
    field_require_packet_room(cursor, sizeof(TILE) + sizeof(DR_TPAGE));
    auto* tile = reinterpret_cast<TILE*>(cursor);
    cursor += sizeof(TILE);
    tile->len = 3;
    // This is the variable-size TILE code with its semi-transparency bit set, so the fill blends
    // with the picture instead of replacing it.
    tile->code = k_flash_code;
    tile->r0 = static_cast<std::uint8_t>(r);
    tile->g0 = static_cast<std::uint8_t>(g);
    tile->b0 = static_cast<std::uint8_t>(b);
    // The tile reaches two margins past each side of the 320-pixel picture: a margin of 40 gives x
    // -80 and width 480, covering -80 to 400.
    tile->x0 = static_cast<std::int16_t>(-2 * margin);
    tile->y0 = 0;
    tile->w = static_cast<std::int16_t>(320 + 4 * margin);
    tile->h = 240;
    auto* mode = reinterpret_cast<DR_TPAGE*>(cursor);
    cursor += sizeof(DR_TPAGE);
    mode->len = 1;
    // Bits 5 and 6 of the mode word hold the blend mode. Flags with bit 10 set never get here, so
    // bit 9 decides: clear gives mode 1, which adds the colour, and set gives mode 2, which
    // subtracts it.
    mode->code[0] = k_flash_mode | ((((flags >> 9) + 1) & 3) << 5);
    // AddPrim links at the head of the entry, so the mode added second is executed first and is in
    // force when the tile is drawn.
    AddPrim(ot, tile);
    AddPrim(ot, mode);
    sov_native_draw_label(k_label_flash, slot_number, 0, start, cursor);
    return cursor;
}

std::uint8_t* flash_and_scale(FieldActorSlot& slot, const FieldAnimationDef& def, std::uint8_t* cursor, OT_TYPE* ot) {
    const std::uint32_t flags = def.flags;
    const bool coloured = flags & 0x100;
    const int red = track(slot, flags & 0xFF) & 0xFF;
    // A coloured flash reads three consecutive tracks, wrapping past 15; otherwise the red value
    // serves all three channels.
    const int green = coloured ? track(slot, flags + 1) & 0xFF : red;
    const int blue = coloured ? track(slot, flags + 2) & 0xFF : red;
    // Bit 10 turns the values into the actors' colour scale instead of a flash. Doubling maps 128
    // to the neutral 256 and 255 to 510. No packet is written, so the cursor comes back unchanged.
    if (flags & 0x400) {
        g_field_color_scale[0] = static_cast<std::int16_t>(red * 2);
        g_field_color_scale[1] = static_cast<std::int16_t>(green * 2);
        g_field_color_scale[2] = static_cast<std::int16_t>(blue * 2);
        return cursor;
    }
    // A black flash would add or subtract nothing, so no packets are spent on it.
    if (red == 0 && !(coloured && (green || blue))) return cursor;
    return add_flash(cursor, ot, slot.slot_index, flags, red, green, blue);
}

void hand_over_color_scale(void) {
    const bool neutral = g_field_color_scale[0] == k_neutral_scale && g_field_color_scale[1] == k_neutral_scale &&
                         g_field_color_scale[2] == k_neutral_scale;
    // Nothing is handed over while the scale is neutral and was neutral before. A neutral scale
    // with the flag still raised goes through once more, which undoes the earlier scale and then
    // lowers the flag.
    if (!g_field_color_scale_active && neutral) return;
    field_set_color_scale(-1, g_field_color_scale[0], g_field_color_scale[1], g_field_color_scale[2]);
    g_field_color_scale_active = neutral ? 0 : 1;
}

// The tint is written to both the object state and its part, which must stay equal. Only the low
// two bits of blend_mode count, so 5 stores 1, and only bit 0 of color_flag switches
// semi-transparency. The index must already be in range.
void set_render_state(std::int32_t i, std::int32_t red, std::int32_t green, std::int32_t blue, std::int32_t color_flag,
                      std::int32_t blend_mode) {
    FieldObjectState& state = g_field_object_states[i];
    FieldObjectPart& part = g_field_object_parts[i];
    state.tint_red = part.tint_red = static_cast<std::uint8_t>(red);
    state.tint_green = part.tint_green = static_cast<std::uint8_t>(green);
    state.tint_blue = part.tint_blue = static_cast<std::uint8_t>(blue);
    part.behavior_flags = (part.behavior_flags & ~(3u << k_blend_shift)) | ((static_cast<std::uint32_t>(blend_mode) & 3) << k_blend_shift);
    FieldActor& actor = g_field_actors[i];
    actor.control = (actor.control & ~k_semitransparent) | ((color_flag & 1) ? k_semitransparent : 0);
}

}  // namespace

void field_prepare_actor_render_commands(FieldRenderHalf* render, int) {
    const FieldPacketArena arena(render);
    field_render_effects(render);
    for (FieldActorSlot& slot : g_field_actor_slots)
        if (slot.track_mask && definition(slot)) hide_by_animation(slot, *definition(slot));
    // The hide loop can leave the index at its last target; shake, flash and colour tracks are
    // evaluated with index 0.
    g_field_track_index = 0;
    for (FieldActorSlot& slot : g_field_actor_slots) {
        const FieldAnimationDef* def = definition(slot);
        if (slot.track_mask && def && (def->flags & 0x1000)) shake_camera(slot, *def);
    }
    // The cursor is read only after field_render_effects has run on the same half; an earlier copy
    // would miss any advance made there, and later packets would overwrite those.
    std::uint8_t* cursor = render->primitive_cursor;
    OT_TYPE* ot = &render->ordering_table[field_actor_ot_entry];
    for (FieldActorSlot& slot : g_field_actor_slots) {
        const FieldAnimationDef* def = definition(slot);
        // A low flags byte above 15 names no track and means no flash or scale. Unlike hiding and
        // shaking, this step also requires the slot to be active.
        if (slot.track_mask && slot.active && def && (def->flags & 0xFF) <= 15) cursor = flash_and_scale(slot, *def, cursor, ot);
    }
    // Runs once after all slots, so only the final scale is applied, including one stored by
    // field_set_global_color_scale.
    hand_over_color_scale();
    render->primitive_cursor = cursor;
}

void field_render_actor_objects(FieldRenderHalf* render) {
    const FieldPacketArena arena(render);
    std::uint8_t* cursor = render->primitive_cursor;
    OT_TYPE* ot = &render->ordering_table[field_actor_ot_entry];
    for (int i = 0; i < field_actor_count; ++i) {
        FieldActor& actor = g_field_actors[i];
        FieldObjectState& state = g_field_object_states[i];
        // A hidden actor is not drawn but still gets a fixed box, 16 wide and 15 high with its
        // lower edge at 0, in place of bounds from a frame.
        if (actor.presence == k_hidden) {
            state.collision = 16u << 16;
            state.bounds[0] = -8;
            state.bounds[1] = -15;
            state.bounds[2] = 8;
            state.bounds[3] = 0;
            continue;
        }
        if (actor.presence == field_actor_free) {
            state.collision = 0;
            continue;
        }
        // The frame pointer carries a tag bit that selects the 16-bit frame format. It has to be
        // masked off before use, and an actor without a frame is skipped.
        const auto* frame = reinterpret_cast<const std::uint8_t*>(actor.frame_data & ~field_frame_wide_tag);
        if (!frame) continue;
        std::uint8_t* start = cursor;
        // The frame renderers take a motion record, so the actor is passed as one; the fields they
        // read must stay at matching offsets in both structs.
        auto* record = reinterpret_cast<FieldMotionRecord*>(&actor);
        void* next = (actor.frame_data & field_frame_wide_tag)
                         ? field_render_effect_frame16(record, cursor, ot, frame, 0, &g_field_object_parts[i])
                         : field_render_effect_frame8(record, cursor, ot, frame, 0, &g_field_object_parts[i]);
        cursor = static_cast<std::uint8_t*>(next);
        sov_native_draw_label(k_label_actor, i, actor.resource_index, start, cursor);
    }
    render->primitive_cursor = cursor;
}

std::int32_t field_set_actor_render_state(std::int32_t red, std::int32_t green, std::int32_t blue, std::int32_t color_flag,
                                          std::int32_t blend_mode, std::int32_t actor_selector) {
    const std::int32_t i = field_lookup_actor(actor_selector);
    if (i < 0 || i >= field_actor_count) return -1;
    set_render_state(i, red, green, blue, color_flag, blend_mode);
    return 0;
}

void field_set_all_actor_render_state(std::int32_t red, std::int32_t green, std::int32_t blue, std::int32_t color_flag,
                                      std::int32_t blend_mode) {
    for (int i = 0; i < field_actor_count; ++i) set_render_state(i, red, green, blue, color_flag, blend_mode);
}
