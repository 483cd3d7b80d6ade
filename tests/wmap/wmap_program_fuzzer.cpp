// Runs the world map on its program image with an input's byte edits (support/fuzz_images.h) as a
// mod's edits are made: the edited image is the disc's WMAP file, streamed and decoded by the real
// disc layer and checked by its id word as the game enters the map; the map then runs for a few
// tens of frames on the demo disc's other files and a new game's lands, under the host's
// world-map guard, with a scripted pad (the input's first byte picks the script). So its input
// scripts, cursor limits, step tables and land tables are used as the game uses them. A decode
// that refuses the image stops the game through its guard.
//
// It runs fewer than 100 inputs a second under the sanitizers, as fast at the last input as at
// the first: about half of an input's time is the disc layer decoding the whole edited image (its
// code and data pointers), the rest the map's frames; the harness's set-up is made once.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "cd/cd_disc.h"
#include "cd/cd_queue.h"
#include "cd/cd_test_compressor.h"
#include "core/game_lifecycle.h"
#include "core/game_loop.h"
#include "core/unit.h"
#include "demo_wmap.h"
#include "main/audio/sound_calls.h"
#include "main/controller/controller.h"
#include "main/game_state.h"
#include "main/main_globals.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/overlay_loading.h"
#include "overlays/wmap/wmap.h"
#include "overlays/wmap/wmap_frame_globals.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_party_travel.h"
#include "overlays/wmap/wmap_visit_globals.h"
#include "overlays/wmap_host.h"
#include "support/fake_video_time.h"
#include "support/fuzz_images.h"
#include "support/fuzz_support.h"

extern const SovUnit sov_unit_wmap;

namespace {

constexpr std::uint32_t k_world_map_id = 15;
constexpr std::int32_t k_image_resource = 3;
/// The visit is asked to leave after this many frames and is stopped after the second count.
constexpr int k_leave_frame = 16;
constexpr int k_stop_frame = 32;
constexpr int k_host_steps = 200;

// Pad scripts: a button held every other frame, stepping through the buttons from where the
// script byte starts, so that the tutorial's prompt, the cursor, the carousel and the help menu
// see presses.
constexpr std::uint16_t k_select = 0x0001, k_start = 0x0008, k_up = 0x0010, k_right = 0x0020, k_down = 0x0040,
                        k_left = 0x0080, k_l1 = 0x0400, k_r1 = 0x0800, k_triangle = 0x1000, k_circle = 0x2000,
                        k_cross = 0x4000, k_square = 0x8000;
constexpr std::uint16_t k_buttons[] = {0,        k_cross, k_circle, k_up,    k_right,  k_down,    k_left,
                                       k_square, k_l1,    k_r1,     k_start, k_select, k_triangle};

ControllerSample s_pad{};
std::uint8_t s_script = 0;
int s_frames = 0;

std::uint16_t script_word(int frame) {
    if (frame % 2 != 0) return 0;
    const unsigned step = static_cast<unsigned>(frame / 2) * 7u + s_script * 13u;
    return k_buttons[(step ^ (s_script >> 3)) % (sizeof k_buttons / sizeof k_buttons[0])];
}

// The demo disc's files of the map under the game's own resource paths (the streamed ones stored,
// which the stream reads as they are).
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> map_files(void) {
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
    for (const demo_wmap::MapFile& file : demo_wmap::map_files())
        files.emplace_back(sov_native_cd_resource_name(file.resource),
                           file.streamed ? cd_test::store(file.bytes) : file.bytes);
    return files;
}

int s_status = 0, s_next = -1;

int visit(void) {
    // The lower overlay area, where the game streams the image: the image's own load address.
    sov_overlay_load(k_image_resource, sov_unit_wmap.vram);
    sov_overlay_check(get_overlay_load_base(), k_world_map_id, "WMAP");
    sov_overlay_wait();
    s_status = sov_native_wmap_run_entry(run_world_map, &s_next);
    return 100;
}

void new_game(void) {
    std::memset(g_saved_game.bytes, 0, sizeof g_saved_game.bytes);
    for (FieldLandRecord& land : g_saved_game.layout.lands) land.cell = FIELD_LAND_CELL_NONE;
    demo_wmap::place_lands_in_game(reinterpret_cast<std::uint8_t*>(&g_saved_game.layout));
    g_saved_game.layout.world_map_cell = demo_wmap::k_world;
}

}  // namespace

// Pad 1 and the sound driver: the pad read doubles as the per-frame hook.
const ControllerSample* sov_input_sample(int) {
    ++s_frames;
    if (s_frames >= k_stop_frame) sov_native_game_stop(SOV_NATIVE_GAME_QUIT);
    if (s_frames >= k_leave_frame && g_wmap_exit_frame == 0) {
        g_wmap_exit_frame = 1;
        g_wmap_exit_mode = WMAP_EXIT_DIRECT;
    }
    s_pad.held_buttons = script_word(s_frames);
    return &s_pad;
}
void update_controllers(void) {}
void set_controller_vsync_interval(int) {}
void sov_sound_stop_all_songs(void) {}
void sov_sound_release_all_effects(void) {}
std::int32_t sov_sound_upload_bank(const void*, std::int32_t) { return 0; }
std::int32_t sov_sound_play_song(const void*) { return 1; }
void sov_sound_set_tempo(std::int32_t) {}
void sov_sound_fade_song_volume_from(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void sov_sound_play_effect_data(const void*, std::int32_t, std::int32_t, std::int32_t) {}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A disc of the game's own resource table holding only the files put here.
    static fuzz::MemoryDisc disc(nullptr, 0);
    static const fuzz::StoredImage seed(demo_wmap::wmap_image());
    static const bool ready = [] {
        for (auto& [path, bytes] : map_files()) disc.put(path, std::move(bytes));
        for (auto [buffer, bytes] : {std::pair<void*, std::size_t>{g_wmap_load_buffer, wmap_load_buffer_bytes},
                                     {g_wmap_music_buffer, wmap_music_buffer_bytes},
                                     {g_wmap_land_image_pack, wmap_land_image_pack_bytes},
                                     {g_wmap_resident_land_animation_data, wmap_resident_land_animation_bytes},
                                     {&g_wmap_layout_buffer, sizeof g_wmap_layout_buffer},
                                     {g_wmap_travel_animation_buffer, sizeof g_wmap_travel_animation_buffer}})
            sov_native_cd_declare_buffer(buffer, bytes);
        return true;
    }();
    (void)ready;
    fuzz::Input in(data, size);
    s_script = in.byte();
    disc.put(sov_native_cd_resource_name(k_image_resource), seed.edited(in.rest(), in.left()));
    cdrom_reset();
    fake_video_time::install();
    new_game();
    s_pad = ControllerSample{};
    s_frames = 0;
    s_status = 0, s_next = -1;
    g_wmap_exit_frame = 0;
    g_wmap_view_mode = 0;
    g_wmap_frame_count = 0;
    fuzz::quietly([] {
        sov_native_game_loop_reset();
        for (int step = 0; step < k_host_steps; ++step)
            if (sov_native_game_loop_step(visit) != 0) break;
        sov_native_game_loop_reset();
    });
    // The blanks the clock delivered tell whether the input ran as it would alone.
    if (std::getenv("SOV_FUZZ_VERBOSE") != nullptr)
        std::fprintf(stderr, "wmap: %d pad reads, %u frames, %d blanks, status %d, next %d\n", s_frames,
                     g_wmap_frame_count, Ruze_VideoVSync(-1), s_status, s_next);
    g_wmap_current_frame = nullptr;
    sov_unit_reset();
    cdrom_reset();
    return 0;
}
