#pragma once
// Fixtures for the new-game screens' HD art: picture files of given items (each one small tile, so
// large pictures cost little to build), primitives as the screens build them, and drawing a
// rewritten primitive through the picture commands into the recording renderer.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "gpu/gpu_platform.h"
#include "gpu/widescreen.h"
#include "remaster/remaster_ui.h"
#include "remaster/remaster_ui_fixtures.h"
#include "remaster/remaster_words.h"
#include "ruze/gpu.h"

namespace screens_test {

using namespace ui_test;

/// A picture item of w x h whose only tile is an 8 x 8 pattern at its top-left corner.
inline Item sparse(const std::string& label, int w, int h) { return {label, w, h, {whole_tile(8, 8, 3)}}; }

/// A ring-menu icon file holding every icon the HD menu needs.
inline Bytes menu_icons() {
    std::vector<Item> icons;
    for (const char* label : {"1p_male", "1p_male_stat", "1p_female", "1p_female_stat", "npc", "skill", "equip", "pet",
                              "pet_stat", "pet_golem_stat", "golem", "golem_logic", "item", "weapon", "weapon_list",
                              "armer", "armer_list", "instr", "instr_list", "artifact", "weapon_stat", "armer_stat",
                              "instr_stat", "weapon_arm_stat", "return", "diary", "event", "2p_male", "2p_male_stat",
                              "2p_female", "2p_female_stat"})
        icons.push_back(sparse(label, 153, 72));
    return picture_file(icons);
}

inline std::uint32_t xy(int x, int y) {
    return (static_cast<std::uint32_t>(y) << 16) | (static_cast<std::uint32_t>(x) & 0xFFFF);
}

/// A 4-word sprite (code 0x64) at (x, y), w x h, texture (u, v).
inline std::vector<std::uint32_t> sprite(int x, int y, int w, int h, int u = 0, int v = 0) {
    return {0x64808080u, xy(x, y), static_cast<std::uint32_t>(u | v << 8) | 0x7FFF0000u,
            static_cast<std::uint32_t>(w | h << 16)};
}

/// `count` 34 x 16 sprites in a row from (0, 20), 10 pixels apart, packed 16 bytes apart.
inline std::vector<std::uint32_t> sprite_run(int count) {
    std::vector<std::uint32_t> words;
    for (int i = 0; i < count; ++i) {
        const std::vector<std::uint32_t> s = sprite(10 * i, 20, 34, 16);
        words.insert(words.end(), s.begin(), s.end());
    }
    return words;
}
/// Sprite i of a run.
inline std::vector<std::uint32_t> nth_sprite(const std::vector<std::uint32_t>& words, int i) {
    return {words.begin() + 4 * i, words.begin() + 4 * i + 4};
}

/// A 9-word textured four-point polygon (code 0x2C) over (x0, y0)-(x1, y1), first u `u`, page `tpage`.
inline std::vector<std::uint32_t> quad(int x0, int y0, int x1, int y1, int u = 0, int tpage = 0x115) {
    return {0x2C808080u, xy(x0, y0), static_cast<std::uint32_t>(u), xy(x1, y0),
            static_cast<std::uint32_t>(tpage) << 16, xy(x0, y1), 0, xy(x1, y1), 0};
}

/// 1 when the primitive was rewritten into a picture command.
inline bool is_command(const std::uint32_t* p) { return (p[0] >> 24) >= 28 && (p[0] >> 24) <= 31; }
/// 1 when it is a picture command that draws nothing.
inline bool is_blank(const std::uint32_t* p) { return is_command(p) && p[2] == 0xFFFFFFFFu; }

class ScreensTest : public PictureTest {
protected:
    void TearDown() override {
        wide(false);
        sov_native_widescreen_set_enabled(0);
        sov_video_reset_state();
        PictureTest::TearDown();
    }
    /// Runs the frame wide (margin 53) or narrow.
    void wide(bool on) {
        if (on) g_video.fb_size = RuzeSize{320, 240};
        sov_native_widescreen_begin_frame(on ? 1 : 0);
    }
    /// The quads a primitive draws as the GPU queue reaches it.
    std::vector<Quad> draw(const std::vector<std::uint32_t>& words) {
        renderer_.quads.clear();
        std::vector<std::uint64_t> entries(words.begin(), words.end());
        DispatchPackets(entries.data(), static_cast<int>(entries.size()));
        return renderer_.quads;
    }
    /// The atlas corners uv of `area` {x, y, w, h} of a picture, as a placement draws them.
    std::vector<int> atlas_uv(const char* file, const char* label, std::vector<int> area) {
        SovAtlasPicture pic{};
        EXPECT_TRUE(sov_remaster_atlas_picture(file, label, &pic)) << label;
        if (area.empty()) area = {0, 0, pic.w, pic.h};
        const int l = pic.x + area[0], t = pic.y + area[1], r = l + area[2], b = t + area[3];
        return {l, t, r, t, l, b, r, b};
    }
};

inline std::vector<int> corners(const Quad& q) { return std::vector<int>(q.xy, q.xy + 8); }
inline std::vector<int> uvs(const Quad& q) { return std::vector<int>(q.uv, q.uv + 8); }

}  // namespace screens_test
