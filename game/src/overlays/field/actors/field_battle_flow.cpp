/*
 * Carries a field battle from its start to the return of control, by changing the runtime's state
 * word, the actors' control modes and the event scripts. Starting a battle stores its group in the
 * top byte of the state word, then switches the active group, which takes the snapshots and
 * gathers the party. Suspending it switches to group 0, which raises g_field_actions_limited and
 * so starts the wait in field_update_battle_end. Ending it wipes the group byte, so a suspension,
 * which finds its monsters through that byte, has to come first. Records 0 to 2 are the party;
 * group records are looked for from 3 on.
 */
#include "overlays/field/actors/field_battle_flow.h"

#include <algorithm>
#include <iterator>

#include "main/main_globals.h"
#include "mods/mods_host.h"
#include "mods/switches.h"
#include "main/audio/sound_calls.h"
#include "overlays/field/actors/field_actor_control.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_keys.h"
#include "overlays/field/actors/field_actor_operations.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/actors/field_state_bits.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/records/field_battle.h"
#include "overlays/field/records/saved_game.h"
#include "overlays/field/render/field_frame_quad_calls.h"
#include "overlays/field/runtime/field_battle_entry.h"
#include "overlays/field/runtime/field_battle_rules.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script.h"
#include "overlays/field/world/field_camera.h"

namespace {

// The last argument passed with this event tells the stage: 0 at the start, 1 at the end, 3 on
// suspension.
constexpr std::int32_t k_battle_event = 13;
constexpr std::int32_t k_battle_ai_event = 15;
constexpr std::int32_t k_party = 3;
constexpr std::uint32_t k_group_shift = 24;
constexpr std::uint32_t k_no_collision = 0x80u << 16;
constexpr std::uint32_t k_felled = 1u << 9;
// The low 24 bits of hp_display hold the number; the bits above are flags, with bit 31 marking a
// boss.
constexpr std::uint32_t k_hp_value = 0x00FFFFFFu;
constexpr std::uint32_t k_boss = 0x80000000u;
constexpr std::int32_t k_body_slot = 64;
constexpr std::uint32_t k_hiding_objects = 0xFFu << 8;
constexpr std::uint16_t k_all_events = 0xFFFF;
constexpr std::uint16_t k_gathering = 0xFFFF;
/// Field songs of battle scenes: their song fades out when a battle ends.
constexpr std::int32_t k_battle_songs[] = {3, 34, 35, 37, 43, 45, 46, 47};
constexpr std::int32_t k_song_fade_ticks = 64;

// Gives 0 without a runtime, so loops bounded by it never touch the null pointer, and never
// exceeds the size of the record array.
std::uint32_t actor_records(void) {
    return g_field_runtime != nullptr ? std::min<std::uint32_t>(field_runtime_actor_count(), FIELD_RUNTIME_RECORDS) : 0;
}
bool pad_controlled(std::int32_t m) { return g_saved_game.layout.characters[m].info.kind.pad_controlled != 0; }
bool member_active(std::int32_t m) { return (g_field_player_records[m].head & 1) != 0; }
// The shift is done unsigned so that a group of 128 or more stays positive: 0x85000000 gives 133.
std::int32_t runtime_group(void) {
    return g_field_runtime != nullptr ? static_cast<std::int32_t>(static_cast<std::uint32_t>(g_field_runtime->state) >> k_group_shift) : 0;
}

/// A running battle's monsters, handed on record by record.
template <typename Visit>
void for_each_group_record(std::int32_t group, Visit visit) {
    // The bound is asked for again on each pass, because a visit can run event scripts.
    for (std::uint32_t i = k_party; i < actor_records(); ++i) {
        const FieldActorRecord& record = g_field_runtime->actors[i];
        if (static_cast<std::int32_t>(record.flags & FIELD_RECORD_TRIGGER_GROUP) == group) visit(record);
    }
}

// Runs before the battle entry begins, so the stored totals are those from before the fight, and
// the pickup counts start from zero.
void take_snapshots(void) {
    const SavedGameLayout& game = g_saved_game.layout;
    for (int m = 0; m < k_party; ++m) {
        g_field_experience_snapshot[m] = static_cast<std::int32_t>(game.characters[m].progress.experience);
        std::fill(std::begin(g_field_player_records[m].pickup_counts), std::end(g_field_player_records[m].pickup_counts), 0);
    }
    g_field_money_snapshot = game.money;
    g_field_menu_locked = 1;
}

void gather_party(void) {
    FieldActor& leader = g_field_actors[0];
    // Bit 7 is dropped and the rest reduced to a stance from 0 to 4: 0x8C becomes 12, then 2.
    field_restart_actor_stance(&leader, (leader.animation & 0x7F) % 5);
    if (g_field_duel_mode != 0) return;
    for (int m = 1; m < k_party; ++m) {
        if (!member_active(m)) continue;
        FieldActor& actor = g_field_actors[m];
        // Members not in input mode get the follow command. One in input mode is routed to the
        // leader instead, and a leave-path command resulting from that is turned into a run.
        if ((actor.control & field_control_mode_mask) != field_control_input) {
            actor.command = FIELD_ACTOR_COMMAND_FOLLOW_LEADER;
            actor.animation_state = k_gathering;
        } else {
            field_route_actor_to_object(&actor, 0, 1);
            if (actor.command == FIELD_ACTOR_COMMAND_LEAVE_PATH) actor.command = FIELD_ACTOR_COMMAND_RUN_PATH;
        }
        g_field_object_parts[m].spawn_flags |= k_no_collision;
    }
}

// Covers all three members, active or not. The felled bit survives here and is cleared only when a
// member is stood up at the close.
void clear_party_for_close(void) {
    for (int m = 0; m < k_party; ++m) {
        FieldObjectState& state = g_field_object_states[m];
        state.tint_timer = 0;
        state.flags &= k_felled;
        state.movement &= ~field_movement_invulnerable;
        state.contact &= ~(field_contact_no_hit_test | field_contact_targeted);
        FieldActorSlot& body = g_field_actor_slots[k_body_slot + m];
        body.status &= ~k_hiding_objects;
        field_stop_actor_slot(&g_field_actors[m], &body, 1);
        state.retry_count = 0;
        g_field_actors[m].variant = 0;
        // Only players 0 and 1 have a history; the call for member 2 returns without effect.
        field_command_history_clear(m);
        field_update_object_effects(m);
    }
}

// Keeps both copies of the HP in step and preserves the flags: a display of 0x80000064 set to 1
// becomes 0x80000001.
void set_hp(FieldObjectState& state, std::uint32_t hp) {
    state.current_hp = hp;
    state.hp_display = (state.hp_display & ~k_hp_value) | (hp & k_hp_value);
}

bool boss_battle(void) {
    for (const FieldStatusRecord& record : g_field_battle->records)
        if ((record.side & 0x40) != 0 && field_status_active(record) && !field_status_ally(record) && record.state != nullptr &&
            (record.state->hp_display & k_boss) != 0)
            return true;
    return false;
}

// A key without a record counts as not script-only, so field_skip_battle may defeat it.
bool script_only(std::int32_t key) {
    const FieldActorRecord* record = field_find_actor_record(key);
    return record != nullptr && (record->flags & FIELD_RECORD_SCRIPT_ONLY) != 0;
}

}  // namespace

void field_battle_start(std::int32_t group) {
    if (g_field_runtime == nullptr) return;
    // The monsters join the group and get their start event before the state word shows an active
    // battle, so these scripts run ahead of that change.
    for_each_group_record(group, [group](const FieldActorRecord& record) {
        field_set_actor_group(record.id, group);
        field_run_actor_event(record.id, k_battle_event, 0);
    });
    // The low 24 bits are kept and the top byte is replaced: 0x02001234 with group 5 becomes
    // 0x05001234, plus the active flag. Only the low eight bits of a group fit here.
    const auto state = static_cast<std::uint32_t>(g_field_runtime->state);
    g_field_runtime->state = static_cast<decltype(g_field_runtime->state)>(
        (state & 0x00FFFFFFu) | FIELD_STATE_BATTLE_ACTIVE | (static_cast<std::uint32_t>(group) << k_group_shift));
    field_set_battle_group(group, nullptr);
    for (int m = 0; m < k_party; ++m) {
        if (pad_controlled(m)) {
            field_set_actor_control_mode(m, field_control_input);
            continue;
        }
        // Events are enabled before the AI event is run on the member. field_battle_end undoes
        // this by clearing the events and scripts again.
        if (FieldActorRecord* record = field_find_actor_record(m)) record->enabled_events = k_all_events;
        field_set_actor_control_mode(m, field_control_scripted);
        field_run_actor_event(m, k_battle_ai_event, 0);
    }
    field_run_actor_event(FIELD_EVENT_RECORD_FIRST, k_battle_event, 0);
    sov_native_mods_hook(SOV_MOD_HOOK_BATTLE_START, 0);
}

// A non-zero mode enters a battle and returns early; 0 leads to the closing steps below.
void field_set_battle_group(std::int32_t mode, const void*) {
    field_clear_actor_texts();
    if (mode != 0) {
        if (g_field_duel_mode != 0) field_begin_duel_intro();
        g_field_active_group = mode;
        field_camera_select_scroll_limits();
        take_snapshots();
        field_begin_battle_entry();
        gather_party();
        return;
    }
    // Has an effect only while the scene is fading; otherwise the animations play on and the
    // closing wait sits them out.
    field_cancel_animation_bindings();
    g_field_restore_group = 0;
    field_battle_setup(0);
    g_field_actions_limited = 1;
    // Zeroed so that quiet frames counted for an earlier battle do not shorten this wait.
    g_field_battle_idle_checks = 0;
    clear_party_for_close();
}

void field_battle_suspend(void) {
    // Marked first, so that a loop such as the one in field_skip_battle sees the stop when a
    // defeat leads here.
    if (g_field_battle != nullptr) g_field_battle->state |= FIELD_BATTLE_STOPPED;
    field_set_battle_group(0, nullptr);
    field_run_actor_event(FIELD_EVENT_RECORD_FIRST, k_battle_event, 3);
    if (g_field_runtime != nullptr)
        for_each_group_record(runtime_group(), [](const FieldActorRecord& record) { field_run_actor_event(record.id, k_battle_event, 3); });
    const bool no_healing = sov_native_switch(SOV_SWITCH_NO_NATURAL_HEALING) != 0;
    for (int key = 0; key < k_party; ++key) {
        FieldObjectState* state = field_find_object_state(key);
        if (state == nullptr) continue;
        // Normally everyone is restored to full. With natural healing off, members still standing
        // keep their HP and only those at 0 are raised.
        if (!no_healing) state->current_hp = state->maximum_hp;
        else if (state->current_hp == 0) field_get_up_without_healing(state);
    }
}

void field_get_up_without_healing(FieldObjectState* state) {
    if (state == nullptr) return;
    std::uint32_t hp = 1;
    // Below a maximum of 8 a quarter would be 1 or 0, so 1 stays: 7 gives 1, 8 gives 2, 200 gives
    // 50.
    if (sov_native_switch(SOV_SWITCH_GET_UP_WITH_QUARTER_HP) != 0 && state->maximum_hp >= 8) hp = state->maximum_hp / 4;
    set_hp(*state, hp);
}

void field_battle_end(void) {
    // Dropped before any end event runs, so scripts started below no longer find a battle.
    g_field_battle = nullptr;
    if (g_field_runtime != nullptr) {
        const auto state = static_cast<std::uint32_t>(g_field_runtime->state);
        g_field_runtime->state = static_cast<decltype(g_field_runtime->state)>(state & ~(FIELD_STATE_BATTLE_ACTIVE | 0xFF000000u));
    }
    for (int m = 0; m < k_party; ++m) {
        if (pad_controlled(m)) {
            field_set_actor_control_mode(m, field_control_input);
            continue;
        }
        if (FieldActorRecord* record = field_find_actor_record(m)) {
            record->enabled_events = 0;
            std::fill(std::begin(record->scripts), std::end(record->scripts), FIELD_SCRIPT_NONE);
        }
        field_set_actor_control_mode(m, field_control_follower);
        field_stop_actor_script(m, 0);
    }
    // Goes to every record, party included, with no group filter; the group byte has already been
    // cleared above.
    for (std::uint32_t i = 0; i < actor_records(); ++i) field_run_actor_event(g_field_runtime->actors[i].id, k_battle_event, 1);
    // Leaving a duel does not touch the music. After other battles the song fades only if it is in
    // the battle list, so a scene's own song plays on.
    if (g_field_duel_mode != 0) {
        g_field_duel_mode = 0;
    } else if (std::find(std::begin(k_battle_songs), std::end(k_battle_songs), g_field_music_id) != std::end(k_battle_songs)) {
        sov_sound_fade_song_volume(0, k_song_fade_ticks, 0);
    }
    sov_native_mods_hook(SOV_MOD_HOOK_BATTLE_END, 0);
}

void field_skip_battle(void) {
    if (g_field_runtime == nullptr || !field_runtime_battle_active() || g_field_battle == nullptr) return;
    // The general switch wins whatever the battle. Without it, the presence of a boss decides
    // which of the other two switches counts.
    const bool win = sov_native_switch(SOV_SWITCH_SKIP_BATTLES) != 0 ||
                     sov_native_switch(boss_battle() ? SOV_SWITCH_WIN_BOSS_BATTLES : SOV_SWITCH_WIN_REGULAR_BATTLES) != 0;
    if (!win) return;
    for (FieldStatusRecord& record : g_field_battle->records) {
        // Checked again for each record, since defeating one can stop the battle and the rest must
        // then be left alone.
        if ((g_field_battle->state & FIELD_BATTLE_STOPPED) != 0) return;
        if ((record.side & 0x40) == 0 || !field_status_active(record) || field_status_ally(record) || record.state == nullptr ||
            record.state->current_hp == 0 || script_only(field_status_id(record)))
            continue;
        // HP is zeroed before the defeat is handled. Records already at 0 are skipped above, so a
        // monster that is down is not defeated a second time.
        record.state->current_hp = 0;
        field_battle_defeat_record(field_status_id(record));
    }
}

void field_battle_scan_actor_objects(void) {
    for (std::uint32_t i = k_party; i < actor_records(); ++i) field_find_object_state(g_field_runtime->actors[i].id);
}
