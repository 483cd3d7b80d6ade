/*
 * Changes the condition of fighters in battle: timed status effects, stats scaled against their
 * base, HP and the companion's technique gauge. Effects live in two places that must agree, a bit
 * in the object state's flags and, for the first twelve, a countdown in the status record;
 * applying and clearing an effect here updates both. Stat changes are written to the current stats
 * and measured from base_stats, so repeated changes don't compound. Fighters without an object
 * state or without HP are refused by the effect and stat functions.
 */
#include "overlays/field/records/field_battle_status.h"

#include <algorithm>
#include <iterator>

#include "core/game_diagnostic.h"
#include "core/game_random.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/records/field_battle.h"
#include "overlays/field/script/field_script_calls.h"

namespace {

constexpr std::int32_t k_bad_data = 0x8001;
constexpr std::int32_t k_negative_damage = 122;
constexpr std::uint32_t k_hp_value = 0x00FFFFFFu;
constexpr std::int32_t k_longest_timer = 240;
/// Scales are in eighths of the base.
constexpr std::int32_t k_unchanged_scale = 8;
constexpr std::int32_t k_lower_animation = 167;
constexpr std::int32_t k_raise_animation = 158;
constexpr std::int32_t k_companion_id = 2;

// Only the low 24 bits of the HP word are the value, so 0x01000000 counts as down. A false result
// also promises that state is not null, which later code relies on.
bool fighter_down(const FieldStatusRecord& record) {
    return record.state == nullptr || (record.state->current_hp & k_hp_value) == 0;
}

/// The immunities that the record's companion slots (codes 96-111) lend it.
std::uint8_t slot_immunities(const FieldStatusRecord& record) {
    std::uint8_t mask = 0;
    for (const std::uint8_t code : record.status_slots)
        if ((code >> 4) == 6) mask |= g_field_status_immunity_masks[code & 15];
    return mask;
}

// Gives 1 for a missing record too, so an effect without a source runs unscaled and the target's
// stat never divides by zero.
std::int32_t stat_at_least_1(const FieldStatusRecord* record, int stat) {
    return record != nullptr ? std::max<std::int32_t>(record->stats[stat], 1) : 1;
}

std::uint8_t signal_for(std::int32_t scale) {
    // Lowering and raising share one table by distance from 8: scales 6 and 10 both use step 2.
    // Steps outside the table send no signal.
    const std::int32_t step = scale < 9 ? k_unchanged_scale - scale : scale - k_unchanged_scale;
    return step >= 0 && step < static_cast<std::int32_t>(sizeof g_field_stat_change_signals) ? g_field_stat_change_signals[step] : 0;
}

/// Moves stat `s` to `scale` eighths of its base: never up when lowering, never down when raising.
void scale_one(FieldStatusRecord& record, int s, std::int32_t scale) {
    if (fighter_down(record)) return;
    // Scales above 2.0 of a high base pass 255; the byte keeps the ceiling rather than wrapping.
    const std::int32_t value = std::clamp(record.base_stats[s] * scale / k_unchanged_scale, 0, 255);
    // With base 80 and scale 6 the value is 60: a current 75 drops to 60, a current 50 stays.
    // Scale 8 counts as lowering, so it brings a raised stat back to base but doesn't lift a
    // lowered one.
    const std::int32_t current = record.stats[s];
    record.stats[s] = static_cast<std::uint8_t>(scale < 9 ? std::min(current, value) : std::max(current, value));
}

// Uses record.state unchecked; the caller has already ruled out a fighter that is down. The signal
// byte is written even when it is 0.
void send_signal(FieldStatusRecord& record, std::int32_t scale, std::int32_t animation) {
    const std::uint8_t signal = signal_for(scale);
    record.state->signal[0] = signal;
    if (signal != 0) field_spawn_shared_animation_actor(field_status_id(record), animation);
}

}  // namespace

// Fails silently at the first test that stops it. The chance is rolled only after immunity and the
// already-present check, so a refused effect draws no random number.
void field_apply_status_effect(const FieldStatusRecord* source, FieldStatusRecord* target, std::int32_t apply_flags,
                               std::int32_t effect_index, std::int32_t chance_threshold, std::int32_t duration) {
    if (target == nullptr || effect_index < 0 || effect_index >= FIELD_STATUS_EFFECTS || fighter_down(*target)) return;
    if ((apply_flags & FIELD_APPLY_IGNORE_IMMUNITY) == 0) {
        const std::uint8_t mask = g_field_status_immunity_masks[effect_index];
        if ((mask & target->immunity_flags) != 0 || (mask & slot_immunities(*target)) != 0) return;
    }
    const std::uint32_t bit = 1u << effect_index;
    if ((target->state->flags & bit) != 0 && (apply_flags & FIELD_APPLY_AGAIN) == 0) return;
    // A threshold of 64 lets one roll in four through; 256 or more always succeeds, 0 or less
    // never.
    if ((sov_native_rand() & 0xFF) >= chance_threshold) return;
    target->state->flags |= bit;
    // Effects 12-14 last until something clears them: the record keeps timers for 0-11 only.
    if (effect_index >= FIELD_STATUS_TIMERS) return;
    // A rule byte of 0x35 would multiply by the source's stat 3 and divide by the target's stat 5:
    // duration 30 with stats 20 and 8 gives 600 / 8 = 75 ticks, under the cap of 240.
    const std::uint8_t d = g_field_status_duration_stats[effect_index];
    if ((d & 0x80) == 0) duration *= stat_at_least_1(source, (d >> 4) & 7);
    const std::int32_t divisor = (d & 15) < FIELD_STATUS_STATS ? stat_at_least_1(target, d & 15) : 1;
    target->status_timers[effect_index] = static_cast<std::uint16_t>(std::min(duration / divisor, k_longest_timer));
}

void field_clear_status_effect(FieldStatusRecord* record, std::int32_t effect_index) {
    if (record == nullptr) return;
    // The unsigned cast sends negative indexes to the clear-all path as well.
    if (static_cast<std::uint32_t>(effect_index) < FIELD_STATUS_TIMERS) {
        if (record->state != nullptr) record->state->flags &= ~(1u << effect_index);
        record->status_timers[effect_index] = 0;
        return;
    }
    // Clearing all 16 low bits also removes effects 12-14, which have no timer and can't be
    // cleared singly here.
    if (record->state != nullptr) record->state->flags &= ~0xFFFFu;
    std::fill(std::begin(record->status_timers), std::end(record->status_timers), 0);
}

void field_scale_status_stat(FieldStatusRecord* record, std::int32_t stat_selector, std::int32_t scale,
                             std::int32_t emit_signal) {
    if (record == nullptr || fighter_down(*record)) return;
    const bool lowering = scale < 9;
    if (stat_selector >= 0 && stat_selector < FIELD_STATUS_STATS) {
        scale_one(*record, stat_selector, scale);
        // Animations are numbered by stat: stat 2 uses 169 when lowered and 160 when raised. The
        // all-stats change uses the number just before each run, 166 or 157.
        if (emit_signal != 0) send_signal(*record, scale, (lowering ? k_lower_animation : k_raise_animation) + stat_selector);
        return;
    }
    static constexpr int k_body_stats[3] = {0, 1, 2};
    static constexpr int k_mind_stats[3] = {3, 5, 6};
    switch (stat_selector) {
    case 9:
        for (int s = 0; s < FIELD_STATUS_STATS; ++s) scale_one(*record, s, scale);
        if (emit_signal != 0) send_signal(*record, scale, (lowering ? k_lower_animation : k_raise_animation) - 1);
        break;
    case 10:
    // These two groups never send a signal, whatever emit_signal says. Selector 8 and other
    // unlisted values change nothing.
    case 11: {
        const int* stats = stat_selector == 10 ? k_body_stats : k_mind_stats;
        for (int i = 0; i < 3 && !fighter_down(*record); ++i) scale_one(*record, stats[i], scale);
        break;
    }
    default: break;
    }
}

void field_damage_status(FieldObjectState* state, std::int32_t damage) {
    if (state == nullptr) return;
    if (damage < 0) {
        record_game_diagnostic(k_bad_data, k_negative_damage, state->key, damage);
        return;
    }
    // Worked out in 64 bits so that 30 HP less 50 damage ends at 0 instead of wrapping round.
    const std::int64_t left = static_cast<std::int64_t>(state->current_hp) - damage;
    state->current_hp = left < 0 ? 0 : static_cast<std::uint32_t>(left);
}

void field_heal_status(FieldObjectState* state, std::uint32_t amount) {
    if (state == nullptr) return;
    const std::uint64_t healed = static_cast<std::uint64_t>(state->current_hp) + amount;
    state->current_hp = static_cast<std::uint32_t>(std::min<std::uint64_t>(healed, state->maximum_hp));
}

void field_revive_status_record(const FieldStatusRecord* record, std::int32_t animation, std::int32_t effect,
                                std::int32_t sound) {
    if (record != nullptr) field_revive_actor(field_status_id(*record), animation, effect, sound);
}

// Skips the test for a battle and a present companion; a missing record is reported by the lookup.
// The checked version filters those cases out quietly first.
void field_raise_companion_intensity_unchecked(std::int32_t amount) {
    const FieldStatusRecord* record = field_find_status_record(k_companion_id);
    if (record == nullptr || record->state == nullptr) return;
    FieldObjectState& state = *record->state;
    std::uint32_t gauge = state.technique_gauge;
    // The gauge fills four times as fast in its first quarter as in its last.
    if (gauge < 256) gauge += static_cast<std::uint32_t>(amount * static_cast<std::int32_t>(4 - gauge / 64));
    state.technique_gauge = static_cast<std::uint16_t>(gauge >= 256 ? 0 : gauge);
}

void field_raise_companion_intensity(std::int32_t amount) {
    if (companion_status() != nullptr) field_raise_companion_intensity_unchecked(amount);
}
