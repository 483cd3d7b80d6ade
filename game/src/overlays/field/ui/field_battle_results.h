#pragma once
// The screens that follow a won battle, in menu windows over the frozen scene: the abilities and
// techniques just learned, the items won, then the party's totals and a ranking of the characters
// by the experience each gained. A duel shows its result panel instead.
#include <cstdint>

#include "libgpu.h"
#include "overlays/field/records/field_interface_records.h"

struct FieldMenuElement;
struct FieldRenderHalf;

/// `g_field_dialog_screen_mode`: which results screen is up.
enum FieldDialogScreenMode : std::int32_t {
    FIELD_DIALOG_NONE = 0,
    FIELD_DIALOG_TOTALS = 1,
    FIELD_DIALOG_ITEMS = 2,
    FIELD_DIALOG_UNLOCKS = 3,
    FIELD_DIALOG_CLOSING = 4,  ///< waiting for the party reload
};

/// Resource 1503: the names of the abilities and techniques.
constexpr std::int32_t FIELD_UNLOCK_NAMES_RESOURCE = 1503;

// Globals of the field image.
/// Frames the totals must stay fully open before a press dismisses them.
extern std::int32_t g_field_results_wait_frames;
/// The animated marker's eight frames: x offset, texture u and width.
extern std::int32_t g_field_marker_x_offsets[8];
extern std::int32_t g_field_marker_u_offsets[8];
extern std::int32_t g_field_marker_widths[8];
/// Frame numbers of the animated 8 x 8 icon.
extern std::int32_t g_field_small_icon_frames[8];

/// Opens the first results window and starts the party reload.
void field_open_battle_results(void);
/// With the skip switch on and nothing learned: no window, the screen closes after the reload; 1.
std::int32_t field_skip_battle_results(void);
void field_open_duel_results(void);
void field_open_item_list(void);
/// The per-frame input step of the open results screen.
void field_update_battle_results_input(void);
void field_close_battle_results(void);
/// Claims a menu window opening from its first zoom step, placed and with its content callback.
FieldMenuElement* field_claim_dialog_window(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                                            FieldMenuDrawFn draw);
/// Draws the menu windows of the dialog screens into the half.
void field_draw_dialog_windows(FieldRenderHalf* render_half);

// Window contents.
std::uint8_t* field_draw_unlock_list(OT_TYPE* ot, std::uint8_t* cursor, std::int32_t scroll_x, std::int32_t scroll_y,
                                     std::int32_t viewport_height, FieldMenuElement* element);
std::uint8_t* field_draw_item_list(OT_TYPE* ot, std::uint8_t* cursor, std::int32_t x_offset, std::int32_t y_offset,
                                   std::int32_t height, FieldMenuElement* element);
std::uint8_t* field_draw_party_totals(OT_TYPE* ot, std::uint8_t* cursor, std::int32_t x_offset,
                                      std::int32_t y_offset, std::int32_t height, FieldMenuElement* element);
std::uint8_t* field_draw_experience_ranking(OT_TYPE* ot, std::uint8_t* cursor, std::int32_t x_offset,
                                            std::int32_t y_offset, std::int32_t height, FieldMenuElement* element);
