#pragma once
// Sprite animations: stepping an actor's (or an effect record's) frames through its sprite data.
#include <cstdint>

struct FieldActor;
struct FieldMotionRecord;

/// Top bit of a frame address: the frame's items are in the 16-bit form.
constexpr std::uintptr_t field_frame_wide_tag = std::uintptr_t{1} << (sizeof(std::uintptr_t) * 8 - 1);

/// Sets up the first frame of the actor's animation; returns the tagged frame address.
std::uintptr_t field_begin_actor_animation_forward(FieldActor* actor, const std::uint8_t* sprite_data);
/// Restarts the actor's animation from frame 0 on its resource entry's data.
void* field_restart_actor_animation(FieldActor* actor);
/// Jumps to the animation's last frame and holds it there once its passes are over.
void field_restart_actor_animation_reverse(FieldActor* actor);
/// One tick of an actor's sprite; returns the tagged address of the current frame.
std::uintptr_t field_advance_actor_animation_frame(FieldActor* actor);
/// One tick of an effect record's sprite; 0 when the record was retired.
std::uintptr_t field_advance_actor_part_animation_frame(FieldMotionRecord* record, const std::uint8_t* sprite_data);
/// Frame count of the animation after the actor's current one; 0 when there is none.
std::int32_t field_get_next_animation_frame_count(FieldActor* actor);
