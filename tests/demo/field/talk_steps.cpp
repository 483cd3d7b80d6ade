#include "demo/field/talk_steps.h"

#include <cstdlib>
#include <deque>
#include <utility>

#include "main/controller/controller_types.h"
#include "main/game_state.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/field_session.h"
#include "overlays/field/ui/field_modal.h"
#include "overlays/field/ui/field_pad_input.h"

namespace demo_play {

namespace {

constexpr int k_row = demo_disc::k_demo_town_row_z;
// A lane to come down or along in: this far past the place one step beyond the reach, so that the
// leader takes a step or two towards the target from it and faces it.
constexpr int k_lane_past = 4;
constexpr std::int16_t k_talk_command = 129;
constexpr int k_walk_limit = 1500, k_talk_limit = 200, k_close_limit = 1500;

int leader_x(void) { return g_field_actors[0].x / 256; }
int leader_z(void) { return g_field_actors[0].z / 256; }
bool free_in_field(void) {
    return g_game_state == GAME_STATE_FIELD && g_field_modal_state == FIELD_MODAL_NONE && g_field_interaction_active == 0 &&
           g_field_actors[0].command == 0;
}
bool talking(void) { return g_field_interaction_active != 0 || g_field_actors[0].command == k_talk_command; }

constexpr const TalkTarget& target_of(int c) { return k_talk_targets[k_talk_cases[c].target]; }
constexpr TalkSide side_of(int c) { return k_talk_cases[c].side; }
// The column the leader comes down in beside the target (below: the left one, then along).
constexpr int lane_of(int c) {
    const int past = talk_edge(target_of(c)) + k_talk_beyond + k_lane_past;
    return side_of(c) == TalkSide::right ? target_of(c).at.x + past : side_of(c) == TalkSide::above ? target_of(c).at.x : target_of(c).at.x - past;
}

template <int c>
std::uint16_t toward_lane(void) { return leader_x() < lane_of(c) ? CONTROLLER_RIGHT : CONTROLLER_LEFT; }
template <int c>
bool at_lane(void) { return free_in_field() && std::abs(leader_x() - lane_of(c)) <= 1; }
template <int c>
std::uint16_t toward_column(void) { return leader_x() < target_of(c).at.x ? CONTROLLER_RIGHT : CONTROLLER_LEFT; }
template <int c>
bool at_column(void) { return free_in_field() && std::abs(leader_x() - target_of(c).at.x) <= 1; }
bool on_row(void) { return free_in_field() && leader_z() >= k_row; }
template <int c>
bool level(void) { return free_in_field() && leader_z() <= target_of(c).at.z; }
template <int c>
bool under(void) {
    return free_in_field() && leader_z() <= target_of(c).at.z - talk_edge(target_of(c)) - k_talk_beyond - k_lane_past;
}
// The leader stands at most `units` beyond the target's body edge, having walked towards it from
// its side.
template <int c, int units>
bool within(void) {
    if (!free_in_field() || g_field_actors[0].direction != talk_facing(side_of(c))) return false;
    const TalkTarget& t = target_of(c);
    const int d = talk_edge(t) + units;
    switch (side_of(c)) {
    case TalkSide::left: return leader_x() >= t.at.x - d;
    case TalkSide::right: return leader_x() <= t.at.x + d;
    case TalkSide::above: return leader_z() <= t.at.z + d;
    case TalkSide::below: return leader_z() >= t.at.z - d;
    }
    return false;
}

// The leader walked on and has come to a stop.
int s_still = 0;
std::int32_t s_last[2] = {-1, -1};
bool stopped(void) {
    const std::int32_t at[2] = {g_field_actors[0].x, g_field_actors[0].z};
    s_still = at[0] == s_last[0] && at[1] == s_last[1] ? s_still + 1 : 0;
    s_last[0] = at[0];
    s_last[1] = at[1];
    if (s_still < 20 || !free_in_field()) return false;
    s_still = 0;
    s_last[0] = s_last[1] = -1;
    return true;
}
// A press that starts nothing: the field stays free for a while after it.
int s_quiet = 0;
bool nothing_started(void) { return after_reads(s_quiet, free_in_field(), 30); }

std::uint16_t towards(TalkSide side) {
    switch (side) {
    case TalkSide::left: return CONTROLLER_RIGHT;
    case TalkSide::right: return CONTROLLER_LEFT;
    case TalkSide::above: return CONTROLLER_DOWN;
    case TalkSide::below: return CONTROLLER_UP;
    }
    return 0;
}

// Names and pictures live as long as the steps (which other steps' tables take while the program
// starts).
const char* keep(std::string s) {
    static std::deque<std::string> names;
    return names.emplace_back(std::move(s)).c_str();
}

// The screen the target's talk opens is left with cancel (the shop's two lists in turn, the
// encyclopedia) or with Start (the golem workshop).
std::uint16_t closer(int target) {
    return target == k_talk_statue ? static_cast<std::uint16_t>(CONTROLLER_START) : static_cast<std::uint16_t>(k_cancel);
}

template <int c>
void add_case(std::vector<Step>& steps) {
    const TalkCase& tc = k_talk_cases[c];
    const std::string name = std::string("talk: ") + target_of(c).name + " " + talk_side_name(tc.side) + ": ";
    const std::uint16_t walk = towards(tc.side);
    const auto step = [&](const char* what) { return keep(name + what); };
    steps.push_back({.name = step("up to the row"), .buttons = CONTROLLER_UP, .over = on_row, .limit = k_walk_limit});
    steps.push_back({.name = step("to the lane"), .press = toward_lane<c>, .over = at_lane<c>, .limit = k_walk_limit});
    if (tc.side == TalkSide::left || tc.side == TalkSide::right) {
        steps.push_back({.name = step("down beside it"), .buttons = CONTROLLER_DOWN, .over = level<c>, .limit = k_walk_limit});
    } else if (tc.side == TalkSide::below) {
        steps.push_back({.name = step("down past it"), .buttons = CONTROLLER_DOWN, .over = under<c>, .limit = k_walk_limit});
        steps.push_back({.name = step("under it"), .press = toward_column<c>, .over = at_column<c>, .limit = k_walk_limit});
    }
    const struct {
        TalkPlace place;
        bool (*there)(void);
        const char* walk;
        const char* press;
    } places[] = {{TalkPlace::beyond, within<c, k_talk_beyond + 1>, "to a step beyond the reach", "a press beyond the reach"},
                  {TalkPlace::farthest, within<c, k_talk_farthest + 1>, "to the farthest place", "talk from the farthest place"},
                  {TalkPlace::nearest, stopped, "up against it", "talk from the nearest place"}};
    for (const auto& p : places) {
        steps.push_back({.name = step(p.walk), .buttons = walk, .over = p.there, .limit = k_walk_limit});
        const char* picture = keep(talk_picture(tc, p.place));
        if (p.place == TalkPlace::beyond) {
            // Taps for a while, as at the places a talk reaches: none of them may start one.
            steps.push_back({.name = step(p.press), .buttons = k_confirm, .tap = true, .over = nothing_started, .limit = 200,
                             .snapshot = picture});
            continue;
        }
        steps.push_back({.name = step(p.press), .buttons = k_confirm, .tap = true, .over = talking, .limit = k_talk_limit,
                         .snapshot = picture});
        steps.push_back({.name = step("close the screen"), .buttons = closer(tc.target), .tap = true, .over = free_in_field,
                         .limit = k_close_limit});
    }
    // From below, back out to the lane before going up past it.
    if (tc.side == TalkSide::below)
        steps.push_back({.name = step("out to the lane"), .press = toward_lane<c>, .over = at_lane<c>, .limit = k_walk_limit});
}

template <std::size_t... c>
void add_cases(std::vector<Step>& steps, std::index_sequence<c...>) {
    (add_case<static_cast<int>(c)>(steps), ...);
}

// The statue from behind: down its column until its block stops the leader, and a press there.
template <int c>
void add_behind_statue(std::vector<Step>& steps) {
    steps.push_back({.name = "talk: statue behind: up to the row", .buttons = CONTROLLER_UP, .over = on_row, .limit = k_walk_limit});
    steps.push_back({.name = "talk: statue behind: to its column", .press = toward_column<c>, .over = at_column<c>, .limit = k_walk_limit});
    steps.push_back({.name = "talk: statue behind: down to its block", .buttons = CONTROLLER_DOWN, .over = stopped, .limit = k_walk_limit});
    steps.push_back({.name = "talk: statue behind: presses", .buttons = k_confirm, .tap = true, .over = nothing_started,
                     .limit = 200, .snapshot = k_talk_behind_statue});
}

constexpr int statue_case(void) {
    for (int c = 0; c < static_cast<int>(std::size(k_talk_cases)); ++c)
        if (k_talk_cases[c].target == k_talk_statue) return c;
    return -1;
}

const std::vector<Step>& all_steps(void) {
    static const std::vector<Step> steps = [] {
        std::vector<Step> s;
        add_cases(s, std::make_index_sequence<std::size(k_talk_cases)>{});
        add_behind_statue<statue_case()>(s);
        // Back up to the row, in the shopkeeper's column.
        s.push_back({.name = "talk: back up to the row", .buttons = CONTROLLER_UP, .over = on_row, .limit = k_walk_limit});
        s.push_back({.name = "talk: back to the shopkeeper's column", .press = toward_column<0>, .over = at_column<0>,
                     .limit = k_walk_limit});
        return s;
    }();
    return steps;
}

// The target of a talk picture, by its name.
int target_named(const std::string& snapshot) {
    for (int t = 0; t < static_cast<int>(std::size(k_talk_targets)); ++t)
        if (snapshot.rfind(std::string("talk_") + k_talk_targets[t].name + "_", 0) == 0) return t;
    return -1;
}

}  // namespace

const Step* talk_steps(void) { return all_steps().data(); }
int talk_step_count(void) { return static_cast<int>(all_steps().size()); }

std::vector<std::string> talk_labels(const std::string& snapshot) {
    const int t = target_named(snapshot);
    if (t < 0) return {};
    const demo_field::Point at = k_talk_targets[t].at;
    return {"dx " + std::to_string(leader_x() - at.x), "dz " + std::to_string(leader_z() - at.z),
            "direction " + std::to_string(g_field_actors[0].direction), "talk " + std::to_string(talking() ? 1 : 0)};
}

}  // namespace demo_play
