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

/// What a range of packets is (kinds 1 actor objects, 2 effects, 3 actor commands, 5 a screen part).
struct SovDrawLabel {
    int kind;
    int id;
    int detail;
    const char* name;
};
/// The label of the range holding `packet`, or nullptr.
const SovDrawLabel* sov_native_draw_label_find(const void* packet);
/// The room art's left and right edges (room pixels) when its HD background reaches beyond the
/// room's width on either side: 1, else 0.
int sov_draw_field_room_extent(int room_width, int room_depth, int* left, int* right);
/// The extra x shift the HD background gives a layer of scroll scale `scale` at `camera_x`.
int sov_draw_field_layer_shift(int scale, int camera_x, int room_width, int room_depth);
