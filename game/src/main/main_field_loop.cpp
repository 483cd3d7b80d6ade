// The field's scene loop: display set-up, one frame per two vertical blanks, scene changes inside
// one run, and the stop when a frame's primitives overran the half's packet arena.
#include <cstdint>

#include "cd/cd_queue.h"
#include "core/frame_wait.h"
#include "core/game_diagnostic.h"
#include "field/field_host.h"
#include "gpu/draw_labels.h"
#include "gpu/graphics_calls.h"
#include "libgte.h"
#include "main/audio/sound_calls.h"
#include "main/controller/controller.h"
#include "main/game_state.h"
#include "main/main_globals.h"
#include "main/render_buffers.h"
#include "mods/mods_host.h"
#include "overlays/field/field_world.h"
#include "overlays/field/scene/field_scene_state.h"
#include "overlays/field/ui/field_workspace.h"
#include "overlays/overlay_loading.h"

namespace {

// A frame must leave this much of its arena free.
constexpr std::uintptr_t k_arena_reserve = 32;

void silence(void) {
    sov_sound_stop_all_songs();
    sov_sound_release_all_effects();
}

// Display at (0, y) and drawing at (0, draw_y) of one half, dithering off.
void default_environments(FieldRenderHalf& half, int display_y, int draw_y) {
    sov_graphics_default_display(&half.disp_env, 0, display_y, 320, 240);
    sov_graphics_default_drawing(&half.draw_env, 0, draw_y, 320, 224);
    half.draw_env.dtd = 0;
}

// Arena of half 0: from its start to the start of arena 1; arena of half 1: from there to the top.
bool arena_overrun(int half, const std::uint8_t* cursor) {
    const FieldWorkspace* block = field_workspace();
    const auto start = reinterpret_cast<std::uintptr_t>(block->primitive_buffers[half]);
    const auto end = reinterpret_cast<std::uintptr_t>(half == 0 ? block->primitive_buffers[1] : block->top);
    const auto at = reinterpret_cast<std::uintptr_t>(cursor);
    return at < start || end < k_arena_reserve || at >= end - k_arena_reserve;
}

// One field frame on one half; the host step ends in the wait at its end.
void run_field_frame(FieldRenderHalf* halves, int half) {
    sov_native_field_frame_begin();
    FieldRenderHalf* current = &halves[half];
    g_field_current_render_half = current;
    g_field_primitive_cursor = current->primitive_arena;
    field_update_scene();
    sov_native_mods_hook(SOV_MOD_HOOK_FRAME, 0);
    field_skip_battle();
    sov_overlay_check_reads();

    g_field_render_half = current;
    sov_graphics_clear_list(current->ordering_table, field_ordering_table_entries);
    current->primitive_cursor = field_workspace()->primitive_buffers[half];
#if SOV_JP
    field_clear_node_accumulators(g_field_draw_count);
#else
    field_clear_node_accumulators(g_field_draw_count, g_field_force_two_primitives);
#endif
    sov_native_field_widescreen_begin_frame();
    sov_native_draw_labels_clear();
    field_build_frame_commands(current, half);

    if (g_pending_game_state != 0 || g_field_scene_request_pending != 0) {
        sov_native_field_widescreen_end();
    } else {
#if SOV_JP
        field_draw_frame(half, current, g_field_draw_count);
#else
        field_draw_frame(half, current, g_field_draw_count, g_field_force_two_primitives);
#endif
        if (arena_overrun(half, current->primitive_cursor)) {
            sov_native_field_widescreen_end();
            sov_overlay_fail("FIELD packet arena exhausted");
        }
        field_flush_vram_uploads();
        sov_native_field_show_frame(current, half);
        sov_overlay_check_reads();
    }

    sov_native_field_frame_end();
    set_controller_vsync_interval(2);
    sov_time_wait_menu(2);
    update_controllers();
    cdrom_process_state();
}

}  // namespace

int run_field_scene(void) {
    FieldRenderHalf* halves = get_field_render_buffers();
    field_init_display(halves);
    SceneState* scene = field_scene_state();
    scene->map_id = 0;
    scene->object_index = 0;
    scene->camera_x = scene->camera_y = scene->camera_z = 0;
    while (g_pending_game_state == 0) {
        g_field_scene_request_pending = 0;
        field_set_scene_parameters(g_field_entry_scene, g_field_object_id, g_field_spawn_id, g_field_music_id,
                                   g_field_sound_bank_id, g_field_secondary_music_id);
        field_set_fade_target(256, 256, 256, 30);
        field_run_frame_loop(halves);
    }
    field_stop_song();
    silence();
    // The field leaves for the world map for every requested state of 5 or more.
    return g_pending_game_state < 5 ? g_pending_game_state : static_cast<int>(GAME_STATE_WORLD_MAP);
}

void field_init_display(FieldRenderHalf* halves) {
    SetGeomScreen(1500);
    SetGeomOffset(160, 120);
    halves[0].display_rect = RECT{0, 0, 320, 240};
    halves[1].display_rect = RECT{0, 232, 320, 240};
    RECT vram{0, 0, 1024, 512};
    sov_graphics_fill(&vram, 0, 0, 0);
    default_environments(halves[0], 0, 240);
    default_environments(halves[1], 232, 8);
    field_restore_entry_music();
    g_pending_game_state = 0;
    field_initialize_subsystems(halves);
    g_field_draw_count = 0;
    field_scene_reset(halves);
}

void field_run_frame_loop(FieldRenderHalf* halves) {
    update_controllers();
    sov_graphics_show(1);
    for (int half = 0; g_pending_game_state == 0; half ^= 1) run_field_frame(halves, half);
    for (int port = 0; port < 2; ++port) sov_input_ports()[port].actuators_enabled = 0;
    reset_controller_vsync_state();
    silence();
    sov_graphics_wait(0);
    sov_time_wait(0);
    sov_graphics_show(0);
}

void field_init_text_renderer(FieldRenderHalf* halves) {
    // The text cursor and CLUT base belong to the field's text engine; this routine is kept for the
    // resident image's function table and the host doesn't call it.
    static bool s_noted = false;
    if (!s_noted) {
        s_noted = true;
        sov_native_note_undefined_path("field_init_text_renderer: field_load_vram_resource mode");
    }
    RECT font{288, 480, 256, 511};
    field_load_vram_resource(1500, &font, 0);
    cdrom_wait_queue_empty();
    for (int i = 0; i < 2; ++i) {
        halves[i].draw_mode.len = 1;
        halves[i].draw_mode.code[0] = 0xE1000234;
    }
}
