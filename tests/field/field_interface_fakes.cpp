/*
 * Replaces, at link time, the functions that the field's menus and hosted screens call, so the
 * field code under test runs without sound, disc or other screens. Most replacements append a line
 * of text to the log in one shared World, and others answer from World fields that a test sets
 * beforehand. Tests then read the log back by prefix and compare it with the calls they expect, in
 * order. The World and the field's globals last for the whole process, so reset() has to run
 * before a test sets anything up.
 */
#include "field_interface_fakes.h"

#include <cstring>
#include <stdexcept>

#include "cd/cd_disc.h"
#include "cd/cd_queue.h"
#include "cd/cd_stream.h"
#include "common/script_shared_globals.h"
#include "field/field_host.h"
#include "gpu/graphics_calls.h"
#include "main/audio/sound_calls.h"
#include "main/controller/controller.h"
#include "main/render_buffers.h"
#include "overlays/addhero/addhero.h"
#include "overlays/carda/carda.h"
#include "overlays/field/actors/field_actor_calls.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_keys.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_actor_tracks.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/actors/field_party_packages.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/field_world.h"
#include "overlays/field/records/field_golem_grid.h"
#include "overlays/field/render/field_frame_quad_calls.h"
#include "overlays/field/scene/field_scene_change.h"
#include "overlays/field/scene/field_scene_control.h"
#include "overlays/field/script/field_script_calls.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/field/text/field_text.h"
#include "overlays/field/ui/field_interface.h"
#include "overlays/field/ui/field_modal.h"
#include "overlays/field/ui/field_pad_input.h"
#include "overlays/golem/golem.h"
#include "overlays/menu/menu.h"
#include "overlays/niki/card_transfer.h"
#include "overlays/niki/niki.h"
#include "overlays/zukan/zukan.h"
#include "overlays/overlay_loading.h"
#include "overlays/secondary_entries.h"

namespace interface_fakes {
namespace {
// The saved game lives inside this object and the field code holds a pointer to it, so it must
// keep its address. Assigning a fresh World to it does that; replacing it with a heap object would
// not.
World s_world;
// Not cleared by reset(): bytes from an earlier read stay until a later read overwrites them.
// Tests of short or failed reads depend on such leftovers.
std::uint8_t s_cd_buffer[cd_buffer_bytes];
void note(const std::string& entry) { s_world.log.push_back(entry); }
// Widening to long long makes 8-bit and 16-bit values print as numbers, so a uint8_t volume of 65
// is logged as "65" and not as the letter A.
std::string n(long long v) { return std::to_string(v); }
}  // namespace

World& world(void) { return s_world; }

// Matches plain leading characters, not whole words: "re" would collect "read", "release" and
// "reset windows" alike. The result is a copy, so entries logged later don't appear in it and
// reset() doesn't empty it.
std::vector<std::string> entries(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& e : s_world.log)
        if (e.compare(0, prefix.size(), prefix) == 0) out.push_back(e);
    return out;
}

// The device type goes into both samples, but the buttons go into the published one alone;
// current_sample.held_buttons keeps its value. The index isn't checked against the number of
// ports.
void set_port(int index, std::uint16_t held, std::uint8_t device) {
    ControllerPortState& port = sov_controller_state()->ports[index];
    port.published_sample.device_type = device;
    port.published_sample.held_buttons = held;
    port.current_sample.device_type = device;
}

// Covers the state shared by the field code. The ring, item list and menu elements have reset
// functions of their own, which the fixture calls afterwards.
void reset(void) {
    // Must come before anything a test puts into world(), since it discards the log, the scripted
    // answers and the whole saved game.
    s_world = World{};
    std::memset(sov_controller_state(), 0, sizeof(ControllerState));
    g_saved_game_ctx = &s_world.game;
    g_field_cd_buffer = s_cd_buffer;
    // The menu runs reset the actor resources, which start the actor heap over.
    alignas(8) static std::uint8_t heap[131072];
    // The heap is static because the pointer is used long after this function has returned. Its
    // bytes aren't cleared between tests.
    g_field_actor_heap = heap;
    std::memset(g_field_actors, 0, sizeof g_field_actors);
    std::memset(g_field_object_states, 0, sizeof g_field_object_states);
    std::memset(g_field_object_parts, 0, sizeof g_field_object_parts);
    std::memset(g_field_player_records, 0, sizeof g_field_player_records);
    std::memset(g_field_actor_bindings, 0, sizeof g_field_actor_bindings);
    std::memset(g_field_resource_actions, 0, sizeof g_field_resource_actions);
    // Has to follow the clearing above. A presence of 0 stands for an actor that is there, so
    // zeroed records alone would leave every slot occupied.
    for (FieldActor& actor : g_field_actors) actor.presence = field_actor_free;
    g_pad_input = g_pad_input_inject = 0;
    g_field_modal_state = 0;
    g_field_text_session_active = 0;
    g_field_interaction_active = 0;
    g_field_text_session_cd_error = 0;
    g_field_party_routes_stale = 0;
    g_field_menu_locked = 0;
    g_field_item_drop_menu_open = 0;
    g_field_timed_panel_active = 0;
    g_field_dialog_screen_mode = 0;
    g_field_return_to_title_prompt_state = 0;
    g_field_active_group = 0;
    g_pending_game_state = 0;
    g_field_draw_count = 0;
}

}  // namespace interface_fakes

using interface_fakes::n;
using interface_fakes::note;
using interface_fakes::s_world;

// Sound and music.
void field_play_sound(int sound, int pan) { note("sound " + n(sound) + " " + n(pan)); }
void sov_sound_resume(std::int32_t target) { note("resume " + n(target)); }
void sov_sound_pause(std::int32_t target) { note("pause " + n(target)); }
// Shares the word "sound" with field_play_sound, so entries("sound") returns both kinds. They
// differ in length: this one logs the id alone, the other adds the pan, as in "sound 120 128".
void sov_sound_play_sound(std::int32_t id) { note("sound " + n(id)); }
void sov_sound_set_mono(std::int32_t mono) { note("mono " + n(mono)); }
void field_fade_song(std::int32_t slot, std::int32_t frames, std::int32_t volume) {
    note("fade song " + n(slot) + " " + n(frames) + " " + n(volume));
}
void cdrom_set_audio_volume(uint8_t volume, int32_t mix) { note("cd volume " + n(volume) + " " + n(mix)); }

// The disc.
int cdrom_get_error_status(void) { return s_world.cd_error; }
// The destination is ignored and nothing is copied; a test sees only which resource was asked for.
int32_t cdrom_stream(int32_t resource, void*) {
    note("stream " + n(resource));
    return 0;
}
// Nothing to wait for, because cdrom_queue_read delivers its bytes before it returns.
void cdrom_wait_queue_empty(void) {}
// The request is logged before the failure check, so a failed read still shows in the log. A
// failure returns -2 and leaves the destination untouched; success returns the byte count. The
// copy takes its length from cd_resource alone, so a test must keep that within the destination,
// which is cd_buffer_bytes for the disc buffer.
int32_t cdrom_queue_read(int32_t resource, void* destination) {
    note("read " + n(resource));
    if (s_world.cd_read_fails) return -2;
    std::memcpy(destination, s_world.cd_resource.data(), s_world.cd_resource.size());
    return static_cast<int32_t>(s_world.cd_resource.size());
}
int sov_graphics_upload(RECT* area, const void*) {
    note("upload " + n(area->x) + " " + n(area->y) + " " + n(area->w) + " " + n(area->h));
    return 0;
}
int sov_graphics_wait(int) { return 0; }
// Throwing satisfies [[noreturn]] and lets a test catch the stop and compare its message, where a
// real stop would end the test run.
[[noreturn]] void sov_native_field_fail(const char* service) { throw std::runtime_error(service); }

// Scene, text and drawing.
std::int32_t field_is_scene_fading(void) { return s_world.scene_fading ? 1 : 0; }
int field_text_get_status(int) { return s_world.text_status; }
void field_text_reset_windows(void) { note("reset windows"); }
void field_text_reset_scratch(void) {}
void field_text_upload_immediate_cache(void) {}
// Goes to World::texts and not to the log. The text is copied up to its terminating zero, so it
// must have one, and the colour lands in DrawnText::style. Returning prim unchanged means that
// drawn text takes no packet space.
std::uint8_t* field_draw_text(std::uint8_t* prim, OT_TYPE*, const std::uint8_t* text, int colour, int x, int y,
                              int flags) {
    s_world.texts.push_back({reinterpret_cast<const char*>(text), colour, x, y, flags});
    return prim;
}
SPRT* field_draw_sprite_glyph(SPRT* sprite, OT_TYPE*, int glyph, const FieldVec2s* position, int flags) {
    note("glyph " + n(glyph) + " " + n(position->x) + " " + n(position->y) + " " + n(flags));
    return sprite;
}
void* field_draw_sprite_number(OT_TYPE*, void* cursor, int value, int digits, FieldVec2s* position, int flags) {
    note("number " + n(value) + " " + n(digits) + " " + n(position->x) + " " + n(position->y) + " " + n(flags));
    return cursor;
}
// The order of the six numbers matters to tests: "scene 40 0 7 0 0 0" is scene 40, object 0, spawn
// 7, with music, bank and secondary 0.
void field_set_scene_parameters(int scene, int object, int spawn, int music, int bank, int secondary) {
    note("scene " + n(scene) + " " + n(object) + " " + n(spawn) + " " + n(music) + " " + n(bank) + " " + n(secondary));
}

// Actors.
void field_refresh_party_routes(void) { note("refresh routes"); }
void field_apply_weapon_action_params(std::int32_t player) { note("weapon params " + n(player)); }
void field_load_weapon_sfx_table(std::int32_t slot, std::int32_t weapon) { note("weapon sfx " + n(slot) + " " + n(weapon)); }
std::int32_t field_activate_actor_resource_slot(std::int32_t source, std::int32_t variant, std::int32_t slot) {
    note("activate " + n(source) + " " + n(variant) + " " + n(slot));
    return 1;
}
void field_release_actor_resource_slot(std::int32_t slot) { note("release " + n(slot)); }
void field_initialize_actor_record(std::int32_t actor, std::int32_t entry) {
    note("init actor " + n(actor) + " " + n(entry));
}
// Adds the motion as given, without collision, and skips motion[1], so the height never changes
// here. Positions that tests expect are therefore exactly what the caller passed in.
void field_move_actor_position(FieldActor* actor, std::int32_t* motion) {
    actor->x += motion[0];
    actor->z += motion[2];
}
void* field_restart_actor_animation(FieldActor*) { return nullptr; }
void field_spawn_item_record(std::int32_t key, std::int32_t item) { note("item record " + n(key) + " " + n(item)); }
std::int32_t field_find_free_actor_slot(std::int32_t, std::int32_t) { return -1; }

// The secondary screens.
std::int32_t menu_run(RenderContext*) {
    note("menu " + n(g_active_script));
    if (s_world.menu_answers.empty()) return 0;
    const std::int32_t id = s_world.menu_answers.front();
    s_world.menu_answers.pop_front();
    return id;
}
void golem_run(GolemRenderContext*, std::int32_t restore) { note("golem " + n(restore)); }
void zukan_run(RenderContext*, std::int32_t category) { note("zukan " + n(category)); }
void field_golem_rebuild_current_grid(void) { note("rebuild grid"); }
int secondary_overlay_entry(void*, std::uintptr_t, std::uintptr_t, std::uintptr_t screen, std::uintptr_t,
                            std::uintptr_t, std::uintptr_t) {
    note("entry screen " + n(static_cast<long long>(screen)));
    return 0;
}
// The output buffer is left as it was; a test sees the source and history values alone.
int sov_overlay_run_name_entry(const char*, char*, int source, int history, const char*) {
    note("name entry " + n(source) + " " + n(history));
    return 0;
}
void niki_addhero_init(void*, int mode) { note("niki init " + n(mode)); }
int niki_update_frame(FieldRenderHalf*) { return 1; }
int addhero_state_step(FieldRenderHalf*) { return s_world.addhero_code; }
void carda_init(void*, std::int32_t mode) { note("carda init " + n(mode)); }
// While card_done is 0 the mode isn't touched. Once it is set, the mode is stored before 1 is
// returned, so a caller that reacts to the 1 already finds the final mode in place.
std::int32_t carda_update_frame(FieldRenderHalf*) {
    if (s_world.card_done == 0) return 0;
    g_field_card_overlay_mode = s_world.card_final_mode;
    return 1;
}
// Answers 1 on the first frame, so a shop that has been opened is over after a single modal
// update.
std::int32_t sov_native_shop_update(FieldRenderHalf*) { return 1; }
void gosub_open_screen_sequence(void*, const std::int32_t*) { note("gosub open"); }
std::int32_t gosub_update_frame(FieldRenderHalf*) { return s_world.gosub_done; }
