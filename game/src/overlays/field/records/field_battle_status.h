#pragma once
// Status effects, stat changes, damage and healing of the fighters of a battle, the companion's
// technique gauge and the once-a-frame status tick (declared with what event scripts call).
#include <cstdint>

#include "overlays/field/records/field_battle_context.h"

struct FieldObjectState;

// Rule tables of the field image, zero until it is read from the disc.
/// Mask byte per status effect 0-14 and per immunity code (the low nibble of status slot codes 96-111).
extern std::uint8_t g_field_status_immunity_masks[16];
/// Per effect: bit 7 unscaled by the source, bits 4-6 the source's scaling stat, bit 3 no target
/// defence, bits 0-2 the target stat that divides the duration.
extern std::uint8_t g_field_status_duration_stats[16];
/// The signal byte a stat change of each scale step sends; 0 plays no animation.
extern std::uint8_t g_field_stat_change_signals[16];

constexpr int FIELD_STATUS_EFFECTS = 15;
/// Bits of `apply_flags`.
constexpr std::int32_t FIELD_APPLY_IGNORE_IMMUNITY = 1;
constexpr std::int32_t FIELD_APPLY_AGAIN = 2;

/// Tries to put effect `effect_index` (0-14) on `target` past its immunities and the chance roll;
/// effects 0-11 run for a duration scaled by the source's and target's stats.
void field_apply_status_effect(const FieldStatusRecord* source, FieldStatusRecord* target, std::int32_t apply_flags,
                               std::int32_t effect_index, std::int32_t chance_threshold, std::int32_t duration);
/// Clears effect 0-11 and its timer; a larger index clears every effect and timer.
void field_clear_status_effect(FieldStatusRecord* record, std::int32_t effect_index);
/// Lowers (scale below 9) or raises stats towards `scale` eighths of their base; selectors 0-7 one
/// stat, 9 all, 10 stats 0-2, 11 stats 3, 5 and 6.
void field_scale_status_stat(FieldStatusRecord* record, std::int32_t stat_selector, std::int32_t scale,
                             std::int32_t emit_signal);
/// Takes `damage` HP, not below 0; a negative damage is refused with a diagnostic.
void field_damage_status(FieldObjectState* state, std::int32_t damage);
/// Adds `amount` HP, not above the maximum.
void field_heal_status(FieldObjectState* state, std::uint32_t amount);
/// Revives the record's fighter with its animation, effect and sound.
void field_revive_status_record(const FieldStatusRecord* record, std::int32_t animation, std::int32_t effect,
                                std::int32_t sound);
/// Fills the companion's technique gauge, faster while it is low; past 255 it empties.
void field_raise_companion_intensity(std::int32_t amount);
void field_raise_companion_intensity_unchecked(std::int32_t amount);
