// A world-map visit on a synthetic extracted-disc folder through the real disc layer, the host's
// world-map guard and the graphics device (offscreen): every entry resource is read from its
// path, frames are drawn and accepted (one flooded to the packet budget), and a missing resource
// ends the visit through the guard.
// The pad, the sound driver and the pad layer's polling are stand-ins.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "cd/cd_disc.h"
#include "cd/cd_disc_root.h"
#include "cd/cd_queue.h"
#include "cd/cd_test_compressor.h"
#include "core/game_loop.h"
#include "gpu/gpu_draw.h"
#include "main/audio/sound_calls.h"
#include "main/controller/controller.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/wmap/wmap.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_party_travel.h"
#include "overlays/wmap/wmap_visit_globals.h"
#include "overlays/wmap_host.h"
#include "support/fake_video_time.h"
#include "support/unit_image.h"
#include "support/test_files.h"

namespace {

ControllerSample s_pad{};
std::uint32_t s_leave_at = 0;
std::uint32_t s_flood_at = 0;
// -1 marks a flood that has not run yet; the pad hook fills each value once and SetUp puts it
// back.
std::int32_t s_flooded_bytes = -1;
std::int32_t s_offset_flooded_bytes = -1;
int s_songs = 0;

// Fills the frame with 40-byte quads until the budget refuses them, after a Gouraud triangle of
// 28 bytes when `offset` asks for one (the last quad that still starts below 32,000 would pass it).
std::int32_t flood(bool offset) {
    if (offset) {
        POLY_G3 triangle{};
        // Six words after the tag word make 28 bytes, the size charged to the budget. The quad's
        // nine words and tag make 40.
        triangle.len = 6;
        triangle.code = 0x30;
        wmap_add_packet(100, &triangle, sizeof triangle, 28);
    }
    POLY_FT4 quad{};
    quad.len = 9;
    quad.code = 0x2C;
    // 800 quads fill 32,000 bytes, so 1,000 tries run well past the point of refusal.
    for (int i = 0; i < 1000; ++i) wmap_add_packet(100, &quad, sizeof quad, 40);
    return g_wmap_packet_bytes;
}

}  // namespace

// Pad 1 and the sound driver: the pad read doubles as the test's per-frame hook.
const ControllerSample* sov_input_sample(int) {
    // Starts the exit once: zero in s_leave_at turns it off, and the test on g_wmap_exit_frame
    // keeps a later pad read in the same frame from restarting the counter.
    if (s_leave_at != 0 && g_wmap_frame_count == s_leave_at && g_wmap_exit_frame == 0) {
        g_wmap_exit_frame = 1;
        g_wmap_exit_mode = WMAP_EXIT_DIRECT;
    }
    // The two floods fall in successive frames so that each has a packet budget of its own. A
    // result that is no longer negative stops a second flood in the same frame.
    if (s_flood_at != 0 && g_wmap_frame_count == s_flood_at && s_flooded_bytes < 0) s_flooded_bytes = flood(false);
    if (s_flood_at != 0 && g_wmap_frame_count == s_flood_at + 1 && s_offset_flooded_bytes < 0)
        s_offset_flooded_bytes = flood(true);
    return &s_pad;
}
void update_controllers(void) {}
void set_controller_vsync_interval(int) {}
void sov_sound_stop_all_songs(void) {}
void sov_sound_release_all_effects(void) {}
std::int32_t sov_sound_upload_bank(const void*, std::int32_t) { return 0; }
// Counting from 1 gives a nonzero result and tells the tests how many songs were started.
std::int32_t sov_sound_play_song(const void*) { return ++s_songs; }
void sov_sound_set_tempo(std::int32_t) {}
void sov_sound_fade_song_volume_from(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void sov_sound_play_effect_data(const void*, std::int32_t, std::int32_t, std::int32_t) {}

namespace {

using Bytes = std::vector<std::uint8_t>;

// SetUp writes these compressed and those of k_read as plain bytes. A resource the visit needs but
// SetUp does not write would end it as in the missing-resource test.
constexpr std::int32_t k_streamed[] = {5342, 4292, 4294};
constexpr std::int32_t k_read[] = {4842, 5203, 5214, 5215, 5216, 5217, 4293, 4295, 4296, 4298, 4302};
/// The hero's walking animation bank.
constexpr std::int32_t k_hero_animation = 4297;

// A 16-bit TIM of one 4 x 2 block at (x, y).
Bytes tim(std::int16_t x, std::int16_t y) {
    // An 8-byte header, a 12-byte block header and 4 x 2 pixels of 2 bytes. Flag 2 means 16-bit
    // pixels without a palette, and the block length, 28, counts its own 12-byte header.
    Bytes out(8 + 12 + 16, 0);
    out[0] = 0x10, out[4] = 0x02;
    const std::uint32_t length = 12 + 16;
    std::memcpy(out.data() + 8, &length, 4);
    const std::int16_t rect[4] = {x, y, 4, 2};
    std::memcpy(out.data() + 12, rect, sizeof rect);
    for (std::size_t i = 20; i < out.size(); ++i) out[i] = static_cast<std::uint8_t>(i);
    return out;
}

int s_status = 0, s_next = -1;

// Takes no arguments, so the status and the next value leave through statics. The nonzero return
// lets run see the end.
int visit(void) {
    s_status = sov_native_wmap_run_entry(run_world_map, &s_next);
    return 100;
}

class WmapDiscVisitTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(InitPlatform());
        fake_video_time::install();
        root_ = new_temp_folder("sov-wmap-disc");
        ASSERT_FALSE(root_.empty());
        // The root must be set before the writes below, which resolve their paths through the disc
        // layer.
        ASSERT_EQ(sov_native_cd_set_disc_root(root_.c_str()), 0);
        cdrom_reset();
        for (std::int32_t r : k_streamed) write(r, cd_test::compress(tim(640, 256)));
        for (std::int32_t r : k_read) write(r, r == 4842 ? Bytes(sizeof(WmapLayout), 0) : tim(640, 260));
        // 64 zero bytes are exactly the 32 sequence offsets of a bank with no frames.
        write(k_hero_animation, Bytes(64, 0));
        // The same six buffers are forgotten again in TearDown; keep the two lists in step.
        for (auto [buffer, bytes] : {std::pair<void*, std::size_t>{g_wmap_load_buffer, wmap_load_buffer_bytes},
                                     {g_wmap_music_buffer, wmap_music_buffer_bytes},
                                     {g_wmap_land_image_pack, wmap_land_image_pack_bytes},
                                     {g_wmap_resident_land_animation_data, wmap_resident_land_animation_bytes},
                                     {&g_wmap_layout_buffer, sizeof g_wmap_layout_buffer},
                                     {g_wmap_travel_animation_buffer, sizeof g_wmap_travel_animation_buffer}})
            ASSERT_EQ(sov_native_cd_declare_buffer(buffer, bytes), 0);
        game_ = SavedGame{};
        for (FieldLandRecord& land : game_.layout.lands) land.cell = FIELD_LAND_CELL_NONE;
        g_wmap_saved_game_ctx = &game_.layout;
        s_pad = ControllerSample{};
        s_leave_at = 0;
        s_flood_at = 0;
        s_flooded_bytes = -1;
        s_offset_flooded_bytes = -1;
        s_songs = 0;
        // The hook starts an exit only while this is 0, so a value left by an earlier visit would
        // keep the next one from leaving.
        g_wmap_exit_frame = 0;
        g_wmap_view_mode = 0;
    }
    void TearDown() override {
        for (void* buffer : {static_cast<void*>(g_wmap_load_buffer), static_cast<void*>(g_wmap_music_buffer),
                             static_cast<void*>(g_wmap_land_image_pack),
                             static_cast<void*>(g_wmap_resident_land_animation_data),
                             static_cast<void*>(&g_wmap_layout_buffer),
                             static_cast<void*>(g_wmap_travel_animation_buffer)})
            sov_native_cd_forget_buffer(buffer);
        // The pointer leads into game_, which dies with the fixture.
        g_wmap_saved_game_ctx = nullptr;
        cdrom_reset();
        fake_video_time::remove();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    void write(std::int32_t resource, const Bytes& bytes) {
        char path[1024];
        ASSERT_EQ(sov_native_cd_resolve_resource_path(resource, path, sizeof path), 0) << resource;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(test_write_file(path, bytes)) << path;
    }
    void remove(std::int32_t resource) {
        char path[1024];
        ASSERT_EQ(sov_native_cd_resolve_resource_path(resource, path, sizeof path), 0);
        std::filesystem::remove(path);
    }
    // Runs the visit on the game fiber, one host step per frame.
    void run(void) {
        s_status = 0, s_next = -1;
        sov_native_game_loop_reset();
        // The limit turns a visit that does not leave into a failure instead of a hang.
        for (int step = 0; step < 2000; ++step) {
            if (sov_native_game_loop_step(visit) != 0) return;
        }
        ADD_FAILURE() << "the visit never ended";
    }
    std::filesystem::path root_;
    SavedGame game_{};
};

TEST_F(WmapDiscVisitTest, AVisitReadsItsResourcesDrawsItsFramesAndLeaves) {
    game_.layout.flag_bits[0] = 1u << 0 | 1u << 27;
    s_leave_at = 60;
    // Frames 10 and 11 are flooded, long before the exit at 60, so the visit has to go on after
    // both.
    s_flood_at = 10;
    testing::internal::CaptureStderr();
    run();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(s_status, 0) << err;
    EXPECT_EQ(s_next, 9) << "attract request 1 wins over 2";
    // The counter is set to 1 in frame 60; ten steps, frames 60 to 69, bring it to 11.
    EXPECT_EQ(g_wmap_frame_count, 69u) << "left in the frame its exit counter reached 11";
    // The guard's message carries this word, as the missing-resource test shows, so its absence
    // means that the guard stayed quiet.
    EXPECT_EQ(err.find("WMAP"), std::string::npos) << err;
    EXPECT_EQ(s_songs, 0) << "event 27 keeps the music off";
    EXPECT_EQ(s_flooded_bytes, 32000) << "a flooded frame stops at the budget, and the draw step took it";
    // 31,988 bytes: one more quad would start below 32,000 but end at 32,028.
    EXPECT_EQ(s_offset_flooded_bytes, 28 + 799 * 40) << "no quad carries the frame past the budget";
}

TEST_F(WmapDiscVisitTest, TheSoftResetChordEndsTheVisitWithTwo) {
    // Zero keeps the hook from asking for an exit, which leaves it to the held buttons to end the
    // visit.
    s_leave_at = 0;
    s_pad.held_buttons = 0x0F09;  // L1, L2, R1, R2, Start, Select
    testing::internal::CaptureStderr();
    run();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(s_status, 0) << err;
    EXPECT_EQ(s_next, 2);
    EXPECT_EQ(g_wmap_frame_count, 1u);
    // Music plays here because SetUp leaves event bit 27 clear.
    EXPECT_EQ(s_songs, 1) << "the map's music played";
}

TEST_F(WmapDiscVisitTest, AMissingResourceEndsTheVisitThroughTheGuard) {
    // The file goes after SetUp has written the whole set, so this one alone is missing.
    remove(4296);
    testing::internal::CaptureStderr();
    run();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(s_status, -1);
    EXPECT_NE(err.find("[sov-native] WMAP resource read failed."), std::string::npos) << err;
}

}  // namespace
