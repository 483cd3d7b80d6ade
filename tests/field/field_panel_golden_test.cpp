// Three party panels with their bars and a charged dome, drawn through the field's panel and ground
// effect code on the real device, against their golden image. The portraits come from a test disc's
// portrait sheet (resource 1509) through the field's image upload.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "cd/cd_disc.h"
#include "cd/cd_disc_root.h"
#include "cd/cd_queue.h"
#include "gpu/gpu_scene.h"
#include "main/render_buffers.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_operations.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/effects/field_ground_effects.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/field_world.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/ui/field_actor_panels.h"
#include "overlays/field/ui/field_player_icons.h"
#include "common/script_shared_globals.h"
#include "support/test_files.h"

namespace {

using namespace gpu_test;

const std::string kGolden = std::string(SOV_SOURCE_DIR) + "/tests/fixtures/gpu/field_panels.sovv";
constexpr int kPortraitSheet = 1509;

// A 24 x 24 4-bit portrait: a face-like disc of index 1-3 on index 4, as a TIM with a 16-colour palette.
std::vector<std::uint8_t> portrait_tim(void) {
    // The sizes are the 8-byte file header, the palette block (12 + 32) and the pixel block (12 +
    // 288), 352 bytes in all. The palette colours therefore start at 20, the pixel block at 52 and
    // its pixels at 64.
    std::vector<std::uint8_t> t(8 + 12 + 32 + 12 + 6 * 24 * 2);
    auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&t[at], &v, 4); };
    auto put16 = [&](std::size_t at, std::uint16_t v) { std::memcpy(&t[at], &v, 2); };
    put32(0, 0x10), put32(4, 8);
    // A TIM block's length includes its own 12-byte header.
    put32(8, 12 + 32), put16(16, 16), put16(18, 1);
    const std::uint16_t palette[5] = {0, Rgb5(31, 24, 18), Rgb5(26, 16, 10), Rgb5(12, 8, 20), Rgb5(6, 10, 24)};
    for (int i = 1; i < 5; ++i) put16(20 + 2 * i, palette[i]);
    // TIM widths count 16-bit words, so 6 words make the 24 pixels of a 4-bit row.
    put32(52, 12 + 6 * 24 * 2), put16(60, 6), put16(62, 24);
    for (int v = 0; v < 24; ++v)
        for (int w = 0; w < 6; ++w) {
            std::uint16_t word = 0;
            for (int k = 0; k < 4; ++k) {
                const int u = w * 4 + k, dx = u - 12, dy = v - 12, r2 = dx * dx + dy * dy;
                // The index follows the squared distance from (12, 12): the centre has 0 and gets
                // index 1, while the corner (0, 0) has 288 and gets 4.
                const int index = r2 < 30 ? 1 : r2 < 80 ? 2 : r2 < 130 ? 3 : 4;
                // The leftmost of the four pixels goes into the lowest four bits.
                word |= static_cast<std::uint16_t>(index << (4 * k));
            }
            put16(64 + 2 * (v * 6 + w), word);
        }
    return t;
}

// The panel sheet at (960, 256), 4-bit: the frames, the digit strip and the icons as plain shapes.
void write_panel_sheet(void) {
    // 64 words by 128 rows hold 256 x 128 texels at 4 bits each.
    std::vector<std::uint16_t> sheet(64 * 128, 0);
    auto set = [&](int u, int v, int index) {
        std::uint16_t& word = sheet[static_cast<std::size_t>(v * 64 + u / 4)];
        // The old four bits are cleared before the new ones go in, so a texel can be set again.
        // For u = 5 this is word 1, bits 4 to 7.
        word = static_cast<std::uint16_t>((word & ~(15 << (4 * (u % 4)))) | (index << (4 * (u % 4))));
    };
    for (int top : {16, 40})  // party frames: an outline and a darker band under the bars
        for (int v = top; v < top + 24; ++v)
            for (int u = 0; u < 88; ++u)
                set(u, v, v == top || v == top + 23 || u == 0 || u == 87 ? 1 : v >= top + 8 && v < top + 14 ? 2 : 0);
    for (int d = 0; d < 11; ++d)  // digits 0-9 and the sign: wider striped blocks for higher digits
        for (int v = 21; v < 32; ++v)
            for (int u = 0; u < 7; ++u) set(88 + 8 * d + u, v, u < 1 + (d * 6) / 10 && (v - 21) % 3 != 2 ? 3 : 0);
    for (int c = 0; c < 6; ++c)
        for (int v = 32; v < 48; ++v)
            for (int u = 0; u < 16; ++u) set(88 + 16 * c + u, v, (u + v + c) % 5 == 0 ? 4 : 0);
    Write(960, 256, 64, 128, sheet.data());
    std::uint16_t panel_clut[16] = {0, Rgb5(31, 31, 31), Rgb5(4, 6, 10), Rgb5(31, 28, 8), Rgb5(28, 10, 10)};
    Write(256, 480, 16, 1, panel_clut);
    // Both palette rows hold the same colours, so the image does not depend on which of the two a
    // shape uses.
    Write(256, 481, 16, 1, panel_clut);
}

// Sets up a one-file disc in a fresh folder, with a resource table that maps the portrait sheet's
// number to that file, so the portraits travel through the disc and upload code before they are
// drawn.
class FieldPanelGoldenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(InitPlatform());
        ASSERT_EQ(Ruze_VideoSetInternalResolution(1), 0);
        root_ = fresh_test_folder("sov-panel-disc");
        const auto bytes = portrait_tim();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the disc code can open it.
        std::ofstream(root_ / "PORTRAIT.TIM", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        ASSERT_EQ(sov_native_cd_set_disc_root(root_.c_str()), 0);
        sov_native_cd_use_resource_table(rows_, 1);
        ASSERT_EQ(sov_native_cd_declare_buffer(buffer_, sizeof buffer_), 0);
        cdrom_reset();
        g_field_cd_buffer = buffer_;
    }
    void TearDown() override {
        cdrom_reset();
        sov_native_cd_forget_buffer(buffer_);
        sov_native_cd_use_resource_table(nullptr, 0);
        std::filesystem::remove_all(root_);
    }

    Image draw(void) {
        Ruze_GpuResetState();
        sov_gpu_batch_reset_state();
        Clear(0, 0, 320, 240, 24, 40, 56);
        write_panel_sheet();
        // Each member's portrait page and palette row (0x7D00 | member << 6).
        const int pages[3] = {896, 768, 704};
        for (int m = 0; m < 3; ++m) {
            // The last two members carry the palette's position, x 0 and row 500 + m. Member 1 has
            // row 501, and 501 << 6 is 0x7D40, the palette number named above. The load overwrites
            // the rectangle, so each member needs a new one.
            RECT place{static_cast<short>(pages[m]), 232, 0, static_cast<short>(500 + m)};
            field_load_vram_resource(kPortraitSheet, &place, 0);
            EXPECT_EQ(place.x, 6) << "the picture's width in VRAM words";
        }

        std::memset(g_field_actors, 0, sizeof g_field_actors);
        std::memset(g_field_object_states, 0, sizeof g_field_object_states);
        std::memset(g_field_player_records, 0, sizeof g_field_player_records);
        // Static, because g_saved_game_ctx still points to it after this method returns.
        static SavedGameLayout game{};
        g_saved_game_ctx = &game;
        const std::uint32_t hp[3] = {450, 80, 230};
        for (int m = 0; m < 3; ++m) {
            g_field_player_records[m].head = 1;
            g_field_player_records[m].hit_state = 255;
            FieldObjectState& s = g_field_object_states[m];
            s.hud = static_cast<std::uint32_t>(m) << 8;
            s.maximum_hp = 500;
            s.current_hp = hp[m];
            // Member 1 shows 110 against a real value of 80, so its bar has a part still to drain;
            // for the other two both values agree.
            s.hp_display = hp[m] + (m == 1 ? 30 : 0);  // member 1 has just lost 30
            s.technique_gauge = static_cast<std::uint16_t>(90 * (m + 1));
            g_field_actors[m].object_index = static_cast<std::uint8_t>(m);
            g_field_hud_blink_frames[m] = 2 * m;
        }
        for (int i = 0; i < 3; ++i) g_field_party_hud_order[i] = i;
        const std::uint32_t colours[5] = {0x0030C030u, 0x0020B0E0u, 0x00E06020u, 0x00C02080u, 0};
        std::memcpy(g_field_hud_hp_colors, colours, sizeof colours);
        const std::uint8_t gauge[8] = {255, 200, 0, 0, 255, 0, 0, 0};
        std::memcpy(g_field_hud_status_colors, gauge, 8);
        std::memcpy(g_field_hud_full_status_colors, gauge, 8);
        g_field_pair_indicator_list[0] = 255;
        g_field_boss_hud_shake_frame = 255;
        g_field_scene_mode_bit = 0;
        g_field_view_offset_x = g_field_view_offset_y = g_field_view_offset_z = 0;

        auto half = std::make_unique<FieldRenderHalf>();
        // ClearOTagR links the table backwards, from the last entry to the first, which is why the
        // drawing below starts at the last one.
        ClearOTagR(half->ordering_table, field_ordering_table_entries);
        half->primitive_cursor = half->primitive_arena;
        g_field_render_half = half.get();

        // Member 0 charges a dome for 20 frames in the middle of the screen; the last frame is drawn.
        g_field_actors[0].x = 0, g_field_actors[0].z = -40 * 256;
        field_start_object_ground_effect(&g_field_actors[0], GROUND_EFFECT_DOME);
        for (int frame = 0; frame < 20; ++frame) {
            // Relinking the table and rewinding the cursor drops the previous frame's packets,
            // while the charge lives in the object state and keeps growing.
            ClearOTagR(half->ordering_table, field_ordering_table_entries);
            half->primitive_cursor = half->primitive_arena;
            field_draw_object_ground_effect(&g_field_actors[0], GROUND_EFFECT_DOME);
        }
        EXPECT_GT(g_field_object_states[0].action_charge, 128);
        // The panels go into the table that still holds the dome's last frame, so both end up in
        // one image. It must be drawn before half is freed at the end of the method.
        field_draw_actor_hud(half.get());
        return DrawOrderingTable(&half->ordering_table[field_ordering_table_entries - 1], 0, 224);
    }

    std::filesystem::path root_;
    // Static storage keeps g_field_cd_buffer pointing at live memory after the fixture is gone.
    alignas(8) static inline std::uint8_t buffer_[0x2000];
    const SovNativeCdResourcePath rows_[1] = {{kPortraitSheet, "PORTRAIT.TIM", 0}};
};

TEST_F(FieldPanelGoldenTest, ThreePartyPanelsAndAChargedDomeMatchTheirGoldenImage) {
    const Image image = draw();
    // The dump is written before the checks, so the picture is there to look at when they fail.
    if (const char* dump = std::getenv("SOV_GPU_DUMP")) SavePpm(dump, image);
    // The portrait of the middle panel (member 1 at (112, 4)) shows its sheet's outer colour.
    EXPECT_NE(image.At(112 + 1, 4 + 1), Rgb5(24 >> 3, 40 >> 3, 56 >> 3));
    EXPECT_EQ(GoldenMismatch(kGolden, image), "");
}

}  // namespace
