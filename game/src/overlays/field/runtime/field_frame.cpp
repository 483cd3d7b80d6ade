// The field's frame body and draw step, in the fixed order of their steps; each step that draws
// names the packets it wrote for the graphics layer's draw labels.
#include "field/field_music.h"
#include "field/field_widescreen.h"
#include "gpu/draw_labels.h"
#include "main/render_buffers.h"
#include "overlays/field/field_driver_calls.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/field_world.h"
#include "overlays/field/ui/field_pad_input.h"

namespace {

// The background is linked into the ordering table from entry 16 on; text uses entries 0 and 1.
constexpr int k_background_entry = 16;
constexpr int k_unscaled_draw_mode = 2;

// Runs one drawing step and labels the bytes it wrote at the half's primitive cursor.
template <typename Step>
void labelled(FieldRenderHalf* half, const char* label, Step step) {
    const std::uint8_t* start = half->primitive_cursor;
    step();
    sov_native_draw_label_part(label, 0, start, half->primitive_cursor);
}

// Neither a timed panel, the game-over countdown, a modal screen nor a text session holds it.
bool field_is_free(void) {
    return g_field_timed_panel_active == 0 && g_field_gover_load_countdown == 0 && g_field_modal_state == 0 &&
           g_field_text_session_active == 0;
}

}  // namespace

#if SOV_JP
// The Japanese disc's field has no unscaled-layer mode.
void field_clear_node_accumulators(int update_mode) {
    constexpr int force_unscaled = 0;
#else
void field_clear_node_accumulators(int update_mode, int force_unscaled) {
#endif
    const FieldScene* scene = field_current_scene();
    for (FieldNode* node = scene ? scene->nodes : nullptr; node; node = node->next) {
        node->motion_x = 0;
        node->motion_height0 = 0;
        node->motion_height1 = 0;
        node->motion_z = 0;
    }
    if (update_mode == 0 && force_unscaled == 0) field_update_scene_animations();
}

void field_build_frame_commands(FieldRenderHalf* half, int alternate) {
    g_field_render_half = half;
    g_field_pickup_sound_played = 0;
    g_field_action_context &= 0xFF;
    field_update_input_repeat();
    field_process_input(half);
    labelled(half, "FIELD fade", [&] { field_update_and_render_fade(half); });
    field_update_battle_entry();
    if (g_field_active_group != 0 && g_field_hide_actor_panels == 0)
        labelled(half, "FIELD actor panels", [&] { field_draw_actor_hud(half); });
    if (field_is_free()) {
        field_runtime_update();
        // A scene change requested by the runtime ends the frame here; nothing is drawn.
        if (g_field_scene_request_pending != 0) return;
        if (g_field_ring_menu_state == 0) field_update_actor_objects();
    }
    labelled(half, "FIELD ring menu", [&] { field_update_ring_menu(half); });
    field_cancel_animation_bindings();
    if (field_is_free() && g_field_ring_menu_state == 0) field_update_actor_animations();
    labelled(half, "FIELD actors", [&] { sov_native_field_widescreen_draw_actors(half, alternate); });
    labelled(half, "FIELD fade", [&] { field_draw_fade_prims(half); });
    labelled(half, "FIELD pair indicators", [&] { field_update_pair_indicators(half); });
    field_pair_indicators_get_list();
    field_poll_streamed_animations();
    ++g_frame_counter;
    field_restart_pending_bindings();
    labelled(half, "FIELD dialog", [&] { field_update_dialog_runtime(half); });
    labelled(half, "FIELD return to title", [&] { field_update_return_to_title_prompt(half); });
    field_update_battle_end();
    labelled(half, "FIELD actor texts", [&] { field_update_actor_texts(half); });
    labelled(half, "FIELD modal", [&] { field_update_modal(half); });
    labelled(half, "FIELD modal", [&] { field_modal_frame_stub(half); });
    labelled(half, "FIELD timed panel", [&] { field_update_timed_panel(half); });
    labelled(half, "FIELD item menu", [&] { field_update_item_menu(half); });
    sov_sound_update_music_stream();
    field_update_audio_timer();
    field_update_gover_load();
}

#if SOV_JP
void field_draw_frame(int, FieldRenderHalf* buffer, int update_mode) {
    constexpr int force_unscaled = 0;
#else
void field_draw_frame(int, FieldRenderHalf* buffer, int update_mode, int force_unscaled) {
#endif
    const int mode = force_unscaled != 0 ? k_unscaled_draw_mode : update_mode;
    labelled(buffer, "FIELD background", [&] {
        field_draw_scene_objects(&buffer->primitive_cursor, &buffer->ordering_table[k_background_entry], mode);
    });
    field_update_scene_fade();
    if (g_field_movie_video_active != 0) movie_service_video_ops();
    labelled(buffer, "FIELD text", [&] {
        field_text_update(&buffer->primitive_cursor, reinterpret_cast<FieldOrderingTags*>(buffer->ordering_table),
                          update_mode);
    });
    if (g_field_movie_video_active != 0) movie_service_video_ops();
}
