// The game program driven by the continue script, for the process tests only. Each stage the
// script presses is written to "stages.txt" in the folder named by SOV_SAVE_PROBE_DIR. When the
// continued game enters the field, the running saved game (its 12,896 bytes), then the entry scene
// and the land as two little-endian words, go to "field_entry.bin" and the game quits there.
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <string>

#include "core/game_lifecycle.h"
#include "core/game_status.h"
#include "core/program_main.h"
#include "demo/save/save_script.h"
#include "main/game_state.h"
#include "main/main_globals.h"

namespace {

std::string probe_path(const char* name) {
    const char* dir = std::getenv("SOV_SAVE_PROBE_DIR");
    return dir == nullptr ? std::string() : std::string(dir) + "/" + name;
}

void note_stage(const char* stage) {
    const std::string path = probe_path("stages.txt");
    if (path.empty()) return;
    if (FILE* f = std::fopen(path.c_str(), "a")) {
        std::fprintf(f, "%s\n", stage);
        std::fclose(f);
    }
}

}  // namespace

// The field's scene loop, replaced: the continued game arrives here with its save loaded.
int run_field_scene(void) {
    note_stage("field: entered");
    const std::string path = probe_path("field_entry.bin");
    if (FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "wb")) {
        const std::uint32_t place[2] = {static_cast<std::uint32_t>(g_field_entry_scene), g_current_land};
        std::fwrite(g_saved_game.bytes, 1, sizeof(SavedGameLayout), f);
        std::fwrite(place, sizeof place, 1, f);
        std::fclose(f);
    }
    sov_native_game_stop(SOV_NATIVE_GAME_QUIT);
}

int main(int argc, char** argv) {
    int count = 0;
    const save_script::Step* steps = save_script::continue_steps(&count);
    save_script::start(steps, count, note_stage);
    return sov_program_main(argc, argv);
}
