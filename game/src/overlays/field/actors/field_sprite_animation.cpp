// Sprite data: u16 frame-image table offset at byte 2, animation count at 4, form and default step
// at 5, then two bytes per animation naming its record (frame count, then 2- or 4-byte frames). The
// data comes from the disc: where its size is known (a resource entry, a streamed animation's track
// data, an image global), an animation whose record or frames, or a frame whose image, lie outside
// it shows no frame.
#include "overlays/field/actors/field_sprite_animation.h"

#include <cstddef>

#include "core/game_diagnostic.h"
#include "core/unit.h"
#include "overlays/field/render/field_frame_quads.h"

#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_motion_record.h"
#include "overlays/field/actors/field_slot_calls.h"
#include "overlays/field/field_session.h"
#include "overlays/field/ui/field_pad_input.h"

static_assert(sizeof(FieldMotionRecord) == sizeof(FieldActor), "an effect record is laid out like an actor");
static_assert(offsetof(FieldMotionRecord, facing_or_reward_kind) == offsetof(FieldActor, animation) &&
              offsetof(FieldMotionRecord, saved_state) == offsetof(FieldActor, animation_frame) &&
              offsetof(FieldMotionRecord, animation_active) == offsetof(FieldActor, animation_active) &&
              offsetof(FieldMotionRecord, motion_divisor) == offsetof(FieldActor, frame_timer) &&
              offsetof(FieldMotionRecord, frame_ticks) == offsetof(FieldActor, frame_ticks) &&
              offsetof(FieldMotionRecord, vertical_offset) == offsetof(FieldActor, height) &&
              offsetof(FieldMotionRecord, next_height) == offsetof(FieldActor, next_height) &&
              offsetof(FieldMotionRecord, frame_status) == offsetof(FieldActor, frame_status),
              "the sprite fields of an effect record lie where an actor has them");

namespace {

// The bytes of the sprite data at `data`, when they are known: 0 reads it as the console did.
std::size_t known_bytes(const std::uint8_t* data) {
    for (const FieldResourceEntry& e : g_field_resource_entries)
        if (e.start == data && e.end > e.start) return static_cast<std::size_t>(e.end - e.start);
    for (const FieldActorSlot& s : g_field_actor_slots)
        if (s.track_data == data && s.track_bytes != 0) return s.track_bytes;
    return sov_unit_host_bytes_left(data);
}

struct Animation {
    const std::uint8_t* data;
    std::size_t size;            ///< 0: not known
    const std::uint8_t* record;  ///< the frame count, then the frames; null: nothing to show
    bool long_frames;
    std::int8_t default_step;
    bool wide;
};

bool inside(const Animation& a, const std::uint8_t* at, std::size_t bytes) {
    return a.size == 0 || (at >= a.data && at <= a.data + a.size && bytes <= static_cast<std::size_t>(a.data + a.size - at));
}

const std::uint8_t k_no_frames[1] = {0};

// What lies outside the data shows nothing; the first such animation or frame is noted.
void note_outside(void) {
    static bool noted = false;
    sov_native_note_once(noted, "sprite data: an animation or frame lies outside the data");
}
const std::uint8_t* no_frames(void) {
    note_outside();
    return k_no_frames;
}

// An animation number past the table falls back to 0; the mirror bit stays.
Animation resolve(std::uint8_t* animation, const std::uint8_t* data) {
    Animation a{data, known_bytes(data), nullptr, false, 0, false};
    if (!inside(a, data, 6)) {
        a.record = no_frames();
        return a;
    }
    if ((*animation & 0x7F) >= data[4]) *animation &= 0x80;
    const std::uint8_t* entry = data + 6 + 2 * (*animation & 0x7F);
    a.default_step = static_cast<std::int8_t>((data[5] & 0x7F) >> 1);
    a.wide = (data[5] & 1) != 0;
    if (!inside(a, entry, 2)) {
        a.record = no_frames();
        return a;
    }
    const std::size_t offset = entry[0] | ((entry[1] & 0x7F) << 8);
    a.long_frames = (entry[1] & 0x80) != 0;
    a.record = data + offset;
    if (!inside(a, a.record, 1) || !inside(a, a.record + 1, a.record[0] * std::size_t{a.long_frames ? 4u : 2u}))
        a.record = no_frames();
    return a;
}

int frame_count(const Animation& a) { return a.record[0]; }
// Frame `f`'s bytes; null past the frames of data whose size is known.
const std::uint8_t* frame(const Animation& a, int f) {
    if (a.size != 0 && (f < 0 || f >= frame_count(a))) return nullptr;
    return a.record + 1 + f * (a.long_frames ? 4 : 2);
}
int duration(const Animation& a, int f) {
    const std::uint8_t* at = frame(a, f);
    return at ? at[1] : 0;
}

// A frame of an animation with no frames, or whose image lies outside the data, shows nothing.
std::uintptr_t image(const Animation& a, int f) {
    const std::uint8_t* at_frame = frame(a, f);
    if (at_frame == nullptr) return 0;
    const std::uint8_t* table = a.data + (a.data[2] | (a.data[3] << 8));
    const std::uint8_t* slot = table + 2 + 2 * at_frame[0];
    if (!inside(a, slot, 2)) {
        note_outside();
        return 0;
    }
    const std::uint8_t* at = a.data + (slot[0] | (slot[1] << 8));
    if (a.size != 0 && (!inside(a, at, 1) ||
                        !field_sprite_frame_fits(at, static_cast<std::size_t>(a.data + a.size - at), a.wide))) {
        note_outside();
        return 0;
    }
    const auto address = reinterpret_cast<std::uintptr_t>(at);
    return a.wide ? address | field_frame_wide_tag : address;
}

// Height, step and next height of frame `f`; `last_next` is the next height on the last frame.
void load_frame(FieldActor* actor, const Animation& a, int f, bool own_height_on_last) {
    const std::uint8_t* record = frame(a, f);
    if (!a.long_frames || record == nullptr) {
        actor->height = 0;
        actor->next_height = 0;
        actor->speed_accumulator = a.default_step;
        return;
    }
    actor->height = static_cast<std::int8_t>(record[2]);
    actor->speed_accumulator = static_cast<std::int8_t>(record[3]);
    if (f + 1 < frame_count(a))
        actor->next_height = frame(a, f + 1)[2];
    else
        actor->next_height = own_height_on_last ? record[2] : 0;
}

void start_timer(FieldActor* actor, int duration) {
    const int ticks = duration > 0 ? duration : 1;
    actor->frame_timer = static_cast<std::int16_t>(ticks);
    actor->frame_length = static_cast<std::uint8_t>(ticks);
    actor->frame_ticks = 0;
}

const std::uint8_t* sprite_data(const FieldActor* actor) {
    return g_field_resource_entries[actor->resource_index].start;
}

}  // namespace

std::uintptr_t field_begin_actor_animation_forward(FieldActor* actor, const std::uint8_t* data) {
    if (!data) return 0;
    const Animation a = resolve(&actor->animation, data);
    const int f = actor->animation_frame;
    start_timer(actor, duration(a, f) * actor->animation_active);
    load_frame(actor, a, f, false);
    actor->frame_status &= ~1u;
    return image(a, f);
}

void* field_restart_actor_animation(FieldActor* actor) {
    actor->animation_frame = 0;
    actor->control &= ~field_control_play_once;
    actor->frame_data = field_begin_actor_animation_forward(actor, sprite_data(actor));
    return reinterpret_cast<void*>(actor->frame_data);
}

void field_restart_actor_animation_reverse(FieldActor* actor) {
    actor->control |= field_control_play_once;
    const std::uint8_t* data = sprite_data(actor);
    if (!data) return;
    const Animation a = resolve(&actor->animation, data);
    const int last = frame_count(a) - 1;
    actor->animation_frame = static_cast<std::uint8_t>(last);
    start_timer(actor, duration(a, last) * actor->animation_active);
    load_frame(actor, a, last, false);
    actor->next_height = 0;
    actor->frame_status &= ~1u;
    actor->frame_data = image(a, last);
}

std::uintptr_t field_advance_actor_animation_frame(FieldActor* actor) {
    const std::uint8_t* data = sprite_data(actor);
    if (!data) return actor->frame_data;
    const Animation a = resolve(&actor->animation, data);
    actor->frame_status |= 1;
    if (!actor->animation_active) return image(a, actor->animation_frame);
    ++actor->frame_ticks;
    if (--actor->frame_timer != 0) return image(a, actor->animation_frame);

    int f = actor->animation_frame + 1;
    if (f >= frame_count(a)) {
        bool loop = false;
        if (actor->animation_state != 0) loop = --actor->animation_state != 0;
        if (!loop && (actor->control & field_control_play_once)) {
            actor->frame_timer = 1;
            actor->frame_ticks = 1;
            actor->speed_accumulator = 0;
            actor->animation_frame = static_cast<std::uint8_t>(frame_count(a) - 1);
            return actor->frame_data;
        }
        f = 0;
    }
    actor->animation_frame = static_cast<std::uint8_t>(f);
    actor->frame_status &= ~1u;
    start_timer(actor, duration(a, f));
    load_frame(actor, a, f, true);
    return image(a, f);
}

std::uintptr_t field_advance_actor_part_animation_frame(FieldMotionRecord* record, const std::uint8_t* data) {
    // An effect record shares the actor's sprite fields at the same places.
    auto* sprite = reinterpret_cast<FieldActor*>(record);
    if (!data) return record->frame_data;
    const Animation a = resolve(&sprite->animation, data);
    sprite->frame_status |= 1;
    const bool paused = g_field_timed_panel_active || g_field_modal_state || g_field_text_session_active;
    if (sprite->animation_active && !paused) {
        ++sprite->frame_ticks;
        --sprite->frame_timer;
    }
    if (sprite->frame_timer != 0 || !sprite->animation_active) return image(a, sprite->animation_frame);

    int f = sprite->animation_frame + 1;
    if (f >= frame_count(a)) {
        const FieldActorSlot& slot = g_field_actor_slots[record->owner_slot];
        const FieldObjectPart* part = slot.parts ? &slot.parts[record->owner_part] : nullptr;
        if (!part || ((part->behavior_flags >> 4) & 3) == 0) {
            field_retire_effect(record, const_cast<FieldObjectPart*>(part));
            return 0;
        }
        f = 0;
    }
    sprite->animation_frame = static_cast<std::uint8_t>(f);
    sprite->frame_status &= ~1u;
    // No minimum here: a duration of 0 runs the 16-bit timer all the way round.
    const int ticks = duration(a, f) * sprite->animation_active;
    sprite->frame_timer = static_cast<std::int16_t>(ticks);
    sprite->frame_length = static_cast<std::uint8_t>(ticks);
    sprite->frame_ticks = 0;
    load_frame(sprite, a, f, false);
    return image(a, f);
}

std::int32_t field_get_next_animation_frame_count(FieldActor* actor) {
    const std::uint8_t* data = sprite_data(actor);
    if (!data) return 0;
    const std::size_t size = known_bytes(data);
    if (size != 0 && size < 6) return 0;
    const int next = (actor->animation & 0x7F) + 1;
    if (next >= data[4]) return 0;
    const std::uint8_t* entry = data + 6 + 2 * next;
    if (size != 0 && static_cast<std::size_t>(entry + 2 - data) > size) return 0;
    const std::size_t record = entry[0] | ((entry[1] & 0x7F) << 8);
    return size != 0 && record >= size ? 0 : data[record];
}
