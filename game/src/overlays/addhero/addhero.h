#pragma once
// The partner-hero screen: adds the hero of another game's save to the running game as its partner
// (mode 0), or sends that partner back into the save it came from (mode 1).
#include <cstdint>

#include "common/card_save_file.h"
#include "ruze/types.h"

struct CardScreen;
struct FieldRenderHalf;

/// 3 at start; 1 after an add, 2 after a return: the screen's final result.
extern std::int32_t g_addhero_result;
/// Image storage: the header of the entry under the cursor and the other save.
extern std::uint8_t g_addhero_entry_file[640];
extern SaveFile g_addhero_save_file;

void sov_native_addhero_init(void* work, int mode);
void addhero_init_unchecked(void* work, int mode);
/// One frame: 0 keep running, else the final result 1, 2 or 3.
int addhero_state_step(FieldRenderHalf* frame);
int addhero_state_step_unchecked(FieldRenderHalf* frame);
void addhero_build_ui_elements(void);
void addhero_reset_state(void);
void addhero_clear_elements(void);
void addhero_open_exit_dialog(int message);
std::uint8_t* addhero_draw_transfer_status(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
std::uint8_t* addhero_draw_selected_entry_details(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
std::uint8_t* addhero_draw_exit_dialog(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
/// The screen's kit record.
CardScreen& addhero_screen(void);
