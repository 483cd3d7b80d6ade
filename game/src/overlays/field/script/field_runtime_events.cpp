// Record lookups, events, interactions, the talk window, the party's script control, leaving the
// scene, text macros and the coordinate panel's labels.
#include <cstring>

#include "core/game_diagnostic.h"
#include "field/quick_rooms.h"
#include "main/main_globals.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_party_packages.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_world.h"
#include "overlays/field/records/field_interface_records.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/scene/field_scene_state.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script.h"
#include "overlays/field/script/field_script_calls.h"
#include "overlays/field/script/field_text_calls.h"
#include "remaster/remaster_text.h"

namespace {

// Delivers events to records and starts interactions. An event is either queued, one per record,
// for the next update, or run at once on the record's own script context. An interaction takes one
// of two paths from its script number: bit 15 starts an event script on the runtime's context,
// which the per-frame update then runs, and otherwise a talk window opens with that string. Both
// paths announce themselves to the scene records through event 13. The record count, party mode,
// battle and talking flags share the context's single state word.
constexpr std::int32_t k_interaction_notice = 13;
constexpr std::int32_t k_facing_flag = 0x40;


bool in_use(const FieldActorRecord& record) { return (record.flags & FIELD_RECORD_ACTIVE) != 0; }

std::int32_t read_var(std::int32_t reference) { return field_get_script_var(0, reference); }

/// The scene's event script `index` (bit 15 ignored) and the area it is read from.
const std::uint8_t* event_script(std::uint32_t index, const std::uint8_t** start, const std::uint8_t** end) {
    field_script_event_area(start, end);
    return field_script_event_start(index & 0x7fff);
}

/// A party member's event script and its script page.
const std::uint8_t* party_script(std::int32_t id, std::int32_t event, const std::uint8_t** start,
                                 const std::uint8_t** end) {
    const std::uint8_t* page = field_get_party_script_page(id);
    const std::uint8_t* script = field_get_party_event_script(id, static_cast<std::uint16_t>(event));
    constexpr std::ptrdiff_t k_page_bytes = 4096;
    // The script must start inside the member's 4096-byte page. On failure the outputs keep their
    // old values, so callers test the result first.
    if (page == nullptr || script == nullptr || script < page || script >= page + k_page_bytes) return nullptr;
    *start = page;
    *end = page + k_page_bytes;
    return script;
}

}  // namespace


// The context's bit fields and the party.

std::uint32_t& field_runtime_state(void) { return reinterpret_cast<std::uint32_t&>(g_field_runtime->state); }

// A slot is occupied when its name's first byte is not zero. Missing game data or a slot outside
// 0-2 counts as empty.
bool field_runtime_member_present(std::int32_t k) {
    return g_field_game_state != nullptr && k >= 0 && k <= 2 && g_field_game_state->characters[k].name[0] != 0;
}

// Includes the three party records. Without a context the count is 0, so loops over the records do
// nothing.
std::uint32_t field_runtime_actor_count(void) {
    return g_field_runtime != nullptr ? field_runtime_state() & FIELD_STATE_ACTOR_COUNT : 0;
}

std::int32_t field_runtime_party_mode(void) {
    return g_field_runtime != nullptr ? static_cast<std::int32_t>((field_runtime_state() >> FIELD_STATE_PARTY_MODE_SHIFT) & 3) : 0;
}

// The mode is cut to two bits so that it cannot spill into the talking flag at bit 19; mode 3 sets
// 0x60000.
void field_runtime_set_party_mode(std::int32_t mode) {
    if (g_field_runtime == nullptr) return;
    field_runtime_state() = (field_runtime_state() & ~(3u << FIELD_STATE_PARTY_MODE_SHIFT)) |
                   ((static_cast<std::uint32_t>(mode) & 3) << FIELD_STATE_PARTY_MODE_SHIFT);
}

bool field_runtime_battle_active(void) {
    return g_field_runtime != nullptr && (field_runtime_state() & FIELD_STATE_BATTLE_ACTIVE) != 0;
}

void field_runtime_notify_records(std::int32_t argument) {
    // Reaches party and scene records but not the event records. A record that does not enable
    // event 13, or still has an event waiting, misses the notice.
    const std::uint32_t count = field_runtime_actor_count();
    for (std::uint32_t i = 0; i < count && i < FIELD_RUNTIME_RECORDS; ++i)
        field_queue_actor_event(g_field_runtime->actors[i].id, k_interaction_notice, argument);
}

// Events.

std::int32_t field_queue_actor_event(std::int32_t owner_id, std::uint32_t event, std::int32_t argument) {
    FieldActorRecord* record = field_find_actor_record_or_default(owner_id);
    if (record == nullptr) return -1;
    // A record holds a single waiting event: a second one is refused rather than replacing the
    // first.
    if ((record->enabled_events & (1u << (event & 31))) == 0 || record->event != FIELD_EVENT_NONE) return -1;
    record->event = static_cast<std::uint8_t>(event);
    // Only the low 8 bits are kept, so an argument of -2 arrives as 254.
    record->event_argument = static_cast<std::uint8_t>(argument);
    return static_cast<std::int32_t>(event);
}

// Runs the event immediately, whatever is waiting in the record. The result is the event number,
// or -1 when it is out of range, not enabled or has no usable script.
std::int32_t field_run_actor_event(std::int32_t owner_id, std::int32_t event, std::int32_t argument) {
    if (event < 0 || event > 15) return -1;
    FieldActorRecord* record = field_find_actor_record_or_default(owner_id);
    if (record == nullptr || (record->enabled_events & (1u << event)) == 0) return -1;
    // The owner is the id that was asked for, not the record's own. An unmatched id therefore runs
    // on event record 129 but still acts for the caller's id.
    field_script_set_owner(&record->script, owner_id);
    const std::uint8_t* start = nullptr;
    const std::uint8_t* end = nullptr;
    const std::uint8_t* script;
    // During a battle the party members take their event scripts from their own script pages
    // instead of the scene's.
    if (owner_id >= 0 && owner_id <= 2 && field_runtime_battle_active()) {
        script = party_script(owner_id, event, &start, &end);
    } else {
        if (record->scripts[event] == FIELD_SCRIPT_NONE) return -1;
        script = event_script(record->scripts[event], &start, &end);
    }
    // A script that lies outside its area is refused like a missing one.
    if (script == nullptr) return -1;
    FieldScriptState& context = record->script;
    // A script already in progress is kept beneath a new frame; if the frame cannot be pushed, the
    // event is refused and that script stays as it was.
    if (field_script_has_script(&context) && !field_script_push_event_frame(&context, record->id, event)) return -1;
    field_script_start_frame(&context, script, 0, start, end);
    // Stored just before the run so that the script can read it, and zeroed again afterwards.
    record->event_argument = static_cast<std::uint8_t>(argument);
    field_script_run(&context);
    // This also drops an event that was queued on the same record while the script ran.
    record->event = FIELD_EVENT_NONE;
    record->event_argument = 0;
    return event;
}

// Interactions and the talk window.

std::int32_t field_start_interaction(std::int32_t actor_id, std::int32_t script) {
    sov_quick_rooms_not_a_room_change();
    FieldRuntimeContext* runtime = g_field_runtime;
    // Nothing may start while a scene change is requested or variable 0x0fe1 is set, since the
    // scene is about to go or interactions are held off.
    if (runtime == nullptr || (script & 0xffff) == FIELD_SCRIPT_NONE ||
        (static_cast<std::uint32_t>(runtime->transition) & FIELD_TRANSITION_REQUESTED) != 0 || read_var(0x0fe1) != 0)
        return 0;
    FieldActorRecord* record = field_find_actor_record(actor_id);
    if (record == nullptr || (record->flags & (FIELD_RECORD_SPAWNED | FIELD_RECORD_SCRIPT_ONLY)) != 0) return 0;
    // The number field_install_actor_action took from the layout's source; 0 means there is no
    // entry to unlock.
    const std::uint32_t source = (record->flags >> 4) & 0x3ff;
    if (source != 0) field_unlock_encyclopedia_entry(source);
    const bool event = (script & 0x8000) != 0;
    const std::uint8_t* start = nullptr;
    const std::uint8_t* end = nullptr;
    const std::uint8_t* code = nullptr;
    if (event) {
        // There is one interaction context, so a second event script is refused while the first is
        // present. This is settled before actors and records are disturbed.
        if (field_script_has_script(&runtime->script)) return 0;
        // A script outside the section is refused like a missing one.
        code = event_script(static_cast<std::uint32_t>(script), &start, &end);
        if (code == nullptr) return 0;
    }
    for (int k = 0; k < 3; ++k)
        if (in_use(runtime->actors[k])) field_start_actor_script(k, 0);
    const std::uint32_t count = field_runtime_actor_count();
    // Party records are skipped. The argument tells a record its part: 128 for the one addressed
    // and 129 for the others in an event, 131 and 132 in a talk.
    for (std::uint32_t i = 3; i < count && i < FIELD_RUNTIME_RECORDS; ++i) {
        const FieldActorRecord& other = runtime->actors[i];
        const bool talker = other.id == actor_id;
        field_queue_actor_event(other.id, k_interaction_notice, event ? (talker ? 128 : 129) : (talker ? 131 : 132));
    }
    if (event) {
        g_field_interaction_active = 1;
        field_script_set_owner(&runtime->script, actor_id);
        // The script shares the addressed record's local variables, so it sees the same values as
        // that record's own scripts.
        field_script_set_local_base(&runtime->script, field_script_local_base(&record->script));
        // Only prepares the script; update_interaction runs it from the next time it is called.
        field_script_start_frame(&runtime->script, code, 0, start, end);
        return -1;
    }
    // Lets update_interaction watch for the text to close and send the ending notice.
    field_runtime_state() |= FIELD_STATE_TALKING;
    auto speaker = static_cast<std::uint32_t>(actor_id);
    // These values ask field_resolve_talk_window to choose: the plane from the speaker's position,
    // the portrait from its record, and the selector from the current talk window.
    std::int32_t plane = 255;
    std::int32_t portrait = 254;
    std::int32_t selector = 255;
    field_resolve_talk_window(&speaker, &plane, &portrait, &selector);
    field_open_text_window(plane, selector, actor_id, portrait);
    field_set_text_window_string(plane, script & 0xffff, 1);
    return -1;
}

void field_resolve_talk_window(std::uint32_t* actor_id, std::int32_t* plane, std::int32_t* portrait,
                               std::int32_t* selector) {
    // Kept because the caller's id may be replaced by 0 below, while the portrait still belongs to
    // the original record.
    const std::uint32_t given = *actor_id;
    std::int32_t z = 0;
    std::int32_t facing = 0;
    if (given > 127) {
        *actor_id = 0;
    } else {
        const std::int32_t index = field_lookup_actor(static_cast<std::int32_t>(given));
        // An actor that is not found leaves z and facing at 0, which counts as not facing left.
        if (index >= 0 && index < field_actor_count) {
            z = g_field_actors[index].z;
            facing = g_field_actors[index].direction;
        }
    }
    const bool faces_left = facing >= 65 && facing <= 192;
    std::int32_t flag = 0;
    std::int32_t resolved_plane;
    if (*plane == 255) {
        const std::int32_t view_z = g_field_runtime != nullptr ? g_field_runtime->view_z : 0;
        // 0xc000 is 192 whole units. With view_z at 0x1000, a speaker at z 0xd000 gets plane 1 and
        // one at 0xcfff gets plane 0.
        resolved_plane = z - view_z >= 0xc000 ? 1 : 0;
        flag = faces_left ? k_facing_flag : 0;
    } else {
        // In a given plane, bit 7 suppresses the facing flag, bit 6 forces it, and with neither it
        // follows the actor. So 0x81 is plane 1 without the flag and 0x41 is plane 1 with it.
        if ((*plane & 0x80) == 0) flag = (*plane & 0x40) != 0 ? k_facing_flag : faces_left ? k_facing_flag : 0;
        resolved_plane = *plane & 3;
    }
    *plane = resolved_plane;
    // Bits 8-9 remember the plane; the low byte, which holds the current selector, is kept.
    if (g_field_runtime != nullptr)
        g_field_runtime->talk_window = static_cast<std::int32_t>(
            (static_cast<std::uint32_t>(g_field_runtime->talk_window) & ~(3u << 8)) |
            (static_cast<std::uint32_t>(resolved_plane) << 8));
    if (*portrait == 255) {
        *portrait = -1;
    } else if (*portrait == 254) {
        const FieldActorRecord* record = field_find_actor_record(static_cast<std::int32_t>(given));
        *portrait = record == nullptr || record->selector == 255 ? -1 : record->selector;
    }
    // The facing travels in bit 6 of the portrait number: portrait 0x12 becomes 0x52.
    if (*portrait != -1) *portrait |= flag;
    if (*selector == 255)
        *selector = g_field_runtime != nullptr ? static_cast<std::int32_t>(g_field_runtime->talk_window & 0xff) : 0;
    // Each mask bit stands for one plane. A mask of 2 would allow a portrait on plane 1 and drop
    // it on plane 0.
    const std::uint8_t mask = g_field_talk_plane_masks[*selector & 15];
    if (((mask >> (resolved_plane & 7)) & 1) == 0) *portrait = -1;
}
