#include "demo/battle/blow_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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

void expect_blows_land_where_the_blade_touches(const fs::path& out, bool japanese) {
    // The short swing comes first, on the first monster; each blow that lands takes hit points
    // (as many as the edition's battle rules give) from the monster it reaches.
    constexpr int k_depth = (7 * demo_disc::k_demo_monster_footprint - 1) / 8;
    constexpr int k_side = 20 + demo_disc::k_demo_monster_footprint / 2 - 1;
    // The battle opens with the blow from one side of the second monster, walked up to from the
    // field with the side the hero faced kept: on the US disc from its left, on the Japanese disc
    // from its right; the blow from the other side follows the others.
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
        {"blow_right", japanese ? nullptr : "blow_left", k_side - 2, k_side, -1, 1, 0, true},
        {"blow_left", japanese ? "blow_right" : nullptr, -k_side, -k_side + 2, -1, 1, 1, true},
    };
    for (const auto& c : cases) {
        std::map<std::string, int> l = read_kept_labels(out / (std::string(c.name) + ".labels"));
        ASSERT_EQ(l.size(), 5u) << c.name << ": its labels";
        const bool opening = c.name == std::string(japanese ? "blow_right" : "blow_left");
        if (opening) {
            EXPECT_EQ(l["first_hp"], demo_disc::k_demo_monster_hp) << c.name << ": not the battle's first blow";
        }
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

void expect_monsters_hit_and_fall(const fs::path& out) {
    // The figures the picture shows (left, right, top, bottom): side-by-side columns whose longest
    // run of monster pixels is a figure's (4 rows or more; a hit-point bar above a monster is
    // thinner).
    struct Figure {
        int left, right, top, bottom;
    };
    const auto figures = [](const Picture& p) {
        constexpr int k_least_rows = 4;
        std::vector<Figure> found;
        for (int x = 0; x < p.w; ++x) {
            int top = p.h, bottom = -1;
            for (int y = 0, run = 0; y < p.h; ++y) {
                run = monster_pixel(p.at(x, y)) ? run + 1 : 0;
                if (run >= k_least_rows && run > bottom - top + 1) top = y - run + 1, bottom = y;
            }
            if (bottom < 0) continue;
            if (found.empty() || found.back().right != x - 1) found.push_back({x, x, top, bottom});
            Figure& f = found.back();
            f.right = x, f.top = std::min(f.top, top), f.bottom = std::max(f.bottom, bottom);
        }
        return found;
    };
    // The first monster, struck from below, a few frames later: knocked back (to its right) by the
    // battle form's flinch of 3 pixels, as tall as before and standing where it stood.
    const Picture struck = read_kept_picture(out / "blow_below.bin");
    const Picture hit = read_kept_picture(out / "monster_hit.bin");
    ASSERT_GT(struck.w, 0);
    ASSERT_GT(hit.w, 0);
    const std::vector<Figure> before = figures(struck), after = figures(hit);
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front().left, before.front().left + 3) << "the monster struck is not knocked back";
    EXPECT_EQ(after.front().bottom, before.front().bottom);
    EXPECT_EQ(after.front().bottom - after.front().top, before.front().bottom - before.front().top);
    // A fallen monster: sunk to half its height on its feet. Standing monsters are 31 rows high.
    const Picture fall = read_kept_picture(out / "monster_fall.bin");
    ASSERT_GT(fall.w, 0);
    const int standing = before.front().bottom - before.front().top + 1;
    bool fallen = false;
    for (const Figure& f : figures(fall)) {
        const int rows = f.bottom - f.top + 1;
        fallen = fallen || (rows < standing && std::abs(rows - standing / 2) <= 1);
    }
    EXPECT_TRUE(fallen) << "no monster shows its fall";
}

}  // namespace demo_play
