#pragma once
// The field's own screens over the open field: the per-frame input dispatch and the pause screen,
// the item drop menu, and the menu overlay runs the dispatch hands over to.
#include <cstdint>

struct FieldActor;
struct FieldRenderHalf;
struct FieldVec2s;

// Globals of the field image.
extern std::int32_t g_field_text_session_cd_error;
extern std::uint8_t g_field_label_actor_count;
extern std::uint8_t g_field_label_actor_indices[16];
extern std::uint8_t g_field_label_saved_scale_x[16];
extern std::uint8_t g_field_label_saved_scale_y[16];
extern std::uint8_t g_field_selected_actor_label;
extern std::uint8_t g_field_menu_controller_types[2];

/// Most objects the pause screen labels (object slots 3 to 12).
constexpr int FIELD_MAX_LABELS = 10;

// Input dispatch (field_input_dispatch.cpp).
/// Once per frame after the pad sampler: soft reset, pause screen, pause menu, item drop, disc error.
void field_process_input(FieldRenderHalf* render);
/// The second character is pad-controlled and named: port 2's presses count for the menu.
bool field_second_player_active(void);
/// The low-HP beep of objects 0 and 1, on every 32nd frame each.
void field_play_low_hp_warning(void);

// Pause screen (field_pause_screen.cpp).
/// Freezes the scene and labels the active group's creatures.
void field_begin_text_session(void);
/// One frame of the open pause screen: closes it on Start, else steps the selection and draws it.
void field_update_text_session(FieldRenderHalf* render);
void field_draw_text_session(FieldRenderHalf* render);
/// Closes the pause screen and restores the ports' device types (field start-up).
void field_reset_text_session(void);
/// Sound 126 and every labelled object's saved part scales back.
void field_restore_label_actor_parts(void);
/// Where a label of `text` over the actor stands: centred over it, kept inside the screen and
/// within rows 50-176.
FieldVec2s field_label_anchor(const FieldActor& actor, const std::uint8_t* text);

// Item drop menu (field_item_drop_menu.cpp).
void field_open_item_drop_menu(void);

// Menu overlay runs (field_menu_runs.cpp).
/// The pause menu and the screens it chooses, until it closes; the pause screen when refused.
void field_run_menu(void);
