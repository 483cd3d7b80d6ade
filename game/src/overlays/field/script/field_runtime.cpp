// The runtime context's set-up from the layout records, the per-frame update and the per-actor
// record update.
#include <cstddef>
#include <cstring>

#include "core/game_diagnostic.h"
#include "core/game_random.h"
#include "field/quick_rooms.h"
#include "main/audio/sound_calls.h"
#include "main/game_state.h"
#include "main/main_globals.h"
#include "mods/switches.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/field_bytes.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_world.h"
#include "overlays/field/records/field_interface_records.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/scene/field_scene_change.h"
#include "overlays/field/scene/field_scene_file.h"
#include "overlays/field/scene/field_scene_state.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script.h"
#include "overlays/field/script/field_script_calls.h"
#include "overlays/field/script/field_text_calls.h"
#include "remaster/remaster_text.h"

// Turns a scene's layout records into actor and event records, then feeds those records events and
// runs their scripts as frames pass. Layout index 0 builds the shared context, so it must be
// installed before the other layouts. From then on field_runtime_update advances the scene change,
// positions, trigger regions and interaction, while field_update_actor_record serves one actor per
// call. They meet in g_field_runtime, whose state word holds the record count and mode bits and
// whose transition word holds the scene change in progress.
extern SceneState* g_field_scene_state;
extern std::int32_t g_pending_game_state;

namespace {

constexpr std::int32_t k_diagnostic = 0x8001;
constexpr std::int32_t k_event_in_view = 2;
constexpr std::int32_t k_event_out_of_view = 3;
constexpr std::int32_t k_event_idle = 8;
constexpr std::int32_t k_event_frame = 14;
constexpr std::int32_t k_event_installed = 15;
constexpr std::uint32_t k_trigger_region_bytes = 12;
constexpr int k_trigger_regions = 32;
constexpr std::uint32_t k_golem_color_shift = 28;  ///< layout `control` bits 28-29
constexpr std::int32_t k_scene_world_map = 0xffff;
constexpr std::int32_t k_scene_title = 0xfffe;

// Gives an unsigned view of the signed field, so that bit 31 can be tested and set like the other
// flags.
std::uint32_t& transition_word(void) { return reinterpret_cast<std::uint32_t&>(g_field_runtime->transition); }

void set_var(std::int32_t reference, std::int32_t value) { field_set_script_var(0, static_cast<std::uint32_t>(reference), value); }

void run_if_scripted(FieldScriptState& context) {
    if (field_script_has_script(&context)) field_script_run(&context);
}

// Leaves flags, enabled_events and the script state alone; callers set those separately.
void reset_record(FieldActorRecord& record, std::int32_t id, std::int32_t selector) {
    record.id = static_cast<std::uint8_t>(id);
    record.selector = static_cast<std::uint8_t>(selector);
    record.event = FIELD_EVENT_NONE;
    for (std::uint16_t& script : record.scripts) script = FIELD_SCRIPT_NONE;
}

// The table opens with 16-bit offsets counted from its own start, and the names follow. Both the
// offset entry and the offset it holds must lie inside the table, otherwise the result is null.
// With 76 bytes, index 37 is the last whose entry fits (2 * 37 + 2 = 76).
const std::uint8_t* weekday_name(std::uint32_t weekday) {
    constexpr std::size_t k_table = sizeof g_field_weekday_names;
    if (2 * static_cast<std::size_t>(weekday) + 2 > k_table) return nullptr;
    const auto offset = static_cast<std::int16_t>(field_u16_at(g_field_weekday_names + 2 * weekday));
    if (offset < 0 || static_cast<std::size_t>(offset) >= k_table) return nullptr;
    return g_field_weekday_names + offset;
}

// The global pointers come first because the helpers below, field_runtime_state among them, reach
// the context through them.
void set_up_context(void) {
    g_field_game_state = &g_saved_game.layout;
    g_field_runtime = &g_field_runtime_context;
    g_field_scene_state = field_scene_state();
    FieldRuntimeContext* runtime = g_field_runtime;
    auto* tail = reinterpret_cast<std::uint8_t*>(&runtime->state);
    // Only the members from state onward are cleared; whatever precedes state in the context
    // survives a new set-up.
    std::memset(tail, 0, sizeof(FieldRuntimeContext) - offsetof(FieldRuntimeContext, state));
    runtime->fade_timer = 16;
    runtime->scene_entry = -1;
    runtime->fade_color = 0;
    field_script_reset_areas();
    SavedGameLayout& game = *g_field_game_state;
    // Characters 0, 1 and 2 take macro slots 15, 14 and 13.
    for (int k = 0; k < 3; ++k) field_set_text_macro(15 - k, game.characters[k].name, 21);
#if SOV_JP
    field_set_text_macro(12, weekday_name(game.control.weekday), 10);
#else
    field_set_text_macro(12, weekday_name(game.control.weekday), 255);
    set_var(0x0a03, field_get_script_var(0, 0x0a02) != 0 ? 1 : game.characters[1].info.kind.pad_controlled);
#endif
    static constexpr std::int32_t k_party_bases[3] = {48, 49, 56};
    for (int k = 0; k < 3; ++k) {
        FieldActorRecord& record = runtime->actors[k];
        record.flags = FIELD_RECORD_ACTIVE;
        reset_record(record, k, 0x80 + k);
        field_script_set_local_base(&record.script, k_party_bases[k]);
    }
    // The state word was just zeroed, so the record count becomes 3 for the party and new_record
    // hands out index 3 first.
    field_runtime_state() += 3;
    field_script_set_local_base(&runtime->actors[3].script, 127);
    // Continues downward from record 3's 127: record 4 gets 126 and record 15 gets 115. A record
    // claimed by a layout is given another base when it is installed.
    for (int r = 4; r < FIELD_RUNTIME_RECORDS; ++r) field_script_set_local_base(&runtime->actors[r].script, 130 - r);
    // The next local base to hand out; field_install_actor_action advances it for each record it
    // installs.
    runtime->locals[0] = 64;
    // Selector 255 marks the event records as having no portrait, which field_resolve_talk_window
    // tests for.
    for (int e = 0; e < 2; ++e) reset_record(runtime->events[e], FIELD_EVENT_RECORD_FIRST + e, 255);
    // A one-shot request: the flag is cleared as it is served, so later set-ups keep the words.
    if (game.control.reset_words) {
        game.control.reset_words = 0;
        std::memset(game.words, 0, 8 * sizeof game.words[0]);
        set_var(0x00fa, sov_native_rand() & 0xff);
    }
    if (game.control.placed_land_count >= 18) set_var(0x0a00, 1);
    set_var(0x429c, game.control.weekday);
    const std::uint32_t land = g_current_land;
    for (int i = 0; i < 8; ++i) {
        // A land or level outside its table counts as 0 instead of being read. The eight results
        // go to references 0x4300, 0x4304 and so on up to 0x431c.
        const std::uint32_t level = land < FIELD_LAND_RECORD_COUNT ? game.lands[land].levels[i] : 0;
        set_var(0x4300 + 4 * i, level < sizeof g_field_element_level_by_land_level ? g_field_element_level_by_land_level[level] : 0);
    }
    set_var(0x5320, field_get_land_distance(static_cast<std::int32_t>(land)));
    set_var(0x5328, static_cast<std::int32_t>(land));
    if (game.characters[1].name[0] != 0 && field_get_script_var(0, 0x2f08) == 255)
        record_game_diagnostic(k_diagnostic, 800, 1, 0);
    if (game.characters[2].name[0] != 0 && field_get_script_var(0, 0x2f00) == 255)
        record_game_diagnostic(k_diagnostic, 800, 2, 0);
}

/// The next free scene record, marked active with the record's id and trigger group; null (with the
/// "no record free" diagnostic) when all 16 are in use.
FieldActorRecord* new_record(std::int32_t record_index, std::uint32_t trigger_group) {
    // The count includes the three party records, which leaves 13 records for the scene.
    const std::uint32_t count = field_runtime_state() & FIELD_STATE_ACTOR_COUNT;
    if (count >= FIELD_RUNTIME_RECORDS) {
        record_game_diagnostic(k_diagnostic, 1, 1, 1);
        return nullptr;
    }
    field_runtime_state() += 1;
    FieldActorRecord& record = g_field_runtime->actors[count];
    record.flags = (record.flags & ~FIELD_RECORD_TRIGGER_GROUP) | FIELD_RECORD_ACTIVE | (trigger_group & 0xf);
    // The id follows the layout index, not the slot. If layouts 0 and 1 are refused, layout 2
    // takes slot 3 but has id 5, so records must be looked up by id.
    record.id = static_cast<std::uint8_t>(record_index + 3);
    return &record;
}


/// Region i of the trigger table when it lies in the kept records.
const std::uint8_t* trigger_region(const std::uint8_t* table, std::uint32_t i) {
    // Regions are 12 bytes each after a 4-byte header, so region 2 starts at byte 28. The sum is
    // 64-bit so that a large index cannot wrap, and the whole region has to fit before the
    // resource's end.
    const std::uint8_t* end = field_script_resource_end(table);
    const std::uint64_t at = 4 + static_cast<std::uint64_t>(i) * k_trigger_region_bytes;
    if (end == nullptr || at + k_trigger_region_bytes > static_cast<std::uint64_t>(end - table)) return nullptr;
    return table + at;
}

void update_trigger_regions(void) {
    const std::uint8_t* table = g_field_runtime->trigger_table;
    // Region 0 fitting also proves that the header is readable, so this test has to precede the
    // read of the count.
    if (table == nullptr || trigger_region(table, 0) == nullptr) return;
    const std::uint32_t count = field_u16_at(table + 2);
    const std::uint16_t x = g_field_player_map_position[0];
    const std::uint16_t z = g_field_player_map_position[1];
    // Region bits are one 32-bit mask: regions past the 32nd have no bit and never trigger.
    for (std::uint32_t i = 0; i < count && i < k_trigger_regions; ++i) {
        const std::uint8_t* region = trigger_region(table, i);
        if (region == nullptr) return;
        const std::uint32_t bit = 1u << i;
        // A region whose bit is set is skipped, so standing inside it does not start its command
        // again every frame.
        if (g_field_runtime->triggered_regions & bit) continue;
        // Minimum x and z, then maximum x and z, in whole units. Both limits belong to the region.
        if (x < field_u16_at(region) || z < field_u16_at(region + 2) || x > field_u16_at(region + 4) ||
            z > field_u16_at(region + 6))
            continue;
        // Set before the command is tried, so the region is used up even if the interaction is
        // refused or the battle is switched off.
        g_field_runtime->triggered_regions |= bit;
        const auto command = static_cast<std::int16_t>(field_u16_at(region + 8));
        // The sign bit picks the kind of command. 0x8005 is negative and goes on as an event
        // script with bit 15 intact, while 0x0005 starts battle group 5.
        if (command < 0) {
            field_start_interaction(0, static_cast<std::uint16_t>(command));
            sov_quick_rooms_walked_in();
        } else if (!sov_native_switch(SOV_SWITCH_NO_REGULAR_BATTLES) || field_group_has_boss(command)) {
            field_battle_start(command);
        }
        // At most one region fires per frame; where regions overlap, the earlier one in the table
        // goes first.
        return;
    }
}

// The first call after a request starts the fade and the later ones count it down. FINISHED only
// marks the end: field_runtime_update leaves the scene on its next call.
void update_transition(void) {
    FieldRuntimeContext* runtime = g_field_runtime;
    std::uint32_t& transition = transition_word();
    if (transition & FIELD_TRANSITION_FADE_STARTED) {
        // The test comes before the decrement, so a timer of 2 finishes on the third call.
        if (runtime->fade_timer < 1) transition |= FIELD_TRANSITION_FINISHED;
        runtime->fade_timer -= 1;
        return;
    }
    for (int k = 0; k < 3; ++k) field_set_actor_control_mode(k, 2);
    transition |= FIELD_TRANSITION_FADE_STARTED;
    // A timer of 255 means no fade at all.
    if (runtime->fade_timer == 255) {
        transition |= FIELD_TRANSITION_FINISHED;
        return;
    }
    const std::int32_t scene = static_cast<std::int32_t>(transition & 0xffff);
    if (scene != k_scene_title && scene != k_scene_world_map) {
        // The seek is started at the beginning of the fade, ahead of the scene change itself. The
        // two special scene values have no scene resource to seek.
        field_seek_scene_resource(scene & 0x7fff);
        runtime->fade_timer = sov_quick_rooms_exit_fade(runtime->fade_timer);
    } else {
        sov_quick_rooms_not_a_room_change();
    }
    // Three 10-bit colour components are packed from the low bits up.
    const std::uint32_t color = runtime->fade_color;
    field_set_fade_target(static_cast<std::int32_t>(color & 0x3ff), static_cast<std::int32_t>((color >> 10) & 0x3ff),
                          static_cast<std::int32_t>((color >> 20) & 0x3ff), runtime->fade_timer);
    if (scene == k_scene_world_map) {
        sov_sound_fade_song_volume(0, runtime->fade_timer * 4, 0);
        g_field_sound_bank_id = -1;
    }
    runtime->fade_timer = sov_quick_rooms_exit_countdown(runtime->fade_timer + 1);
    // Leaves within this frame instead of waiting for the next update to see FINISHED.
    if (sov_quick_rooms_leave_now()) {
        transition |= FIELD_TRANSITION_FINISHED;
        field_leave_scene();
    }
}

// Must run before the trigger regions are tested, since they read the leader position stored here.
void update_view_and_positions(void) {
    FieldRuntimeContext* runtime = g_field_runtime;
    if (const SceneState* scene = g_field_scene_state) {
        runtime->view_x = -scene->camera_x;
        runtime->view_z = -(scene->camera_y + scene->camera_z);
    }
    for (int k = 0; k < 3; ++k) {
        Vec3i position{};
        // Positions carry 8 fraction bits. The whole units are packed with x in the high half and
        // z in the low half: x 0x1200 and z 0x3400 give 0x00120034. An actor without a position
        // gets -1.
        runtime->actor_positions[k] =
            field_get_actor_position(k, &position) < 0
                ? -1
                : static_cast<std::int32_t>((static_cast<std::uint32_t>(position.x >> 8) << 16) |
                                            (static_cast<std::uint32_t>(position.z >> 8) & 0xffff));
    }
    Vec3i leader{};
    const bool placed = field_get_actor_position(0, &leader) >= 0;
    g_field_player_map_position[0] = placed ? static_cast<std::uint16_t>(leader.x >> 8) : 0;
    g_field_player_map_position[1] = placed ? static_cast<std::uint16_t>(leader.z >> 8) : 0;
}

// An interaction's end is noticed by polling, on a frame where its script is no longer there.
// Records are told 130 when an event script ends and 133 when a talk window closes, matching the
// start notices of field_start_interaction.
void update_interaction(void) {
    FieldRuntimeContext* runtime = g_field_runtime;
    if (field_script_has_script(&runtime->script)) return field_script_run(&runtime->script);
    if (g_field_interaction_active != 0) {
        field_runtime_notify_records(130);
        // While a scene change is requested or variable 0x0fe2 is set, the party stays under
        // script control and this branch is taken again next frame.
        if ((transition_word() & FIELD_TRANSITION_REQUESTED) == 0 && field_get_script_var(0, 0x0fe2) == 0)
            field_end_party_script_control();
    } else if ((field_runtime_state() & FIELD_STATE_TALKING) && field_text_get_status(0) == -1) {
        field_runtime_notify_records(133);
        field_runtime_state() &= ~FIELD_STATE_TALKING;
    }
}

void update_event_record(int which) {
    FieldActorRecord& record = g_field_runtime->events[which];
    const std::int32_t id = FIELD_EVENT_RECORD_FIRST + which;
    run_if_scripted(record.script);
    // An empty event is 255, which field_run_actor_event refuses, so no test is needed here. The
    // event is cleared afterwards because a refused one would otherwise block the queue.
    field_run_actor_event(id, record.event, record.event_argument);
    record.event = FIELD_EVENT_NONE;
    field_run_actor_event(FIELD_EVENT_RECORD_FIRST, k_event_frame, 0);
    record.event = FIELD_EVENT_NONE;
}

}  // namespace

// Set-up and layout records.

void field_install_actor_action(FieldLayoutRecord* layout, std::int32_t record_index) {
    // Comes before the variable test, so the context is set up even when layout 0 itself is
    // refused.
    if (record_index == 0) set_up_context();
    const std::int32_t value = field_get_script_var(0, layout->variable_ref);
    // The limits are inclusive: with 1 to 3, values 0 and 4 are refused. The upper test is
    // unsigned, so a negative value counts as very large.
    if (value < static_cast<std::int32_t>(layout->minimum) || static_cast<std::uint32_t>(value) > layout->maximum) {
        layout->control &= ~FIELD_RECORD_ACTIVE;
        return;
    }
    FieldRuntimeContext* runtime = g_field_runtime;
    // For example, control 0x00021204 holds group 4, kind 0, selector 0x12 and two local slots
    // (bits 16-23).
    const std::uint32_t kind = (layout->control >> 4) & 0xf;
    const std::uint32_t selector = (layout->control >> 8) & 0xff;
    const std::uint32_t group = layout->control & 0xf;
    std::int32_t action = 0;
    FieldActorRecord* record = nullptr;
    switch (kind) {
    case 0:
    case 7:
        // The group was read above and moves to the record; the layout's low four bits are then
        // cleared.
        layout->control = (layout->control | FIELD_RECORD_ACTIVE) & ~0xfu;
        record = new_record(record_index, group);
        if (record != nullptr)
            record->flags = (record->flags & ~(0x3ffu << 4)) | ((static_cast<std::uint32_t>(layout->source >> 3) & 0x3ff) << 4);
        // The upper bits of source were copied to record flags 4-13, where field_start_interaction
        // finds the encyclopedia entry. Source 43 splits into entry 5 and a remaining source of 3.
        layout->source &= 7;
        // A colourless golem layout takes the colour of the golem that last left (bits 4-7).
        if (kind == 7 && ((layout->control >> k_golem_color_shift) & 3) == 0)
            layout->control |= ((static_cast<std::uint32_t>(g_field_game_state->golem_count >> 4) + 1) & 3)
                               << k_golem_color_shift;
        break;
    case 1:
        layout->control &= ~FIELD_RECORD_ACTIVE;
        if (selector <= 1) field_classify_menu_slots(static_cast<std::int32_t>(selector));
        record = &runtime->events[0];
        record->flags |= FIELD_RECORD_ACTIVE;
        field_runtime_set_party_mode(3);
        field_start_interaction(FIELD_EVENT_RECORD_FIRST, layout->scripts[15]);
        // Script 15 has just been used for the interaction. Emptying it before the scripts are
        // copied keeps the installed event queued at the end from starting it a second time.
        layout->scripts[15] = FIELD_SCRIPT_NONE;
        for (int k = 0; k < 3; ++k)
            if (field_runtime_member_present(k)) field_set_actor_control_mode(k, 2);
        // Set even if the interaction was refused, so that update_interaction still gives the
        // party its control back.
        g_field_interaction_active = 1;
        break;
    case 2:
    case 3:
    case 4:
        layout->control &= ~FIELD_RECORD_ACTIVE;
        // Kinds 2, 3 and 4 configure party records 0, 1 and 2, which already exist, so no scene
        // record is used up.
        record = &runtime->actors[kind - 2];
        record->flags |= FIELD_RECORD_ACTIVE;
        break;
    case 5: {
        // Bit 15 chooses the slot group and bits 8-10 the slot. An empty slot switches the layout
        // off and claims no record.
        const FieldMenuSlotGroup& slots = g_field_game_state->menu_slots[(layout->control >> 15) & 1];
        const FieldMenuSlot& slot = slots.slots[selector & 7];
        if (slot.entry.index == 255 || slot.handle == 0) {
            layout->control &= ~FIELD_RECORD_ACTIVE;
            return;
        }
        if (slot.handle == 1) layout->source = 2;
        else layout->source = static_cast<std::uint16_t>(slot.entry.result_type);
        // The action reaches the record as the argument of its installed event; index 50 gives
        // action 2.
        if (slot.handle == 2) action = static_cast<std::int32_t>(slot.entry.index) - 48;
        record = new_record(record_index, group);
        layout->control = (layout->control & 0x7ffffff0u) | FIELD_RECORD_ACTIVE;
        break;
    }
    case 6:
        layout->control &= ~FIELD_RECORD_ACTIVE;
        record = new_record(record_index, group);
        // Such a record has no actor: the per-actor update stops after its queued event, and
        // interactions with it are refused.
        if (record != nullptr) record->flags |= FIELD_RECORD_SCRIPT_ONLY;
        break;
    default: return;
    }
    if (record == nullptr) return;
    record->selector = static_cast<std::uint8_t>(selector);
    record->event = FIELD_EVENT_NONE;
    record->enabled_events = layout->enabled_events;
    std::memcpy(record->scripts, layout->scripts, sizeof record->scripts);
    std::int32_t& base = runtime->locals[0];
    // Each installed record starts where the previous one's locals end. Starting at 64, layouts
    // asking for 3 and 5 slots get bases 64 and 67, and the next one gets 72.
    field_script_set_local_base(&record->script, base & 0x7f);
    base += static_cast<std::int32_t>((layout->control >> 16) & 0xff);
    // Must follow the copy of enabled_events and the reset of event, because the queue checks
    // both. The event runs at the record's next update.
    field_queue_actor_event(record->id, k_event_installed, action);
}

// The per-frame update.

void field_runtime_update(void) {
    FieldRuntimeContext* runtime = g_field_runtime;
    if (runtime == nullptr) return;
    // Once FINISHED is set, nothing else of the scene is updated.
    if (transition_word() & FIELD_TRANSITION_FINISHED) return field_leave_scene();
    if (transition_word() & FIELD_TRANSITION_REQUESTED) update_transition();
    update_view_and_positions();
    update_trigger_regions();
    update_interaction();
    update_event_record(0);
    update_event_record(1);
    if (field_runtime_state() & FIELD_STATE_BATTLE_ACTIVE) field_tick_battle_status();
    runtime->frame_count += 1;
}

// Uses the exact lookup, so an unknown id is ignored rather than falling back to event record 129.
void field_update_actor_record(std::int32_t id) {
    FieldActorRecord* record = field_find_actor_record(id);
    if (record == nullptr || (record->flags & FIELD_RECORD_ACTIVE) == 0) return;
    field_run_actor_event(id, record->event, record->event_argument);
    // Clears an event that was refused too, leaving the record free to accept another.
    record->event = FIELD_EVENT_NONE;
    if (record->flags & FIELD_RECORD_SCRIPT_ONLY) return;
    Vec3i position{};
    field_get_actor_position(id, &position);
    const auto x = static_cast<std::uint32_t>(position.x);
    const auto z = static_cast<std::uint32_t>(position.z);
    const auto view_x = static_cast<std::uint32_t>(g_field_runtime->view_x);
    const auto view_z = static_cast<std::uint32_t>(g_field_runtime->view_z);
    const bool in_view = view_x < x && x < view_x + 320 && view_z < z && z < view_z + 448;
    field_run_actor_event(id, in_view ? k_event_in_view : k_event_out_of_view, 0);
    field_run_actor_event(id, k_event_frame, 0);
    // The idle event is sent only when none of the events above left a script behind and no older
    // one is still going.
    if (field_script_has_script(&record->script)) field_script_run(&record->script);
    else field_run_actor_event(id, k_event_idle, 0);
}
