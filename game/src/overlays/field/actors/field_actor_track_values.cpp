// Parameter and palette tracks, the effect spawner of one target column and the slots' sound events.
#include "overlays/field/actors/field_actor_tracks.h"

#include "core/game_diagnostic.h"
#include "core/game_random.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_slot_calls.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_session.h"
#include "overlays/screens/screen_field_calls.h"

namespace {

// Turns a slot's packed curve records into numbers for the current column, spawns its part effects
// from them and plays its sounds. A value lookup checks the curve index, walks the curve's
// segments to the one holding the frame, then interpolates inside it. The spawner uses such a
// value as the number of effects a part should have alive. Callers set `g_field_track_index`
// first, since it picks the column whose frame counter, target and counts are read here.
constexpr std::uint8_t k_no_target = 255;

// The walk over a curve's segments: the segment holding frame t, or none past the last.
struct Segment {
    bool found = false;
    int index = 0;
    int start = 0;
    int length = 0;
    int level = 0;
    int start_level = 0;
};

// Segments past the slot's own end the walk, as past the curve's last.
Segment find_segment(const FieldActorSlot* slot, const FieldParameterCurve& curve, int t) {
    // Each word packs a length in its low 10 bits and a level in its upper 6. With segments (10,
    // 32) and (20, 16), t = 15 passes the first, leaving start = 10 and start_level = 32, and
    // lands in the second. For t of 0 or more a zero-length segment can't match, so a found length
    // is a valid divisor.
    Segment seg;
    const std::uint16_t* words = slot->curve_segments + curve.segment_offset;
    const int available = slot->segment_count > curve.segment_offset ? slot->segment_count - curve.segment_offset : 0;
    // The head's count is taken as it is unless the slot's bounds are known; then it is cut to the
    // words left after the curve's offset, possibly 0.
    const int count = !slot->bounds_known || (curve.head & 0x7F) <= available ? (curve.head & 0x7F) : available;
    static bool noted = false;
    if (count < (curve.head & 0x7F)) sov_native_note_once(noted, "streamed animation: a curve's segments run past the slot's");
    for (int i = 0; i < count; ++i) {
        const int length = words[i] & 0x3FF;
        const int level = words[i] >> 10;
        if (t < seg.start + length) {
            seg.found = true;
            seg.index = i;
            seg.length = length;
            seg.level = level;
            return seg;
        }
        seg.start_level = level;
        seg.start += length;
    }
    return seg;
}


// A live-count snapshot for the spawner: spawning stops when a spawn left it unchanged.
void spawn_fill(FieldActorSlot* slot, int c, int i, int n) {
    for (;;) {
        const int before = slot->active_counts[c][i];
        if (before >= n) return;
        g_field_spawn_ground_point = 0;
        if (field_spawn_actor_effect(slot, i, 0) == -1) return;
        // A spawn that reports success without raising the live count would otherwise keep this
        // loop running forever.
        if (slot->active_counts[c][i] == before) return;
    }
}

// Curve `k`, or none when the slot's animation is known to have fewer.
const FieldParameterCurve* curve_at(const FieldActorSlot* slot, int k) {
    if (slot->curves == nullptr) return nullptr;
    // The index is checked only when the slot's bounds are known; otherwise the caller's `k` is
    // used unchecked.
    if (slot->bounds_known && (k < 0 || k >= slot->curve_count)) {
        static bool noted = false;
        sov_native_note_once(noted, "streamed animation: a track names a curve the slot lacks");
        return nullptr;
    }
    return &static_cast<const FieldParameterCurve*>(slot->curves)[k];
}

// `shift` is 0, 5 or 10, for one of the three 5-bit channels; bit 15 is handled apart by the
// caller.
int channel(std::uint16_t colour, int shift) { return (colour >> shift) & 31; }

}  // namespace

std::int32_t field_evaluate_parameter_track_at_time(FieldActorSlot* slot, std::int32_t k, std::int32_t t) {
    // A track naming a curve the animation lacks reads as 0.
    const FieldParameterCurve* named = curve_at(slot, k);
    if (named == nullptr) return 0;
    const FieldParameterCurve& curve = *named;
    const Segment seg = find_segment(slot, curve, t);
    // Past the last segment the value drops back to the start value; it does not hold the last
    // level reached.
    if (!seg.found) return curve.start_value;
    const std::int32_t range = curve.end_value - curve.start_value;
    // Levels are 32nds of the range, so 32 means `end_value` and larger levels overshoot it. With
    // start 0, end 100 and segments (10, 32) and (20, 16), t = 15 gives base 100, a segment end of
    // 50, and 100 + 5 * -50 / 20 = 88, as the division truncates toward zero.
    const std::int32_t base = (seg.start_level * range) >> 5;
    const std::int32_t value = base + (t - seg.start) * (((range * seg.level) >> 5) - base) / seg.length;
    // Random curves scale only the offset from the start value, by a draw over 32768, so two reads
    // in one frame can differ. While a text session is active the plain value is returned.
    if ((curve.head & 0x80) && g_field_text_session_active == 0)
        return curve.start_value + ((sov_native_rand() * value) >> 15);
    return curve.start_value + value;
}

std::int32_t field_evaluate_parameter_track(FieldActorSlot* slot, std::int32_t k) {
    return field_evaluate_parameter_track_at_time(slot, k, slot->track_frames[g_field_track_index]);
}

// Nibble 0 of `sequence` names the curve, of which only the segment lengths matter here; the
// levels are ignored. With no such curve, or past its last segment, `output` is left untouched, so
// it must already hold usable colours.
void field_interpolate_palette_track(FieldActorSlot* slot, std::int32_t sequence, const std::uint16_t* table,
                                     std::uint16_t* output) {
    const std::int32_t t = slot->track_frames[g_field_track_index];
    const FieldParameterCurve* curve = curve_at(slot, sequence & 15);
    if (curve == nullptr) return;
    const Segment seg = find_segment(slot, *curve, t);
    if (!seg.found) return;
    // Segments cycle through the three palettes named by nibbles 1, 2 and 3.
    const int from = (sequence >> (4 + 4 * (seg.index % 3))) & 15;
    // For sequence 0x3210, segment 2 blends from palette 3 back to palette 1.
    const int to = (sequence >> (4 + 4 * ((seg.index + 1) % 3))) & 15;
    const std::uint16_t* a = table + 16 * from;
    const std::uint16_t* b = table + 16 * to;
    const int done = t - seg.start;
    for (int i = 0; i < 16; ++i) {
        // Bit 15 comes from the source palette alone and isn't blended.
        std::uint16_t out = a[i] & 0x8000;
        for (int shift = 0; shift < 15; shift += 5) {
            // Each channel moves linearly and truncates: 0 to 31 at frame 5 of 10 gives 15.
            const int c = channel(a[i], shift) + (channel(b[i], shift) - channel(a[i], shift)) * done / seg.length;
            out = static_cast<std::uint16_t>(out | ((c & 31) << shift));
        }
        output[i] = out;
    }
}

// Each part passes a row of gates, then gets a wanted count `n`, and spawns only while fewer than
// `n` of its effects are alive in this column.
void field_update_actor_part_effects(FieldActorSlot* slot) {
    const int c = g_field_track_index;
    const auto* def = static_cast<const FieldAnimationDef*>(slot->animation);
    for (int i = 0; i < slot->part_count; ++i) {
        const FieldObjectPart& part = slot->parts[i];
        if (part.start_frame == 254 || part.effect_kind == 255) continue;
        // With definition flag bit 11, only the parts set in the current animation's mask take
        // part.
        if ((def->flags & (1u << 11)) && !(slot->part_masks[slot->animation_index] & (1u << i))) continue;
        if ((part.orientation_flags & 4) && c != 0) continue;
        const bool per_column = (part.spawn_flags & (1u << 26)) != 0;
        // A column without a target still spawns parts that have a real start frame and aren't
        // marked per column.
        if (slot->targets[c] == k_no_target && (part.start_frame == 255 || per_column)) continue;
        if (part.start_frame != 255 && slot->track_frames[c] < part.start_frame) continue;
        const bool literal_count = (part.placement_flags & (1u << 24)) != 0;
        // `effect_count` is either the count itself or the index of a curve, in which case `n` can
        // change from frame to frame.
        const int n = literal_count ? part.effect_count : field_evaluate_parameter_track(slot, part.effect_count);
        // Here `n` also limits the column's spawn counter, not just the number alive.
        if ((part.placement_flags & (1u << 30)) && slot->track_counters[c][i] >= n) continue;
        // A stored 3 gives period 4, so spawns fall on frames 0, 4, 8 and so on.
        const int period = static_cast<int>((part.behavior_flags >> 24) & 15) + 1;
        const bool on_beat = slot->track_frames[c] % period == 0;
        if (part.track_flags & (1u << 15)) {
            // A literal count refills only once all the part's effects in this column are gone.
            if (literal_count && slot->active_counts[c][i] != 0) continue;
            if (on_beat && slot->active_counts[c][i] < n) spawn_fill(slot, c, i, n);
            continue;
        }
        if (!on_beat || slot->active_counts[c][i] >= n) continue;
        // With n = 5 and a burst of 3, an empty column gets 3 on one beat and, if they live on, 2
        // on the next.
        const int burst = static_cast<int>(part.appearance & 0x1F) + 1;
        for (int k = 0; k < burst && slot->active_counts[c][i] < n; ++k) {
            g_field_spawn_ground_point = 0;
            if (field_spawn_actor_effect(slot, i, 0) == -1) break;
        }
    }
}

std::int32_t field_is_actor_animation_active(std::int32_t slot_index) {
    const FieldActorSlot& slot = g_field_actor_slots[slot_index];
    // The pending mask covers the time between the start and the first update, when `track_mask`
    // is still 0.
    return slot.track_mask != 0 || slot.pending_track_mask != 0;
}

std::int32_t field_get_track_counter_modulo(FieldActorSlot* slot, std::int32_t divisor) {
    // `divisor` must not be 0.
    return slot->track_frames[g_field_track_index] % divisor;
}

std::int32_t field_find_active_special_attack_actor(void) {
    for (const FieldActorSlot& slot : g_field_actor_slots) {
        // The first match in slot order wins; owner 5 gives 517, which leaves 0 to mean none.
        const std::uint32_t id = slot.status >> 16;
        if (slot.active && (slot.status & 1) == 0 && id >= 31 && id <= 35) return 512 + slot.owner_object_index;
    }
    return 0;
}

void field_dispatch_actor_audio_event(FieldActorSlot* slot, std::int32_t type, std::int32_t subtype) {
    const auto* def = static_cast<const FieldAnimationDef*>(slot->animation);
    for (int e = 0; e < 2; ++e) {
        if (slot->sound_flags[e] != 0) continue;
        // Type 1 events match whatever the subtype.
        if (type != def->sound_events[e] || (type != 1 && subtype != def->sound_subtypes[e])) continue;
        const std::uint16_t sound = def->sound_events[2 + e];
        const int number = sound & 0x3FF;
        const int kind = sound >> 10;
        const int owner = slot->owner_object_index;
        const int pan = field_get_actor_sound_pan(owner);
        if (kind == 0) {
            field_play_sound(number, pan);
        } else if (kind == 1) {
            const int entry = owner < field_actor_count ? g_field_actors[owner].resource_index : -1;
            if (owner <= 1) {
                field_play_weapon_sfx(number, pan, owner);
            } else if (entry >= 3 && entry <= 5) {
                // Resource entries 3 to 5 map to sets 0 to 2, or all to set 0 when entry 3 is
                // multi-image.
                field_play_set_sfx(number, pan, g_field_resource_entries[3].multi_image ? 0 : entry - 3, owner);
            }
        } else if (kind == 2 && number <= 1) {
            field_play_sfx_buffer(slot->sound_data[number], pan, owner);
        }
        // The per-frame update clears bit 0, so other types can sound again on a later frame. Bit
        // 7, set for type 5, stays until the next animation start, so that sound plays once per
        // run.
        slot->sound_flags[e] |= type == 5 ? 0x81 : 1;
    }
}

std::int32_t field_get_actor_sound_pan(std::int32_t i) {
    const auto x = static_cast<std::int16_t>(g_field_view_offset_x / 256 + g_field_actors[i].x / 256 + 160);
    if (x < 16) return 96;
    if (x > 304) return 159;
    // Screen x 16 to 304 maps onto 96 to 159: x = 160 gives 9072 / 288 = 31, so 127.
    return static_cast<std::uint16_t>(x * 63 - 1008) / 288 + 96;
}
