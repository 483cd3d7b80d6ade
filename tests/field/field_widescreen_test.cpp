/*
 * Checks when a field scene may be drawn wide and where its layers, sky edges, actor packets and
 * wrapping copies then go. The code under test gets its video state from a table of fake
 * functions, its room from a small scene built in memory, and its camera and actors from functions
 * defined here. Drawing tests begin a frame first, which returns the 53 pixel margin that the
 * later calls work with. Many messages appear only once, so each test starts with the reports
 * reset, and captured stderr is compared word for word.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "field/field_map.h"
#include "field/field_widescreen.h"
#include "field/field_widescreen_internal.h"
#include "gpu/draw_labels.h"
#include "main/game_state.h"
#include "main/render_buffers.h"
#include "overlays/field/field_scene.h"

// The field's camera and actors as the widescreen tests set them up.
namespace {
// In 1/256 pixel, so -100 * 256 is 100 pixels.
std::int32_t s_camera = 0;
void (*s_actors)(FieldRenderHalf*) = nullptr;
}  // namespace

std::int32_t* field_camera_x(void) { return &s_camera; }
void field_prepare_actor_render_commands(FieldRenderHalf*, int) {}
// Runs the test's hook, which lets a test put packets into the ordering table at the moment the
// actors are drawn.
void field_render_actor_objects(FieldRenderHalf* render) {
    if (s_actors) s_actors(render);
}

namespace {

using ::testing::HasSubstr;

// The state behind the fake video functions; a test changes it directly, and SetUp puts back the
// defaults.
struct FakeVideo {
    int enabled = 1;
    int margin = 0;
    bool extent = false;
    int left = 0, right = 0;
    std::map<const void*, SovDrawLabel> labels;
};
FakeVideo s_fake;

// The entries are matched by position, so their order must follow the struct. Asking for wide sets
// the margin to 53 and returns it, making the view 320 + 2 * 53 = 426 pixels across, from x -53 to
// 373.
const SovFieldWideVideo k_fake_video{
    [] { return s_fake.enabled; },
    [] { return s_fake.margin; },
    [](int wide) { return s_fake.margin = wide ? 53 : 0; },
    [] { s_fake.margin = 0; },
    [](int, int, int* left, int* right) {
        // Returning 0 means no known extent, and left and right stay unwritten.
        if (!s_fake.extent) return 0;
        *left = s_fake.left;
        *right = s_fake.right;
        return 1;
    },
    [](int, int, int, int) { return 0; },
    [](const void* packet) -> const SovDrawLabel* {
        const auto found = s_fake.labels.find(packet);
        return found == s_fake.labels.end() ? nullptr : &found->second;
    },
};

// A scene of one or two layers whose definitions the tests change.
struct SceneFixture {
    FieldSceneHeader header{};
    FieldTileDesc tiles[20 * 15]{};
    FieldPartDef part_defs[2]{};
    FieldObjDef object_defs[2]{};
    FieldPart parts[2]{};
    FieldObj objects[2]{};
    FieldScene scene{};
    std::uint8_t scene_bytes[1] = {};

    // Both layers start as 20 x 15 tiles of 16 pixels, 320 x 240 in all, with scroll 16, the
    // room's own speed. The room is 480 wide, more than the 426 of the wide view, so the scene is
    // accepted until a test changes it. The pointers lead into this same object, so a copy would
    // still refer to the original.
    SceneFixture() {
        header.width = 480;
        header.depth = 240;
        for (int i = 0; i < 2; ++i) {
            part_defs[i].tiles = tiles;
            part_defs[i].u[2] = 20;
            part_defs[i].u[3] = 15;
            object_defs[i].motion[0] = 16;
            parts[i].def = &part_defs[i];
            parts[i].instance_count = 300;
            objects[i].def = &object_defs[i];
            objects[i].parts = &parts[i];
        }
        objects[0].next = &objects[1];
        scene.header = &header;
        scene.objects = &objects[0];
    }
};

class Widescreen : public ::testing::Test {
protected:
    // Everything set here is global and outlives a test, so each value is put back before the next
    // one runs.
    void SetUp() override {
        s_fake = FakeVideo{};
        sov_field_widescreen_use_video(&k_fake_video);
        sov_field_widescreen_reset_reports();
        sov_native_field_map_header.texture = &fixture.scene;
        g_field_entry_scene = 100;
        g_field_duel_mode = 0;
        g_field_view_offset_x = 0;
        s_camera = 0;
        s_actors = nullptr;
    }
    void TearDown() override {
        // The scene dies with the fixture, so the global pointer to it must go first.
        sov_native_field_map_header.texture = nullptr;
        sov_field_widescreen_use_video(nullptr);
        s_actors = nullptr;
    }
    SovFieldWidescreenStatus status(int* rejected = nullptr) {
        int ignored = 0;
        return sov_native_field_widescreen_status(rejected ? rejected : &ignored);
    }
    SceneFixture fixture;
};

// Each condition is undone before the next is set, so every status has a single cause.
TEST_F(Widescreen, StatusRulesInOrder) {
    fixture.header.width = 400;
    EXPECT_EQ(status(), SOV_FIELD_WIDESCREEN_NARROW);
    // The reported extent, -40 to 430, is 470 pixels and covers the wide view, so it outweighs the
    // header's width of 400.
    s_fake.extent = true;
    s_fake.left = -40;
    s_fake.right = 430;
    EXPECT_EQ(status(), SOV_FIELD_WIDESCREEN_WIDE);
    s_fake.extent = false;
    fixture.header.width = 480;
    g_field_entry_scene = 0x8000 | 581;  // the scene number is the low 15 bits
    EXPECT_EQ(status(), SOV_FIELD_WIDESCREEN_HIDDEN_EDGE);
    g_field_entry_scene = 100;
    g_field_duel_mode = 1;
    EXPECT_EQ(status(), SOV_FIELD_WIDESCREEN_DUEL);
    g_field_duel_mode = 0;
    fixture.scene.vlc_table = fixture.scene_bytes;
    EXPECT_EQ(status(), SOV_FIELD_WIDESCREEN_MOVIE);
    fixture.scene.vlc_table = nullptr;
    EXPECT_EQ(status(), SOV_FIELD_WIDESCREEN_WIDE);
    s_fake.enabled = 0;
    EXPECT_EQ(status(), SOV_FIELD_WIDESCREEN_DISABLED);
    s_fake.enabled = 1;
    sov_native_field_map_header.texture = nullptr;
    EXPECT_EQ(status(), SOV_FIELD_WIDESCREEN_NO_SCENE);
}

TEST_F(Widescreen, LayerRuleReasons) {
    // Exactly the width of the wide view, so the room itself passes and only the layer rule can
    // refuse.
    fixture.header.width = 426;
    // With the second layer unlinked, a rejected index can only mean layer 0.
    fixture.objects[0].next = nullptr;
    FieldObjDef& def = fixture.object_defs[0];
    FieldPartDef& pd = fixture.part_defs[0];
    int rejected = 0;

    // A slow layer 320 wide that covers both screen edges at both camera ends.
    def.motion[0] = 1;
    EXPECT_EQ(status(&rejected), SOV_FIELD_WIDESCREEN_UNSUPPORTED_LAYER);
    EXPECT_EQ(rejected, 0);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(sov_native_field_widescreen_begin_frame(), 0);
    EXPECT_EQ(sov_native_field_widescreen_begin_frame(), 0);  // explained once
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "[sov-native] FIELD widescreen: scene 100, map 426 px: unsupported layer (layer 0 flags 0 scroll 1)\n"
              "[sov-native] FIELD widescreen:   layer 0 flags 0 scroll 1, 320 px wide: slow, and too narrow to cover "
              "the wide view\n");

    // 448 wide it is accepted, and drawn from x = -53.
    pd.u[2] = 28;
    // The instance count has to match the grid, here 28 * 15 = 420. The 28 columns make 448
    // pixels, so from x -53 the layer reaches 395, past the view's right edge at 373.
    fixture.parts[0].instance_count = 28 * 15;
    EXPECT_EQ(status(&rejected), SOV_FIELD_WIDESCREEN_WIDE);
    // -1 means that no layer was rejected.
    EXPECT_EQ(rejected, -1);
    EXPECT_EQ(sov_native_field_widescreen_begin_frame(), 53);
    EXPECT_EQ(sov_native_field_widescreen_layer_x(&fixture.objects[0], &fixture.parts[0], -10, 1), -53);
    // With a last argument of 0 the given x comes back unchanged.
    EXPECT_EQ(sov_native_field_widescreen_layer_x(&fixture.objects[0], &fixture.parts[0], -10, 0), -10);

    struct Case {
        const char* what;
        std::uint8_t flags, motion;
        std::int32_t drift_x;
        std::uint8_t amplitude;
        const char* reason;
    };
    // A null reason means the layer is accepted. Flag 4 makes a scroll of 3 acceptable, 0x84 has
    // the top bit set and counts as backwards, and either a drift or an amplitude is enough to
    // refuse a slow layer.
    const Case cases[] = {
        {"fixed to the screen", 2, 0, 0, 0, "fixed to the screen"},
        {"moves with the room", 0, 16, 0, 0, nullptr},
        {"moves with the room by flag", 4, 3, 0, 0, nullptr},
        {"backwards", 0, 0x84, 0, 0, "scrolls backwards"},
        {"drifts", 0, 1, 5, 0, "slow, and drifts"},
        {"sweeps", 0, 1, 0, 1, "slow, and drifts"},
    };
    for (const Case& c : cases) {
        // All four inputs are written for every case, so nothing carries over from the one before.
        def.flags[0] = c.flags;
        def.motion[0] = c.motion;
        fixture.objects[0].drift_x = c.drift_x;
        fixture.objects[0].flags.drift_speed = c.amplitude;
        const char* reason = sov_field_wide_layer_reason(&fixture.scene, &fixture.objects[0]);
        if (c.reason) EXPECT_STREQ(reason, c.reason) << c.what;
        else EXPECT_EQ(reason, nullptr) << c.what;
    }
}

TEST_F(Widescreen, FixedSkyEdgeColumnsGrowMarginSprites) {
    fixture.object_defs[0].flags[0] = 2;  // fixed to the screen, 320 × 240
    EXPECT_EQ(status(), SOV_FIELD_WIDESCREEN_WIDE);
    ASSERT_EQ(sov_native_field_widescreen_begin_frame(), 53);
    // Only its address matters: it plays the packet that comes after the sprite, so the last
    // sprite added must link to it.
    int next_marker = 0;
    struct Case {
        int x, y, sprites;
    };
    // The grid starts at y 0: its bottom row is at y 224.
    const Case cases[] = {{304, 16, 4}, {0, 16, 4}, {160, 16, 0}, {0, 224, 4}};
    for (const Case& c : cases) {
        // The position word holds y in the upper half and x in the lower, hence the mask on x.
        SkyPrim sprite{0, 3, 0x64808080u, static_cast<std::uint32_t>(c.y << 16 | (c.x & 0xFFFF)), 0x1234u};
        SkyPrim* last = sov_native_field_widescreen_extend_background(&fixture.parts[0], &sprite, &next_marker, 0);
        int count = 0;
        // The walk ends at the returned packet, which is the sprite itself when nothing was added,
        // giving a count of 0.
        for (SkyPrim* p = &sprite; p != last; p = reinterpret_cast<SkyPrim*>(p->tag)) ++count;
        EXPECT_EQ(count, c.sprites) << c.x << "," << c.y;
        if (c.sprites) {
            EXPECT_EQ(last->tag, reinterpret_cast<std::uintptr_t>(&next_marker));
        }
    }
    // A bottom row at y 192 (grid at -32) fills two rows of margin sprites, the second at y 208.
    SkyPrim sprite{0, 3, 0x64808080u, 192u << 16 | 304u, 0x1234u};
    // Moved up by 32, the 240 pixel grid ends at 208, so this row is the last one. The four
    // columns run from 320 to 384 and so cover the edge at 373.
    SkyPrim* last = sov_native_field_widescreen_extend_background(&fixture.parts[0], &sprite, &next_marker, -32);
    std::vector<std::uint32_t> xy;
    for (SkyPrim* p = reinterpret_cast<SkyPrim*>(sprite.tag);; p = reinterpret_cast<SkyPrim*>(p->tag)) {
        xy.push_back(p->xy);
        EXPECT_EQ(p->tex, 0x1234u);
        EXPECT_EQ(p->len, 3u);
        if (p == last) break;
    }
    EXPECT_EQ(xy, (std::vector<std::uint32_t>{192u << 16 | 320, 192u << 16 | 336, 192u << 16 | 352, 192u << 16 | 368,
                                              208u << 16 | 320, 208u << 16 | 336, 208u << 16 | 352, 208u << 16 | 368}));
}

// An actor sprite (0x64: x, y in one word) and a flat triangle, labelled as actor objects.
struct ActorPackets {
    // The tag is 64 bits wide so that it can hold a real pointer to the next packet.
    struct Packet {
        std::uint64_t tag, len;
        std::uint32_t words[8];
    };
    Packet sprite{0, 4, {0x64808080u, 0x00100020u, 0x0u, 0x00100010u}};
    Packet triangle{0, 4, {0x20FFFFFFu, 0x00050010u, 0x00060FFFu, 0x00070000u}};
    // The 0x74 sprite takes three words; the 0xA0 command follows in the same packet, and the word
    // after it repeats the sprite's position so that a wrong move would show.
    Packet mixed{0, 5, {0x74808080u, 0x00100020u, 0x00001234u, 0xA0000000u, 0x00100020u}};
};
ActorPackets s_packets;

void link_actor_packets(FieldRenderHalf* render) {
    // The packets are rebuilt on each draw, so a second draw shifts fresh coordinates and not ones
    // already moved.
    s_packets = ActorPackets{};
    s_packets.sprite.tag = reinterpret_cast<std::uintptr_t>(&s_packets.triangle);
    s_packets.triangle.tag = reinterpret_cast<std::uintptr_t>(&s_packets.mixed);
    // 0xFFFFFF ends the chain, as it does in the empty table entries.
    s_packets.mixed.tag = 0xFFFFFF;
    render->ordering_table[7].tag = reinterpret_cast<std::uintptr_t>(&s_packets.sprite);
    // Labels are looked up by packet address, which stays the same because the packets are
    // assigned in place.
    s_fake.labels[&s_packets.sprite] = SovDrawLabel{1, 0, 0, nullptr};
    s_fake.labels[&s_packets.triangle] = SovDrawLabel{3, 0, 0, nullptr};
    s_fake.labels[&s_packets.mixed] = SovDrawLabel{2, 0, 0, nullptr};
}

TEST_F(Widescreen, ActorPacketsFollowTheClampedCamera) {
    static FieldRenderHalf render;
    // Every entry starts empty, so the chain hung on entry 7 is all there is to find.
    for (OT_TYPE& e : render.ordering_table) e = OT_TYPE{0xFFFFFF, 0};
    s_actors = link_actor_packets;
    fixture.object_defs[0].motion[0] = 16;
    fixture.object_defs[1].motion[0] = 16;
    ASSERT_EQ(sov_native_field_widescreen_begin_frame(), 53);

    // Camera -100 px: the wide view fits on the art (room 480 px), nothing moves.
    s_camera = -100 * 256;
    sov_native_field_widescreen_draw_actors(&render, 0);
    EXPECT_EQ(s_packets.sprite.words[1], 0x00100020u);
    EXPECT_EQ(s_packets.triangle.words[1], 0x00050010u);

    // Camera 0 would show 53 px left of the art: clamped to -53 px, actors move 53 px left.
    s_camera = 0;
    ::testing::internal::CaptureStderr();
    sov_native_field_widescreen_draw_actors(&render, 0);
    // Drawn again to show that the warning about the unknown command is printed once only.
    sov_native_field_widescreen_draw_actors(&render, 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "[sov-native] FIELD widescreen: an actor packet had a command 74 it doesn't know, left where it was\n");
    // An 8 x 8 sprite (0x74) moves; the transfer command after it leaves the rest alone.
    EXPECT_EQ(s_packets.mixed.words[1], 0x0010FFEBu);
    EXPECT_EQ(s_packets.mixed.words[4], 0x00100020u);
    EXPECT_EQ(s_packets.sprite.words[1], 0x0010FFEBu);  // x -21, y kept
    EXPECT_EQ(s_packets.sprite.words[3], 0x00100010u);  // the size word stays
    EXPECT_EQ(s_packets.triangle.words[1], 0x0005FFDBu);
    // Only the lower half changes: 0x0FFF - 53 = 0x0FCA. In the next vertex 0 - 53 gives 0xFFCB
    // without borrowing from the y above it.
    EXPECT_EQ(s_packets.triangle.words[2], 0x00060FCAu);
    EXPECT_EQ(s_packets.triangle.words[3], 0x0007FFCBu);
    EXPECT_EQ(sov_native_field_widescreen_camera_x(0), -53 * 256);
    // A camera too far right is held at -107 pixels, where the view's right edge meets the room's.
    EXPECT_EQ(sov_native_field_widescreen_camera_x(-200 * 256), (373 - 480) * 256);
}

TEST_F(Widescreen, WrapCopiesTakeRoomFromThePool) {
    ASSERT_EQ(sov_native_field_widescreen_begin_frame(), 53);
    // Each cell reserves 128 bytes, so 4096 cells ask for exactly the whole 512 KiB pool and still
    // fit while it is empty.
    std::uint8_t** cursor = sov_native_field_widescreen_wrap_cursor(4096);
    ASSERT_NE(cursor, nullptr);
    *cursor += 100;
    // Only what the cursor moved over is kept: 100 bytes, rounded up to 112.
    sov_native_field_widescreen_wrap_done();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(sov_native_field_widescreen_wrap_cursor(4096), nullptr);  // 512 KiB minus 112 bytes left
    EXPECT_EQ(sov_native_field_widescreen_wrap_cursor(4096), nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "[sov-native] FIELD widescreen: no room for another copy of a wrapping layer (4096 cells)\n");
    // 4095 * 128 = 524160 bytes just fits in the 524176 left. Closing it without moving the cursor
    // uses up nothing.
    EXPECT_NE(sov_native_field_widescreen_wrap_cursor(4095), nullptr);
    sov_native_field_widescreen_wrap_done();
    std::uint8_t** again = sov_native_field_widescreen_wrap_cursor(1);
    ASSERT_NE(again, nullptr);
    *again += 129;
    // The death check runs the call in a child process, so the abort doesn't end the test program.
    EXPECT_DEATH(sov_native_field_widescreen_wrap_done(), "a wrapping layer copy took 129 bytes, more than the 128");
}

}  // namespace

namespace {

TEST_F(Widescreen, LayerListingWhenAskedFor) {
    fixture.part_defs[1].u[2] = 30;
    // A part of kind 1 is listed by its kind alone, so the 30 columns set above don't show in the
    // text.
    fixture.parts[1].kind = 1;
    fixture.objects[0].x = 16 * 256;
    // Scroll 32 is twice the room's speed: from x 16, camera 160 gives 16 - 320 = -304, and the
    // wide limits 53 and 107 give -90 and -198.
    fixture.object_defs[0].motion[0] = 32;
    fixture.object_defs[0].flags[0] = 4;
    setenv("SOV_WIDESCREEN_LAYERS", "1", 1);
    ::testing::internal::CaptureStderr();
    sov_native_field_widescreen_begin_frame();
    const std::string listing = ::testing::internal::GetCapturedStderr();
    setenv("SOV_WIDESCREEN_LAYERS", "0", 1);
    // Without this reset the scene would count as already reported and the second capture would be
    // empty.
    sov_field_widescreen_reset_reports();
    ::testing::internal::CaptureStderr();
    sov_native_field_widescreen_begin_frame();
    const std::string plain = ::testing::internal::GetCapturedStderr();
    // The environment belongs to the whole process, so the variable is removed before other tests
    // run.
    unsetenv("SOV_WIDESCREEN_LAYERS");
    // Camera 0, 320 - 480, -53 and 373 - 480 at twice the room's speed, from x 16.
    EXPECT_EQ(listing,
              "[sov-native] FIELD widescreen: scene 100, map 480 px: wide\n"
              "[sov-native] FIELD widescreen layer 0: flags 4 scale 32 drift 0,0\n"
              "[sov-native] FIELD widescreen   part 320x240 px, x at camera 0/160: 16/-304, wide at 53/107: -90/-198\n"
              "[sov-native] FIELD widescreen layer 1: flags 0 scale 16 drift 0,0\n"
              "[sov-native] FIELD widescreen   part kind 1\n");
    EXPECT_EQ(plain, "[sov-native] FIELD widescreen: scene 100, map 480 px: wide\n");
}

}  // namespace
