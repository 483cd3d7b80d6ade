#pragma once
// Slot animations: their start, per-frame advance over target columns and end, parameter and palette
// tracks, and their sound events.
#include <cstdint>

#include "overlays/field/actors/field_actor_records.h"

/// One parameter curve of a packed actor resource.
struct FieldParameterCurve {
    std::uint8_t head;            ///< bits 0-6 segment count, bit 7 random
    std::uint8_t segment_offset;  ///< first segment word in `curve_segments`
    std::int16_t end_value;
    std::int16_t start_value;
};
static_assert(sizeof(FieldParameterCurve) == 6, "FieldParameterCurve is the console's record");

/// Starts the slot's definition on `target_count` targets (none for 0; negative ends it at once).
void field_start_actor_animation(std::int32_t slot_index, std::int32_t target_count, const std::int32_t* targets);
void field_reset_actor_track_state(FieldActorSlot* slot);
/// The per-part arrays of a slot (counts, spawn counters, mesh texture frames) have 16 columns.
constexpr int field_slot_part_columns = 16;
/// Binds `count` parts, of which the slot keeps the first 16; each kept part's `part_index` is its column.
void field_bind_slot_parts(FieldActorSlot* slot, FieldObjectPart* parts, std::uint32_t count);
/// The per-frame advance of all 80 slots.
void field_update_actor_animations(void);
/// Finalizes the slot, or advances its columns by one frame without spawning.
std::int32_t field_advance_actor_tracks(FieldActorSlot* slot);
/// 1 when the animation has ended and was wound up, else 0.
std::int32_t field_finalize_actor_animation(FieldActorSlot* slot);
/// Spawns the effects of column `g_field_track_index`.
void field_update_actor_part_effects(FieldActorSlot* slot);
std::int32_t field_is_actor_animation_active(std::int32_t slot_index);
std::int32_t field_get_track_counter_modulo(FieldActorSlot* slot, std::int32_t divisor);
std::int32_t field_find_active_special_attack_actor(void);
/// A curve's value at the current column's frame.
std::int32_t field_evaluate_parameter_track(FieldActorSlot* slot, std::int32_t curve_index);
std::int32_t field_evaluate_parameter_track_at_time(FieldActorSlot* slot, std::int32_t curve_index, std::int32_t frame);
/// Writes 16 colours interpolated between the palettes the sequence word names.
void field_interpolate_palette_track(FieldActorSlot* slot, std::int32_t palette_sequence, const std::uint16_t* palette_table,
                                     std::uint16_t* output);
void field_dispatch_actor_audio_event(FieldActorSlot* slot, std::int32_t event_type, std::int32_t event_subtype);
/// Pan of an actor's sounds from its screen x.
std::int32_t field_get_actor_sound_pan(std::int32_t actor_index);
