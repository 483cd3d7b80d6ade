// The actor panels on the real actor arrays and a render half: where the panels go, the percent
// digits, the bars and the shown value's run, the ground shadow, the image upload (from memory and
// from a test disc) and the room checks. Colour and layout tables are fixture values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

#include "cd/cd_disc.h"
#include "cd/cd_disc_root.h"
#include "cd/cd_queue.h"
#include "common/script_shared_globals.h"
#include "main/render_buffers.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_operations.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/field_world.h"
#include "overlays/field/render/field_frame_quad_calls.h"
#include "overlays/field/script/field_script_commands.h"
#include "overlays/field/ui/field_actor_panels.h"
#include "overlays/field/ui/field_image_upload.h"
#include "overlays/field/ui/field_player_icons.h"
#include "overlays/field/ui/field_timed_panel.h"
#include "support/test_files.h"

namespace {

// Keeps the target rectangle of an upload as plain ints, so a whole list of uploads can be
// compared with the expected one in order.
struct Upload {
    int x, y, w, h;
    bool operator==(const Upload& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};
std::vector<Upload> s_uploads;

}  // namespace

// Stands outside the unnamed namespaces because the field code must link to it. It notes the
// rectangle, ignores the pixels and reports 0.
int sov_graphics_upload(RECT* r, const void*) {
    s_uploads.push_back({r->x, r->y, r->w, r->h});
    return 0;
}

namespace {

FieldRenderHalf s_halves[2];

// A drawn packet boiled down to what the tests compare. Size, texture and palette values are
// filled in for sprites only, and at points into the arena, so it is stale once the cursor is
// rewound and new packets are drawn.
struct Packet {
    int code, x, y, w, u, v, clut;
    const void* at;
};

class ActorPanelTest : public ::testing::Test {
protected:
    // Also called in the middle of a test to start from no actors, an empty ordering table and an
    // empty arena.
    void SetUp() override {
        std::memset(g_field_actors, 0, sizeof g_field_actors);
        std::memset(g_field_object_states, 0, sizeof g_field_object_states);
        std::memset(g_field_player_records, 0, sizeof g_field_player_records);
        std::memset(s_halves, 0, sizeof s_halves);
        g_field_render_context = s_halves;
        half().primitive_cursor = half().primitive_arena;
        for (int i = 0; i < field_actor_count; ++i) {
            g_field_actors[i].presence = 255;
            // The object's index goes above the low byte, leaving bit 0 clear; a test below
            // expects drawing to set that bit.
            g_field_object_states[i].hud = static_cast<std::uint32_t>(i) << 8;
        }
        // As with presence, the records start at 255 here rather than at the 0 the memset left.
        for (auto& r : g_field_player_records) r.hit_state = 255;
        for (int i = 0; i < 3; ++i) g_field_party_hud_order[i] = (i + 2) % 3;  // 2, 0, 1
        // Each colour is a different multiple of 0x101010, from 0x101010 to 0x505050, so a bar's
        // colour tells which table row it came from.
        for (int i = 0; i < 5; ++i) g_field_hud_hp_colors[i] = 0x00101010u * static_cast<std::uint32_t>(i + 1);
        for (int i = 0; i < 8; ++i) g_field_hud_shake_offsets[i] = static_cast<std::int16_t>(-i);
        for (auto& c : g_field_hud_blink_frames) c = 6;
        g_field_pair_indicator_list[0] = 255;
        g_field_boss_hud_shake_frame = 255;
        g_field_view_offset_x = g_field_view_offset_y = g_field_view_offset_z = 0;
        // Battle scene, no battle entry running, group 2 active: the state in which enemy panels
        // may appear. Tests change one of these to see the panels go.
        g_field_scene_mode_bit = 0x8000;
        g_field_battle_entry_state = 0;
        g_field_active_group = 2;
    }

    FieldRenderHalf& half() { return s_halves[0]; }
    // Shown and current value are set equal, so a member's bar is at rest and draws no loss mark.
    void member(int m, std::uint32_t hp = 100) {
        g_field_actors[m].presence = 0;
        g_field_player_records[m].head = 1;
        g_field_object_states[m].maximum_hp = 100;
        g_field_object_states[m].current_hp = g_field_object_states[m].hp_display = hp;
    }
    // An enemy gets its panel while shown and hp differ; equal values leave it without one unless
    // its timer is still running.
    void enemy(int object, std::uint32_t hp, std::uint32_t shown) {
        g_field_actors[object].presence = 0;
        g_field_object_states[object].group = 2;
        g_field_object_states[object].current_hp = hp;
        g_field_object_states[object].hp_display = shown;
    }

    // The packets of one ordering-table entry in the order they are drawn.
    std::vector<Packet> drawn(int entry) {
        // Follows the links from the table entry to the 0 that ends the chain. Packets are linked
        // in at the head, so the one added last comes out first. A table not cleared between
        // frames would bring back old packets.
        std::vector<Packet> out;
        for (auto p = half().ordering_table[entry].tag; p != 0; p = reinterpret_cast<const P_TAG*>(p)->addr) {
            const auto* tag = reinterpret_cast<const P_TAG*>(p);
            Packet k{tag->code, 0, 0, 0, 0, 0, 0, tag};
            // The mask drops the two low option bits, so 0x64 to 0x67 all count as sprites.
            if ((tag->code & 0xFC) == 0x64) {
                const auto* s = reinterpret_cast<const SPRT*>(p);
                k = {s->code, s->x0, s->y0, s->w, s->u0, s->v0, s->clut, tag};
            } else if (tag->len != 1) {
                const auto* q = reinterpret_cast<const POLY_G4*>(p);  // every quad starts x0, y0 at the same place
                k.x = q->x0, k.y = q->y0;
            }
            out.push_back(k);
        }
        return out;
    }
    // Panel frames (textured, semi-transparent sprites) as (x, y).
    std::vector<std::pair<int, int>> frames() {
        std::vector<std::pair<int, int>> at;
        for (const Packet& p : drawn(3))
            if (p.code == 0x66) at.emplace_back(p.x, p.y);
        // Drawing order is the reverse of adding order, so this gives the panels in the order the
        // code placed them.
        std::reverse(at.begin(), at.end());
        return at;
    }
    // Percent digits left to right: 0-9, or 10 for the sign.
    std::vector<int> digits() {
        // The digit images lie side by side from u 88, 8 wide: u 88 is digit 0, u 128 is 5 and u
        // 168 is the percent sign. Sorting by x makes the result independent of drawing order.
        std::vector<std::pair<int, int>> d;
        for (const Packet& p : drawn(3))
            if (p.code == 0x64 && p.w == 8) d.emplace_back(p.x, (p.u - 88) / 8);
        std::sort(d.begin(), d.end());
        std::vector<int> out;
        for (auto& [x, v] : d) out.push_back(v);
        return out;
    }
    // Shaded quads from the first drawn to the last, so a later element lies over an earlier one.
    // The pointers are good until the arena is used again.
    std::vector<const POLY_G4*> bars() {
        std::vector<const POLY_G4*> out;
        for (const Packet& p : drawn(3))
            if (p.code == 0x38) out.push_back(static_cast<const POLY_G4*>(p.at));
        return out;
    }
};

TEST_F(ActorPanelTest, PartyPanelsArePlacedByHowManyArePresent) {
    member(1);
    field_draw_actor_hud(&half());
    EXPECT_EQ(frames(), (std::vector<std::pair<int, int>>{{112, 16}}));

    // Without a fresh start member 1 and its packets would still be there and be counted.
    SetUp();
    member(0), member(2);
    field_draw_actor_hud(&half());
    EXPECT_EQ(frames(), (std::vector<std::pair<int, int>>{{56, 16}, {164, 16}}));

    SetUp();
    member(0), member(1), member(2);
    field_draw_actor_hud(&half());
    EXPECT_EQ(frames(), (std::vector<std::pair<int, int>>{{8, 28}, {112, 4}, {216, 28}}));
    // The order table put member 2 first: its portrait (palette row 502) is at the left.
    std::vector<std::pair<int, int>> portraits;
    // Portraits are the 24-wide sprites. The row of the palette is clut >> 6, and 500 is taken
    // off, so 502 reads as member 2.
    for (const Packet& p : drawn(3))
        if (p.code == 0x64 && p.w == 24) portraits.emplace_back(p.x, (p.clut >> 6) - 500);
    std::sort(portraits.begin(), portraits.end());
    EXPECT_EQ(portraits, (std::vector<std::pair<int, int>>{{8, 2}, {112, 0}, {216, 1}}));
    EXPECT_EQ(g_field_object_states[0].hud & 1, 1u) << "the technique gauge is shown";
}

TEST_F(ActorPanelTest, EnemyAndBossPanels) {
    // Screen x 10 and y 230: kept on screen at (4, 208).
    g_field_actors[5].x = -150 * 256;
    // Positions have 8 fractional bits and count from the screen centre: 160 - 150 = 10 across and
    // 112 + 118 = 230 down.
    g_field_actors[5].y = 118 * 256;
    enemy(5, 50, 60);
    enemy(6, 40, 40);  // nothing moving: no panel
    enemy(7, 70, 80);
    g_field_object_states[7].group = 3;  // another group
    for (int boss : {8, 9}) {
        enemy(boss, 500, 500);
        // Bit 31 of the shown value marks a boss; the value itself stays in the low 24 bits. Both
        // bosses are at rest, so it is this mark that gets them a panel.
        g_field_object_states[boss].hp_display |= 1u << 31;
    }
    field_draw_actor_hud(&half());
    // The enemy's frame comes first, then a single boss frame at (32, 192) although two bosses are
    // present.
    EXPECT_EQ(frames(), (std::vector<std::pair<int, int>>{{4, 208}, {32, 192}}));
    // The top byte counts the frames the panel stays up. It reads 19 after this first draw, while
    // the shown value went from 60 to 57, a third of the 10 missing.
    EXPECT_EQ(g_field_object_states[5].hp_display >> 24, 19u);
    EXPECT_EQ(g_field_hud_bar_width, 227) << "the boss panel drawn last";

    // Outside battle scenes and during a battle entry only the party's panels.
    for (int c = 0; c < 2; ++c) {
        std::memset(half().ordering_table, 0, sizeof half().ordering_table);
        g_field_scene_mode_bit = c == 0 ? 0 : 0x8000;
        g_field_battle_entry_state = c == 0 ? 0 : 1;
        // One member alone sits at (112, 16), so a frame at any other position would be an enemy
        // or boss panel that should not be drawn.
        member(0);
        field_draw_actor_hud(&half());
        EXPECT_EQ(frames(), (std::vector<std::pair<int, int>>{{112, 16}})) << c;
    }

    // An enemy panel stays up for 20 drawn frames after its values met.
    g_field_scene_mode_bit = 0x8000;
    g_field_battle_entry_state = 0;
    int shown = 0;
    for (int frame = 0; frame < 40; ++frame) {
        std::memset(half().ordering_table, 0, sizeof half().ordering_table);
        // Forty frames of packets are drawn in this loop; rewinding the cursor keeps them from
        // filling the arena.
        half().primitive_cursor = half().primitive_arena;
        field_draw_actor_hud(&half());
        const auto at = frames();
        shown += static_cast<int>(std::count(at.begin(), at.end(), std::make_pair(4, 208)));
    }
    // Six more frames while 57 runs down to 50 (by 2, 1, 1, 1, 1, 1), then 19 with the values met.
    EXPECT_EQ(shown, 6 + 19);
    // Compares the whole word, so it also proves that the timer byte ran out to 0.
    EXPECT_EQ(g_field_object_states[5].hp_display, 50u);
}

TEST_F(ActorPanelTest, HitPointsInPercent) {
    struct Case {
        std::uint32_t current, maximum;
        std::vector<int> digits;
        std::size_t bars;
    } cases[] = {
        {0, 100, {0, 10}, 0},
        {1, 1000, {1, 10}, 1},
        {100, 100, {1, 0, 0, 10}, 2},
        {57, 100, {5, 7, 10}, 1},
        {0, 0, {0, 10}, 0},  // no maximum: no division
    };
    for (const Case& c : cases) {
        std::memset(half().ordering_table, 0, sizeof half().ordering_table);
        half().primitive_cursor = half().primitive_arena;
        g_field_object_states[0].maximum_hp = c.maximum;
        // Equal values keep the bar still, so the digits and bars belong to exactly this case.
        g_field_object_states[0].current_hp = g_field_object_states[0].hp_display = c.current;
        field_draw_actor_hud_panel(8, 28, 0, &half(), 100);
        EXPECT_EQ(digits(), c.digits) << c.current << "/" << c.maximum;
        EXPECT_EQ(bars().size(), c.bars) << c.current;
    }
}

TEST_F(ActorPanelTest, BarsByHundreds) {
    // A quad's corners are 8 bytes apart, colour first and then position. Red goes in the low
    // byte, the same layout as the colour table's words.
    auto rgb = [](const POLY_G4* q, int corner) {
        const u_char* c = &q->r0 + 8 * corner;
        return static_cast<std::uint32_t>(c[0] | c[1] << 8 | c[2] << 16);
    };
    // 200 points are two full bars, 0 and 1, and nothing of bar 2. Just the top two are drawn: bar
    // 1 at its full 54 pixels and bar 2 at width 0.
    g_field_object_states[4].current_hp = g_field_object_states[4].hp_display = 200;
    field_draw_actor_hud_panel(100, 50, 4, &half(), 100);
    auto b = bars();
    ASSERT_EQ(b.size(), 2u);
    // Drawn first (beneath): the full bar; over it the partial bar of width 0.
    EXPECT_EQ(b[1]->x1 - b[1]->x0, 0);
    EXPECT_EQ(rgb(b[1], 2), g_field_hud_hp_colors[2]);
    EXPECT_EQ(b[0]->x1 - b[0]->x0, 54);
    EXPECT_EQ(rgb(b[0], 1), g_field_hud_hp_colors[1]);
    EXPECT_EQ(rgb(b[0], 0), g_field_hud_hp_colors[1] & 0x3F3F3F);
    EXPECT_EQ(b[0]->x0, 104);
    // The lower left corner lies 3 pixels left of the upper one, so the bar is slanted.
    EXPECT_EQ(b[0]->x2, 101);

    std::memset(half().ordering_table, 0, sizeof half().ordering_table);
    g_field_object_states[4].current_hp = g_field_object_states[4].hp_display = 450;
    field_draw_actor_hud_panel(100, 50, 4, &half(), 100);
    b = bars();
    ASSERT_EQ(b.size(), 2u);
    // 450 is four full bars and 50 of the fifth: 54 * 50 / 100 = 27 pixels of bar 4 over a full
    // bar 3.
    EXPECT_EQ(b[1]->x1 - b[1]->x0, 27);
    // Bar 4 takes colour 2 and not colour 4, so the colours repeat instead of following the bar
    // number upward.
    EXPECT_EQ(rgb(b[1], 3), g_field_hud_hp_colors[2]) << "bar 4";
    EXPECT_EQ(rgb(b[0], 3), g_field_hud_hp_colors[3]) << "bar 3";
}

TEST_F(ActorPanelTest, ShownValueFallsByAThirdAndMarksTheLoss) {
    g_field_object_states[4].current_hp = 100;
    // The top byte holds a running timer of 20, to check that the fall of the value works on the
    // low 24 bits alone.
    g_field_object_states[4].hp_display = 130 | (20u << 24);
    std::vector<int> steps;
    for (int frame = 0; frame < 11; ++frame) {
        std::memset(half().ordering_table, 0, sizeof half().ordering_table);
        half().primitive_cursor = half().primitive_arena;
        const int before = static_cast<int>(g_field_object_states[4].hp_display & 0xFFFFFF);
        field_draw_actor_hud_panel(0, 0, 4, &half(), 100);
        const int after = static_cast<int>(g_field_object_states[4].hp_display & 0xFFFFFF);
        if (before != after) steps.push_back(before - after);
        const auto changes = drawn(2);
        // The value runs from 130 to 100 and so stays within one bar: one mark per frame while it
        // moves, none once the values have met.
        EXPECT_EQ(changes.size(), before == 100 ? 0u : before > 100 && after >= 100 && after / 100 == 1 ? 1u : 2u) << frame;
        for (const Packet& p : changes) {
            const auto* q = static_cast<const POLY_F4*>(p.at);
            EXPECT_EQ(q->code, 0x28);
            EXPECT_EQ((std::vector<int>{q->r0, q->g0, q->b0}), (std::vector<int>{255, 0, 0})) << "red while falling";
        }
    }
    // Each step is a third of the gap, rounded down but at least 1: 30 gives 10, 20 gives 6, 14
    // gives 4, 10 gives 3, 7 gives 2, then ones. The minimum is what lets the value arrive.
    EXPECT_EQ(steps, (std::vector<int>{10, 6, 4, 3, 2, 1, 1, 1, 1, 1}));
    EXPECT_EQ(g_field_object_states[4].hp_display >> 24, 20u) << "the timer is the caller's";
}

TEST_F(ActorPanelTest, GroundShadowEntriesAndDegenerateShadows) {
    std::vector<std::uint8_t> buffer(256);
    const DVECTOR footprint[2] = {{-16, 0}, {16, 0}};
    struct Case {
        std::int32_t z;
        std::int8_t height;
        int entry;  // -1: nothing drawn
    } cases[] = {{-300, 0, 0}, {524288, 0, 4095}, {900000, 0, 4095}, {1280, 0, 10}, {0, 64, -1}};
    for (const Case& c : cases) {
        std::memset(half().ordering_table, 0, sizeof half().ordering_table);
        FieldMotionRecord record{};
        record.z = c.z;
        record.vertical_offset = c.height;
        void* end = field_render_actor_ground_shadow(&record, buffer.data(), half().ordering_table, footprint);
        if (c.entry < 0) {
            // An unmoved end pointer says that no packet was written, so the caller can use the
            // same space for the next one.
            EXPECT_EQ(end, buffer.data()) << c.z;
            continue;
        }
        // The function returns the place right behind its packet, where the caller goes on
        // writing.
        EXPECT_EQ(end, buffer.data() + sizeof(POLY_FT4));
        EXPECT_EQ(half().ordering_table[c.entry].tag, reinterpret_cast<u_long>(buffer.data())) << c.z;
        const auto* q = reinterpret_cast<const POLY_FT4*>(buffer.data());
        EXPECT_EQ(q->code, 0x2E);
        EXPECT_EQ(q->x0, 160 - 16);
        EXPECT_EQ(q->x1, 160 + 16);
        EXPECT_EQ(q->tpage, 0x5F);
    }
}

// A TIM with a 16 x 2 palette and a 4 x 3 picture (or the sizes given), 720 bytes in all.
std::vector<std::uint8_t> tim(std::uint32_t palette_length = 12 + 64, std::uint16_t image_w = 4) {
    // An 8-byte header, the palette block of 76 bytes at 8, the picture block of 36 bytes at 84,
    // and filler from 120 on.
    std::vector<std::uint8_t> t(8 + 12 + 64 + 12 + 24 + 600);
    auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&t[at], &v, 4); };
    auto put16 = [&](std::size_t at, std::uint16_t v) { std::memcpy(&t[at], &v, 2); };
    put32(0, 0x10), put32(4, 8);
    // Block length first, then the size in 16-bit units at offsets 8 and 10 of the block: 16 x 2
    // entries of 2 bytes are the 64 data bytes.
    put32(8, palette_length), put16(16, 16), put16(18, 2);
    put32(8 + 76, 12 + 24), put16(8 + 76 + 8, image_w), put16(8 + 76 + 10, 3);
    // A marker within the filler. The upload returns this word, so tests can see that it was read
    // from the resource.
    put32(500, 0xCAFEF00Du);
    return t;
}

TEST_F(ActorPanelTest, ImageUploadFromMemory) {
    s_uploads.clear();
    auto t = tim();
    // On the way in x and y are the picture's place and w and h the palette's place, here (320, 0)
    // and (0, 480).
    RECT rect{320, 0, 0, 480};
    EXPECT_EQ(field_upload_image_resource(&rect, t.data(), 1), 0xCAFEF00Du);
    EXPECT_EQ(s_uploads, (std::vector<Upload>{{0, 480, 32, 1}, {320, 0, 4, 3}})) << "one row of 32 entries";
    // On the way out x and y hold the picture's size, 4 by 3, so the rectangle must be filled
    // again before the next upload.
    EXPECT_EQ(rect.x, 4);
    EXPECT_EQ(rect.y, 3);

    s_uploads.clear();
    rect = RECT{320, 0, 0, 480};
    field_upload_image_resource_sized(&rect, t.data(), t.size(), 0);
    // With 0 as the last argument the palette keeps its 16 x 2 shape; with 1, as above, it is laid
    // out as a single row of 32.
    EXPECT_EQ(s_uploads, (std::vector<Upload>{{0, 480, 16, 2}, {320, 0, 4, 3}}));

    // Sizes reaching past the resource upload nothing and leave the place as it was.
    for (const auto& bad : {tim(5000), tim(76, 4000)}) {
        s_uploads.clear();
        rect = RECT{320, 0, 0, 480};
        EXPECT_EQ(field_upload_image_resource_sized(&rect, bad.data(), bad.size(), 0), 0u);
        EXPECT_TRUE(s_uploads.empty());
        EXPECT_EQ(rect.x, 320);
    }
}

// A test disc of the TIM of tim() whole and cut to 90 bytes, read into the field's CD buffer.
class TimDisc {
public:
    // Sets up the whole CD layer for a test: folder, resource table, buffer and files. The two
    // numbers are the resources under which the complete and the cut picture are found.
    TimDisc(const char* folder, std::int32_t whole, std::int32_t cut)
        : root_(fresh_test_folder(folder)), rows_{{whole, "WHOLE.TIM", 0}, {cut, "CUT.TIM", 0}} {
        // The table is looked up in resource order.
        if (cut < whole) std::swap(rows_[0], rows_[1]);
        EXPECT_EQ(sov_native_cd_set_disc_root(root_.c_str()), 0);
        sov_native_cd_use_resource_table(rows_, std::size(rows_));
        EXPECT_EQ(sov_native_cd_declare_buffer(buffer_, sizeof buffer_), 0);
        cdrom_reset();
        g_field_cd_buffer = buffer_;
        const auto t = tim();
        // Binary mode keeps the bytes as they are. Each stream is a temporary, so its file is
        // closed and complete before the next statement.
        std::ofstream(root_ / "WHOLE.TIM", std::ios::binary).write(reinterpret_cast<const char*>(t.data()), t.size());
        // 90 bytes hold the whole palette block, which ends at 84, but just 6 of the picture
        // block's 36.
        std::ofstream(root_ / "CUT.TIM", std::ios::binary).write(reinterpret_cast<const char*>(t.data()), 90);
    }
    // Undoes the setup in the CD layer before the members go: the table in use is rows_, which
    // ends with this object.
    ~TimDisc() {
        cdrom_reset();
        sov_native_cd_forget_buffer(buffer_);
        sov_native_cd_use_resource_table(nullptr, 0);
        std::filesystem::remove_all(root_);
    }
    // A second object would reset the CD layer and delete the folder while the first still relies
    // on them.
    TimDisc(const TimDisc&) = delete;
    TimDisc& operator=(const TimDisc&) = delete;

private:
    std::filesystem::path root_;
    SovNativeCdResourcePath rows_[2];
    // One buffer shared by all instances, so there should be one test disc at a time.
    alignas(8) static inline std::uint8_t buffer_[0x4000];
};

TEST_F(ActorPanelTest, ImageUploadFromTheDisc) {
    const TimDisc disc("sov-portraits", 1509, 1510);

    s_uploads.clear();
    RECT rect{896, 232, 0, 500};
    field_load_vram_resource(1509, &rect, 0);
    EXPECT_EQ(s_uploads, (std::vector<Upload>{{0, 500, 16, 2}, {896, 232, 4, 3}}));
    s_uploads.clear();
    field_load_vram_resource(1510, &rect, 0);
    // Even the palette stays out, though it is complete in the file: both blocks are checked
    // before the first upload.
    EXPECT_TRUE(s_uploads.empty()) << "the picture block lies past the file's end";
}

// A timed panel whose picture the upload refuses (a short resource) has no picture: 0 by 0, and
// mode 0 draws nothing for it; a layout still draws its tiles, and the panel runs its 150 frames.
TEST_F(ActorPanelTest, ATimedPanelWhosePictureTheUploadRefusedShowsNoPicture) {
    // Panel 0 reads resource 4192 and panel 1 reads 4193, so panel 1 gets the complete picture.
    // The cut one has the lower number here, so the constructor swaps the table's rows.
    const TimDisc disc("sov-timed-panel", 4193, 4192);  // panel 0's picture cut short
    std::memset(g_field_timed_panel_quads, 0xFF, sizeof g_field_timed_panel_quads);
    const std::uint8_t tile[12] = {10, 0, 20, 0, 0, 0, 16, 0, 8, 0, 0, 0};  // (10, 20), 16 x 8, a zoom
    // Mode 1 finds its layout at byte 48. The 0xFF bytes around the tile leave it as the single
    // one drawn.
    std::memcpy(g_field_timed_panel_quads + 48, tile, sizeof tile);
    g_pad_input = 0;

    struct Case {
        std::uint8_t mode;
        std::int32_t panel;
        int width, height;
        std::size_t quads;  ///< drawn each frame
    };
    for (const Case c : {Case{0, 0, 0, 0, 0}, Case{1, 0, 0, 0, 1}, Case{0, 1, 4, 3, 1}}) {
        SCOPED_TRACE(::testing::Message() << "mode " << int{c.mode} << ", panel " << c.panel);
        g_field_timed_panel_modes[c.panel] = c.mode;
        g_field_timed_panel_active = 0;
        // 77 is a value no case expects, so a size left over from before would show up, above all
        // where 0 by 0 is due.
        g_field_timed_panel_width = g_field_timed_panel_height = 77;
        field_start_timed_panel(c.panel);
        EXPECT_EQ(g_field_timed_panel_width, c.width);
        EXPECT_EQ(g_field_timed_panel_height, c.height);
        int frames = 0;
        // The limit of 200 turns a panel that does not end into a failed count instead of a test
        // that hangs.
        while (g_field_timed_panel_active != 0 && frames < 200) {
            std::memset(half().ordering_table, 0, sizeof half().ordering_table);
            half().primitive_cursor = half().primitive_arena;
            field_update_timed_panel(&half());
            // The last update ends the panel, so the quads are counted only while it is still
            // active.
            if (g_field_timed_panel_active != 0) EXPECT_EQ(drawn(0).size(), c.quads) << frames;
            ++frames;
        }
        EXPECT_EQ(frames, FIELD_TIMED_PANEL_FRAMES) << "149 frames shown, and the one that ends it";
        g_field_timed_panel_modes[c.panel] = 0;
    }
}

using ActorPanelDeathTest = ActorPanelTest;

// The suffix DeathTest makes the test framework run this group before the others. The threadsafe
// style starts the test program anew for the checked statement, so the child repeats the setup
// from the top.
TEST_F(ActorPanelDeathTest, PanelThatWouldPassTheArenaStopsTheField) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    member(0);
    // A cursor on a packet boundary (8 bytes), too close to the arena's end for the panel's packets.
    half().primitive_cursor = half().primitive_arena + field_primitive_arena_bytes - 104;
    // The draw must end the process with code 3 and this message. That happens in the child, so
    // the parent's actors and arena stay as they are.
    EXPECT_EXIT(field_draw_actor_hud(&half()), ::testing::ExitedWithCode(3), "FIELD packet arena exhausted");
}

}  // namespace
