#pragma once
// The continue screen: lists the card files of one slot at a time, shows the save under the cursor
// and, once confirmed and checked, makes the chosen save the running saved game.
#include <cstdint>

struct CardScreen;
struct FieldRenderHalf;

/// Runs the continue screen: 0 when a game was loaded into the saved game, 1 when the player left.
int cload_main(void);
/// The same without the overlay check and without beginning and ending the HD card drawing.
int cload_main_unchecked(void);

/// Resets the screen's state, reads its pictures, opens the card events and builds its windows.
void cload_begin(void);
/// One frame of the screen into `render` (pad word already sampled): 1 once it has ended, else 0.
std::int32_t cload_frame(FieldRenderHalf& render);
/// The screen's card kit record.
CardScreen& cload_screen(void);
/// Opens the status dialog with `message` (0-4) in element 0 and stops the card work for a rescan.
void cload_open_status_dialog(std::int32_t message);

/// Reads resource 1508 and uploads its three pictures: 1, or 0 when it is missing or malformed.
std::int32_t cload_load_icon_resources(void);

/// 0 after a load, 1 after cancel.
extern std::int32_t g_cload_result;
