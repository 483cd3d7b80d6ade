#pragma once
#include <cstdint>

struct OT_TYPE;

/// Advances the debug draw labels to the next frame.
void sov_native_draw_labels_next_frame(void);
/// Empties the current frame's draw labels.
void sov_native_draw_labels_clear(void);
/// Offers the grey screen fade to the HD renderer: `code` points at the colour word of a prepared
/// 4-word sprite packet. Non-zero when it took the fade over (the packet's code word is then its
/// own marker and the caller links the packet as it is).
int sov_draw_fade(std::uint32_t* code, int brightness, int x, int y, int w, int h);
/// Checks the labels of a frame's ordering table under a screen name.
void sov_native_draw_labels_check(const char* screen, OT_TYPE* ordering_table);
/// Ends the HD drawing of the card screens.
void sov_draw_cards_end(void);
