// The scene change: the request, and the fixed sequence that reads the scene file, keeps its
// sections, loads the actors, the music, the map and the work area, places the party and closes
// with the resets, the saved entry settings and the mods' scene-enter hook.
#include <cstdio>
#include <cstring>

#include "cd/cd_disc.h"
#include "cd/cd_queue.h"
#include "core/frame_wait.h"
#include "core/ps1_memory.h"
#include "field/field_host.h"
#if !SOV_JP
#include "field/japanese_balance.h"
#endif
#include "field/quick_rooms.h"
#include "gpu/graphics_calls.h"
#include "main/audio/sound_calls.h"
#include "main/controller/controller.h"
#include "main/main_globals.h"
#include "main/game_state.h"
#include "mods/mods_host.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/field_driver_calls.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/field_world.h"
#include "overlays/field/runtime/field_entry.h"
#include "overlays/field/scene/field_scene_change.h"
#include "overlays/field/scene/field_scene_file.h"
#include "overlays/field/scene/field_scene_state.h"
#include "overlays/field/ui/field_pad_input.h"

namespace {

constexpr std::uint32_t k_scene_buffer = 0x80184000;
// Bit 15 of a scene id is a mode flag and the low 15 bits are the scene number: 0x8005 is scene 5
// with the mode set.
constexpr int k_mode_bit = 0x8000;
constexpr int k_keep_song = -1;
constexpr int k_fixed_song = -2;
// The song restarts this many frames after a scene entered with the world map's song kept.
constexpr int k_kept_song_restart_frames = 15;

// Turns the console address into a pointer the host can use.
std::uint8_t* scene_buffer(void) { return static_cast<std::uint8_t*>(sov_native_fixed_address(k_scene_buffer)); }

// Reads scene `scene` into the scene buffer and checks it; a file that is too large is refused
// before the read, and any fault stops the field before anything is read out of the file.
FieldSceneView read_scene_file(int scene) {
    const int resource = field_scene_resource_base + scene;
    const long long size = field_disc_file_bytes(resource);
    if (size < 0) field_scene_stop(scene, -1, "the disc has no scene file for it");
    if (size > static_cast<long long>(field_scene_buffer_bytes))
        field_scene_stop(scene, -1, "its file is larger than the scene buffer");
    std::uint8_t* buffer = scene_buffer();
    // Text a replacement puts into the file may grow it up to the scene buffer's end, not past it.
    sov_native_cd_declare_buffer(buffer, field_scene_buffer_bytes);
    const std::int32_t read = cdrom_queue_read(resource, buffer);
    // The read is only queued, so the buffer must not be looked at until the queue has drained.
    cdrom_wait_queue_empty();
    sov_native_cd_forget_buffer(buffer);
    if (read < 0) field_scene_stop(scene, -1, "its file can't be read");
    // The size is tested again because replaced text can make the loaded file larger than the size
    // the disc reported.
    if (static_cast<std::size_t>(read) > field_scene_buffer_bytes)
        field_scene_stop(scene, -1, "its file is larger than the scene buffer");
#if !SOV_JP
    // Runs before the check, so field_check_scene_file judges the bytes the scene will really use.
    sov_japanese_balance_scene(scene, buffer, field_scene_buffer_bytes);
#endif
    FieldSceneView view{};
    FieldSceneFault fault{};
    if (!field_check_scene_file(buffer, static_cast<std::size_t>(read), &view, &fault))
        field_scene_stop(scene, fault.section, fault.problem);
    return view;
}

// Gives the three party members provisional places in a row; field_place_party_at_spawn sets the
// real ones once the map is loaded.
void pre_place_party(void) {
    constexpr std::int32_t k_x[3] = {40960, 51200, 61440};
    for (int i = 0; i < 3; ++i) {
        g_field_actors[i].x = k_x[i];
        g_field_actors[i].y = 0;
        g_field_actors[i].z = 57344;
    }
}

void copy_group_bounds(const FieldSceneView& view) {
    g_field_group_bounds_count = static_cast<std::int32_t>(view.group_bounds_count);
    // The section's first four bytes are skipped and the bounds are copied as 32-bit words, so a
    // count of 3 copies 12 bytes. Resource entries 9 to 12 share storage with these bounds.
    std::memcpy(g_field_group_bounds, field_scene_section(view, SOV_SCENE_GROUP_BOUNDS) + 4,
                4 * view.group_bounds_count);
}

void take_actors_header(const FieldSceneView& view) {
    // The old volume has to be saved before the next line replaces it.
    g_field_previous_song_volume = g_field_song_volume;
    g_field_song_volume = view.song_volume;
    // Indices from 5 up all become 5. The palettes are set from this value, so it must be stored
    // before the call below.
    g_field_party_palette_index = view.party_palette_index < 5 ? view.party_palette_index : 5;
    field_set_party_palettes();
    // Bit 15 of the map word goes to the actor parts; load_scene takes the low 15 bits as the map
    // id.
    field_initialize_actor_parts(view.map_word >> 15);
    g_field_hide_actor_panels = 0;
}

// Handles three requests: keep the current song and fade it to the new scene's volume, load the
// fixed song, or load a song by id. It relies on take_actors_header having stored the new volume.
void start_scene_music(void) {
    const int music = g_field_pending_music_id;
    if (music == k_keep_song) {
        sov_sound_fade_song_volume(0, 60, g_field_song_volume);
    } else {
        field_capture_card_clock();
        if (g_field_preserve_entry_music == 0) field_stop_song();
        if (music == k_fixed_song) {
            field_load_fixed_song();
        } else {
            // While the entry music is preserved, the new song is loaded but neither is the old
            // one stopped nor the new one started; enter_scene sets a timer for that case.
            field_load_song(music, 0);
            if (g_field_preserve_entry_music == 0) field_play_song();
        }
        g_field_music_id = music;
    }
    // With -1 nothing is loaded and the current secondary id stays as it is.
    if (g_field_pending_secondary_music_id != -1) {
        field_load_song(g_field_pending_secondary_music_id, 1);
        g_field_secondary_music_id = g_field_pending_secondary_music_id;
    }
}

// Steps 1 to 25 of the change: everything up to the scene's actors.
void load_scene(int scene, int previous_mode, const FieldSceneView& view) {
    field_update_loading_indicator();
    g_field_entry_scene = scene;
    g_field_active_group = 0;
    g_field_duel_mode = 0;
    field_reset_battle_entry();
    field_clear_actor_texts();
    sov_sound_release_all_effects();
    field_initialize_actor_system();
    field_update_loading_indicator();
    pre_place_party();
    // The instrument bank is reloaded only when the mode bit changes: bank 1 with the bit clear,
    // bank 0 with it set.
    if (g_field_scene_mode_bit != previous_mode) field_load_instrument_bank(g_field_scene_mode_bit == 0 ? 1 : 0);
    field_update_loading_indicator();
    g_field_dialog_item_count = 0;
    copy_group_bounds(view);
    field_preserve_scene_sections(view);
    take_actors_header(view);
    field_update_loading_indicator();
    field_scene_state()->map_id = view.map_word & 0x7FFF;
    // Entries 0 to 2 are the party and keep their presence; all later ones are marked 255 before
    // the scene's own actors are loaded.
    for (int i = 3; i < field_actor_count; ++i) g_field_actors[i].presence = 255;
    g_field_last_actor_multi_image = 0;
    field_load_scene_descriptions(view);
    field_update_loading_indicator();
    field_reset_object_tints();
    field_load_scene_actors(const_cast<FieldSceneLayout*>(view.layout));
}

// Steps 26 to 40: music, map, work area, spawn and the closing resets.
void enter_scene(int scene, int object, int spawn, int sound_bank) {
    const bool mode_scene = g_field_scene_mode_bit != 0;
    start_scene_music();
    field_update_loading_indicator();
    // The flag is read here and by start_scene_music just before, so it can be cleared only after
    // both.
    g_field_audio_timer = g_field_preserve_entry_music != 0 ? k_kept_song_restart_frames : 0;
    g_field_preserve_entry_music = 0;
    if (mode_scene) field_upload_resource_22_bank();
    field_update_loading_indicator();
    sov_graphics_wait(0);
    sov_time_wait(0);
    field_update_loading_indicator();
    field_load_map(field_scene_state()->map_id);
    field_update_loading_indicator();
    field_init_ctx(g_field_render_context, static_cast<std::uint16_t>(object));
    field_update_loading_indicator();
    field_text_reset_windows();
    field_camera_reset();
    if (mode_scene) field_battle_setup(0);
    // Placement resolves the actors on the walk mesh, so it has to come after field_load_map.
    field_place_party_at_spawn(spawn);
    field_load_sfx_tables(sound_bank);
    g_field_sound_bank_id = sound_bank;
    field_update_loading_indicator();
    g_field_scene_contact_latched = 0;
    field_initialize_actor_slots();
    field_clear_actor_slots();
    field_reset_draw_state();
    field_reset_actor_resources();
    field_command_history_reset();
    field_clear_fade_prims();
    // The mode bit is put back, so scene 5 is stored as 32773 when it is set. The music ids are
    // the current ones, not the pending ones, so a kept song is stored under its real id instead
    // of -1.
    field_store_entry_settings(mode_scene ? scene + k_mode_bit : scene, object, g_field_music_id, spawn,
                               g_field_sound_bank_id, g_field_secondary_music_id);
    field_upload_golem_palettes();
    field_refresh_party_routes();
    field_pair_indicators_reset();
    field_reset_item_menu();
    field_update_loading_indicator();
    field_save_retry_snapshot();
    sov_quick_rooms_scene_loaded();
    // Runs last, when the scene is fully set up, and receives the scene number without the mode
    // bit.
    sov_native_mods_hook(SOV_MOD_HOOK_SCENE_ENTER, scene);
}

}  // namespace

void field_scene_stop(int scene, int section, const char* problem) {
    // Static, so the text does not vanish with this stack frame; a longer message is cut to 159
    // characters.
    static char reason[160];
    const char* name = sov_scene_section_name(section);
    if (name) std::snprintf(reason, sizeof reason, "scene %d: section %s %s", scene, name, problem);
    else std::snprintf(reason, sizeof reason, "scene %d: %s", scene, problem);
    sov_native_field_fail(reason);
}

// Only records the request; field_update_scene carries it out. A second call before then replaces
// the first.
void field_set_scene_parameters(int scene_id, int object_id, int spawn_id, int music_id, int sound_bank_id,
                                int secondary_music_id) {
    g_field_pending_scene_id = scene_id;
    g_field_pending_object_id = object_id;
    g_field_pending_spawn_id = spawn_id;
    g_field_pending_music_id = music_id;
    g_field_pending_sound_bank_id = sound_bank_id;
    g_field_pending_secondary_music_id = secondary_music_id;
    g_field_scene_request_pending = 1;
}

void field_update_scene(void) {
    if (g_field_scene_request_pending == 0) return;
    field_stop_pad_motors();
    // A non-zero timer means the previous entry's song restart is still due. It is settled now:
    // the current song fades out, and if the new scene keeps the song it is started at once,
    // because start_scene_music would only fade it.
    if (g_field_audio_timer != 0) {
        fade_out_current_song();
        if (g_field_pending_music_id == k_keep_song) {
            field_play_song();
            sov_sound_fade_song_volume(0, 1, g_field_song_volume);
        }
        g_field_audio_timer = 0;
    }
    field_prepare_loading_indicator();
    field_update_loading_indicator();

    const int requested = g_field_pending_scene_id;
    // Cleared before loading, so a request made during the change stays pending for the next call.
    // Object, spawn and sound bank are copied to locals, but start_scene_music still reads the
    // pending music ids directly.
    g_field_scene_request_pending = 0;
    const int object = g_field_pending_object_id;
    const int spawn = g_field_pending_spawn_id;
    const int sound_bank = g_field_pending_sound_bank_id;
    sov_graphics_wait(0);
    // Must be read before the next line overwrites it; load_scene compares the two to decide on
    // the instrument bank.
    const int previous_mode = g_field_scene_mode_bit;
    g_field_scene_mode_bit = requested & k_mode_bit;
    const int scene = requested & 0x7FFF;
    if (g_field_pending_music_id != k_keep_song && g_field_preserve_entry_music == 0)
        sov_sound_fade_song_volume(0, 60, 0);

    // The file is read and checked before load_scene resets the actors and other field state.
    const FieldSceneView view = read_scene_file(scene);
    load_scene(scene, previous_mode, view);
    enter_scene(scene, object, spawn, sound_bank);
}

void field_seek_scene_resource(std::int32_t scene_selector) {
    // Uses the same numbering as read_scene_file, so 0x8005 seeks to the file of scene 5.
    cdrom_queue_seek(field_scene_resource_base + (scene_selector & 0x7FFF));
}
