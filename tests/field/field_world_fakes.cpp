/*
 * Lets tests run the field's control code without its real subsystems: the functions it calls are
 * given bodies here that mostly just add a text line to one shared World. A test fills in the
 * World's settings, runs the field code, then asks the query functions what was called and in
 * which order. Some fakes also act on the settings: drawing calls move the primitive cursor, the
 * walk mesh moves the mover, and the runtime update can request a scene or leave the field. The
 * World outlives a test, so reset has to run before the next one.
 */
#include "field_world_fakes.h"

#include <algorithm>
#include <cstring>

#include "core/ps1_memory.h"
#include "field/field_music.h"
#include "field/field_widescreen.h"
#include "field/quick_rooms.h"
#include "gpu/draw_labels.h"
#include "gpu/graphics_calls.h"
#include "libgpu.h"
#include "main/audio/sound_calls.h"
#include "main/render_buffers.h"
#include "mods/mods_host.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/field_driver_calls.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/field_world.h"
#include "overlays/field/scene/field_collision_mover.h"
#include "overlays/field/ui/field_workspace.h"

namespace field_fakes {

namespace {
World s_world;
}  // namespace

World& world(void) { return s_world; }
void reset(void) { s_world = World{}; }
// Compares whole entries, arguments included: after "field_load_song 4 1" is logged,
// count("field_load_song") is still 0.
int count(const std::string& entry) { return static_cast<int>(std::count(s_world.log.begin(), s_world.log.end(), entry)); }
bool logged(const std::string& entry) { return count(entry) > 0; }
// rfind with start 0 can match only at the first character, so an entry that merely contains the
// prefix is left out. An empty prefix returns the whole log.
std::vector<std::string> starting_with(const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& e : s_world.log)
        if (e.rfind(prefix, 0) == 0) found.push_back(e);
    return found;
}
// Comparing two positions shows an order, but -1 is smaller than every index, so a test also has
// to check that the earlier entry was logged at all.
int position(const std::string& entry) {
    const auto it = std::find(s_world.log.begin(), s_world.log.end(), entry);
    return it == s_world.log.end() ? -1 : static_cast<int>(it - s_world.log.begin());
}

}  // namespace field_fakes

namespace {

void note(const std::string& entry) { field_fakes::world().log.push_back(entry); }
std::string n(long long v) { return std::to_string(v); }

// Moves the cursor on without writing any bytes, so the area it skips keeps its old content. A
// null half or cursor is allowed and changes nothing.
void draw(FieldRenderHalf* half) {
    if (half && half->primitive_cursor) half->primitive_cursor += field_fakes::world().draw_bytes;
}

}  // namespace

// #name turns the identifier itself into the log text, so the entry a test looks up is spelled
// exactly like the function.
#define FAKE(name) \
    void name(void) { note(#name); }
#define FAKE_DRAW(name) \
    void name(FieldRenderHalf* half) { note(#name); draw(half); }

// Actor records, animation slots and resources.
FAKE(field_reset_actor_resource_slots)
FAKE(field_bind_builtin_animations)
FAKE(field_upload_common_texture)
FAKE(field_initialize_actor_slots)
FAKE(field_clear_actor_slots)
FAKE(field_reset_actor_resources)
FAKE(field_reset_object_states)
FAKE(field_reset_object_tints)
void field_initialize_actor_system(void) {
    note("field_initialize_actor_system");
    g_field_resource_cursor = g_field_resource_buffer;
}
void field_initialize_actor_parts(std::int32_t mode) { note("field_initialize_actor_parts " + n(mode)); }
void field_initialize_actor_record(std::int32_t actor, std::int32_t entry) {
    note("field_initialize_actor_record " + n(actor) + " " + n(entry));
    // The entry is logged first, so a test still sees an out-of-range actor, but only a valid
    // index may write to the table. Actor 3 becomes a default record with object_index 3.
    if (actor >= 0 && actor < field_actor_count) {
        g_field_actors[actor] = FieldActor{};
        g_field_actors[actor].object_index = static_cast<std::uint8_t>(actor);
    }
}
void* field_restart_actor_animation(FieldActor* actor) {
    // The log carries the actor's index, since an address could differ between runs; an index
    // outside the table is logged as -1.
    const std::ptrdiff_t index = actor - g_field_actors;
    note("field_restart_actor_animation " + n(index >= 0 && index < field_actor_count ? index : -1));
    return nullptr;
}
FAKE(field_update_actor_objects)
FAKE(field_update_actor_animations)
FAKE(field_poll_streamed_animations)
FAKE(field_restart_pending_bindings)
FAKE(field_cancel_animation_bindings)
FAKE(field_reset_action_command_maps)
FAKE(field_load_actor_sequence_data)
FAKE(field_refresh_party_routes)
FAKE(field_reset_leader_position_history)

// Draw state, fades, panels and indicators.
FAKE(field_reset_draw_state)
FAKE(field_reset_fade_state)
FAKE(field_clear_fade_prims)
FAKE_DRAW(field_update_and_render_fade)
FAKE_DRAW(field_draw_fade_prims)
FAKE_DRAW(field_draw_actor_hud)
FAKE(field_command_history_reset)
FAKE(field_pair_indicators_reset)
const std::uint8_t* field_pair_indicators_get_list(void) {
    static const std::uint8_t k_none[1] = {255};
    note("field_pair_indicators_get_list");
    return k_none;
}
FAKE_DRAW(field_update_dialog_runtime)
FAKE_DRAW(field_update_return_to_title_prompt)
FAKE(field_update_audio_timer)
FAKE(field_update_gover_load)

// Battles, cards and the runtime.
FAKE(field_capture_card_clock)
FAKE(field_reset_battle_entry)
FAKE(field_update_battle_entry)
FAKE(field_update_battle_end)
FAKE(field_reset_ring_selections)
void field_runtime_update(void) {
    note("field_runtime_update");
    field_fakes::World& w = field_fakes::world();
    // The counter rises before the checks below, so leave_after_updates = 3 sets the pending state
    // during the third call and again on each later one; 0 turns this off. request_scene isn't
    // cleared here, so the same request is made on each update until the test changes it.
    ++w.runtime_updates;
    if (w.request_scene != 0) field_set_scene_parameters(w.request_scene, 0, 0, -1, 0, -1);
    if (w.leave_after_updates != 0 && w.runtime_updates >= w.leave_after_updates) g_pending_game_state = 1;
}
void field_install_actor_action(FieldLayoutRecord*, std::int32_t index) {
    note("field_install_actor_action " + n(index));
}

// Field audio.
FAKE(field_play_song)
FAKE(field_load_fixed_song)
void field_load_song(std::int32_t id, std::int32_t slot) { note("field_load_song " + n(id) + " " + n(slot)); }
void field_load_instrument_bank(std::int32_t bank) { note("field_load_instrument_bank " + n(bank)); }
FAKE(field_upload_resource_22_bank)
void field_load_sfx_tables(std::int32_t set) { note("field_load_sfx_tables " + n(set)); }
FAKE(field_stop_song)

// Map, scene objects, camera and the walk mesh.
FAKE(field_update_scene_animations)
void field_draw_scene_objects(std::uint8_t** cursor, OT_TYPE*, std::int32_t mode) {
    // This call gets the cursor's address instead of a render half, so it can't go through draw()
    // and has no null check.
    note("field_draw_scene_objects " + n(mode));
    *cursor += field_fakes::world().draw_bytes;
}
FAKE(field_update_scene_fade)
FAKE(field_camera_reset)
FAKE(field_camera_track_party)
std::int32_t field_collision_resolve_move(FieldCollisionMover* mover) {
    // The number after the x is the mode's low 16 bits, not a depth: move 10, -4 with width 32 and
    // mode 0x10002 gives "resolve 10 -4 32x2".
    note("resolve " + n(mover->move_x) + " " + n(mover->move_z) + " " + n(mover->footprint_width) + "x" +
         n(mover->mode & 0xFFFF));
    // push_x shifts x only: from x 100, a move of 10 with a push of 3 ends at 113, so a test can
    // tell the resolved position from the requested one.
    mover->x += mover->move_x + field_fakes::world().push_x;
    mover->height += mover->move_height;
    mover->z += mover->move_z;
    mover->resolved_height = -256 * 3;
    // This only supplies a non-null address. It points at the World, so it must not be read as
    // walk mesh data.
    mover->collision_node = &field_fakes::world();
    mover->flags = 1;
    return 0;
}
std::int16_t* field_header_record_at(std::int32_t index) {
    note("field_header_record_at " + n(index));
    // The index is logged but selects nothing. The pointer leads into the World itself, so a write
    // through it changes the setting, and reset zeroes the record under a caller that still holds
    // it.
    return field_fakes::world().have_spawn ? field_fakes::world().spawn : nullptr;
}

// Records and interface.
void field_rebuild_party_actions(std::int32_t refresh) { note("field_rebuild_party_actions " + n(refresh)); }
FAKE(field_mark_entrance)
FAKE(field_reset_text_session)
FAKE(field_clear_actor_texts)
FAKE(field_load_menu_frame_image)
FAKE(field_text_init)
FAKE(field_text_reset_windows)
void field_text_update(std::uint8_t** cursor, FieldOrderingTags*, std::int32_t mode) {
    note("field_text_update " + n(mode));
    *cursor += field_fakes::world().draw_bytes;
}
FAKE_DRAW(field_process_input)
std::int32_t field_update_ring_menu(FieldRenderHalf* half) {
    note("field_update_ring_menu");
    draw(half);
    return -1;
}
FAKE_DRAW(field_update_pair_indicators)
FAKE_DRAW(field_update_actor_texts)
FAKE_DRAW(field_update_modal)
FAKE_DRAW(field_modal_frame_stub)
FAKE_DRAW(field_update_timed_panel)
FAKE_DRAW(field_update_item_menu)
void field_battle_setup(std::int32_t group) { note("field_battle_setup " + n(group)); }
void field_store_entry_settings(std::int32_t scene, std::int32_t object, std::int32_t music, std::int32_t spawn,
                                std::int32_t bank, std::int32_t secondary) {
    note("field_store_entry_settings " + n(scene) + " " + n(object) + " " + n(music) + " " + n(spawn) + " " + n(bank) +
         " " + n(secondary));
}
FAKE(field_upload_golem_palettes)
FAKE(field_reset_item_menu)
FAKE(field_save_retry_snapshot)
FAKE(field_update_input_repeat)
FAKE(field_reset_input_repeat)
FAKE(field_bind_saved_game_context)

// The sound driver, movie playback, the music stream, mods and quick rooms.
FAKE(fade_out_current_song)
void sov_sound_fade_song_volume(int song, int ticks, int volume) {
    // The sound entries use short phrases instead of function names, so tests look for text such
    // as "fade song 2 60 0".
    note("fade song " + n(song) + " " + n(ticks) + " " + n(volume));
}
void sov_sound_release_all_effects(void) { note("release effects"); }
void sov_sound_stop_all_songs(void) { note("stop songs"); }
void sov_sound_set_song_volume(int song, int volume) { note("song volume " + n(song) + " " + n(volume)); }
void movie_play(std::uint16_t index) { note("movie_play " + n(index)); }
FAKE(movie_service_video_ops)
void sov_sound_update_music_stream(void) { note("music stream update"); }
void sov_sound_reset_music_stream(void) { note("music stream reset"); }
void sov_native_mods_hook(int hook, int argument) { note("mods hook " + n(hook) + " " + n(argument)); }
void sov_native_mods_game_start(std::uint32_t, std::uint32_t) {}
void sov_quick_rooms_scene_loaded(void) { note("quick rooms scene loaded"); }
FAKE(field_restore_entry_music)
void field_set_fade_target(int r, int g, int b, int frames) {
    note("fade target " + n(r) + " " + n(g) + " " + n(b) + " " + n(frames));
}
FAKE(field_skip_battle)
FAKE(field_flush_vram_uploads)

// Graphics, the widescreen field frame and the frame wait.
int sov_graphics_upload(RECT* r, const void*) {
    note("upload " + n(r->x) + "," + n(r->y) + " " + n(r->w) + "x" + n(r->h));
    return 0;
}
int sov_graphics_copy(RECT* r, int x, int y) {
    note("copy " + n(r->x) + "," + n(r->y) + " " + n(r->w) + "x" + n(r->h) + " to " + n(x) + "," + n(y));
    return 0;
}
int sov_graphics_wait(int) { return 0; }
int sov_graphics_fill(RECT*, int, int, int) { return 0; }
void sov_graphics_show(int) {}
DISPENV* sov_graphics_default_display(DISPENV* d, int, int, int, int) { return d; }
DRAWENV* sov_graphics_default_drawing(DRAWENV* d, int, int, int, int) { return d; }
void* sov_graphics_clear_list(void* list, int entries) {
    auto* ot = static_cast<OT_TYPE*>(list);
    // Links the table backwards: entry 0 holds the end mark and each later one points to the entry
    // before it. With 3 entries the walk goes from 2 to 1 to 0 and stops, so it has to start at
    // the last entry. A count of 0 writes nothing.
    for (int i = 0; i < entries; ++i) ot[i] = OT_TYPE{i == 0 ? RUZE_OT_END : reinterpret_cast<u_long>(&ot[i - 1]), 0};
    return list;
}
void sov_native_draw_label_part(const char* name, int, const void* start, const void* end) {
    // An empty range logs nothing, so fake drawing with draw_bytes at 0 leaves no label entries; a
    // part that moved the cursor by 16 gives an entry ending in 16.
    if (start < end)
        note(std::string("label ") + name + " " +
             n(static_cast<const std::uint8_t*>(end) - static_cast<const std::uint8_t*>(start)));
}
void sov_native_field_widescreen_draw_actors(FieldRenderHalf* half, int alternate) {
    note("draw actors " + n(alternate));
    draw(half);
}
int sov_native_field_widescreen_begin_frame(void) { return 0; }
void sov_native_field_widescreen_end(void) {}
void sov_native_field_show_frame(FieldRenderHalf*, int half) { note("show frame " + n(half)); }
int sov_time_wait(int mode) {
    note("vsync " + n(mode));
    return 0;
}
