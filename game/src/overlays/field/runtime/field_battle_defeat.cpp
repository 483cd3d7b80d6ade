// Defeats inside a field battle: a felled monster leaves, a felled party member is knocked out to
// revive later or stands up at once on a revive special, and an emptied side ends the battle.
#include "core/game_diagnostic.h"
#include "main/main_globals.h"
#include "overlays/field/actors/field_actor_keys.h"
#include "overlays/field/actors/field_actor_operations.h"
#include "overlays/field/records/field_battle.h"
#include "overlays/field/records/field_battle_status.h"
#include "overlays/field/records/field_equipment.h"
#include "overlays/field/records/field_item_drops.h"
#include "overlays/field/records/saved_game.h"
#include "overlays/field/runtime/field_battle_private.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script.h"
#include "overlays/field/script/field_script_calls.h"

using namespace field_battle_detail;

namespace {

/// State flags of the status effects and the felled mark.
constexpr std::uint32_t k_effect_bits = 0x7FF;
// This bit lies inside k_effect_bits, so clearing the effects wipes the mark too. Code that wants
// both has to clear first and set the mark afterwards.
constexpr std::uint32_t k_felled = 1u << 9;
constexpr std::uint32_t k_stays_felled_guard = 1u << 16;
constexpr std::uint8_t k_template_stays_felled = 1u << 0;
constexpr std::uint16_t k_carries_revive = 1u << 1;
constexpr std::uint16_t k_quick_revive = 1u << 5;
constexpr std::uint16_t k_no_revive = 1u << 6;
constexpr std::int32_t k_revive_effect = 44;
constexpr std::int32_t k_revive_animation = 30;
constexpr std::int32_t k_revive_wait = 900, k_quick_revive_wait = 450, k_rushed_revive_wait = 15;
constexpr std::int32_t k_rushed_revive_slot = 12;
constexpr std::uint8_t k_revive_special = 88;
constexpr std::uint8_t k_no_special = 255;
constexpr std::uint16_t k_revive_item_effect = 1u << 1;

std::int32_t var(std::int32_t reference) { return field_get_script_var(0, reference); }
void set_var(std::int32_t reference, std::int32_t value) { field_set_script_var(0, reference, value); }

// Takes a monster out of the fight: its script is switched off, its record loses the active flag,
// its defeat starts with the rolled drop, and the monster count falls by one. A record without a
// state skips only the flag changes.
void fell_monster(FieldStatusRecord& record, std::int32_t key) {
    FieldObjectState* state = record.state;
    if (state != nullptr) {
        state->flags &= ~k_effect_bits;
        const auto* templ = static_cast<const std::uint8_t*>(record.templ);
        // The felled mark is kept for a monster when either its own record or its template asks
        // for it.
        if ((record.meta & k_stays_felled_guard) != 0 || (templ != nullptr && (templ[63] & k_template_stays_felled) != 0))
            state->flags |= k_felled;
    }
    field_set_actor_record_script_only(key, 0);
    record.meta &= ~FIELD_STATUS_ACTIVE;
    field_start_actor_defeat_by_key(key, field_roll_defeat_drop(&record));
    set_var(FIELD_VAR_MONSTER_FIGHTERS, var(FIELD_VAR_MONSTER_FIGHTERS) - 1);
}

void fell_party_member(FieldStatusRecord& record, std::int32_t key) {
    // The watch ends even if the member stands up again at once below.
    if (var(FIELD_VAR_WATCHED_RECORD) == key) set_var(FIELD_VAR_WATCHED_RECORD, -1);
    // The counter follows the record's side and not its key, so a member who isn't an ally counts
    // among the monster fighters.
    const std::int32_t side = field_status_ally(record) ? FIELD_VAR_PARTY_FIGHTERS : FIELD_VAR_MONSTER_FIGHTERS;
    std::int32_t standing = var(side);
    // The revive special is spent only by the last fighter standing on the side. With two
    // standing, the member falls in the normal way and keeps the item. Here the count stays 1, so
    // the battle goes on.
    if (standing == 1 && (record.status_flags & k_carries_revive) != 0) {
        field_spawn_shared_animation_actor(key, k_revive_effect);
        if (record.state != nullptr) record.state->current_hp = record.state->maximum_hp;
        field_consume_revive_item(&record);
    } else {
        if (record.state != nullptr) record.state->flags = (record.state->flags & ~k_effect_bits) | k_felled;
        field_start_actor_defeat_by_key(key, -1);
        std::int32_t wait = (record.status_flags & k_quick_revive) != 0 ? k_quick_revive_wait : k_revive_wait;
        const std::int32_t kind = bound_kind();
        // The rushed wait is tested last and replaces either of the other two, but only for action
        // kinds 0 and 1: 900 or 450 becomes 15.
        if (field_count_status_slots(&record, k_rushed_revive_slot) > 0 && (kind == 0 || kind == 1))
            wait = k_rushed_revive_wait;
        // Without a scheduled revive the member is still counted out just below.
        if ((record.status_flags & k_no_revive) == 0) field_schedule_actor_revive(key, k_revive_animation, k_revive_effect, -1, wait);
        --standing;
    }
    set_var(side, standing);
}

}  // namespace

// Keys above 2 are handled as monsters. The side is tested after the counters have changed, so the
// answer already includes this defeat.
std::int32_t field_battle_handle_defeat(FieldStatusRecord* record) {
    if (record == nullptr) return 0;
    const std::int32_t key = field_status_id(*record);
    if (key > 2) fell_monster(*record, key);
    else fell_party_member(*record, key);
    return field_battle_side_defeated(record);
}

// Returns 0 while the record's side still has fighters, 1 when the party is emptied and 2 when the
// monsters are. field_battle_defeat_record passes a nonzero value on as the battle result.
std::int32_t field_battle_side_defeated(const FieldStatusRecord* record) {
    if (record == nullptr) return 0;
    if (field_status_ally(*record)) return var(FIELD_VAR_PARTY_FIGHTERS) == 0 ? 1 : 0;
    return var(FIELD_VAR_MONSTER_FIGHTERS) == 0 ? 2 : 0;
}

void field_battle_finish(std::int32_t result) {
    // Stored before the scene's battle event runs, so that the event can read the result.
    set_var(FIELD_VAR_BATTLE_RESULT, result);
    battle().state |= FIELD_BATTLE_STOPPED;
    field_run_actor_event(k_scene_record, k_battle_event, 1);
}

// A defeat without an action behind it: the record stands as both attacker and target, and the
// descriptor is cleared so that no earlier action stays bound. An unknown key leaves attacker and
// target null.
void field_battle_defeat_record(std::int32_t key) {
    FieldStatusRecord* record = field_find_status_record(key);
    battle().attacker = record;
    battle().target = record;
    battle().descriptor = nullptr;
    if (record == nullptr) return;
    const std::int32_t outcome = field_battle_handle_defeat(record);
    if (outcome != 0) field_battle_finish(outcome);
}

void field_battle_set_watched_record(std::int32_t key) { set_var(FIELD_VAR_WATCHED_RECORD, key); }

// Spends one revive special: the first equipped item with both the effect bit and the special
// loses them, and the search stops there, so a second such item remains for later.
void field_consume_revive_item(FieldStatusRecord* record) {
    if (record == nullptr) return;
    const std::int32_t slot = field_status_id(*record);
    // Keys from SAVED_GAME_PARTY_SLOTS up have no character entry in the saved game, and indexing
    // with them would leave the array.
    if (slot >= SAVED_GAME_PARTY_SLOTS) return;
    for (FieldItemRecord& item : g_saved_game.layout.characters[slot].equipment) {
        if (!field_item_present(item) || (item.effect_index & k_revive_item_effect) == 0) continue;
        for (std::uint8_t& special : item.special_ids) {
            if (special != k_revive_special) continue;
            special = k_no_special;
            item.effect_index = 0;
            // The flags are rebuilt after the item is changed, so that they are drawn from the
            // spent item.
            field_rebuild_equipment_status_flags(record);
            return;
        }
    }
}
