// The game program driven by the save script, for the process tests only. Each stage the script
// presses is written to "stages.txt" in the folder named by SOV_SAVE_PROBE_DIR. The field's scene
// loop is replaced until the demo rooms load: on each entry the running saved game (its 12,896
// bytes), then the entry scene and the land as two little-endian words, go to "field_entry<n>.bin";
// the first entry opens the save screen as the field menu's save entry does and returns to the
// title when it closes, the second quits.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/frame_wait.h"
#include "core/game_lifecycle.h"
#include "core/game_status.h"
#include "core/program_main.h"
#include "cd/cd_queue.h"
#include "demo/save/save_script.h"
#include "libgpu.h"
#include "main/controller/controller.h"
#include "main/game_state.h"
#include "main/main_globals.h"
#include "main/render_buffers.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/records/saved_game.h"
#include "overlays/field/script/field_script_commands.h"
#include "overlays/field/ui/field_modal.h"
#include "overlays/field/ui/field_pad_input.h"

namespace {

int s_field_entries = 0;

std::string probe_path(const std::string& name) {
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

void write_entry(int index) {
    const std::string path = probe_path("field_entry" + std::to_string(index) + ".bin");
    if (FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "wb")) {
        const std::uint32_t place[2] = {static_cast<std::uint32_t>(g_field_entry_scene), g_current_land};
        std::fwrite(g_saved_game.bytes, 1, sizeof(SavedGameLayout), f);
        std::fwrite(place, sizeof place, 1, f);
        std::fclose(f);
    }
}

// The save screen as a field modal, in a frame loop of the field's render buffers.
void run_save_screen(void) {
    FieldRenderHalf* halves = get_field_render_buffers();
    field_init_display(halves);
    field_bind_saved_game_context();
    field_reset_input_repeat();
    field_open_carda(0);
    for (int half = 0; g_field_modal_state != FIELD_MODAL_NONE; half ^= 1) {
        FieldRenderHalf& r = halves[half];
        ClearOTagR(r.ordering_table, field_ordering_table_entries);
        r.primitive_cursor = r.primitive_arena;
        field_update_input_repeat();
        field_update_modal(&r);
        DrawSync(0);
        set_controller_vsync_interval(2);
        sov_time_wait(2);
        PutDispEnv(&r.disp_env);
        PutDrawEnv(&r.draw_env);
        DrawOTag(r.ordering_table + field_ordering_table_entries - 1);
        update_controllers();
        cdrom_process_state();
    }
    reset_controller_vsync_state();
}

}  // namespace

// The field's scene loop, replaced: the continued game arrives here with its save loaded.
int run_field_scene(void) {
    note_stage("field: entered");
    write_entry(++s_field_entries);
    if (s_field_entries > 1) sov_native_game_stop(SOV_NATIVE_GAME_QUIT);
    run_save_screen();
    note_stage("field: save screen closed");
    return GAME_STATE_TITLE;
}

int main(int argc, char** argv) {
    int count = 0;
    const save_script::Step* steps = save_script::run_steps(&count);
    save_script::start(steps, count, note_stage);
    return sov_program_main(argc, argv);
}
