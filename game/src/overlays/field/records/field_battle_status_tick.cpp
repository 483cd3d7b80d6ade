// The battle's status tick, once a frame: companion effects of paired party members, natural
// healing, effect timers and, every 16th frame, poison drain and stats drifting back to base.
#include <algorithm>
#include <iterator>

#include "core/game_diagnostic.h"
#include "mods/switches.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/records/field_battle.h"
#include "overlays/field/records/field_battle_calls.h"
#include "overlays/field/records/field_battle_resource.h"
#include "overlays/field/records/field_battle_status.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script.h"
#include "overlays/field/script/field_script_calls.h"

namespace {

constexpr std::int32_t k_bad_data = 0x8001;
constexpr std::int32_t k_too_many_pairs = 111;
constexpr std::uint8_t k_list_end = 255;
constexpr int k_slots = 3;
/// A longer list is a broken one: stop reading it there.
constexpr int k_pairs_read = 16;
constexpr std::int32_t k_full_gauge_variable = 0x0FFD;
constexpr std::uint32_t k_hp_value = 0x00FFFFFFu;
/// Status flags of the state that stop natural healing, and those that drain monsters and party.
constexpr std::uint32_t k_no_healing = 0x391;
constexpr std::uint32_t k_monster_drain = 0x191;
constexpr std::uint32_t k_party_drain = 0x190;
/// Record `status_flags`: bit 0 no natural healing, bit 3 healing whatever the animation.
constexpr std::uint16_t k_never_heals = 1u << 0;
constexpr std::uint16_t k_heals_in_action = 1u << 3;
constexpr std::int32_t k_rest_animation = 49;
constexpr std::int32_t k_hero_id = 0;

// Companion slot codes.
constexpr std::uint8_t k_slot_extra_heal = 1;
constexpr std::uint8_t k_slot_heal_in_action = 2;
constexpr std::uint8_t k_slot_clear_all = 5;
constexpr std::uint8_t k_slot_full_gauge = 6;
constexpr std::uint8_t k_slot_clear_first = 96;
constexpr std::uint8_t k_slot_clear_last = 107;
constexpr std::uint8_t k_slot_raise_first = 112;
constexpr std::uint8_t k_slot_raise_last = 127;
constexpr std::int32_t k_slot_raise_scale = 10;

FieldStatusRecord& record_at(int index) { return g_field_battle_context.records[index]; }

// Rebuilds the slots from nothing each frame, so a pair that has parted loses its effects at once.
// Each pair uses its own position as the slot number and the two members swap abilities: if pair 0
// is records 0 and 1, each gets the other's ability in slot 0.
void fill_companion_slots(void) {
    for (int r = 0; r < SAVED_GAME_PARTY_SLOTS; ++r)
        std::fill(std::begin(record_at(r).status_slots), std::end(record_at(r).status_slots), 0);
    const std::uint8_t* list = field_pair_indicators_get_list();
    if (list == nullptr) return;
    int pairs = 0;
    for (; pairs < k_pairs_read && list[2 * pairs] != k_list_end; ++pairs) {
        const std::uint8_t a = list[2 * pairs], b = list[2 * pairs + 1];
        // Surplus pairs are skipped but still counted, so the diagnostic below can report how many
        // there were.
        if (pairs >= k_slots || a >= FIELD_BATTLE_RECORDS || b >= FIELD_BATTLE_RECORDS) continue;
        record_at(a).status_slots[pairs] = record_at(b).companion_ability;
        record_at(b).status_slots[pairs] = record_at(a).companion_ability;
    }
    if (pairs > k_slots) record_game_diagnostic(k_bad_data, k_too_many_pairs, pairs, 0);
}

// Needs a non-null state for the gauge case. Codes 96-107 map to effects 0-11, so 100 clears
// effect 4; the clear-all code passes 12, the first index beyond the timed effects.
void apply_companion_slots(FieldStatusRecord& record) {
    for (const std::uint8_t code : record.status_slots) {
        if (code == k_slot_clear_all) {
            field_clear_status_effect(&record, FIELD_STATUS_TIMERS);
        } else if (code >= k_slot_clear_first && code <= k_slot_clear_last) {
            field_clear_status_effect(&record, code - k_slot_clear_first);
        } else if (code == k_slot_full_gauge) {
            if (field_status_id(record) == k_hero_id) record.state->technique_gauge = 255;
        } else if (code >= k_slot_raise_first && code <= k_slot_raise_last) {
            // Scale 10 holds a stat at no less than 10/8 of its base, 50 for a base of 40, and is
            // renewed every frame against the drift back. Code 121 becomes selector 9 and raises
            // all stats.
            field_scale_status_stat(&record, code - k_slot_raise_first, k_slot_raise_scale, 0);
        }
    }
}

void heal_naturally(FieldStatusRecord& record, std::uint32_t frame) {
    const std::int32_t id = field_status_id(record);
    FieldObjectState& state = *record.state;
    if (id <= 2 && sov_native_switch(SOV_SWITCH_NO_NATURAL_HEALING)) return;
    if ((record.status_flags & k_never_heals) != 0 || (state.flags & k_no_healing) != 0) return;
    // This slowest rate is the one used when healing goes on during any animation; otherwise only
    // animations 0, 1 and the rest animation heal, and they do so faster.
    std::int32_t multiplier = 8;
    if ((record.status_flags & k_heals_in_action) == 0 && field_count_status_slots(&record, k_slot_heal_in_action) == 0) {
        const std::int32_t animation = field_get_actor_animation(id);
        if (animation == 0 || animation == 1) multiplier = 4;
        else if (animation == k_rest_animation) multiplier = 2;
        else return;
    }
    // With stat 4 at 40, a point comes back every 30 frames at multiplier 8, every 15 at 4 and
    // every 7 at 2. Stats of 100 or more give zero or less, so the floor of 1 below keeps the
    // modulo valid and heals each frame.
    const std::int32_t period = (100 - field_get_status_stat(&record, 4)) * multiplier / 16;
    if (frame % static_cast<std::uint32_t>(std::max(period, 1)) != 0) return;
    field_heal_status(&state, 1);
    // Each slot holding the extra-heal code adds one more point on the same frame.
    if (id <= 2) field_heal_status(&state, static_cast<std::uint32_t>(field_count_status_slots(&record, k_slot_extra_heal)));
}

// A timer of 0 means nothing is running, so effects without a countdown are not ended here. The
// last tick clears the state's flag along with the timer; a value with the top bit set is treated
// as expired at once.
void run_timers(FieldStatusRecord& record) {
    for (int e = 0; e < FIELD_STATUS_TIMERS; ++e) {
        const std::uint16_t timer = record.status_timers[e];
        if (timer == 0) continue;
        record.status_timers[e] = static_cast<std::uint16_t>(timer - 1);
        if (timer == 1 || static_cast<std::int16_t>(timer) < 0) field_clear_status_effect(&record, e);
    }
}

// A maximum of 3200 loses 100 per drain, or 12 for a boss, and at least 1. Draining stops at 1 HP,
// so it never brings a fighter down, and the bits above the 24-bit HP value are preserved. Party
// records have no template, hence the null test.
void drain(FieldStatusRecord& record) {
    FieldObjectState& state = *record.state;
    const bool monster = field_status_id(record) > 2;
    if ((state.flags & (monster ? k_monster_drain : k_party_drain)) == 0) return;
    const auto* templ = static_cast<const std::uint8_t*>(record.templ);
    const bool boss = monster && templ != nullptr && (templ[FIELD_TEMPLATE_FLAGS] & 0x80) != 0;
    std::uint32_t loss = state.maximum_hp >> (boss ? 8 : 5);
    if (loss == 0) loss = 1;
    const std::uint32_t hp = state.current_hp & k_hp_value;
    if (hp <= 1) return;
    state.current_hp = (state.current_hp & ~k_hp_value) | (hp > loss ? hp - loss : 1);
}

// Moves one point per call, so a stat 20 points off its base needs 20 drains' time, 320 frames, to
// return.
void drift_stats(FieldStatusRecord& record) {
    for (int s = 0; s < FIELD_STATUS_STATS; ++s) {
        if (record.stats[s] < record.base_stats[s]) ++record.stats[s];
        else if (record.stats[s] > record.base_stats[s]) --record.stats[s];
    }
}

}  // namespace

// Slots must be filled before anything reads them. Within a record, companion effects come before
// the timers, so an effect they clear has no countdown left to run.
void field_tick_battle_status(void) {
    if (!field_battle_running()) return;
    fill_companion_slots();
    for (int r = 1; r < SAVED_GAME_PARTY_SLOTS; ++r) {
        const std::uint8_t* slots = record_at(r).status_slots;
        if ((slots[0] | slots[1] | slots[2]) != 0) field_run_actor_event(r, 12, 6);
    }
    // Without a runtime the frame counts as 0, which is a multiple of every period, so the
    // 16-frame work below runs too.
    const std::uint32_t frame = g_field_runtime != nullptr ? g_field_runtime->frame_count : 0;
    const bool full_gauge = field_get_script_var(0, k_full_gauge_variable) != 0;
    for (int r = 0; r < FIELD_BATTLE_RECORDS; ++r) {
        FieldStatusRecord& record = record_at(r);
        if (!field_status_active(record) || record.state == nullptr) continue;
        if (full_gauge && field_status_id(record) <= 1) record.state->technique_gauge = 255;
        if (r < SAVED_GAME_PARTY_SLOTS) {
            apply_companion_slots(record);
            heal_naturally(record, frame);
        }
        run_timers(record);
    }
    // Drain and drift share this gate and run after all timers, so an effect that expired on this
    // frame no longer drains.
    if (frame % 16 != 0) return;
    for (FieldStatusRecord& record : g_field_battle_context.records) {
        if (!field_status_active(record) || record.state == nullptr) continue;
        drain(record);
        drift_stats(record);
    }
}
