#pragma once
// What the text windows' files share: raster positions and the band rule, window numbers for the
// remastered text's hooks, and the bounds of the memory a message is read from.
#include <cstdint>

#include "overlays/field/text/field_text.h"

namespace field_text {

constexpr int k_band = 256;
constexpr int k_line_pixels = 16;  ///< screen rows per text line
constexpr std::uint32_t k_draw_mode = 0xE100041F;  ///< 4-bit texture page at VRAM (960, 256)
constexpr std::int32_t k_bad_data = 0x8001;        ///< diagnostic status of a bad index or bad data

/// Codes of the diagnostics the text windows record (with status `k_bad_data`).
enum Diagnostic : std::int32_t {
    k_diag_open_fixed = 0x102,
    k_diag_open_packed,
    k_diag_set_string,
    k_diag_close,
    k_diag_set_position,
    k_diag_status,
    k_diag_choice,
    k_diag_unterminated = 0x110,
    k_diag_format_number,
    k_diag_layout,         ///< a script named a window slot or layout outside the table
    k_diag_no_free_menu,   ///< a menu window was claimed while all eight were busy
    k_diag_portrait,       ///< a portrait selector named no portrait
    k_diag_scene_string,   ///< a string number outside the scene's strings
    k_diag_palette,        ///< a portrait palette other than the image's two
};

struct Position {
    int u, v;
};

/// The position `advance` pixels along the lines from (u, v): past the band's end the line goes
/// on at the start of the next band, `line_height` rows down.
inline Position band_step(int u, int v, int advance, int line_height) {
    u += advance;
    if (u >= k_band) {
        v += (((u - k_band) >> 8) + 1) * line_height;
        u &= k_band - 1;
    }
    return {u, v};
}

inline std::uint32_t window_state(const FieldTextState* s) { return s->flags & FIELD_TEXT_STATE_MASK; }
inline void set_window_state(FieldTextState* s, std::uint32_t state) {
    s->flags = (s->flags & ~FIELD_TEXT_STATE_MASK) | state;
}
inline bool plain_style(const FieldTextState* s) {
    return (s->flags & FIELD_TEXT_STYLE_MASK) == FIELD_TEXT_STYLE_PLAIN;
}
inline std::uint32_t placement(const FieldTextState* s) { return s->flags & FIELD_TEXT_PLACEMENT_MASK; }
/// Lines of a window: one per 16 rows of its height, rounded up.
inline int line_total(const FieldTextState* s) { return (s->height + k_line_pixels - 1) / k_line_pixels; }

/// The window's slot 0-3, or -1 for a record outside the workspace.
int window_slot(const FieldTextState* s);
/// The window number the remastered text's hooks take: the slot, -1 when styled or scratch.
int hook_window(const FieldTextState* s);
/// The line of the cursor for the remastered text's hooks.
int hook_line(const FieldTextState* s);
/// Frees the window's portrait slot.
void release_portrait(FieldTextState* s);
/// Frees the portrait slot and starts the closing transition (the plain style closes at once).
void close_with_transition(FieldTextState* s);
/// `p` rounded up to the 8-byte alignment of packets and upload requests.
inline std::uint8_t* align8(std::uint8_t* p) {
    return reinterpret_cast<std::uint8_t*>((reinterpret_cast<std::uintptr_t>(p) + 7) & ~std::uintptr_t{7});
}
/// A texture-page packet of `word` at `at`, linked at the head of `ot`; the packet after it.
inline std::uint8_t* link_page(void* at, OT_TYPE* ot, std::uint32_t word) {
    auto* page = static_cast<DR_TPAGE*>(at);
    *page = DR_TPAGE{};
    page->len = 1;
    page->code[0] = word;
    AddPrim(ot, page);
    return reinterpret_cast<std::uint8_t*>(page + 1);
}
/// Moves the cursor to the next line's start; false when that is the region's end (a scroll is due).
bool next_line(FieldTextState* s);
/// Sets a wait at the window's flow code with the prompt's first frame and timer.
inline void wait_for(FieldTextState* s, std::uint8_t flow, std::uint8_t timer) {
    s->flow_code = flow;
    s->prompt_frame = 0;
    s->prompt_timer = timer;
}
/// Marks the cursor's position as the start and end of the area the typesetter is about to dirty.
void mark_dirty_at_cursor(FieldTextState* s);
/// Builds an upload request at the packet cursor, queues it and advances the cursor.
void queue_upload(std::uint8_t** cursor, RECT rect, const void* data);
/// Runs the open queued for window `slot` once the window is closed.
void run_queued_open(int slot);
/// The end of the block of memory that holds `text`, or nullptr when it isn't one this program
/// knows the size of (such strings are read up to their terminator).
const std::uint8_t* source_end(const std::uint8_t* text);

}  // namespace field_text
