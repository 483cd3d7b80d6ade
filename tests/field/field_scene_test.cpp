/*
 * Sets up a temporary folder as the disc, fills it with scene and map files, and runs scene
 * changes against it. A test writes its files first, then calls `change`, which stores the request
 * and hands `change_entry` to `run`; there the guarded run turns a stop into a status and its
 * message is kept in `stopped`. `run_session` goes the longer way through the game loop and the
 * state machine. The field's state is global and outlives a test, so `SetUp` puts it back to a
 * known start each time.
 */
#include "field_scene_test.h"

#include <cstring>
#include <fstream>

#include "cd/cd_disc.h"
#include "cd/cd_test_compressor.h"
#include "core/game_loop.h"
#include "core/unit.h"
#include "cd/cd_disc_root.h"
#include "cd/cd_queue.h"
#include "field/field_host.h"
#include "main/game_state.h"
#include "main/main_globals.h"
#include "main/render_buffers.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_world.h"
#include "overlays/field/scene/field_scene_state.h"
#include "overlays/field/ui/field_workspace.h"
#include "overlays/overlay_loading.h"
#include "support/test_files.h"

namespace scene_test {

namespace {

// A file is found only through this table. The paths must match the names that `write_scene` and
// `write_map` build: scene 5 becomes S005.IMG in both places.
const SovNativeCdResourcePath k_table[] = {
    {2, "BIN/FIELD.BIN", 0},
    {CD_RES_FIELD_MAP_BASE + 3, "MAP/MAP003.MPD", 0},
    {CD_RES_FIELD_MAP_BASE + 4, "MAP/MAP004.MPD", 0},
    {CD_RES_FIELD_MAP_BASE + 20, "MAP/MAP020.MPD", 0},
    {CD_RES_FIELD_MAP_BASE + 21, "MAP/MAP021.MPD", 0},
    {field_scene_resource_base + 1, "ANA/MAPINFO/S001.IMG", 0},
    {field_scene_resource_base + 2, "ANA/MAPINFO/S002.IMG", 0},
    {field_scene_resource_base + 5, "ANA/MAPINFO/S005.IMG", 0},
    {field_scene_resource_base + 317, "ANA/MAPINFO/S317.IMG", 0},
};

// The loop in `run_session` goes on while the status is 0, so the finished state has to return
// something else.
int one_state(void) {
    main_game_run_state();
    return k_session_done;
}

// Returning 0 leaves a nonzero status to mean that the run was stopped.
int change_entry(void) {
    field_update_scene();
    return 0;
}

}  // namespace

void FieldSceneTest::SetUp() {
    root = fresh_test_folder("sov-field-scene");
    ASSERT_EQ(sov_native_cd_set_disc_root(root.c_str()), 0);
    sov_native_cd_use_resource_table(k_table, sizeof k_table / sizeof k_table[0]);
    cdrom_reset();
    field_fakes::reset();
    halves = get_field_render_buffers();
    g_field_render_context = halves;
    g_field_scene_request_pending = 0;
    g_field_scene_mode_bit = 0;
    g_field_preserve_entry_music = 0;
    g_field_audio_timer = 0;
    g_field_song_volume = 0;
    g_field_music_id = 0;
    g_field_secondary_music_id = 0;
    g_field_last_actor_multi_image = 0;
    std::memset(g_field_actors, 0, sizeof g_field_actors);
    std::memset(g_field_object_states, 0, sizeof g_field_object_states);
    std::memset(g_field_resource_entries, 0, sizeof g_field_resource_entries);
    std::memset(g_field_resource_actions, 0, sizeof g_field_resource_actions);
    std::memset(g_field_group_bounds, 0, sizeof g_field_group_bounds);
    std::memset(g_field_transition_tiles, 0, sizeof g_field_transition_tiles);
    g_field_fade_target = ScreenFade{};
    *field_map_bounds() = FieldMapBounds{};
    *field_workspace() = FieldWorkspace{};
}

void FieldSceneTest::TearDown() {
    sov_native_cd_use_resource_table(nullptr, 0);
    cdrom_reset();
    // With an error code the removal does not throw, so a folder that cannot be deleted does not
    // fail the test.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

void FieldSceneTest::write(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
    const std::filesystem::path path = root / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed assertion leaves only this helper. The calling test carries on with the failure
    // recorded.
    ASSERT_TRUE(out.good());
}

void FieldSceneTest::write_scene(int id, const std::vector<std::uint8_t>& file) {
    char name[32];
    std::snprintf(name, sizeof name, "ANA/MAPINFO/S%03d.IMG", id);
    write(name, file);
}

void FieldSceneTest::write_map(int id, const std::vector<std::uint8_t>& file) {
    char name[32];
    std::snprintf(name, sizeof name, "MAP/MAP%03d.MPD", id);
    write(name, id > 14 ? cd_test::compress(file) : file);
}

int FieldSceneTest::change(int scene, int music, int secondary, int spawn, int object, int sound_bank) {
    // The two parameter lists are ordered differently: music comes second in `change` but fourth
    // here, and the secondary music comes last.
    field_set_scene_parameters(scene, object, spawn, music, sound_bank, secondary);
    return run(change_entry);
}

int FieldSceneTest::run(int (*entry)(void)) {
    int next = 0;
    // Only one capture of stderr can be active at a time, so an entry passed in must not start its
    // own.
    testing::internal::CaptureStderr();
    const int status = sov_native_field_run_entry(entry, &next);
    stopped = testing::internal::GetCapturedStderr();
    return status;
}

int FieldSceneTest::run_session(int scene) {
    std::vector<std::uint8_t> image(64);
    // The overlay file is 64 bytes of zeros apart from its first word, which holds the overlay id.
    const std::uint32_t field_overlay_id = 4;
    std::memcpy(image.data(), &field_overlay_id, sizeof field_overlay_id);
    write("BIN/FIELD.BIN", cd_test::compress(image));
    sov_unit_reset();
    sov_overlay_reset_state();
    g_game_state = GAME_STATE_FIELD;
    g_previous_game_state = 255;
    g_field_entry_scene = scene;
    g_field_music_id = -1;
    g_field_secondary_music_id = -1;
    field_fakes::world().leave_after_updates = 4;
    field_fakes::world().draw_bytes = 64;
    sov_native_game_loop_reset();
    int status = 0;
    // The limit of 100 steps ends a session that never leaves the field; the result is then 0 and
    // not `k_session_done`.
    for (int step = 0; step < 100 && status == 0; ++step) status = sov_native_game_loop_step(one_state);
    // Also drops a loop that was given up halfway, so the next test does not resume it.
    sov_native_game_loop_reset();
    return status;
}

}  // namespace scene_test
