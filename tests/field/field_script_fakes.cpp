#include "field/field_script_fakes.h"

#include <cstring>

#include "core/game_diagnostic.h"
#include "main/main_globals.h"
#include "mods/switches.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/field_session.h"
#include "overlays/field/records/field_battle_context.h"
#include "overlays/field/records/field_interface_records.h"
#include "overlays/field/scene/field_scene_file.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script.h"
#include "overlays/field/script/field_script_ops.h"
#include "overlays/field/script/field_text_calls.h"
#include "overlays/shop/shop_records.h"

namespace script_fakes {
namespace {

// Shared by the whole file: tests write answers into it through world(), and the fakes below read
// those answers and write the log.
World s_world;
// The saved game that scripts read and write once reset has pointed g_field_game_state here. It is
// separate from g_saved_game, which set_up_script_stage clears.
SavedGameLayout s_game;
// Kept at file scope because g_field_event_scripts and g_field_actor_scripts point into its bytes
// after load_section; a local vector would leave them dangling.
std::vector<std::uint8_t> s_section;
std::vector<std::uint8_t> s_records;

// The calls kept: enough for any test; a script that loops until its step budget runs out makes
// far more, and keeping them all would make its run slow.
constexpr std::size_t k_kept_calls = 4096;

// Drops the entry without a sign once 4096 are kept, so a test that counts entries must stay below
// that number.
void note(const std::string& entry) {
    if (s_world.log.size() < k_kept_calls) s_world.log.push_back(entry);
}

// Builds one log entry from the name and the values in argument order, joined by single spaces:
// call("fade", 1, 2, 3, 30) logs "fade 1 2 3 30", and a call without values logs the bare name.
// Values must be numbers that std::to_string accepts; a std::uint8_t is promoted to int and so
// prints as digits, not as a character.
template <typename... T>
void call(const char* name, T... values) {
    // Repeats the check in note so that a long loop doesn't pay for building strings that would be
    // thrown away.
    if (s_world.log.size() >= k_kept_calls) return;
    std::string entry = name;
    ((entry += " " + std::to_string(values)), ...);
    note(entry);
}

}  // namespace

// The reference stays valid across reset, which assigns a new World into the same object, but
// pointers or iterators into its log and maps do not.
World& world(void) { return s_world; }

// Call this after reset: reset replaces s_world, so positions set earlier would be lost, and it
// also zeroes the runtime context.
void set_up_script_stage(void) {
    g_saved_game.layout = SavedGameLayout{};
    FieldLayoutRecord layout{};
    layout.maximum = 255;
    // Sixteen set bits, one for each of the sixteen entries filled below.
    layout.enabled_events = 0xffff;
    // Entry i holds i, so a script number that turns up in a run tells directly which entry it
    // came from.
    for (std::uint16_t i = 0; i < 16; ++i) layout.scripts[i] = i;
    field_install_actor_action(&layout, 0);
    // Keys 0 and 3 are the two with a position, so field_lookup_actor finds these and answers -1
    // for other keys.
    s_world.positions[0] = {0x1000, 0, 0x2000};
    s_world.positions[3] = {0x3000, 0, 0x800};
}
// The same object the interpreter reaches through g_field_game_state, so a word set here before a
// run is seen by the script, and a script's write is seen here after it.
SavedGameLayout& game(void) { return s_game; }

// Position in an array decides which opcode reaches a handler: k_fixed covers 0x00 to 0x3f, k_pair
// 0x40 to 0x5f and k_ext 0x80 to 0x8f, with the slot counted from the start of each range. Opcode
// 0x4a, for example, is k_pair[0x0a], field_script_start_actor_script. Keep the order when
// editing. An array with too few entries still compiles, and its tail is filled with null, which
// the interpreter treats as an invalid opcode.
void install_handlers(void) {
    static constexpr FieldScriptOp k_fixed[64] = {
        field_script_op_00, field_script_op_01, field_script_op_02, field_script_op_03, field_script_op_04,
        field_script_op_05, field_script_op_06, field_script_op_07, field_script_test_range, field_script_switch,
        field_script_op_0a, field_script_op_0b, field_script_record_bits, field_script_record_bits, field_script_op_0e,
        field_script_op_0f, field_script_op_10, field_script_op_11, field_script_op_12, field_script_op_13,
        field_script_op_14, field_script_wait_text_window, field_script_wait_actor_idle, field_script_op_17,
        field_script_op_18, field_script_op_19, field_script_op_1a, field_script_op_1b, field_script_calculate,
        field_script_op_1d, field_script_op_1e, field_script_op_1f, field_script_op_20, field_script_op_21,
        field_script_op_22, field_script_op_23, field_script_op_24, field_script_op_25, field_script_op_26,
        field_script_op_27, field_script_op_28, field_script_op_29, field_script_op_2a, field_script_op_2b,
        field_script_op_2c, field_script_op_2d, field_script_op_2e, field_script_op_2f, field_script_op_30,
        field_script_op_31, field_script_open_text_window, field_script_show_text, field_script_op_34,
        field_script_op_35, field_script_op_36, field_script_op_37, field_script_op_38, field_script_op_39,
        field_script_op_3a, field_script_op_3b, field_script_op_3c, field_script_op_3d, field_script_op_3e,
        field_script_op_3f};
    static constexpr FieldScriptPairOp k_pair[32] = {
        field_script_set_variable, field_script_op_41, field_script_op_42, field_script_op_43,
        field_script_misc_command, field_script_op_45, field_script_op_46, field_script_op_47,
        field_script_op_48, field_script_op_49, field_script_start_actor_script, field_script_op_4b,
        field_script_op_4c, field_script_op_4d, field_script_start_animation, field_script_op_4f,
        field_script_op_50, field_script_op_51, field_script_op_52, field_script_op_53,
        field_script_op_54, field_script_op_55, field_script_op_56, field_script_op_57,
        field_script_play_sound, field_script_op_59, field_script_op_5a, field_script_op_5b,
        field_script_op_5c, field_script_op_5d, field_script_op_5e, field_script_op_5f};
    static constexpr FieldScriptExtOp k_ext[16] = {
        field_script_op_80, field_script_op_81, field_script_op_82, field_script_op_83, field_script_op_84,
        field_script_op_85, field_script_op_86, field_script_op_87, field_script_op_88, field_script_op_89,
        field_script_op_8a, field_script_op_8b, field_script_op_8c, field_script_op_8d, field_script_op_8e,
        field_script_op_8f};
    // The size copied is that of the source array, so each global table must have at least as many
    // slots as the array here. Copying over all of them also restores slots that a test has set to
    // null.
    std::memcpy(g_field_script_op_table, k_fixed, sizeof k_fixed);
    std::memcpy(g_field_script_pair_op_table, k_pair, sizeof k_pair);
    std::memcpy(g_field_script_ext_op_table, k_ext, sizeof k_ext);
}

// Gives a test a known start whatever ran before it. `widths` must have eight readable bytes, one
// per variable class; the fuzz target passes the first eight bytes of its input. Tests that run
// several cases call this again between them.
void reset(const std::uint8_t widths[8]) {
    // Assigning a default World empties the log and maps and restores answers such as ring_result
    // and boss_group to -1.
    s_world = World{};
    s_game = SavedGameLayout{};
    // Zeroing the raw bytes also clears the script contexts held inside, so call depth is 0 and no
    // frame has a position left from an earlier run.
    std::memset(&g_field_runtime_context, 0, sizeof g_field_runtime_context);
    // Bound anew each time because a test may set this pointer to null to check behaviour without
    // a runtime.
    g_field_runtime = &g_field_runtime_context;
    g_field_game_state = &s_game;
    g_field_script = nullptr;
    g_field_interaction_active = 0;
    std::memcpy(g_field_script_var_widths, widths, 8);
    install_handlers();
    field_script_reset_areas();
    // These pointers may still refer to bytes of an earlier test's section, so they are cleared
    // until a loader sets them again.
    g_field_event_scripts = nullptr;
    g_field_actor_scripts = nullptr;
    g_field_scene_record_table = nullptr;
    g_field_scene_portraits = nullptr;
    // A status of 0 afterwards means nothing has been reported, which lets a test check that a
    // script ended without a diagnostic.
    record_game_diagnostic(0, 0, 0, 0);
    // Switch settings are global to the process, so one turned on by an earlier test would
    // otherwise change the next.
    for (int id = 0; id < sov_switch_count; ++id) sov_native_switch_set_setting(id, 0);
    std::memset(g_field_talk_plane_masks, 0xff, sizeof g_field_talk_plane_masks);
}

// Copies the code and sets the two globals that bound it: the first at byte 0, the second one past
// the last byte. Three bytes of code put the second pointer at offset 3, and empty code makes both
// equal. The returned pointer holds until the next load_section, whose assignment may move the
// vector's storage.
std::uint8_t* load_section(const std::vector<std::uint8_t>& code) {
    s_section = code;
    g_field_event_scripts = reinterpret_cast<std::uint16_t*>(s_section.data());
    g_field_actor_scripts = reinterpret_cast<std::uint16_t*>(s_section.data() + s_section.size());
    return s_section.data();
}

// Works like load_section for the records: the table pointer marks the start of the copy and the
// portraits pointer its end. It has its own vector, so code and records can be loaded side by
// side.
std::uint8_t* load_record(const std::vector<std::uint8_t>& bytes) {
    s_records = bytes;
    g_field_scene_record_table = reinterpret_cast<std::uint32_t*>(s_records.data());
    g_field_scene_portraits = s_records.data() + s_records.size();
    return s_records.data();
}

// Returns copies in call order. The match is on characters, not whole names, so "fade" also finds
// "fade_song" and "fade_effects" entries; ask for "fade " with the space to get one name. An entry
// shorter than the prefix compares unequal and is left out.
std::vector<std::string> entries(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& e : s_world.log)
        if (e.compare(0, prefix.size(), prefix) == 0) out.push_back(e);
    return out;
}

Diagnostic last_diagnostic(void) {
    // The cast keeps the low 16 bits as an unsigned value, so a status of 0x8001 becomes 32769 and
    // equals the literal 0x8001 in a test instead of a negative number.
    return {static_cast<std::uint16_t>(g_game_diagnostic_status), g_game_diagnostic_code, g_game_diagnostic_arg0,
            g_game_diagnostic_arg1};
}

}  // namespace script_fakes

using script_fakes::call;

// Script commands.
void field_script_command(std::int32_t command, std::int32_t*) { call("command", command); }
// Logs the operation but returns the sum whatever the operation is, so tests can check operands
// and where the result goes, not arithmetic. Adding as unsigned makes overflow wrap: 0x7fffffff
// plus 1 gives the lowest negative value instead of undefined behaviour.
std::int32_t field_script_calc(std::int32_t operation, std::int32_t left, std::int32_t right) {
    call("calc", operation, left, right);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(left) + static_cast<std::uint32_t>(right));
}
void field_script_misc_command(std::int32_t subcommand, std::int32_t argument) { call("misc", subcommand, argument); }

// Actors by key.
FieldObjectState* field_find_object_state(std::int32_t key) {
    // Looked up with find rather than [], which would insert a null entry for each key asked
    // about. The map holds plain pointers, so the test must keep the object alive while scripts
    // run.
    const auto& states = script_fakes::world().object_states;
    const auto it = states.find(key);
    return it == states.end() ? nullptr : it->second;
}
std::int32_t field_get_actor_position(std::int32_t key, Vec3i* position) {
    const auto& positions = script_fakes::world().positions;
    const auto it = positions.find(key);
    // On this path *position is left untouched, so a caller has to check the result before using
    // it.
    if (it == positions.end()) return -1;
    *position = it->second;
    return 0;
}
std::int32_t field_lookup_actor(std::int32_t key) {
    // Both tests must pass: the key needs a position in the World and must lie from 0 to
    // field_actor_count - 1. The key itself is the answer, so key 3 is found as 3.
    return script_fakes::world().positions.count(key) != 0 && key >= 0 && key < field_actor_count ? key : -1;
}
// Only logs the move: World::positions keeps its old value, and a later field_get_actor_position
// still returns that.
std::int32_t field_set_actor_position(std::int32_t key, std::int32_t x, std::int32_t y, std::int32_t z) {
    call("position", key, x, y, z);
    return 0;
}
void field_set_actor_group(std::int32_t key, std::int32_t group) { call("group", key, group); }
// The prefix "control" also matches the "control_animation" entries of field_control_animation, so
// search for "control " with the space.
std::int32_t field_set_actor_control_mode(std::int32_t key, std::int32_t mode) {
    call("control", key, mode);
    return 0;
}
// Logged as "motion", which is the prefix a test has to search for.
std::int32_t field_start_actor_script(std::int32_t key, std::int32_t index) {
    call("motion", key, index);
    return 0;
}
// The script pointer is left out of the entry, since an address differs between runs and could not
// be compared with fixed text.
std::int32_t field_start_actor_private_script(std::int32_t key, const std::uint8_t*) {
    call("private", key);
    return 0;
}
// One value answers for all actors, so a test can't make one idle and another busy at the same
// time.
std::int32_t field_is_actor_idle(std::int32_t) { return script_fakes::world().idle; }
// Shares its value with field_read_actor_binding_state, so setting binding_state changes both
// answers.
std::int32_t field_get_actor_binding_state(std::int32_t) { return script_fakes::world().binding_state; }
std::int32_t field_actor_faces_actor(std::int32_t, std::int32_t) { return script_fakes::world().faces; }
void field_reload_actor(std::int32_t key, std::int32_t entry, std::int32_t slot, std::int32_t package, std::int32_t group,
                        std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t animation, std::int32_t actions) {
    call("reload", key, entry, slot, package, group, x, y, z, animation, actions);
}
void field_reset_actor_at(std::int32_t key, std::int32_t entry, std::int32_t group, std::int32_t x, std::int32_t y,
                          std::int32_t z) {
    call("reset", key, entry, group, x, y, z);
}
void field_clear_actor_record_script_only(std::int32_t key) { call("clear_script_only", key); }
std::int32_t field_stop_actor(std::int32_t key) {
    call("stop", key);
    return 0;
}

// Actor operations.
std::int32_t field_read_actor_binding_state(std::int32_t) { return script_fakes::world().binding_state; }
std::int32_t field_face_actor(std::int32_t actor, std::int32_t target) {
    call("face", actor, target);
    return 0;
}
std::int32_t field_set_actor_animation(std::int32_t actor, std::int32_t animation) {
    call("animation", actor, animation);
    return 0;
}
// Reads targets[0] whatever count says, so the array needs at least one element; further targets
// don't appear in the log.
std::int32_t field_spawn_targeted_animation_actor(std::int32_t actor, std::int32_t resource, std::int32_t count,
                                                  const std::int32_t* targets) {
    call("targeted", actor, resource, count, targets[0]);
    return 0;
}
std::int32_t field_load_bound_animation(std::int32_t actor, std::int32_t resource) {
    call("bound", actor, resource);
    return 0;
}
std::int32_t field_spawn_shared_animation_actor(std::int32_t actor, std::int32_t resource) {
    call("shared", actor, resource);
    return 0;
}
std::int32_t field_retire_actor(std::int32_t actor, std::int32_t resource) {
    call("retire", actor, resource);
    return 0;
}
std::int32_t field_revive_actor(std::int32_t actor, std::int32_t animation, std::int32_t effect, std::int32_t sound) {
    call("revive", actor, animation, effect, sound);
    return 0;
}
std::int32_t field_test_actor_depth_overlap(std::int32_t, std::int32_t) { return 0; }
void field_find_or_load_resource_entry(std::int32_t slot, std::int32_t package) { call("load_entry", slot, package); }
std::int32_t field_activate_actor_resource_slot(std::int32_t actor, std::int32_t variant, std::int32_t flag) {
    call("activate", actor, variant, flag);
    return 0;
}
void field_release_actor_resource_slot(std::int32_t member) { call("release", member); }

// Scene objects, battles, transitions and audio.
std::int32_t field_get_animation_state(std::int32_t, std::int32_t) { return 0; }
void field_control_animation(std::int32_t kind, std::int32_t index, std::int32_t keyframe, std::int32_t mode) {
    call("control_animation", kind, index, keyframe, mode);
}
void field_set_object_visible(std::int32_t object, std::int32_t part, std::int32_t visible) {
    call("visible", object, part, visible);
}
// Logged as "battle", a prefix that also matches "battle_setup"; add the space to tell them apart.
void field_battle_start(std::int32_t group) { call("battle", group); }
void field_battle_suspend(void) { call("suspend"); }
std::int32_t field_queue_battle_entry_change(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    call("entry_change", a, b, c, d);
    return 0;
}
void field_begin_gover_transition(std::int32_t image, std::int32_t music, std::int32_t clip) {
    call("gover", image, music, clip);
}
void field_play_sound(int sound, int pan) { call("sound", sound, pan); }
void field_play_set_sfx_group0(std::int32_t sound, std::int32_t pan, std::int32_t third) { call("sfx0", sound, pan, third); }
void field_fade_song(std::int32_t slot, std::int32_t frames, std::int32_t volume) { call("fade_song", slot, frames, volume); }
void field_play_song_section(std::int32_t section, std::int32_t mask) { call("section", section, mask); }
void field_seek_scene_resource(std::int32_t scene) { call("seek", scene); }
void field_set_fade_target(int r, int g, int b, int frames) { call("fade", r, g, b, frames); }
void field_set_scene_parameters(int scene, int object, int spawn, int music, int bank, int second) {
    call("scene", scene, object, spawn, music, bank, second);
}
void field_battle_setup(std::int32_t group) { call("battle_setup", group); }

// Records, party, menus and shops.
void* field_find_resource(std::int32_t id) {
    // An id that the test has not registered gives null, the way to exercise a script's
    // missing-resource path.
    const auto& resources = script_fakes::world().resources;
    const auto it = resources.find(id);
    return it == resources.end() ? nullptr : it->second;
}
FieldStatusRecord* field_find_status_record(std::int32_t index) {
    const auto& records = script_fakes::world().status_records;
    const auto it = records.find(index);
    return it == records.end() ? nullptr : it->second;
}
const std::uint8_t* field_get_party_event_script(std::int32_t, std::uint16_t) { return nullptr; }
const std::uint8_t* field_get_party_private_script(std::int32_t, std::uint16_t) { return nullptr; }
const std::uint8_t* field_get_party_script_page(std::int32_t) { return nullptr; }
std::int32_t field_is_actor_near_stored_position(std::int32_t, std::int32_t, std::int32_t) { return 0; }
// Logs the id and then answers -1, unlike the companion and golem joins below, which answer 255
// and log nothing.
std::int32_t field_join_guest(std::int32_t id) {
    call("join_guest", id);
    return -1;
}
std::int32_t field_join_companion(void) { return 255; }
std::int32_t field_rejoin_companion(void) { return 255; }
std::int32_t field_join_golem(std::int32_t) { return 255; }
void field_apply_pet_level_ups(std::int32_t slot) { call("pet_level_ups", slot); }
void field_open_ring_menu(std::int32_t mode, std::int32_t menu, std::uint16_t excluded, std::int32_t cancel) {
    call("ring", mode, menu, excluded, cancel);
}
// Answers -1 until the test sets ring_result, and the same value again on each later call, because
// reading does not clear it.
std::int32_t field_get_ring_result(void) { return script_fakes::world().ring_result; }
std::int32_t field_get_ring_cursor_entry(void) { return script_fakes::world().ring_cursor; }
// Formats the entry itself because the goods need id:price pairs: two goods with options 0 might
// log "shop 2 0 5:100 6:250". `entries` must hold count elements and is not read when count is 0.
void field_open_shop_mode_1(std::int32_t count, ShopEntry* entries, FieldItemRecord*, std::int32_t options) {
    std::string entry = "shop " + std::to_string(count) + " " + std::to_string(options);
    for (std::int32_t i = 0; i < count; ++i)
        entry += " " + std::to_string(entries[i].id) + ":" + std::to_string(entries[i].price);
    script_fakes::world().log.push_back(entry);
}
std::int32_t field_get_item_value(FieldItemRecord*) { return script_fakes::world().item_value; }
void field_classify_menu_slots(std::int32_t group) { call("classify", group); }
void field_unlock_encyclopedia_entry(std::uint32_t entry) { call("unlock", entry); }
std::int32_t field_get_land_distance(std::int32_t) { return 0; }
// Exactly one group can have a boss. With the default boss_group of -1, no group numbered 0 or
// above has one.
std::int32_t field_group_has_boss(std::int32_t group) { return group == script_fakes::world().boss_group ? 1 : 0; }
void field_tick_battle_status(void) { call("tick_battle"); }

// Text windows.
void field_open_text_window(std::int32_t slot, std::int32_t layout, std::int32_t speaker, std::int32_t portrait) {
    call("open_window", slot, layout, speaker, portrait);
}
void field_set_text_window_string(std::int32_t slot, std::int32_t string, std::int32_t options) {
    call("string", slot, string, options);
}
std::int32_t field_text_get_status(std::int32_t slot) {
    const auto& status = script_fakes::world().text_status;
    const auto it = status.find(slot);
    // A window without an entry in text_status reports -1; a test changes the map between runs to
    // move a window to another state.
    return it == status.end() ? -1 : it->second;
}
std::int32_t field_text_get_choice(std::int32_t) { return script_fakes::world().text_choice; }
void field_text_close_window(std::int32_t slot) { call("close_window", slot); }
// A call with slot 0, value 1234 and 4 digits logs "number 0 1234 4"; the value is logged as
// given, not cut to the digit count.
void field_text_format_number(int slot, std::uint32_t value, std::uint8_t digits) {
    call("number", slot, value, digits);
}
void sov_sound_fade_song_volume(std::int32_t handle, std::int32_t ticks, std::int32_t volume) {
    call("fade_song_volume", handle, ticks, volume);
}
void sov_sound_fade_all_effects_volume(std::int32_t ticks, std::int32_t volume) { call("fade_effects", ticks, volume); }
