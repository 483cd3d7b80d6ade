// In-scene movies of the map animation engine, with the disc queue, the movie player, the pad
// layer, the VRAM upload and the scene fade recorded by stand-ins.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cd/cd_disc_root.h"
#include "cd/cd_queue.h"
#include "cd/cd_stream.h"
#include "field_map_animation_fixture.h"
#include "gpu/graphics_calls.h"
#include "main/controller/controller.h"
#include "movie/movie_scene.h"
#include "overlays/field/scene/field_scene_control.h"

namespace {

// What the movie player reports from its next update.
struct MovieReport {
    bool pending = false;
    std::uint8_t frame_ready = 0, chunk_idx = 0, end_state = 0;
};

struct MovieWorld {
    std::vector<std::string> log;
    std::uint32_t cd_entries = 0;             // what cdrom_process_state answers
    std::vector<std::int32_t> busy;           // resources with a queued read or seek
    std::vector<std::uint16_t> picture;       // the closing picture the disc delivers
    MovieReport report;
    RECT rect0_at_init{};
    std::vector<RECT> upload_rects;
    std::vector<const void*> upload_pixels;
};
MovieWorld g_world;

std::string n(std::int32_t v) { return std::to_string(v); }
void note(const std::string& entry) { g_world.log.push_back(entry); }

}  // namespace

std::uint32_t cdrom_process_state(void) { return g_world.cd_entries; }
std::int32_t cdrom_stream(std::int32_t resource, void*) {
    note("stream " + n(resource));
    return 0;
}
std::int32_t cdrom_queue_seek(std::int32_t resource) {
    note("seek " + n(resource));
    return 0;
}
std::int32_t cdrom_queue_read(std::int32_t resource, void* destination) {
    note("read " + n(resource));
    std::copy(g_world.picture.begin(), g_world.picture.end(), static_cast<std::uint16_t*>(destination));
    return static_cast<std::int32_t>(g_world.picture.size() * 2);
}
int cdrom_can_queue_resource(std::int32_t resource) {
    return std::find(g_world.busy.begin(), g_world.busy.end(), resource) == g_world.busy.end() ? 1 : 0;
}
void cdrom_reset(void) { note("cd reset"); }

// The player fills the second buffer's rectangle below the first, as the real one places it.
void movie_init(int resource, int mode, int frames, int visible) {
    note("init " + n(resource) + " " + n(mode) + " " + n(frames) + " " + n(visible));
    g_world.rect0_at_init = g_movie_state.rects[0];
    g_movie_state.rects[1] = g_movie_state.rects[0];
    g_movie_state.rects[1].y = static_cast<short>(g_movie_state.rects[0].y + g_movie_state.rects[0].h);
    g_movie_state.end_state = 0;
}
void movie_update(void) {
    note("update");
    if (!g_world.report.pending) return;
    g_movie_state.frame_ready = g_world.report.frame_ready;
    g_movie_state.chunk_idx = g_world.report.chunk_idx;
    g_movie_state.end_state = g_world.report.end_state;
    g_world.report.pending = false;
}
void movie_service_video_ops(void) { note("video ops"); }
void set_controller_vsync_interval(int interval) { note("vsync " + n(interval)); }
int sov_graphics_upload(RECT* area, const void* pixels) {
    note("upload");
    g_world.upload_rects.push_back(*area);
    g_world.upload_pixels.push_back(pixels);
    return 0;
}
void field_begin_scene_fade_in(void) { note("fade in"); }
void field_reset_actor_resources(void) { note("reset resources"); }

namespace {

bool same_rect(const RECT& a, const RECT& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

class FieldMapMovie : public FieldAnimSceneTest {
protected:
    void SetUp() override {
        FieldAnimSceneTest::SetUp();
        reset();
    }

    void reset() {
        g_world = MovieWorld{};
        g_movie_state = MovieState{};
        scene.vlc_table = work_area;
        cels[0] = cels[1] = FieldPart{};
        cels[0].next = &cels[1];
        record = FieldAnim{};
        record.def = &def.def;
        record.cels = cels;
        record.flags.control = FIELD_ANIM_ACTIVE;
        record.timer = 1;
        scene.anims = &record;
    }

    // A movie record n whose definition holds `last` and the tile rectangle (2, 3) of 5 x 2 units.
    void use_movie(std::uint8_t movie, std::uint8_t last) {
        field_set_test_anim_def(def, 1, 1, FIELD_TILE_ANIM_MOVIE, last, 0);
        def.def.head |= static_cast<std::uint32_t>(movie) << 8;
        def.def.u.target.param[0] = 2;
        def.def.u.target.param[1] = 3;
        def.def.u.target.param[2] = 5;
        def.def.u.target.param[3] = 2;
    }

    // One frame of the engine; what the movie side logged in it.
    std::vector<std::string> frame() {
        g_world.log.clear();
        field_update_scene_animations();
        EXPECT_EQ(record.timer, 1);
        return g_world.log;
    }

    void report(std::uint8_t frame_ready, std::uint8_t chunk_idx, std::uint8_t end_state) {
        g_world.report = {true, frame_ready, chunk_idx, end_state};
    }

    std::vector<std::uint8_t> visibility() const { return {cels[0].visible, cels[1].visible}; }

    alignas(4) std::uint8_t work_area[64]{};
    FieldTestAnimDef def;
    FieldPart cels[2]{};
    FieldAnim record{};
};

using Log = std::vector<std::string>;
using Shown = std::vector<std::uint8_t>;

struct MovieCase {
    const char* name;
    std::uint8_t movie, last, first_visible;
    bool seek_pending;  // the seek of the movie file still queued when the load ends
    std::string init;
    std::uint8_t last_chunk;  // the cel holding the last frame
    RECT closing;
    Shown closing_shown;
};

TEST_F(FieldMapMovie, MovieRunsFromLoadToClosingPicture) {
    const RECT tile{2 * 4 + 320, 3 * 16 + 256, 5 * 4, 2 * 16};
    const RECT below{tile.x, static_cast<short>(tile.y + tile.h), tile.w, tile.h};
    const MovieCase cases[] = {
        {"movie 0 on cel 1", 0, 40, 1, true, "init 5798 1 38 1", 1, below, {0, 1}},
        {"movie 1 on cel 0", 1, 12, 0, false, "init 5800 1 10 0", 0, tile, {1, 0}},
        {"movie 2 brings its own size", 2, 40, 1, true, "init 5802 1 302 0", 1, {320, 256, 6, 3}, {0, 0}},
        {"movie 7 ignores the keyframes", 7, 3, 0, false, "init 5812 1 302 0", 0, {320, 256, 6, 3}, {0, 0}},
    };
    for (const MovieCase& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        use_movie(c.movie, c.last);
        cels[0].visible = c.first_visible;
        const bool large = c.movie > 1;
        const std::int32_t stream = 5798 + 2 * c.movie, picture = stream + 1;
        g_world.picture = {6, 3, 0xABCD};

        // Load waits for an idle disc, then streams the player and seeks the movie file.
        g_world.cd_entries = 1;
        EXPECT_EQ(frame(), Log{});
        EXPECT_EQ(record.flags.state, 0);
        g_world.cd_entries = 0;
        if (c.seek_pending) {
            g_world.busy = {stream};
            EXPECT_EQ(frame(), (Log{"stream 11", "seek " + n(stream)}));
            EXPECT_EQ(record.flags.state, 1);
            g_world.busy.clear();
            EXPECT_EQ(frame(), Log{c.init});
        } else {
            EXPECT_EQ(frame(), (Log{"stream 11", "seek " + n(stream), c.init}));
        }
        EXPECT_EQ(record.flags.state, 2);
        EXPECT_TRUE(same_rect(g_world.rect0_at_init, tile));

        // Streaming: every ready frame shows the cel the player filled.
        const Log streaming = large ? Log{"update", "video ops"} : Log{"vsync 2", "update", "video ops"};
        const std::uint8_t other = c.last_chunk ^ 1;
        report(1, other, 1);
        EXPECT_EQ(frame(), streaming);
        EXPECT_EQ(visibility(), (Shown{other, c.last_chunk}));
        EXPECT_EQ(g_movie_state.frame_ready, 0);
        report(0, c.last_chunk, 1);
        EXPECT_EQ(frame(), streaming);
        EXPECT_EQ(visibility(), (Shown{other, c.last_chunk}));
        report(1, c.last_chunk, 1);
        frame();
        EXPECT_EQ(visibility(), (Shown{c.last_chunk, other}));

        // The end queues the closing picture into the work area; nothing shows until it is read.
        report(0, c.last_chunk, 2);
        Log ending = streaming;
        ending.insert(ending.end(), {"cd reset", "read " + n(picture)});
        EXPECT_EQ(frame(), ending);
        EXPECT_EQ(g_movie_state.end_state, 3);
        g_world.busy = {picture};
        EXPECT_EQ(frame(), Log{});
        g_world.busy.clear();
        EXPECT_EQ(frame(), Log{"upload"});
        ASSERT_EQ(g_world.upload_rects.size(), 1u);
        EXPECT_TRUE(same_rect(g_world.upload_rects[0], c.closing));
        EXPECT_EQ(g_world.upload_pixels[0], large ? work_area + 4 : work_area);
        EXPECT_EQ(visibility(), c.closing_shown);
        EXPECT_EQ(g_movie_state.end_state, 4);
        EXPECT_TRUE(record.flags.control & FIELD_ANIM_ACTIVE);

        // Then the record retires; only large movies bring the scene back in.
        EXPECT_EQ(frame(), large ? (Log{"fade in", "reset resources"}) : Log{"reset resources"});
        EXPECT_FALSE(record.flags.control & FIELD_ANIM_ACTIVE);
        g_world.log.clear();
        field_update_scene_animations();
        EXPECT_EQ(g_world.log, Log{});
    }
}

}  // namespace
