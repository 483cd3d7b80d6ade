// The workshop's entry and its own frame loop: two render buffers of 16-entry ordering tables,
// one frame per two vertical blanks, until the player leaves.
#include "cd/cd_queue.h"
#include "common/script_shared_globals.h"
#include "core/frame_wait.h"
#include "core/unit.h"
#include "field/field_host.h"
#include "gpu/draw_labels.h"
#include "gpu/graphics_calls.h"
#include "main/controller/controller.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/runtime/field_runtime_context.h"
#include "overlays/field/script/field_script.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/field/text/field_text.h"
#include "overlays/field/ui/field_pad_input.h"
#include "overlays/field/field_world.h"
#include "overlays/golem/golem.h"
#include "overlays/field/records/field_golem_grid.h"
#include "overlays/golem/golem_globals.h"
#include "overlays/overlay_loading.h"
#include "overlays/screens/screen_loop.h"
#include "overlays/title_frames.h"

namespace {

constexpr std::uint32_t k_golem_overlay_id = 9;
constexpr std::int32_t k_hand_rest_x = 184;
constexpr std::int32_t k_hand_rest_y = 80;
constexpr std::int32_t k_hand_rest_steps = 8;

// The workshop slot (0-2) whose golem is the one in the party: the last slot that holds it wins.
std::int32_t joined_golem_slot(const SavedGameLayout& saved) {
    // Slot 0 is never tested: it is also the answer when no slot holds the party's golem.
    if (saved.golem_order[2] == static_cast<std::uint8_t>(saved.joined_golem)) return 2;
    if (saved.golem_order[1] == static_cast<std::uint8_t>(saved.joined_golem)) return 1;
    return 0;
}

}  // namespace

// The checked way in: it requires the overlay and the buffers before golem_run_unchecked, which
// uses the pointer straight away.
void golem_run(GolemRenderContext* render, std::int32_t restore_slot) {
    sov_overlay_require(k_golem_overlay_id, "GOLEM");
    if (render == nullptr) sov_native_field_fail("GOLEM render buffers missing");
    golem_run_unchecked(render, restore_slot);
}

void golem_run_unchecked(GolemRenderContext* render_buffers, std::int32_t restore_slot_on_cancel) {
    g_golem_render_buffers = render_buffers;
    // The work area starts right behind the two render buffers, so the caller's memory must hold
    // both of them and the work area in one block.
    g_golem_work_buffer = reinterpret_cast<std::uint8_t*>(render_buffers + 2);
    screen_loop_prepare(render_buffers);
    // Cleared before the loop starts, because leaving sets it to 1 and the loop would otherwise
    // find the last visit's value.
    g_golem_exit_requested = 0;

    golem_initialize_state(g_golem_work_buffer, restore_slot_on_cancel);
    screen_loop_run(render_buffers, ScreenLoop{"GOLEM", nullptr, golem_update_frame, &g_golem_exit_requested});
    field_reset_input_repeat();
    field_text_reset_windows();
}

void golem_initialize_state(std::uint8_t* work_buffer, std::int32_t restore_slot_on_cancel) {
    g_golem_work_buffer = work_buffer;
    g_golem_restore_slot_on_cancel = restore_slot_on_cancel;
    const SavedGameLayout& saved = *g_saved_game_ctx;
    // A reference into the field's own context: assigning to it changes the slot that the field's
    // script sees.
    std::int32_t& field_slot = g_field_runtime_context.locals[0];
    if (restore_slot_on_cancel != 0) {
        // The old slot must be kept before the next line overwrites it; the input code writes it
        // back when the player leaves.
        g_golem_saved_logic_type_slot = field_slot;
        field_slot = joined_golem_slot(saved);
    }
    // The rebuilt grid's size less 4: a 4-cell grid is class 0, a 5-cell grid class 1. Panel
    // choice and the starting cell depend on this class.
    g_golem_grid_size_class = golem_rebuild_grid_owners() - 4;
    // Reads the slot after the possible swap above, so it names the golem being edited. A slot
    // outside the saved order selects no golem instead of reading past the array.
    g_golem_active_logic_type = (field_slot >= 0 && field_slot < SAVED_GAME_GOLEMS) ? saved.golem_order[field_slot]
                                                                                    : SAVED_GAME_NO_GOLEM;
    g_golem_block_x = g_golem_block_y = g_golem_block_rotation = 0;
    g_golem_is_placing_block = 0;
    g_golem_selected_block = 0;
    // Position and target are set together, so the hand stands at rest from the first frame
    // although steps are still counted.
    g_golem_cursor_x = g_golem_cursor_target_x = k_hand_rest_x;
    g_golem_cursor_y = g_golem_cursor_target_y = k_hand_rest_y;
    g_golem_cursor_steps = k_hand_rest_steps;
    g_golem_logic_block_count = golem_fill_logic_block_status(g_golem_block_status);
    g_golem_scroll_y = g_golem_scroll_target_y = g_golem_scroll_steps = 0;
    golem_upload_ui_image();
    field_reset_input_repeat();
    golem_set_screen_fade_target(256, 256, 256, 6);
}

// Drawing comes before input, so what the player does in this frame is first seen in the next one.
void golem_update_frame(GolemRenderContext* render_context) {
    render_context->prim_cursor = golem_render(render_context);
    ++g_frame_counter;
    golem_handle_input();
}

void golem_upload_ui_image(void) {
    const TimUploadDestination to{320, 0, 0, 498};
    upload_tim_to_vram(&to, g_golem_ui_image, sizeof g_golem_ui_image);
}

// Only the target changes: golem_draw_cursor glides the hand there from wherever it is, over 8
// drawn frames.
void golem_reset_cursor_motion(void) {
    g_golem_cursor_target_x = k_hand_rest_x;
    g_golem_cursor_target_y = k_hand_rest_y;
    g_golem_cursor_steps = k_hand_rest_steps;
}

// Gives the selected block its starting cell, taken from its shape's size. The rotation is left
// alone, so a caller that wants the block unturned must clear it, as taking a new block does.
void golem_reset_block_position(void) {
    const LogicBlock& block = g_saved_game_ctx->logic_blocks[g_golem_selected_block];
    const GolemShape* found = golem_shape(static_cast<std::int32_t>(block.shape));
    // A block whose shape has no entry starts at cell 0, 0.
    if (found == nullptr) {
        g_golem_block_x = g_golem_block_y = 0;
        return;
    }
    const GolemShape& shape = *found;
    // The 4-cell grid starts one cell further up and left.
    const std::int32_t inset = g_golem_grid_size_class == 0 ? 1 : 0;
    // A shape 2 wide starts at column 1 on the 4-cell grid and at column 2 on the larger ones.
    g_golem_block_x = shape.grid_width - inset;
    g_golem_block_y = shape.grid_height - inset;
}

void golem_set_screen_fade_target(std::int16_t red, std::int16_t green, std::int16_t blue, std::int16_t steps) {
    screen_fade_set_target(g_golem_screen_fade_target, red, green, blue, steps);
}

// The tile pointer is simply the start of free packet memory; the return value is the cursor after
// the fade, in bytes, which golem_render passes on as the frame's end.
std::uint8_t* golem_render_screen_fade(TILE* tile, OT_TYPE* ordering_table) {
    return screen_fade_render({g_golem_screen_fade_target, g_golem_screen_fade_current},
                              reinterpret_cast<std::uint8_t*>(tile), ordering_table);
}
