#pragma once
// The field's text windows: four windows typeset the game's encoded messages a few glyphs a
// frame into a shared 256 x 96 4-bit raster (console RAM 0x801DE000), which is uploaded to VRAM
// (960, 384) as it changes and drawn as sprites cut out of it inside a nine-part frame.
#include <cstdint>

#include "overlays/field/records/field_interface_records.h"
#include "overlays/field/ui/field_workspace.h"

#include "libgpu.h"

/// A window's portrait: a 16-colour palette and 48 x 48 4-bit pixels.
struct FieldPortrait {
    std::uint16_t clut[16];
    std::uint8_t pixels[48][24];
};
static_assert(sizeof(FieldPortrait) == 1184, "native FieldPortrait");

struct FieldTextAnchorWord {
    std::int16_t x, y;
};

/// One open request: filled by whoever opens a window, read by the opening operations.
struct FieldTextConfig {
    const FieldPortrait* portrait;
    std::int16_t x, y;  ///< top-left of the frame
    std::int16_t width, height;
    FieldTextAnchorWord anchor;  ///< where the transition grows from; 0 for none
    std::uint32_t flags;         ///< FieldTextConfigFlags: byte 0 low, byte 1 layout, byte 2 text options
    const std::uint8_t* text;    ///< what a queued open sets, or none
};
static_assert(sizeof(FieldTextConfig) == 32, "native FieldTextConfig (four fill the field's 128 bytes)");

/// The two ordering-table entries the text is drawn into; windows go into `tag1`.
struct FieldOrderingTags {
    OT_TYPE tag0;
    OT_TYPE tag1;
};

// Configuration layout bits (byte 1 of `FieldTextConfig::flags`).
constexpr std::uint32_t FIELD_TEXT_CONFIG_STYLE = 0x0300;      ///< bits 8-9: the window style
constexpr std::uint32_t FIELD_TEXT_CONFIG_PLACEMENT = 0x0C00;  ///< bits 10-11: portrait placement
constexpr std::uint32_t FIELD_TEXT_CONFIG_KEPT = 0x7000;       ///< bits 12-14: kept for the caller

// Window flags (`FieldTextState::flags`).
constexpr std::uint32_t FIELD_TEXT_STATE_MASK = 0x7;
constexpr std::uint32_t FIELD_TEXT_PORTRAIT_SLOT = 0x8;
constexpr std::uint32_t FIELD_TEXT_PLACEMENT_MASK = 0x30;
constexpr std::uint32_t FIELD_TEXT_PLACEMENT_RIGHT = 0x10;
constexpr std::uint32_t FIELD_TEXT_PLACEMENT_OUTSIDE = 0x20;
constexpr std::uint32_t FIELD_TEXT_STYLE_MASK = 0xC0;
constexpr std::uint32_t FIELD_TEXT_STYLE_PLAIN = 0x40;
constexpr std::uint32_t FIELD_TEXT_INSTANT = 0x800;
constexpr std::uint32_t FIELD_TEXT_CLOSE_AT_END = 0x1000;
constexpr std::uint32_t FIELD_TEXT_QUEUED_PACKED = 0x2000;
constexpr std::uint32_t FIELD_TEXT_QUEUED_FIXED = 0x4000;
constexpr std::uint32_t FIELD_TEXT_ANCHORED = 0x10000;

enum FieldTextWindowState : std::uint32_t {
    FIELD_TEXT_CLOSED = 0,
    FIELD_TEXT_OPENING = 1,
    FIELD_TEXT_OPEN = 2,
    FIELD_TEXT_CLOSING = 3,
    FIELD_TEXT_TIMED = 4,
    FIELD_TEXT_SCRATCH = 6,
};

enum FieldTextFlow : std::uint8_t {
    FIELD_TEXT_FLOW_NONE = 0,
    FIELD_TEXT_FLOW_END = 1,
    FIELD_TEXT_FLOW_PAGE = 2,
    FIELD_TEXT_FLOW_LINE = 3,
    FIELD_TEXT_FLOW_CONTINUE = 4,
    FIELD_TEXT_FLOW_CHOICE = 16,
};

constexpr int FIELD_TEXT_WINDOWS = 4;
constexpr int FIELD_TEXT_RASTER_ROWS = 96;
constexpr int FIELD_TEXT_RASTER_ROW_BYTES = 128;

/// The 16 macro slots that code 0x0E inserts.
extern FieldTextMacro g_field_text_macros[16];

/// The shared open configuration (console RAM 0x801ED408).
FieldTextConfig* field_text_open_config(void);
/// Window `slot` (0-3) of the workspace.
FieldTextState* field_text_window(int slot);
/// The text raster: 96 rows of 128 bytes, the left pixel of a byte in its low nibble.
std::uint8_t* field_text_raster(void);

// Windows (field_text_windows.cpp).
/// Streams the window textures and palettes (resource 177) to VRAM and closes every window.
void field_text_init(void);
/// Frees both portrait slots and closes every window at once.
void field_text_reset_windows(void);
/// Opens window `slot` at its fixed raster place (window 0 at row 0, the others at row 48).
void field_text_open_fixed_window(int slot);
/// Opens window `slot` in the raster right after the highest lower window that is not closed.
void field_text_open_packed_window(int slot);
/// Opens window 0 as a timed window (50 frames) showing `text` at once.
void field_text_start_timed_window(const std::uint8_t* text);
/// Starts a message in a window; bit 0 of `text_options` closes the window when it is finished.
void field_text_set_string(int window_index, const std::uint8_t* text, std::uint32_t text_options);
/// Closes a window with its closing transition (the plain style at once).
void field_text_close_window(int slot);
#if !SOV_JP
/// Releases the window's portrait slot; closing transition with `animate` unless plain. New flags.
std::uint32_t field_text_close(FieldTextState* state, int animate);
#endif
void field_text_set_position(int slot, int x, int y);
/// -1 closed or timed; 2 waiting for the player; 1 typing; 0 finished.
int field_text_get_status(int slot);
int field_text_get_choice(int slot);
/// The per-frame update of the four windows; `draw_count` 1 only draws.
void field_text_update(std::uint8_t** packet_cursor, FieldOrderingTags* ot, std::int32_t draw_count);

// Typesetter (field_text_typeset.cpp).
/// Places glyphs until the message waits, ends, needs a scroll or `budget` (0: no limit) were placed.
void field_text_typeset(FieldTextState* state, int budget);
/// Writes `value` with `digits` places into the window's inline text (leading spaces, 9 on overflow).
void field_text_format_number(int window_index, std::uint32_t value, std::uint8_t digits);

// Raster (field_text_raster.cpp).
/// Renders glyph `code` with its shadow at the window's position and advances by `width`.
void field_text_blit_glyph(FieldTextState* state, int code, int width);
/// Empties the window's region and returns its cursor to the region start.
void field_text_clear_window(FieldTextState* state);
/// Moves every line of the window up one line and empties the last.
void field_text_scroll_window(FieldTextState* state);
/// Queues the upload of the dirty span, built at the packet cursor, and advances the cursor.
void field_text_queue_uploads(FieldTextState* state, std::uint8_t** cursor);

// Drawing (field_text_draw.cpp).
/// A window's quad corners: top-left, top-right, bottom-left, bottom-right.
struct FieldTextQuad {
    std::int16_t x0, y0, x1, y1, x2, y2, x3, y3;
};
/// Draws a window as its state asks and advances its opening or closing transition.
void field_text_render_window(FieldTextState* state, std::uint8_t** cursor, FieldOrderingTags* ot);
/// The static drawing: frame, text lines, portrait and prompt.
void field_text_build_window_packets(FieldTextState* state, std::uint8_t** cursor, FieldOrderingTags* ot);
/// The quad of transition frame 0-4.
void field_text_build_transition_quad(const FieldTextState* state, FieldTextQuad* quad, int frame);
/// The window stretched into `quad`, without the prompt.
void field_text_build_transition_packets(FieldTextState* state, const FieldTextQuad* quad, std::uint8_t** cursor,
                                         FieldOrderingTags* ot);
