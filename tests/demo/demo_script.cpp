#include "demo/demo_script.h"

#include <cstdio>
#include <cstring>

#include "core/session.h"
#include "demo/demo_frames.h"
#include "ruze/video_clock.h"

namespace demo_play {

namespace {

// A tap holds its buttons for this many pad reads, then releases them as long: long enough for the
// movie's skip check and the menus' debounced input.
constexpr int k_tap_reads = 8;

struct Player {
    const Step* steps = nullptr;
    int count = 0;
    int index = 0;
    int reads = 0;
    bool stuck = false;
};

Player s_player;

// Port 1's buffer as a digital pad sends it, with `buttons` held (active low).
void send(std::uint8_t* port, std::uint16_t buttons) {
    const std::uint16_t word = static_cast<std::uint16_t>(~buttons);
    const std::uint8_t pad[4] = {0x00, 0x41, static_cast<std::uint8_t>(word & 0xFF), static_cast<std::uint8_t>(word >> 8)};
    std::memcpy(port, pad, sizeof pad);
}

void play(std::uint64_t, std::uint8_t* const ports[2]) {
    if (ports[0] == nullptr) return;
    if (s_player.index >= s_player.count || s_player.stuck) {
        send(ports[0], 0);
        Ruze_VideoRequestQuit();
        return;
    }
    const Step& step = s_player.steps[s_player.index];
    if (step.over()) {
        if (step.snapshot != nullptr) note_snapshot(step.snapshot);
        ++s_player.index;
        s_player.reads = 0;
        send(ports[0], 0);
        return;
    }
    ++s_player.reads;
    if (step.limit != 0 && s_player.reads > step.limit) {
        std::fprintf(stderr, "demo: step \"%s\" is stuck after %d pad reads\n", step.name, step.limit);
        s_player.stuck = true;
        send(ports[0], 0);
        return;
    }
    send(ports[0], buttons_for(step, s_player.reads));
}

}  // namespace

void start_script(const Step* steps, int count) {
    s_player = Player{};
    s_player.steps = steps;
    s_player.count = count;
    sov_native_session_set_pad_script(play);
}

const char* current_step(void) {
    if (s_player.steps == nullptr) return "none";
    return s_player.index < s_player.count ? s_player.steps[s_player.index].name : "finished";
}

std::uint16_t buttons_for(const Step& step, int read) {
    if (!step.tap) return step.buttons;
    return ((read - 1) / k_tap_reads) % 2 == 0 ? step.buttons : 0;
}

}  // namespace demo_play
