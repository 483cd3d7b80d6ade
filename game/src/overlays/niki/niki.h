#pragma once
// The item-exchange screen: collects the pending items of another game's save into the field's
// shared item records (mode 0), or delivers the field's shared records back into that save.
#include <cstdint>

#include "common/card_save_file.h"
#include "ruze/types.h"

struct CardScreen;
struct FieldRenderHalf;

/// The partner save as read whole and written back.
union NikiSaveBuffer {
    SaveFile file;
    std::uint8_t bytes[sizeof(SaveFile)];
};
static_assert(sizeof(NikiSaveBuffer) == 16384);

/// Image storage: the header of the entry under the cursor and the partner save.
extern std::uint8_t g_niki_entry_file[640];
extern NikiSaveBuffer g_niki_save_blob;

void niki_init(void* work, int mode);
/// One frame: 0 keep running, 1 finished.
int niki_update_frame(FieldRenderHalf* frame);
int niki_update_frame_unchecked(FieldRenderHalf* frame);
void niki_build_ui_elements(void);
void niki_switch_card_slot(void);
void niki_open_secondary_status_dialog(int message);
std::uint8_t* niki_draw_state_page(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
std::uint8_t* niki_draw_selected_entry_details(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
/// A window's frame: the field's menu frame, or the HD window around the HD file list.
std::uint8_t* niki_draw_element_frame(std::uint8_t* prim, u_long* ot, std::int32_t x, std::int32_t y, std::int32_t w,
                                      std::int32_t h, std::int32_t display_y, std::int32_t modal);
/// The HD file list's note on `row` (the row under the cursor only), or null.
const std::uint8_t* niki_row_note(int row);
/// The screen's kit record.
CardScreen& niki_screen(void);
