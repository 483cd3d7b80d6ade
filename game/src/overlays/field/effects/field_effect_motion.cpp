// The per-frame advance of a slot's effect records: free flight, homing, paths and attached motion,
// the walk mesh, drops the party picks up, bounces, ageing and the trail chains; then the slot's
// palette tracks and texture animations.
#include <cstdint>
#include <cstdlib>

#include "libgpu.h"
#include "libgte.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_operations.h"
#include "overlays/field/actors/field_actor_resource.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_actor_tracks.h"
#include "overlays/field/actors/field_actor_views.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/effects/field_effects.h"
#include "overlays/field/field_console_math.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_session.h"
#include "overlays/field/records/field_item_drops.h"
#include "overlays/field/render/field_effect_geometry.h"
#include "overlays/field/scene/field_collision_mover.h"
#include "overlays/field/scene/field_scene_state.h"
#include "overlays/field/world/field_collision.h"
#include "overlays/field/world/field_contacts.h"

namespace {

// field_advance_actor_effects runs once per slot and frame, taking that slot's live records from a
// shared pool in index order. advance_record picks the kind of motion, and the movers return a
// Flow that says whether the pickup, hit and bounce step still follows. A mover ends an effect by
// setting its state to free. The main loop notices that after ageing and hands the record to
// field_retire_effect, so counters and follow-ups are dealt with in one place. Positions carry 8
// fraction bits, a full turn is 4096, and negative y is up.
constexpr std::int32_t k_pickup_sound = 31;
// Builtin drop animations: 31 an item (reward code from the record), 32 to 34 fixed rewards.
constexpr std::int32_t k_drop_item = 31;
constexpr std::int32_t k_drop_last = 34;
// Subtracted from the record's reward kind to get the reward code: a kind of 25 gives code 3, the
// last one that pickup_counts tallies.
constexpr std::int32_t k_drop_reward_base = 22;
// Frames a drop lies before the party can pick it up.
constexpr std::int32_t k_drop_pickup_delay = 16;
// Pixels within which a homing effect has reached its target, on every axis.
constexpr std::int32_t k_arrival_pixels = 15;

// common lets advance_record go on to the pickup, hit and bounce step. ageing skips it, either
// because the record has just been freed or because it could not be placed this frame.
enum class Flow { common, ageing };

// Masks k to four bits, so callers can pass a flag word that is merely shifted, with unrelated
// bits still above the track number.
std::int32_t track_at(FieldActorSlot* slot, std::int32_t k, std::int32_t t) {
    return field_evaluate_parameter_track_at_time(slot, k & 15, t);
}

// Adds at most one turn, which is enough for ratan2 results: -1024 becomes 3072. Values of 4096
// and more pass through unchanged, so turn_toward masks its difference itself.
std::int16_t normalised(std::int32_t angle) { return static_cast<std::int16_t>(angle < 0 ? angle + 4096 : angle); }

// The mode must fit in two bits, as it is ORed in unmasked. In mode 2 advance_record reloads
// motion_parameter from a track every frame, so code that stops an effect must also set mode 0 or
// the speed would come back.
void set_parameter_mode(FieldMotionRecord& r, std::uint32_t mode) {
    r.flags = (r.flags & ~(3u << field_effect_parameter_mode_shift)) | mode << field_effect_parameter_mode_shift;
}

void set_motion_kind(FieldMotionRecord& r, std::uint32_t kind) {
    r.flags = (r.flags & ~(7u << field_effect_motion_kind_shift)) | kind << field_effect_motion_kind_shift;
}

// The old state goes into the field that otherwise holds the height, because field_retire_effect
// still needs it to revive the record for its follow-ups and to recognise a trail segment. The
// height is lost, so this must be the record's last step.
void retire_mark(FieldMotionRecord& r) {
    r.height_or_retired_state = r.state;
    r.state = field_effect_free;
}

// Positions wrap in 32 bits like the console's (a hidden owner's anchor sits at -2^31).
std::int32_t wrap_add(std::int32_t a, std::int32_t b) {
    // The sum is done unsigned because signed overflow is undefined in C++, while unsigned
    // arithmetic wraps.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

SVECTOR short_vector(const VECTOR& v) {
    return SVECTOR{static_cast<std::int16_t>(v.vx), static_cast<std::int16_t>(v.vy), static_cast<std::int16_t>(v.vz), 0};
}

SVECTOR rotate(MATRIX* m, SVECTOR v) {
    VECTOR out;
    ApplyMatrix(m, &v, &out);
    return short_vector(out);
}

// Heading turns about y and pitch about z. The extra turns are stored in units of 16, so 64
// becomes 1024, a quarter turn.
void rotation_of(const FieldMotionRecord& r, bool extra, MATRIX* m) {
    SVECTOR angles{r.rotation_x, r.heading, r.pitch, 0};
    RotMatrix(&angles, m);
    if (!extra) return;
    RotMatrixZ(r.rotation_z_16 * 16, m);
    RotMatrixY(r.rotation_y_16 * 16, m);
}

// Sets y outright instead of adding to it, so the track overrides whatever vertical movement came
// before. With the motion flag, the stored height is a signed byte base: base -10 and track value
// 20 give y = -30 * 256, 30 pixels up.
void apply_vertical_track(FieldActorSlot* slot, FieldMotionRecord& r, const FieldObjectPart& p) {
    if (!(p.placement_flags & (1u << 3))) return;
    const std::int32_t h = track_at(slot, p.placement_flags >> 4, r.age);
    if (field_effect_motion_flags(p) & (1u << 3))
        r.y = (static_cast<std::int8_t>(r.height_or_retired_state) - h) * 256;
    else
        r.y = -h * 256;
}

// The move through the walk mesh; false when the effect vanished.
bool walk_mesh(FieldMotionRecord& r, std::uint32_t motion, SVECTOR& v) {
    const bool vanish = (motion & (1u << 12)) != 0;
    const FieldMapBounds* bounds = field_map_bounds();
    // A unit of width is 256 position units and a unit of depth is 512. Outside these bounds the
    // mesh is not consulted: the effect either vanishes or loses its horizontal move, while v.vy
    // is left for the caller to apply.
    if (r.x < 0 || r.x >= bounds->width * 256 || r.z < 0 || r.z >= bounds->depth * 512) {
        if (vanish) {
            r.state = field_effect_free;
            return false;
        }
        v.vx = v.vz = 0;
        return true;
    }
    g_field_action_context += 0x100;
    FieldCollisionMover mover{};
    mover.x = r.x;
    mover.z = r.z;
    mover.move_x = v.vx;
    mover.move_z = v.vz;
    mover.collision_node = field_collision_node_unknown;
    mover.footprint_width = 12;
    mover.height_bias = 16;
    mover.mode = 8;
    if (field_collision_resolve_move(&mover) & 3) {
        v.vx = v.vz = 0;
        if (vanish) {
            r.state = field_effect_free;
            return false;
        }
        return true;
    }
    // A vanishing effect that was not blocked keeps its original move: it skips the marker test
    // and does not take over the mover's adjusted position.
    if (vanish) return true;
    const FieldCollisionQuery query{mover.x, r.y, mover.z, 12, 16, 8};
    if (g_field_active_group != 0 && field_collision_hit_markers(&query) != -1) {
        v.vx = v.vz = 0;
    } else {
        // The move is replaced by the distance the mover really covered, because free_flight still
        // adds v to the position afterwards.
        v.vx = static_cast<std::int16_t>(mover.x - r.x);
        v.vz = static_cast<std::int16_t>(mover.z - r.z);
    }
    return true;
}

// Turns heading toward a and pitch toward q, by a quarter of the gap but at most 128 units a
// frame. The masked gap makes heading take the shorter way: from 0 toward 3896 the gap is 3896,
// the step is -200 / 4 = -50, and heading becomes 4046.
void turn_toward(FieldMotionRecord& r, std::int32_t a, std::int32_t q) {
    const std::int32_t delta = (a - r.heading) & 4095;
    if (delta > 7 && delta < 4089) {
        std::int32_t step;
        if (delta < 512)
            step = delta / 4;
        else if (delta <= 2048)
            step = 128;
        else if (delta <= 3584)
            step = -128;
        else
            step = -(4096 - delta) / 4;
        r.heading = normalised(r.heading + step);
    } else {
        // Close gaps snap, because a quarter of a gap below 4 rounds to zero and the heading would
        // never arrive.
        r.heading = normalised(a);
    }
    // Pitch is compared without wrapping: a difference of 300 moves it by 75, one of 600 by 128.
    const std::int32_t diff = q - r.pitch;
    r.pitch = normalised(r.pitch + (std::abs(diff) < 512 ? diff / 4 : (diff < 0 ? -128 : 128)));
    r.rotation_x = 0;
}

// Homing toward the target; false when the effect arrived and ends here.
bool home(FieldMotionRecord& r, FieldObjectPart& p) {
    VECTOR target{r.x, r.y, r.z, 0};
    field_resolve_effect_position(&r, &p, &target);
    // The console's subtraction wraps: a target far across the 32-bit range still gives a distance.
    const std::int32_t dx = field_console_subtract(r.x, target.vx) >> 8, dy = field_console_subtract(r.y, target.vy) >> 8,
                       dz = field_console_subtract(r.z, target.vz) >> 8;
    const bool lock = (p.orientation_flags & 8) != 0;
    // Arrival is tested per axis, so it is a box and not a sphere. End mode 2 finishes the effect
    // here; otherwise an unlocked one stops, with the parameter mode cleared so that a track can't
    // restart it.
    if (std::abs(dx) <= k_arrival_pixels && std::abs(dy) <= k_arrival_pixels && std::abs(dz) <= k_arrival_pixels) {
        if (field_effect_end_mode(p) == 2) {
            retire_mark(r);
            return false;
        }
        if (!lock) {
            r.motion_parameter = 0;
            set_parameter_mode(r, 0);
        }
    }
    // Kind 0 without the lock aims straight at the target again every frame, while with the lock
    // it holds its course. Other kinds reach the gradual turn below.
    const std::int32_t kind = field_effect_motion_kind(r);
    if (kind == 0) {
        if (!lock) field_face_effect_target(&r, &p);
        return true;
    }
    // dx, dy and dz run from target to record, the reverse of field_face_effect_target, so the
    // signs here are flipped to give the same angles. A level target gives pitch 1024, and pitch 0
    // points straight up.
    const std::int32_t a = normalised(ratan2(dz, -dx));
    const std::int32_t q = dy == 0 ? 1024 : normalised(ratan2(field_effect_root_of_squares(dx, dz), dy));
    // Gradual turning ends at exactly this age. The change to kind 0 means later frames take the
    // early return above.
    if (r.age == p.turn_end_age) {
        set_motion_kind(r, 0);
        if (!lock) {
            r.heading = static_cast<std::int16_t>(a);
            r.pitch = static_cast<std::int16_t>(q);
        }
        return true;
    }
    turn_toward(r, a, q);
    return true;
}

Flow free_flight(FieldActorSlot* slot, FieldMotionRecord& r, FieldObjectPart& p) {
    const std::uint32_t motion = field_effect_motion_flags(p);
    const std::int32_t source = field_effect_position_source(r);
    const bool pitch_bend = (p.behavior_flags & 4) != 0;
    MATRIX m;
    rotation_of(r, !pitch_bend && source == 0, &m);
    // Speed is four position units per step of motion_parameter, so 64 moves one pixel a frame.
    // The velocity is taken before the arc changes pitch and speed, so the arc shows from the next
    // frame.
    SVECTOR v = rotate(&m, SVECTOR{0, static_cast<std::int16_t>(-4 * r.motion_parameter), 0, 0});

    // The arc: the pitch bends toward the ground, slowing while it rises and speeding up as it falls.
    if ((field_effect_parameter_mode(r) != 2 || r.motion_parameter != 0) && (pitch_bend || (p.placement_flags & (1u << 31)))) {
        // Lowers the vertical part of the direction and takes the angle again: pitch 1024 with an
        // acceleration of 16 becomes about 1044.
        r.pitch = static_cast<std::int16_t>(ratan2(rsin(r.pitch), rcos(r.pitch) - 8 * p.pitch_acceleration));
        // Below 1024 the effect is rising: a speed of 100 drops to 92. At 19 or less the pitch is
        // mirrored about the horizontal, 900 to 1148, and speed restarts at 20, so the effect
        // begins to fall. Falling, 100 grows to 107.
        if (r.pitch < 1024) {
            r.motion_parameter = static_cast<std::int16_t>(((r.motion_parameter * 15) >> 4) - 1);
            if (r.motion_parameter <= 19) {
                r.pitch = static_cast<std::int16_t>(2048 - r.pitch);
                r.motion_parameter = 20;
            }
        } else {
            r.motion_parameter = static_cast<std::int16_t>((r.motion_parameter * 32) / 30 + 1);
        }
    }

    if ((p.effect_flags & (1u << 20)) && !(motion & (1u << 7)) && !walk_mesh(r, motion, v)) return Flow::ageing;

    if (!(motion & (1u << 8))) {
        r.x += v.vx;
        r.z += v.vz;
    } else {
        const SceneState* scene = field_scene_state();
        const std::int32_t x = r.x + v.vx, z = r.z + v.vz;
        // Allowed x runs from 5 to 315 pixels and z from 0 to 488, both shifted by the camera. If
        // either coordinate would leave, both keep their old values; y moves regardless.
        if (x > 1280 - scene->camera_x && x < 80640 - scene->camera_x && z > -scene->camera_z &&
            z < 124928 - scene->camera_z) {
            r.x = x;
            r.z = z;
        }
    }
    r.y += v.vy;

    // Positive y is below the ground, so this is the landing: the effect is set on the ground and
    // its speed cleared, with mode 0 to keep a track from restoring it.
    if ((motion & (1u << 9)) && r.y >= 0 && !(r.flags & (1u << 29))) {
        set_parameter_mode(r, 0);
        r.y = 0;
        r.motion_parameter = 0;
    }
    // The height track comes before homing so that the distance to the target is measured from the
    // final height.
    apply_vertical_track(slot, r, p);
    if (source != 0 && !home(r, p)) return Flow::ageing;
    return Flow::common;
}

// Rebuilds the position from an anchor plus a rotated offset instead of adding a velocity.
// motion_parameter is therefore a turning speed here, added to heading each frame to make the
// effect circle.
Flow attached(FieldActorSlot* slot, FieldMotionRecord& r, FieldObjectPart& p) {
    const std::int32_t kind = field_effect_placement_kind(p);
    if (((p.placement_flags >> 26) & 3) == 2)
        r.rotation_z_16 = static_cast<std::uint8_t>(track_at(slot, p.rotation_extent >> 8, r.age));
    if (((p.placement_flags >> 28) & 3) == 2)
        r.rotation_y_16 = static_cast<std::uint8_t>(track_at(slot, p.rotation_extent >> 16, r.age));

    const bool tracked_distance = ((r.flags >> field_effect_distance_mode_shift) & 3) == 2;
    const std::int32_t distance =
        tracked_distance ? track_at(slot, (p.rotation_extent & 1) * 8 + (p.palette_extent >> 29), r.age)
                         : static_cast<std::int32_t>(r.flags & field_effect_distance);
    VECTOR vector{0, -distance, 0, 0};
    if (p.palette_extent & (1u << 24)) {
        // The owner's low ten movement bits act as a percentage: a distance of 40 at 150 becomes
        // 60.
        const std::uint32_t scale = sov_native_field_object_state_view(slot->owner_object_index)->movement & 0x3FF;
        vector.vy = vector.vy * static_cast<std::int32_t>(scale) / 100;
    }
    // Kinds below 10 measure the owner and 10 to 19 the target. Half the width or height of its
    // bounds is added to the distance, so the effect starts outside the body whatever its size.
    if (kind < 20) {
        const std::int32_t object = kind < 10 ? slot->owner_object_index : slot->targets[r.track_index];
        const std::int16_t* b = sov_native_field_object_state_view(object)->bounds;
        if (p.placement_flags & (1u << 16)) vector.vy -= std::abs((b[2] - b[0]) >> 1);
        if (p.placement_flags & (1u << 17)) vector.vy -= std::abs((b[3] - b[1]) >> 1);
    }

    r.heading = static_cast<std::int16_t>(r.heading + r.motion_parameter);
    MATRIX m;
    rotation_of(r, true, &m);
    SVECTOR v = rotate(&m, short_vector(vector));

    VECTOR anchor;
    const std::int32_t placed = field_effect_frame_anchor(slot, &r, &p, &anchor);
    if (placed == 0) return Flow::ageing;
    // An effect hung on a sibling part has its offset turned by the reference record's rotation
    // too, so it swings with that part unless the orientation flag forbids it.
    if (field_effect_sibling_part(kind) >= 0 && !(p.orientation_flags & 8)) {
        MATRIX reference;
        rotation_of(g_field_effect_records[r.reference_index], false, &reference);
        v = rotate(&reference, v);
    }
    if (placed == 1) {
        r.x = wrap_add(anchor.vx, v.vx * 256);
        r.y = wrap_add(anchor.vy, v.vy * 256);
        r.z = wrap_add(anchor.vz, v.vz * 256);
        if (p.placement_flags & 1) r.z += 128;
    }
    apply_vertical_track(slot, r, p);
    const std::int32_t motion_kind = field_effect_motion_kind(r);
    // Kinds 4 and 3 rise or sink by two pixels per frame of age: at age 10 the shift is 5120, or
    // 20 pixels. It is a total, not a step, because y has just been rebuilt from the anchor.
    if (motion_kind == 4) r.y -= r.age * 512;
    if (motion_kind == 3) r.y += r.age * 512;
    if ((p.behavior_flags & 4) && r.pitch + p.pitch_acceleration < 2048)
        r.pitch = static_cast<std::int16_t>(r.pitch + p.pitch_acceleration);
    return Flow::common;
}

// A drop the party touches is picked up: false when it was.
bool pick_up(FieldActorSlot* slot, FieldMotionRecord& r) {
    const std::int32_t drop = static_cast<std::int32_t>(slot->status >> 16);
    if ((slot->status & 1) || drop < k_drop_item || drop > k_drop_last || slot->track_frames[0] < k_drop_pickup_delay)
        return true;
    const VECTOR position{r.x, r.y, r.z, 0};
    const std::int32_t q = field_find_actor_in_range(&position, 5, slot, 0);
    if (q < 0) return true;
    if (!g_field_pickup_sound_played) field_play_sound(k_pickup_sound, field_get_actor_sound_pan(r.source_object_index));
    g_field_pickup_sound_played = 1;
    // Must come before field_release_actor_if_no_effects, which looks for records that are not
    // free and would otherwise count this one and keep the slot active.
    r.state = field_effect_free;
    const std::int32_t picker = sov_native_field_object_state_view(q)->key;
    const std::int32_t owner = sov_native_field_object_state_view(slot->owner_object_index)->key;
    // The fixed drops 32, 33 and 34 give codes 4, 5 and 6, outside the 0 to 3 that the pickup
    // counters hold.
    const std::int32_t code = drop == k_drop_item ? r.facing_or_reward_kind - k_drop_reward_base : drop - 28;
    g_field_action_context = picker << 16 | owner << 8 | code;
    field_grant_reward(picker, owner, code);
    if (drop == k_drop_item && code >= 0 && code < 4) g_field_player_records[q < 2 ? q : 2].pickup_counts[code] += 1;
    if (drop >= 33) field_play_object_animation(sov_native_field_actor_view(q), drop == 33 ? 44 : 45);
    field_release_actor_if_no_effects(&r);
    return false;
}

Flow common(FieldActorSlot* slot, FieldMotionRecord& r, FieldObjectPart& p) {
    if (!pick_up(slot, r)) return Flow::ageing;
    const auto* def = static_cast<const FieldAnimationDef*>(slot->animation);
    if (def->hit_test_mode == 1 && def->hit_test_part == r.owner_part) field_collect_effect_hits(&r, def->hit_radius, slot);
    // The depth below ground is mirrored above it: y 300 becomes -300, pitch 1500 becomes 548, and
    // the speed halves.
    if ((p.behavior_flags & (1u << 6)) && r.y > 0) {
        r.y = -r.y;
        r.pitch = static_cast<std::int16_t>(2048 - r.pitch);
        r.motion_parameter = static_cast<std::int16_t>(r.motion_parameter / 2);
        field_dispatch_actor_audio_event(slot, 4, r.owner_part);
    }
    // motion_scale is in 256ths: 256 keeps the speed and 128 halves it every frame.
    r.motion_parameter = static_cast<std::int16_t>((r.motion_scale * r.motion_parameter) >> 8);
    return Flow::ageing;
}

// Projects to screen pixels, with height and half the depth combined into y. The limits leave a
// margin of 320 pixels at the sides and 240 above, so an effect just out of view is kept.
bool on_screen(const FieldMotionRecord& r) {
    const auto x = static_cast<std::int16_t>(g_field_view_offset_x / 256 + r.x / 256 + 160);
    const auto y = static_cast<std::int16_t>(r.y / 256 + g_field_view_offset_y / 256 - r.z / 512 -
                                             g_field_view_offset_z / 512 + 112);
    return x >= -320 && x <= 640 && y >= -240 && y <= 480;
}

// The tracked values are loaded first, since the movers use motion_parameter in the same frame.
// Trail segments then return early: they stay where they were left and only refresh their sideways
// offset.
void advance_record(FieldActorSlot* slot, FieldMotionRecord& r, FieldObjectPart& p) {
    if (p.effect_flags & (1u << 23))
        r.flags = (r.flags & ~field_effect_semitransparent) |
                  (track_at(slot, p.effect_flags >> 25, r.age) != 0 ? field_effect_semitransparent : 0);
    if (field_effect_parameter_mode(r) == 2)
        r.motion_parameter = static_cast<std::int16_t>(track_at(slot, p.orientation_flags >> 16, r.age));

    if (r.state == field_effect_trail_segment) {
        MATRIX m;
        field_build_effect_part_matrix(&r, &p, &m, slot);
        const DVECTOR side = field_effect_matrix_offset(&m, r.heading, 0, r.rotation_x);
        r.work_x = static_cast<std::uint32_t>(side.vx);
        r.work_y = static_cast<std::uint32_t>(side.vy);
        return;
    }
    const std::int32_t kind = field_effect_motion_kind(r);
    Flow flow;
    if (kind == 5) {
        // The path position is one byte, so it wraps: 250 plus 10 becomes 4.
        r.position_data = static_cast<std::uint8_t>(r.position_data + r.motion_parameter);
        field_update_path_position(&r.position_data, &r, r.path_group);
        flow = Flow::common;
    } else if (kind <= 1) {
        flow = free_flight(slot, r, p);
    } else {
        flow = attached(slot, r, p);
    }
    if (flow == Flow::common) common(slot, r, p);
}

// The next segment of a trail, left where the head is now.
void extend_trail(FieldActorSlot* slot, FieldMotionRecord& head, const FieldObjectPart& p) {
    // When no record can be had, the head's link stays as it was, and a later segment joins on to
    // the same older one.
    const std::int32_t n = field_spawn_actor_effect(slot, (p.rotation_extent >> 24) & 15, 0);
    if (n < 0) return;
    FieldMotionRecord& segment = g_field_effect_records[n];
    segment.x = head.x;
    segment.y = head.y;
    segment.z = head.z;
    const std::uint8_t previous = head.previous_effect_index;
    // The first segment has nothing to measure from: it gets a sideways vector.
    SVECTOR side{4096, 0, 0, 0};
    if (previous != 255) {
        FieldMotionRecord& older = g_field_effect_records[previous];
        older.next_effect_index = static_cast<std::uint8_t>(n);
        // The movement as seen on screen, (dx, dy - dz / 2), turned by a quarter: 10 pixels to the
        // right gives (0, -10), which normalises to (0, -4096) and is stored as -64. Without
        // movement there is no direction, so the default vector stays.
        SVECTOR across{static_cast<std::int16_t>((field_console_subtract(head.y, older.y) >> 8) -
                                                 (field_console_subtract(head.z, older.z) >> 9)),
                       static_cast<std::int16_t>(-(field_console_subtract(head.x, older.x) >> 8)), 0, 0};
        if (across.vx != 0 || across.vy != 0) VectorNormalSS(&across, &side);
    }
    segment.rotation_x = static_cast<std::int16_t>(side.vx >> 6);
    segment.heading = static_cast<std::int16_t>(side.vy >> 6);
    segment.pitch = static_cast<std::int16_t>(side.vz >> 6);
    segment.work_x = 0;
    segment.work_y = 0;
    segment.previous_effect_index = previous;
    segment.next_effect_index = 255;
    // The head's previous link names the newest segment, while 255 marks an end of the chain.
    head.previous_effect_index = static_cast<std::uint8_t>(n);
}

void step_palette_tracks(FieldActorSlot* slot) {
    const std::int32_t owner = slot->owner_object_index;
    std::uint8_t* buffer = owner < 2 ? g_field_actor_clut_buffers + owner * 1024 : g_field_shared_clut_buffer;
    bool stepped = false;
    for (std::int32_t i = 0; i < slot->part_count; ++i) {
        const FieldObjectPart& part = slot->parts[i];
        if (!(part.track_flags & (1u << 21))) continue;
        field_interpolate_palette_track(slot, part.palette_extent & 0xFFFF, reinterpret_cast<std::uint16_t*>(buffer),
                                        reinterpret_cast<std::uint16_t*>(buffer + 512));
        stepped = true;
    }
    if (!stepped) return;
    RECT rect{0, static_cast<std::int16_t>(owner < 2 ? 495 + 2 * owner : 499), 16, 1};
    LoadImage(&rect, reinterpret_cast<u_long*>(buffer + 512));
}

}  // namespace

// Turns at once, where turn_toward takes several frames. The part is a separate argument because
// follow-ups are aimed with their parent's part. Equal heights give pitch 1024 directly, which
// also covers a record sitting on its target.
void field_face_effect_target(FieldMotionRecord* record, FieldObjectPart* part) {
    VECTOR target{record->x, record->y, record->z, 0};
    field_resolve_effect_position(record, part, &target);
    const std::int32_t dx = field_console_subtract(target.vx, record->x) >> 8,
                       dy = field_console_subtract(target.vy, record->y) >> 8,
                       dz = field_console_subtract(target.vz, record->z) >> 8;
    record->heading = normalised(ratan2(-dz, dx));
    record->pitch = dy == 0 ? 1024 : normalised(ratan2(field_effect_root_of_squares(dx, dz), -dy));
    record->rotation_x = 0;
}

void field_advance_actor_effects(FieldActorSlot* slot) {
    // Records can be spawned during this pass. One that belongs to this slot and lands at a higher
    // index is advanced in the same frame, one at a lower index not until the next.
    for (std::int32_t i = 0; i < field_effect_pool_size; ++i) {
        FieldMotionRecord& r = g_field_effect_records[i];
        if (r.state == field_effect_free || r.owner_slot != slot->slot_index) continue;
        FieldObjectPart& p = slot->parts[r.owner_part];
        g_field_track_index = r.track_index;
        advance_record(slot, r, p);

        // Age rises after the motion, so tracks are sampled from the starting age. A record that
        // starts at 0 with a lifetime of 30 is retired at the end of its 30th frame.
        r.age = static_cast<std::uint16_t>(r.age + 1);
        const std::int32_t end_mode = field_effect_end_mode(p);
        if (r.state != field_effect_free && ((end_mode == 1 && r.age == r.lifetime) || (end_mode == 3 && !on_screen(r))))
            retire_mark(r);
        // Catches records freed by any route: arrival, the walk mesh, a pickup, lifetime or
        // leaving the screen. The continue keeps a freed head from laying another trail segment.
        if (r.state == field_effect_free) {
            field_retire_effect(&r, &p);
            continue;
        }
        if (p.effect_flags & (1u << 31)) extend_trail(slot, r, p);
    }
    step_palette_tracks(slot);
    field_update_actor_palette_animation(slot);
    field_animate_mesh_textures(slot, slot->parts, slot->part_count);
}
