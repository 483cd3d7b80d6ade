#include "demo/battle/blow_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "demo/demo_picture.h"
#include "demo/demo_run.h"
#include "demodisc/demo_battle.h"
#include "support/test_files.h"

namespace demo_play {

namespace {

namespace fs = std::filesystem;

using Picture = KeptPicture;

int red(std::uint16_t c) { return c & 31; }
int green(std::uint16_t c) { return (c >> 5) & 31; }
int blue(std::uint16_t c) { return (c >> 10) & 31; }
// Told by their hues, which the flash of a blow keeps while it darkens the hero: the monsters'
// greens (far greener than the floor's) and the blade's steel (grey with a touch of blue).
bool monster_pixel(std::uint16_t c) { return green(c) >= std::max(red(c), blue(c)) + 11; }
bool blade_pixel(std::uint16_t c) { return red(c) == green(c) && blue(c) >= red(c) && blue(c) <= red(c) + 2 && red(c) >= 4; }

// Blade pixels near the monsters, and whether one of them has a monster pixel beside it (above,
// below, left or right).
struct Contact {
    int blade = 0;
    bool touching = false;
};

Contact contact(const Picture& p) {
    constexpr int k_near = 24;
    int left = p.w, top = p.h, right = -1, bottom = -1;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            if (monster_pixel(p.at(x, y))) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    Contact c;
    for (int y = std::max(top - k_near, 0); y <= std::min(bottom + k_near, p.h - 1); ++y)
        for (int x = std::max(left - k_near, 0); x <= std::min(right + k_near, p.w - 1); ++x) {
            if (!blade_pixel(p.at(x, y))) continue;
            ++c.blade;
            const int near[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& n : near)
                if (n[0] >= 0 && n[1] >= 0 && n[0] < p.w && n[1] < p.h && monster_pixel(p.at(n[0], n[1]))) c.touching = true;
        }
    return c;
}

}  // namespace

void expect_blows_land_where_the_blade_touches(const fs::path& out) {
    // The short swing comes first, on the first monster; each blow that lands takes hit points
    // (as many as the edition's battle rules give) from the monster it reaches.
    constexpr int k_depth = (7 * demo_disc::k_demo_monster_footprint - 1) / 8;
    constexpr int k_side = 20 + demo_disc::k_demo_monster_footprint / 2 - 1;
    const struct {
        const char* name;
        const char* before;  // the picture of the blow before on the same monster; null: none
        int dx_min, dx_max, dz_min, dz_max;
        int mirrored;  // -1: either
        bool lands;
    } cases[] = {
        {"blow_short", nullptr, -1, 1, -k_depth - 2, -k_depth - 2, -1, false},
        {"blow_below", nullptr, -1, 1, -k_depth, -k_depth, -1, true},
        {"blow_above", "blow_below", -1, 1, k_depth, k_depth, -1, true},
        {"blow_right", nullptr, k_side - 2, k_side, -1, 1, 0, true},
        {"blow_left", "blow_right", -k_side, -k_side + 2, -1, 1, 1, true},
    };
    for (const auto& c : cases) {
        std::map<std::string, int> l = read_kept_labels(out / (std::string(c.name) + ".labels"));
        ASSERT_EQ(l.size(), 4u) << c.name << ": its labels";
        const int before =
            c.before != nullptr ? read_kept_labels(out / (std::string(c.before) + ".labels"))["hp"] : demo_disc::k_demo_monster_hp;
        if (c.lands) {
            EXPECT_LT(l["hp"], before) << c.name << ": the blow took nothing";
        } else {
            EXPECT_EQ(l["hp"], before) << c.name << ": the swing took hit points";
        }
        EXPECT_GE(l["dx"], c.dx_min) << c.name;
        EXPECT_LE(l["dx"], c.dx_max) << c.name;
        EXPECT_GE(l["dz"], c.dz_min) << c.name;
        EXPECT_LE(l["dz"], c.dz_max) << c.name;
        if (c.mirrored >= 0) {
            EXPECT_EQ(l["mirrored"], c.mirrored) << c.name << ": the hero faces the monster";
        }
        const Picture p = read_kept_picture(out / (std::string(c.name) + ".bin"));
        ASSERT_GT(p.w, 0) << c.name;
        const Contact seen = contact(p);
        EXPECT_GT(seen.blade, 20) << c.name << ": the blade is drawn";
        EXPECT_EQ(seen.touching, c.lands) << c.name << (c.lands ? ": the blow landed clear of the monster"
                                                                : ": the blade touches a monster the swing missed");
    }
}

}  // namespace demo_play
