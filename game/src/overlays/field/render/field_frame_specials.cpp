// Special items of a sprite frame: contact outlines, the footprint, attachment points with the
// pending action, the frame sound, the weapon hand-off and the contact quad that hits other actors.
#include <cstdint>

#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_actor_tracks.h"
#include "overlays/field/render/field_effect_geometry.h"
#include "overlays/field/render/field_frame_context.h"
#include "overlays/field/render/field_frame_quad_calls.h"
#include "overlays/field/render/field_frame_quads.h"
#include "overlays/screens/screen_field_calls.h"

namespace {

// Handles a sprite frame's special items, sorted by the low four bits of each item's byte 7:
// outlines are copied into the object state, the footprint goes back to the caller, and the other
// handled kinds play a sound or start an action. Point items are unpacked, mirrored if needed and
// turned by the context's matrix before use. What lets an action start is held in the object
// state, in `action_parameter` and a two-bit sequence inside `movement`, and most handlers change
// these once they have run. The contact quad goes furthest: it tests against other actors, records
// the target, resolves the hit and starts an animation on it.
constexpr std::int32_t k_consumed = 0xFFFF;
// Bits of an object's contact word. The same word also carries a scale in bits 2 to 4, the
// animation slot in bits 8 to 15, the controlling slot in bits 16 to 23 and the number of contacts
// in the top byte, so change it only through masks.
constexpr std::uint32_t k_hidden = 1u << 0;
constexpr std::uint32_t k_linked = 1u << 1;
constexpr std::uint32_t k_action_pending = 1u << 6;
constexpr std::uint32_t k_targeted = 1u << 7;
constexpr std::int32_t k_recoil_action = 30;
constexpr std::int16_t k_command_action = 133;
constexpr std::int16_t k_command_recover = 134;
constexpr std::int16_t k_command_technique = 145;
constexpr std::int16_t k_command_98 = 152;

int sequence(const FieldObjectState* s) { return (s->movement >> 11) & 3; }
// The value is not masked, so it must be 0 to 3: 2 becomes 0x1000, while 4 would spill into bit
// 13.
void set_sequence(FieldObjectState* s, int v) { s->movement = (s->movement & ~(3u << 11)) | (static_cast<std::uint32_t>(v) << 11); }
// 255 in this byte means that no slot is recorded; `by_action` checks for it before using the
// number.
int animation_actor(const FieldObjectState* s) { return (s->contact >> 8) & 0xFF; }
void set_animation_actor(FieldObjectState* s, int slot) {
    s->contact = (s->contact & ~0xFF00u) | (static_cast<std::uint32_t>(slot & 0xFF) << 8);
}
// Tests the value as 16 bits, so 0x8000 and above count as negative. Such actions go to the
// bound-action call and the rest to the built-in one. `k_consumed` is negative too, so it has to
// be ruled out first.
bool negative16(std::int32_t a) { return static_cast<std::int16_t>(a) < 0; }
int source_of(const FieldFrameContext& f) { return f.record->source_object_index; }

// Both marks are needed. A tracked contact quad ignores a consumed action and is held back by the
// sequence alone, while an 8-bit attachment item accepts sequence 2 and is held back by the
// consumed action alone.
void finish(FieldFrameContext& f) {
    f.state->action_parameter = k_consumed;
    set_sequence(f.state, 2);
}

// The results are offsets from the sprite's origin, not screen positions; callers that need the
// screen add `f.origin`.
void turned_points(FieldFrameContext& f, const std::uint8_t* item, DVECTOR* out) {
    DVECTOR p[4];
    field_frame_item_points(item, f.wide, f.mirrored, p);
    for (int k = 0; k < 4; ++k) out[k] = field_frame_point_offset(f, p[k]);
}

void attach_all(FieldFrameContext& f, const DVECTOR* m, std::int32_t lift) {
    for (int k = 0; k < 4; ++k) f.state->attachment_points[k] = FieldVec2s{m[k].vx, static_cast<std::int16_t>(m[k].vy - lift)};
}

// Starts animation A in a free slot of the source against `count` targets; true when it started.
bool start_in_free_slot(FieldFrameContext& f, std::int32_t action, std::int32_t count, const std::int32_t* targets) {
    const int s = field_find_free_actor_slot(source_of(f), 0);
    if (s == -1 || !field_start_builtin_animation(source_of(f), s, action)) return false;
    // The slot number goes into the contact word before the animation starts, so a later technique
    // hit can find the running slot through `animation_actor`.
    set_animation_actor(f.state, s);
    field_start_actor_animation(s, count, targets);
    return true;
}

// Puts all four attachment points on the one contact point, turned from screen position to offset:
// with the origin at (160, 120), a contact at (170, 100) is stored as (10, -20).
void attach_contact(FieldFrameContext& f, DVECTOR q) {
    for (auto& a : f.state->attachment_points)
        a = FieldVec2s{static_cast<std::int16_t>(q.vx - f.origin.vx), static_cast<std::int16_t>(q.vy - f.origin.vy)};
}

// Places the attachment points first and then starts the pending action, so the points move even
// when no animation can start. The action is consumed either way. Wide items need sequence 0 and
// accept action 0; 8-bit items refuse action 0 and need only a sequence other than 1.
void attachment_kind(FieldFrameContext& f, const std::uint8_t* item) {
    const std::int32_t a = f.state->action_parameter;
    const bool allowed = f.wide ? (a != k_consumed && sequence(f.state) == 0)
                                : (a != 0 && a != k_consumed && sequence(f.state) != 1);
    if (!allowed) return;
    DVECTOR m[4];
    turned_points(f, item, m);
    attach_all(f, m, f.lift);
    if (negative16(a)) {
        if (field_start_bound_action_animation(source_of(f), 0, nullptr, a)) set_sequence(f.state, 2);
    } else {
        start_in_free_slot(f, a, 0, nullptr);
    }
    f.state->action_parameter = k_consumed;
    set_sequence(f.state, f.wide ? 2 : 1);
}

// Plays on the first tick of a frame only, so a frame held for several ticks sounds once. The top
// four bits of the attribute choose the call: 0x1005 plays sound 5 of the set numbered
// `resource_index - 3`, 0x0005 plays plain sound 5, and 0x2005 plays nothing.
void frame_sound(FieldFrameContext& f) {
    const FieldMotionRecord* r = f.record;
    if (r->frame_ticks != 0 || (r->frame_status & 1)) return;
    const std::uint16_t q = g_field_resource_entries[r->resource_index % field_actor_count].attribute;
    const int pan = field_get_actor_sound_pan(source_of(f));
    if ((q >> 12) == 1) field_play_set_sfx(q & 0xFFF, pan, r->resource_index - 3, source_of(f));
    if ((q >> 12) == 0) field_play_sound(q, pan);
}

// Starts the pending action in a free slot without a target, for a few commands only. Bit 15 of
// the action stops it, which covers the consumed mark as well, so a second item cannot start it
// again. The attachment points take no lift here and move only if the animation started; the
// action is consumed in both cases.
void hand_off(FieldFrameContext& f, const std::uint8_t* item) {
    const FieldMotionRecord* r = f.record;
    if ((f.state->action_parameter & 0x8000) || (r->frame_status & 1)) return;
    const std::int16_t command = r->motion_parameter;
    bool allowed;
    if (f.wide) {
        allowed = command == k_command_action || command == k_command_recover || command == k_command_technique ||
                  command == k_command_98;
    } else {
        const int animation = r->facing_or_reward_kind & 0x7F;
        allowed = sequence(f.state) == 0 && (command == k_command_action || command == k_command_98 ||
                                             (command == k_command_technique && animation == 46));
    }
    if (!allowed) return;
    if (start_in_free_slot(f, f.state->action_parameter, 0, nullptr)) {
        DVECTOR m[4];
        turned_points(f, item, m);
        attach_all(f, m, 0);
    }
    finish(f);
}

// Starts the pending action against one target, with a scale of 2 or 4 in the contact word
// replacing it by 116 or 117. This overrides whatever the caller chose, the recoil action
// included. Each path ends in `finish`, even when no slot is free.
void start_with_damage_scale(FieldFrameContext& f, std::int32_t h, DVECTOR q) {
    const int s = field_find_free_actor_slot(source_of(f), 0);
    if (s == -1) return finish(f);
    const int scale = (f.state->contact >> 2) & 7;
    if (scale == 2) f.state->action_parameter = 116;
    if (scale == 4) f.state->action_parameter = 117;
    if (field_start_builtin_animation(source_of(f), s, f.state->action_parameter)) {
        set_animation_actor(f.state, s);
        field_start_actor_animation(s, 1, &h);
        attach_contact(f, q);
    }
    finish(f);
}

// Last step of an ordinary 8-bit hit. A negative action under the technique command retargets the
// animation already recorded in the contact word, and under other commands starts a bound action.
// Zero is consumed without starting anything, and a positive action goes through the damage scale.
void by_action(FieldFrameContext& f, std::int32_t h, DVECTOR q) {
    const std::int32_t a = f.state->action_parameter;
    if (negative16(a)) {
        if (f.record->motion_parameter == k_command_technique) {
            const int slot = animation_actor(f.state);
            if (slot != 255) {
                g_field_object_states[h].contact |= k_targeted;
                field_start_actor_animation(slot, 1, &h);
            }
        } else if (field_start_bound_action_animation(source_of(f), 1, &h, a)) {
            set_sequence(f.state, 2);
        }
        attach_contact(f, q);
        return finish(f);
    }
    if (a == 0) return finish(f);
    start_with_damage_scale(f, h, q);
}

// The actions that give way to `k_recoil_action` when resolving the hit returns 1.
bool recoil_action(std::int32_t a) { return a == 1 || a == 3 || a == 16; }

void untracked_hit_8(FieldFrameContext& f, std::int32_t h, DVECTOR q) {
    const std::int32_t a = f.state->action_parameter;
    FieldObjectState& target = g_field_object_states[h];
    const int source = source_of(f);
    if (a == 43 || a == 89 || a == 102) {
        // Objects 0 and 1 have a binding each and all higher ones share entry 2, which is why the
        // owner must be compared with `h` before the state is believed.
        const FieldActorBinding& binding = g_field_actor_bindings[h < 2 ? h : 2];
        const bool held = (target.contact & k_hidden) ||
                          (!(target.contact & k_action_pending) && binding.owner == h && binding.state != 0);
        if (held) return finish(f);
        g_field_actors[h].animation &= 0x7F;
        if (h <= 1) field_command_history_clear(h);
        target.retry_count = 0;
        g_field_actors[h].variant = 0;
        return by_action(f, h, q);
    }
    if (a == 36) {
        // This exit leaves the action unconsumed and the sequence as it was, unlike the other ways
        // out of this function.
        if (g_field_actors[h].presence != 0) return;
        f.state->contact |= k_linked;
        f.state->linked_object_index = static_cast<std::uint8_t>(h);
        target.flags |= 1u << 13;
        return start_with_damage_scale(f, h, q);
    }
    // The result starts at 1, so a target held by another object skips the hit resolution but
    // still turns actions 1, 3 and 16 into the recoil action.
    std::int32_t r = 1;
    const int controller = (target.contact >> 16) & 0xFF;
    // A hidden target is open to the source only while its controlling slot is active and owned by
    // that source. The test against 80 comes first because the controller byte can hold up to 255
    // and is then used as an index.
    const bool held_by_other = (target.contact & k_hidden) &&
                               !(controller < 80 && g_field_actor_slots[controller].active &&
                                 g_field_actor_slots[controller].owner_object_index == source);
    if (!held_by_other) {
        switch (f.record->facing_or_reward_kind & 0x7F) {
        case 62: r = field_resolve_object_hit(source, h, 25); break;
        case 69: r = field_resolve_object_hit(source, h, 26); break;
        case 72: r = field_resolve_object_hit(source, h, 16); break;
        case 73: r = field_resolve_object_hit(source, h, 17); break;
        default: r = field_resolve_contact_hit(source, h); break;
        }
    }
    if (h <= 1 && (g_field_actors[h].control & field_control_mode_mask) == 0) field_command_history_clear(h);
    if (r == 1 && recoil_action(a)) {
        f.state->action_parameter = k_recoil_action;
        return start_with_damage_scale(f, h, q);
    }
    by_action(f, h, q);
}

// The 16-bit form resolves the hit with no special cases by action, then starts one animation:
// recoil, built-in or bound. The attachment points move to the contact only when a built-in one
// has started.
void untracked_hit_16(FieldFrameContext& f, std::int32_t h, DVECTOR q) {
    const std::int32_t r = field_resolve_contact_hit(source_of(f), h);
    const std::int32_t a = f.state->action_parameter;
    if (r == 1 && recoil_action(a)) {
        f.state->action_parameter = k_recoil_action;
        if (start_in_free_slot(f, k_recoil_action, 1, &h)) attach_contact(f, q);
    } else if (!negative16(a)) {
        if (start_in_free_slot(f, a, 1, &h)) attach_contact(f, q);
    } else if (field_start_bound_action_animation(source_of(f), 1, &h, a)) {
        set_sequence(f.state, 2);
    }
    finish(f);
}

// Adds the target to the slot's lists instead of starting an animation. The action is left as it
// is; sequence 2 keeps further contact quads of this object out until something resets it.
void tracked_hit(FieldFrameContext& f, std::int32_t h, DVECTOR q) {
    FieldActorSlot* slot = f.slot;
    // The slot's lists hold nine targets; a tenth tracked hit has no place and is dropped.
    if (slot->target_count >= 9) return;
    const int n = slot->target_count;
    slot->track_mask = static_cast<std::uint8_t>(slot->track_mask | (1u << n));
    slot->targets[n] = static_cast<std::uint8_t>(h);
    const FieldActor& hit = g_field_actors[h];
    const DVECTOR s = field_effect_screen_point(hit.x, hit.y, hit.z);
    // The x offset is kept relative to the target's facing, so its sign flips when bit 7 of the
    // animation is set: a contact at 110 on a target at 100 gives 10, or -10 when flipped.
    const int dx = (hit.animation & 0x80) ? s.vx - q.vx : q.vx - s.vx;
    slot->track_offsets[n] = FieldVec2s{static_cast<std::int16_t>(dx), static_cast<std::int16_t>(q.vy - s.vy)};
    slot->target_count = static_cast<std::uint8_t>(n + 1);
    if (!f.wide) g_field_object_states[h].contact |= k_targeted;
    field_resolve_contact_hit(slot->owner_object_index, h);
    attach_contact(f, q);
    set_sequence(f.state, 2);
}

void contact_quad(FieldFrameContext& f, const std::uint8_t* item) {
    const auto* def = static_cast<const FieldAnimationDef*>(f.slot->animation);
    const bool tracked = def && def->hit_test_mode == 3;
    const std::int32_t a = f.state->action_parameter;
    if (!(f.part->effect_flags & (1u << 20)) || sequence(f.state) != 0) return;
    const int contact_count = f.state->contact >> 24;
    // An 8-bit frame stops after its first recorded contact, except under the technique command,
    // which may go on to reach several targets.
    if (!f.wide && contact_count != 0 && f.record->motion_parameter != k_command_technique) return;
    if ((a == 0 || a == k_consumed) && !tracked) return;
    DVECTOR quad[4];
    turned_points(f, item, quad);
    // The contact test works on screen positions, so the origin is added here; `attach_contact`
    // takes it off again.
    for (DVECTOR& c : quad) c = field_frame_point(f.origin.vx + c.vx, f.origin.vy + c.vy);
    FieldQuadContact result{};
    const std::int32_t outcome = field_test_quad_actor_contacts(quad, f.record, &result);
    const std::int32_t h = result.actor;
    if (outcome == 0) return;
    // The range check must stay ahead of the lines below, which index the object states with `h`.
    // Outcome 3 and a bad index both use up the action without a hit.
    if (outcome == 3 || h < 0 || h >= field_actor_count) return finish(f);
    // Outcome 2 plays the recoil action against the actor but resolves no hit and records no
    // target.
    if (outcome == 2) {
        f.state->action_parameter = k_recoil_action;
        if (start_in_free_slot(f, k_recoil_action, 1, &h)) attach_contact(f, result.point);
        return finish(f);
    }
    g_field_object_states[h].flags &= ~(1u << 10);
    // The object's target list stops at 9: a further hit overwrites entry 9.
    const int count = f.state->contact >> 24;
    // The count is read before it is raised, so the first target lands in entry 0. The limit of 12
    // bounds the index whatever the byte holds.
    f.state->targets[count < 12 ? count : 12] = static_cast<std::uint8_t>(h);
    if (count <= 8) f.state->contact += 1u << 24;
    if (tracked) return tracked_hit(f, h, result.point);
    if (f.wide) return untracked_hit_16(f, h, result.point);
    untracked_hit_8(f, h, result.point);
}

void outline(FieldFrameContext& f, const std::uint8_t* item, int first) {
    if (f.wide)
        field_transform_effect_quad_vertices16(f.record, f.state, item, first, &f.origin);
    else
        field_transform_effect_quad_vertices8(f.record, f.state, item, first, &f.origin);
}

// Fills a temporary context with just the fields that `turned_points` reads. The matrix is read
// back from the GTE, so the sprite's rotation must still be loaded there when this runs.
void transform_vertices(FieldMotionRecord* record, FieldObjectState* state, const std::uint8_t* item, int first,
                        const DVECTOR* o, bool wide) {
    FieldFrameContext f{};
    f.record = record;
    f.wide = wide;
    f.mirrored = (record->facing_or_reward_kind & 0x80) != 0;
    ReadRotMatrix(&f.matrix);
    DVECTOR m[4];
    turned_points(f, item, m);
    for (int k = 0; k < 4; ++k)
        state->effect_vertices[first + k] =
            FieldVec2s{static_cast<std::int16_t>(o->vx + m[k].vx), static_cast<std::int16_t>(o->vy + m[k].vy)};
    // Only the first outline sets the bounds. They are taken from points 0 and 2, as offsets from
    // the origin, and the height is removed for 8-bit items only.
    if (first != 0) return;
    const int lift = wide ? 0 : record->vertical_offset;
    state->bounds[0] = m[0].vx;
    state->bounds[1] = static_cast<std::int16_t>(m[0].vy - lift);
    state->bounds[2] = m[2].vx;
    state->bounds[3] = static_cast<std::int16_t>(m[2].vy - lift);
}

}  // namespace

// Byte 7 holds the item's kind in both layouts, so the coordinates step around it. In a wide item
// the second point's y is split over bytes 6 and 8: 0x10 and 0xFF give 0xFF10, which is -240. An
// 8-bit item reads 9 bytes and a wide one 17.
void field_frame_item_points(const std::uint8_t* b, bool wide, bool negate_x, DVECTOR* p) {
    auto s16 = [&](int lo, int hi) { return static_cast<std::int16_t>(b[lo] | (b[hi] << 8)); };
    if (wide) {
        p[0] = field_frame_point(s16(0, 1), s16(2, 3));
        p[1] = field_frame_point(s16(4, 5), s16(6, 8));
        p[2] = field_frame_point(s16(9, 10), s16(11, 12));
        p[3] = field_frame_point(s16(13, 14), s16(15, 16));
    } else {
        auto s8 = [&](int i) { return static_cast<std::int8_t>(b[i]); };
        p[0] = field_frame_point(s8(0), s8(1));
        p[1] = field_frame_point(s8(2), s8(3));
        p[2] = field_frame_point(s8(4), s8(5));
        p[3] = field_frame_point(s8(6), s8(8));
    }
    if (negate_x)
        for (int k = 0; k < 4; ++k) p[k].vx = static_cast<short>(-p[k].vx);
}

DVECTOR field_frame_point_offset(FieldFrameContext& f, DVECTOR p) {
    return field_effect_matrix_offset(&f.matrix, p.vy, 0, p.vx);
}

void field_transform_effect_quad_vertices8(FieldMotionRecord* record, FieldObjectState* state, const std::uint8_t* item,
                                           std::int32_t first, const DVECTOR* origin) {
    transform_vertices(record, state, item, first, origin, false);
}

void field_transform_effect_quad_vertices16(FieldMotionRecord* record, FieldObjectState* state, const std::uint8_t* item,
                                            std::int32_t first, const DVECTOR* origin) {
    transform_vertices(record, state, item, first, origin, true);
}

void field_frame_special_item(FieldFrameContext& f, const std::uint8_t* item) {
    const int kind = item[7] & 15;
    // A limited draw keeps the footprint, and the main outline only while the object is hidden;
    // sounds, attachments and contacts are skipped.
    if (f.limited && kind != 2 && !(kind == 0 && (f.state->contact & k_hidden))) return;
    switch (kind) {
    case 0: outline(f, item, 0); break;
    case 3: outline(f, item, 4); break;
    case 1: contact_quad(f, item); break;
    case 2:
        // Each accepted footprint overwrites `f.corners`, so the last one in the frame stands, and
        // the counter tells the caller whether there was one.
        if (f.part->effect_flags & (1u << 20)) {
            if (f.wide)
                field_unpack_effect_quad_corners16(f.corners, f.mirrored, item);
            else
                field_unpack_effect_quad_corners8(f.corners, f.mirrored, item);
            ++f.footprints;
        }
        break;
    case 4: attachment_kind(f, item); break;
    case 5: frame_sound(f); break;
    case 6: hand_off(f, item); break;
    default: break;
    }
}
