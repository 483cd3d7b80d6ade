#include "demo/demo_script.h"

#include <cstring>

#include "core/session.h"
#include "demo/demo_frames.h"
#include "ruze/video_clock.h"

namespace demo_play {

namespace {

struct Player {
    const Step* steps = nullptr;
    int index = 0;
    bool acting = false;
    int reads = 0;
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
    const Step* step = &s_player.steps[s_player.index];
    if (step->name == nullptr) {
        send(ports[0], 0);
        Ruze_VideoRequestQuit();
        return;
    }
    if (!s_player.acting) {
        if (step->ready != nullptr && !step->ready()) {
            send(ports[0], 0);
            return;
        }
        s_player.acting = true;
        s_player.reads = 0;
        if (step->snapshot != nullptr) note_snapshot(step->snapshot);
    }
    const int read = s_player.reads++;
    send(ports[0], read < step->hold_reads ? step->buttons : 0);
    if (s_player.reads >= step->hold_reads + step->rest_reads) {
        s_player.acting = false;
        ++s_player.index;
    }
}

}  // namespace

void start_script(const Step* steps) {
    s_player = Player{};
    s_player.steps = steps;
    sov_native_session_set_pad_script(play);
}

const char* current_step(void) {
    if (s_player.steps == nullptr) return "none";
    const char* name = s_player.steps[s_player.index].name;
    return name != nullptr ? name : "finished";
}

}  // namespace demo_play
