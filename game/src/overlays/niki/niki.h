#pragma once
// The item-exchange screen: collects the pending items of another game's save into the field's
// shared item records (mode 0), or delivers the field's shared records back into that save.
#include <cstdint>

#include "ruze/types.h"

struct CardScreen;
struct FieldRenderHalf;

void niki_init(void* work, int mode);
/// One frame: 0 keep running, 1 finished.
int niki_update_frame(FieldRenderHalf* frame);
int niki_update_frame_unchecked(FieldRenderHalf* frame);
void niki_build_ui_elements(void);
void niki_switch_card_slot(void);
void niki_open_secondary_status_dialog(int message);
std::uint8_t* niki_draw_state_page(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
std::uint8_t* niki_draw_selected_entry_details(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
/// The screen's kit record.
CardScreen& niki_screen(void);
