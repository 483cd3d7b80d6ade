// The game program with a scripted player for the demo disc's field: from the opening movie it
// starts a new game, confirms the hero's name and the home land, enters the home land from the
// world map, walks the leader from the first room's spawn into the exit region, walks up to the
// villager of the second room, talks to it, closes the text window with Cross, walks up into the
// battle region where the battle with the room's monster starts and is won, walks back to the save
// stone, whose talk opens the save screen, saves to card 1 and leaves, and the game returns to the
// title; then the probe quits. Each step's name is written, as it is reached, to "steps.txt" in the
// folder named by SOV_FIELD_PROBE_DIR, with the leader's place and the scene at that moment; the
// steps that name a snapshot read the shown screen back into "<snapshot>.bin" there and the running
// saved game into "<snapshot>.game". SOV_FIELD_PROBE_TRACE adds the state every ten pad reads.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/game_lifecycle.h"
#include "core/program_main.h"
#include "core/session.h"
#include "field_demo_steps.h"
#include "libgpu.h"
#include "main/game_state.h"
#include "mods/switches.h"
#include "main/main_globals.h"
#include "overlays/field/records/saved_game.h"
#include "overlays/overlay_loading.h"

namespace {

// Buttons of port 1's buffer as a digital pad sends them (active low).
constexpr std::uint16_t k_released = 0xFFFF;

FILE* s_log = nullptr;
std::size_t s_step = 0;
int s_reads = 0;

void log_line(const std::string& line) {
    if (s_log == nullptr) {
        const char* dir = std::getenv("SOV_FIELD_PROBE_DIR");
        if (dir == nullptr) return;
        s_log = std::fopen((std::string(dir) + "/steps.txt").c_str(), "w");
        if (s_log == nullptr) return;
    }
    std::fputs((line + "\n").c_str(), s_log);
    std::fflush(s_log);
}

// The displayed half of VRAM as 16-bit words, after a width and height word, in "<name>.bin".
void save_screen(const char* name) {
    const char* dir = std::getenv("SOV_FIELD_PROBE_DIR");
    if (dir == nullptr) return;
    DISPENV shown{};
    GetDispEnv(&shown);
    RECT area = shown.disp;
    area.w = 320;
    area.h = 224;
    std::vector<std::uint16_t> pixels(static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h));
    DrawSync(0);
    StoreImage(&area, reinterpret_cast<u_long*>(pixels.data()));
    DrawSync(0);
    if (FILE* f = std::fopen((std::string(dir) + "/" + name + ".bin").c_str(), "wb")) {
        const std::uint16_t size[2] = {static_cast<std::uint16_t>(area.w), static_cast<std::uint16_t>(area.h)};
        std::fwrite(size, sizeof size, 1, f);
        std::fwrite(pixels.data(), sizeof(std::uint16_t), pixels.size(), f);
        std::fclose(f);
    }
}

// The running saved game (its 12,896 bytes) in "<name>.game".
void save_game(const char* name) {
    const char* dir = std::getenv("SOV_FIELD_PROBE_DIR");
    if (dir == nullptr) return;
    if (FILE* f = std::fopen((std::string(dir) + "/" + name + ".game").c_str(), "wb")) {
        std::fwrite(g_saved_game.bytes, 1, sizeof(SavedGameLayout), f);
        std::fclose(f);
    }
}

void play(std::uint64_t, std::uint8_t* const ports[2]) {
    if (ports[0] == nullptr) return;
    // The demo's party has no attacks of its own yet: the player's "win regular battles" setting
    // wins the room's battle through the game's own defeat and results path.
    sov_native_switch_set_setting(SOV_SWITCH_WIN_REGULAR_BATTLES, 1);
    const std::size_t count = field_demo::step_count();
    if (s_step >= count) return;
    // A step that is over hands on to the next in the same read.
    while (s_step < count && field_demo::step(s_step).over()) {
        log_line(std::string(field_demo::step(s_step).name) + " " + field_demo::describe_state());
        if (field_demo::step(s_step).snapshot != nullptr) {
            save_screen(field_demo::step(s_step).snapshot);
            save_game(field_demo::step(s_step).snapshot);
        }
        ++s_step;
        s_reads = 0;
    }
    if (s_step >= count) {
        sov_native_game_stop(SOV_NATIVE_GAME_QUIT);
        return;
    }
    const field_demo::Step& step = field_demo::step(s_step);
    ++s_reads;
    if (std::getenv("SOV_FIELD_PROBE_TRACE") != nullptr && s_reads % 10 == 0)
        log_line(std::string("  ") + step.name + " " + field_demo::describe_state());
    if (step.limit != 0 && s_reads > step.limit) {
        log_line(std::string("stuck ") + step.name + " " + field_demo::describe_state());
        sov_native_game_stop(SOV_NATIVE_GAME_QUIT);
        return;
    }
    const std::uint16_t buttons = field_demo::buttons_for(step, s_reads);
    const std::uint16_t wire = static_cast<std::uint16_t>(k_released & ~buttons);
    const std::uint8_t pad[4] = {0x00, 0x41, static_cast<std::uint8_t>(wire), static_cast<std::uint8_t>(wire >> 8)};
    std::memcpy(ports[0], pad, sizeof pad);
}

}  // namespace

int main(int argc, char** argv) {
    sov_native_session_set_pad_script(play);
    const int code = sov_program_main(argc, argv);
    if (s_log != nullptr) std::fclose(s_log);
    return code;
}
