#include "demo/field/talk_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "demo/demo_picture.h"
#include "demo/field/talk_steps.h"
#include "demo_field.h"

namespace demo_play {

namespace {

namespace fs = std::filesystem;

// The box of the pixels of one colour (a figure's body, inside its outline); empty: right < left.
struct Box {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    bool empty(void) const { return right < left; }
};
Box box_of(const KeptPicture& p, std::uint16_t colour, int from_x = 0, int to_x = 1 << 20) {
    Box b;
    for (int y = 0; y < p.h; ++y)
        for (int x = std::max(from_x, 0); x < std::min(p.w, to_x + 1); ++x)
            if (p.at(x, y) == (colour & 0x7FFF))
                b.left = std::min(b.left, x), b.right = std::max(b.right, x), b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
    return b;
}
bool columns_meet(const Box& a, const Box& b) { return a.left <= b.right && b.left <= a.right; }
bool rows_meet(const Box& a, const Box& b) { return a.top <= b.bottom && b.top <= a.bottom; }

// Whether the talk reaches: what stands where the leader would be one 16-unit step ahead, nearer
// than the two bodies' half widths, in whole units (the square root rounded down).
bool reaches(int along, int across, int edge) {
    const int a = along - 16;
    return static_cast<int>(std::sqrt(static_cast<double>(a * a + across * across))) < edge;
}

std::string describe(const std::string& name, const std::map<std::string, int>& l) {
    std::string s = name + ":";
    for (const auto& [k, v] : l) s += " " + k + " " + std::to_string(v);
    return s;
}

// The figures in a talk's picture: beside it, the leader's body box no more than one blank column
// and the two outlines from the target's at the nearest place, and within the reach at the
// farthest; above it, the leader drawn behind it, its body showing down to the target's top; below
// it, the leader drawn over it with its feet below the target's.
void expect_figures(const KeptPicture& p, const TalkCase& c, TalkPlace place, const std::string& what) {
    const TalkTarget& t = k_talk_targets[c.target];
    const Box leader = box_of(p, demo_field::k_hero_colour);
    const Box target = box_of(p, t.colour);
    ASSERT_FALSE(leader.empty()) << what << ": the leader is not drawn";
    ASSERT_FALSE(target.empty()) << what << ": the target is not drawn";
    const int most = place == TalkPlace::nearest ? 3 : 3 + k_talk_farthest + 1;
    switch (c.side) {
    case TalkSide::left:
    case TalkSide::right: {
        const int gap = c.side == TalkSide::left ? target.left - leader.right - 1 : leader.left - target.right - 1;
        EXPECT_TRUE(rows_meet(leader, target)) << what;
        EXPECT_GE(gap, 0) << what << ": the leader stands in the target's picture";
        EXPECT_LE(gap, most) << what << ": the leader stands apart from the target";
        break;
    }
    case TalkSide::above: {
        // Within the target's columns the leader shows only above it.
        const Box over = box_of(p, demo_field::k_hero_colour, target.left, target.right);
        ASSERT_FALSE(over.empty()) << what << ": the leader does not show above the target";
        EXPECT_LT(over.top, target.top) << what << ": the leader does not show above the target";
        EXPECT_GE(over.bottom, target.top - 3) << what << ": the leader stands apart from the target";
        EXPECT_LT(over.bottom, target.top) << what << ": the leader is drawn over the target it stands behind";
        break;
    }
    case TalkSide::below:
        EXPECT_TRUE(columns_meet(leader, target)) << what;
        EXPECT_GT(leader.bottom, target.bottom) << what << ": the leader's feet are not before the target's";
        EXPECT_LE(leader.bottom, target.bottom + 2 + (talk_edge(t) + k_talk_farthest + 1) / 2) << what;
        break;
    }
}

}  // namespace

void expect_talks_reach_from_every_side(const fs::path& out) {
    const struct {
        TalkPlace place;
        int from, to;  // the units beyond the body's edge the place may lie at
        bool talks;
    } places[] = {{TalkPlace::nearest, 0, 1, true},
                  {TalkPlace::farthest, k_talk_farthest, k_talk_farthest + 1, true},
                  {TalkPlace::beyond, k_talk_beyond, k_talk_beyond + 1, false}};
    for (const TalkCase& c : k_talk_cases) {
        const TalkTarget& t = k_talk_targets[c.target];
        const int edge = talk_edge(t);
        for (const auto& place : places) {
            const std::string name = talk_picture(c, place.place);
            std::map<std::string, int> l = read_kept_labels(out / (name + ".labels"));
            ASSERT_EQ(l.size(), 4u) << name << ": its labels";
            const std::string what = describe(name, l);
            const bool sideways = c.side == TalkSide::left || c.side == TalkSide::right;
            const int along = c.side == TalkSide::left ? -l["dx"] : c.side == TalkSide::right ? l["dx"]
                              : c.side == TalkSide::above                          ? l["dz"]
                                                                                   : -l["dz"];
            const int across = sideways ? l["dz"] : l["dx"];
            EXPECT_EQ(l["direction"], talk_facing(c.side)) << what << ": the leader faces the target";
            EXPECT_LE(std::abs(across), 1) << what;
            EXPECT_GE(along - edge, place.from) << what;
            EXPECT_LE(along - edge, place.to) << what;
            EXPECT_EQ(reaches(along, across, edge), place.talks) << what << ": the place is not the one the case needs";
            EXPECT_EQ(l["talk"], place.talks ? 1 : 0) << what << (place.talks ? ": no talk started" : ": a talk started");
            if (!place.talks) continue;
            const KeptPicture p = read_kept_picture(out / (name + ".bin"));
            ASSERT_GT(p.w, 0) << name;
            expect_figures(p, c, place.place, what);
        }
    }
    // Behind the statue: its block stops the leader where its figure stands above the statue's,
    // out of a talk's reach.
    std::map<std::string, int> l = read_kept_labels(out / (std::string(k_talk_behind_statue) + ".labels"));
    ASSERT_EQ(l.size(), 4u) << k_talk_behind_statue;
    const std::string what = describe(k_talk_behind_statue, l);
    EXPECT_EQ(l["talk"], 0) << what;
    EXPECT_LE(std::abs(l["dx"]), 1) << what;
    EXPECT_GE(l["dz"], 2 * demo_disc::k_demo_golem_statue_height) << what;
    const KeptPicture p = read_kept_picture(out / (std::string(k_talk_behind_statue) + ".bin"));
    ASSERT_GT(p.w, 0) << what;
    const Box leader = box_of(p, demo_field::k_hero_colour);
    const Box statue = box_of(p, demo_disc::k_demo_golem_statue_colour);
    ASSERT_FALSE(leader.empty() || statue.empty()) << what;
    EXPECT_TRUE(columns_meet(leader, statue)) << what;
    EXPECT_LT(leader.bottom, statue.top - 1) << what << ": the leader is drawn over the statue";
    EXPECT_GE(leader.bottom, statue.top - 8) << what << ": the block keeps the leader far behind the statue";
}

}  // namespace demo_play
