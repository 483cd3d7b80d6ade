#pragma once
// How far the leader's talk reaches in the town corner: the shopkeeper, the bookshelf and the golem
// statue, from each side the leader can come at them, at the nearest place it can stand (its body
// stopped by theirs), at the farthest place a talk reaches and one step beyond it. A talk reaches
// what stands where the leader would be one 16-unit step ahead: from a body's edge (the two bodies'
// half widths apart) to 16 units beyond it. The walker steps two units at a time, so the farthest
// place it stands within the reach is 14 or 15 units beyond the edge, and the next 16 or 17.
// The statue, drawn in the room's picture, has a block behind it: the leader stops there with its
// figure above the statue's and cannot talk to it.
#include <string>
#include <vector>

#include "demo/demo_script.h"
#include "demodisc/demo_town.h"

namespace demo_play {

enum class TalkSide { left, right, above, below };

struct TalkTarget {
    const char* name;
    demo_field::Point at;
    int width;  // its picture's and its body's
    std::uint16_t colour;
};
inline constexpr TalkTarget k_talk_targets[] = {
    {"shop", demo_disc::k_demo_shopkeeper, demo_disc::k_demo_shopkeeper_width, demo_disc::k_demo_shopkeeper_colour},
    {"shelf", demo_disc::k_demo_bookshelf, demo_disc::k_demo_bookshelf_width, demo_disc::k_demo_bookshelf_colour},
    {"statue", demo_disc::k_demo_golem_statue, demo_disc::k_demo_furniture_width, demo_disc::k_demo_golem_statue_colour},
};
inline constexpr int k_talk_statue = 2;
/// The leader's body is as wide as its picture.
inline constexpr int k_talk_leader_width = 16;
/// A body's edge: where the leader's body meets the target's (their centres this far apart).
constexpr int talk_edge(const TalkTarget& t) { return (k_talk_leader_width + t.width) / 2; }

struct TalkCase {
    int target;
    TalkSide side;
};
inline constexpr TalkCase k_talk_cases[] = {
    {0, TalkSide::above}, {0, TalkSide::left}, {0, TalkSide::right}, {0, TalkSide::below},
    {1, TalkSide::left},  {1, TalkSide::above}, {1, TalkSide::right}, {1, TalkSide::below},
    {2, TalkSide::left},  {2, TalkSide::right}, {2, TalkSide::below},
};
/// The places of each case, the units beyond the body's edge the scripted player walks to; the
/// nearest is where the body stops the leader.
enum class TalkPlace { beyond, farthest, nearest };
inline constexpr int k_talk_beyond = 16, k_talk_farthest = 14;

/// The leader's facing towards the target from each side (256 a turn, 0 = +x, 64 = towards -z).
constexpr int talk_facing(TalkSide s) {
    const int facings[] = {0, 128, 64, 192};
    return facings[static_cast<int>(s)];
}
inline const char* talk_side_name(TalkSide s) {
    const char* names[] = {"left", "right", "above", "below"};
    return names[static_cast<int>(s)];
}
/// The picture of a case's place: "talk_<target>_<side>_<place>" ("beyond", "farthest",
/// "nearest"); and the statue's from behind its block, "talk_statue_behind".
inline std::string talk_picture(const TalkCase& c, TalkPlace place) {
    const char* places[] = {"beyond", "farthest", "nearest"};
    return std::string("talk_") + k_talk_targets[c.target].name + "_" + talk_side_name(c.side) + "_" +
           places[static_cast<int>(place)];
}
inline constexpr const char* k_talk_behind_statue = "talk_statue_behind";

const Step* talk_steps(void);
int talk_step_count(void);

/// What the talk pictures keep beside them: "dx N" and "dz N", the leader's place less the
/// target's in whole units, "direction N" (the leader's, 256 a turn) and "talk N", whether an
/// interaction has started.
std::vector<std::string> talk_labels(const std::string& snapshot);

}  // namespace demo_play
