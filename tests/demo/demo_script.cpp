#include "demo/demo_script.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/game_lifecycle.h"
#include "core/session.h"
#include "demo/demo_frames.h"

namespace demo_play {

namespace {

// A press is held as a player holds one: this many pad reads (the pads are read about twice a frame
// at 30 frames a second, so six frames, a fifth of a second), below the screens' repeat delays, then
// released as long, so that the next press is a fresh one. A tap is such a press, repeated until its
// step is over; a counted press is held at least as long.
constexpr int k_press_reads = 12;
constexpr int k_release_reads = 12;

enum class Phase { waiting, pressing, releasing };

struct Player {
    const Step* steps = nullptr;
    int count = 0;
    int index = 0;
    Phase phase = Phase::waiting;
    int reads = 0;  // pad reads in this step
    int pressed = 0;
    bool stuck = false;
    void (*on_read)(void) = nullptr;
    const char* hold = nullptr;
    bool holding = false;
    int announced = -1;  // the last step said to begin
    std::uint16_t steering = 0;  // what a steering step presses in this tap
};

Player s_player;

// The steps with every part put in its place.
void flatten(const Step* steps, int count, bool quiet, std::vector<Step>& out) {
    for (int i = 0; i < count; ++i) {
        if (steps[i].part != nullptr) {
            flatten(steps[i].part, steps[i].part_count, quiet || steps[i].quiet, out);
            continue;
        }
        out.push_back(steps[i]);
        if (quiet) out.back().snapshot = nullptr;
    }
}

std::uint16_t wire_buttons(std::uint16_t buttons) {
    const bool circle_confirms = sov_native_game_circle_confirms() != 0;
    if (buttons == k_confirm) return circle_confirms ? CONTROLLER_CIRCLE : CONTROLLER_CROSS;
    if (buttons == k_cancel) return circle_confirms ? CONTROLLER_CROSS : CONTROLLER_CIRCLE;
    return buttons;
}

// Port 1's buffer as a digital pad sends it, with `buttons` held (active low).
void send(std::uint8_t* port, std::uint16_t buttons) {
    const std::uint16_t word = static_cast<std::uint16_t>(~wire_buttons(buttons));
    const std::uint8_t pad[4] = {0x00, 0x41, static_cast<std::uint8_t>(word & 0xFF), static_cast<std::uint8_t>(word >> 8)};
    std::memcpy(port, pad, sizeof pad);
}

void next_step(const Step& step) {
    if (step.snapshot != nullptr) note_snapshot(step.snapshot);
    ++s_player.index;
    s_player.phase = Phase::waiting;
    s_player.reads = 0;
    s_player.pressed = 0;
}

// What the step sends at this pad read; moves to the next step when this one is done.
std::uint16_t act(const Step& step) {
    if (s_player.phase == Phase::waiting) {
        if (step.ready != nullptr && !step.ready()) return 0;
        if (step.skip != nullptr && step.skip()) {
            next_step(step);
            return 0;
        }
        s_player.phase = Phase::pressing;
    }
    if (s_player.phase == Phase::pressing) {
        if (step.over != nullptr) {
            if (step.over()) {
                next_step(step);
                return 0;
            }
            const int read = ++s_player.pressed;
            if (step.press != nullptr && (read - 1) % (k_press_reads + k_release_reads) == 0) s_player.steering = step.press();
            const std::uint16_t buttons = step.press != nullptr ? s_player.steering : step.buttons;
            return !step.tap || (read - 1) % (k_press_reads + k_release_reads) < k_press_reads ? buttons : 0;
        }
        if (++s_player.pressed <= std::max(step.hold, k_press_reads)) return step.buttons;
        s_player.phase = Phase::releasing;
        s_player.pressed = 0;
    }
    if (++s_player.pressed >= k_release_reads) next_step(step);
    return 0;
}

void play(std::uint64_t, std::uint8_t* const ports[2]) {
    if (ports[0] == nullptr) return;
    if (s_player.on_read != nullptr) s_player.on_read();
    if (s_player.index >= s_player.count || s_player.stuck) {
        send(ports[0], 0);
        quit_after_next_present();
        return;
    }
    const Step& step = s_player.steps[s_player.index];
    // Playing towards a hold, the player says where it is: the signal tests follow its progress.
    if (s_player.hold != nullptr && s_player.announced != s_player.index) {
        s_player.announced = s_player.index;
        std::fprintf(stderr, "demo: step \"%s\"\n", step.name);
        std::fflush(stderr);
    }
    if (s_player.holding || (s_player.hold != nullptr && std::strcmp(step.name, s_player.hold) == 0 &&
                             (step.ready == nullptr || step.ready()))) {
        if (!s_player.holding) {
            std::fprintf(stderr, "demo: holding at step \"%s\"\n", step.name);
            std::fflush(stderr);
            s_player.holding = true;
        }
        send(ports[0], 0);
        return;
    }
    if (step.limit != 0 && ++s_player.reads > step.limit) {
        std::fprintf(stderr, "demo: step \"%s\" is stuck after %d pad reads\n", step.name, step.limit);
        s_player.stuck = true;
        send(ports[0], 0);
        return;
    }
    send(ports[0], act(step));
}

}  // namespace

void start_script(const Step* steps, int count, void (*on_read)(void)) {
    // The program may end from inside the game's loop: the table is never freed.
    static std::vector<Step>* flat = new std::vector<Step>();
    flat->clear();
    flatten(steps, count, false, *flat);
    s_player = Player{};
    s_player.steps = flat->data();
    s_player.count = static_cast<int>(flat->size());
    s_player.on_read = on_read;
    sov_native_session_set_pad_script(play);
}

void hold_at(const char* step) { s_player.hold = step; }

bool after_reads(int& count, bool holds, int reads) {
    if (!holds) {
        count = 0;
        return false;
    }
    if (count++ < reads) return false;
    count = 0;
    return true;
}

const char* current_step(void) {
    if (s_player.steps == nullptr) return "none";
    return s_player.index < s_player.count ? s_player.steps[s_player.index].name : "finished";
}

}  // namespace demo_play
