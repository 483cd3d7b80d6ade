#pragma once
// The text windows as event scripts and talk interactions open them: a window slot, a layout of
// the field image's layout table, a portrait selector and a string number of the scene's strings.
#include <cstdint>

/// One window's place in a layout: position of the frame and size of the text area.
struct FieldTextLayoutSlot {
    std::int16_t x, y, width, height;
};

constexpr int FIELD_TEXT_LAYOUTS = 16;
/// 16 layouts of the four window slots; layout 4, slot 0 is the timed message's.
extern FieldTextLayoutSlot g_field_text_window_layouts[FIELD_TEXT_LAYOUTS][4];

/// Opens window `window_slot` with `layout_index`'s geometry; `portrait_selector` -1 none, bit 7
/// a party portrait, else a scene portrait (bits 0-5), bit 6 on the right.
void field_open_text_window(int window_slot, int layout_index, int unused, int portrait_selector);
/// The same, then scene string `string_index`, closing the window at its end.
void field_open_text_window_with_string(int string_index, int window_slot, int layout_index, int unused,
                                        int portrait_selector);
/// Sets scene string `string_index` in an open or queued window.
void field_set_text_window_string(int window_slot, int string_index, int options);
/// Shows scene string `string_index` in the timed window.
void field_show_timed_text(int string_index);
void field_close_text_window(int window_slot);
/// Scene string `string_index`, or none when the table or offset lies outside the strings section.
const std::uint8_t* field_scene_string(int string_index);
