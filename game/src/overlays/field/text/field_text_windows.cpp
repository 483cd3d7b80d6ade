// Opening, queueing, closing and querying the field's four text windows.
#include "cd/cd_disc.h"
#include "cd/cd_stream.h"
#include "core/game_diagnostic.h"
#include "core/ps1_memory.h"
#include "core/unit.h"
#include "field/quick_rooms.h"
#include "gpu/graphics_calls.h"
#include "overlays/field/field_session.h"
#include "overlays/field/text/field_text_internal.h"

namespace {

using namespace field_text;

// Console RAM 0x801DE000 (resource 177, then the raster) and 0x801ED408 (the open configuration).
constexpr std::size_t k_raster_offset = 0x778000;
constexpr std::size_t k_config_offset = 0x7B5020;
// Four rows of 16 two-byte colours; the texture pixels follow them in the loaded resource.
constexpr std::size_t k_palette_bytes = 128;
constexpr int k_fixed_other_v = 48;
constexpr int k_portrait_min_height = 48;
// A CLUT word is the row shifted left by 6, plus x / 16: 0x7F13 is x 304 on row 508, the first row
// that field_text_init uploads. The next three words are rows 511, 509 and 510 there.
constexpr std::uint16_t k_text_clut = 0x7F13;
constexpr std::uint16_t k_text_alt_clut = 0x7FD3;
constexpr std::uint16_t k_window_clut = 0x7F53;
constexpr std::uint16_t k_prompt_clut = 0x7F93;
// Rows 506 and 507 at x 304, where upload_portrait puts the palettes of slots 0 and 1.
constexpr std::uint16_t k_portrait_clut[2] = {0x7E93, 0x7ED3};
constexpr int k_timed_window = 0;

FieldWorkspace* workspace(void) { return field_workspace(); }

// Skips the closing state, so prepare_open can go on to open the same slot in the same call.
void close_at_once(FieldTextState* s) {
    release_portrait(s);
    set_window_state(s, FIELD_TEXT_CLOSED);
}

// The region end: each 16 rows of height (rounded up) take one line of `line_advance` pixels.
void set_region_end(FieldTextState* s) {
    // Needs the region start, height and line sizes, so it is called after apply_config and
    // set_region_start. A height of 40 counts as three lines, which puts the end three steps past
    // the start, where a packed window above may begin.
    Position p{s->region_start_u, s->region_start_v};
    for (int line = 0; line < line_total(s); ++line) p = band_step(p.u, p.v, s->line_advance, s->line_height);
    s->region_end_u = s->dirty_end_u = static_cast<std::int16_t>(p.u);
    s->region_end_v = s->dirty_end_v = static_cast<std::int16_t>(p.v);
}

void set_region_start(FieldTextState* s, int u, int v) {
    s->cursor_u = s->region_start_u = s->dirty_start_u = static_cast<std::int16_t>(u);
    s->cursor_v = s->region_start_v = s->dirty_start_v = static_cast<std::int16_t>(v);
}

// Rebuilds the record from an open configuration. The new flags must be stored before placement
// and plain_style are asked, because both work from the record.
void apply_config(FieldTextState* s, const FieldTextConfig& c) {
    s->portrait = c.portrait;
    s->x = c.x;
    s->y = c.y;
    s->transition_anchor_x = c.anchor.x;
    s->transition_anchor_y = c.anchor.y;
    s->unused_90 = 0;
    // Of the old flags only the state and the portrait slot survive, so queued and close requests
    // from earlier use don't carry over.
    std::uint32_t flags = s->flags & (FIELD_TEXT_STATE_MASK | FIELD_TEXT_PORTRAIT_SLOT);
    // The configuration packs its fields differently: the low byte moves to the top byte, style
    // from bit 8 to bit 6, the kept bits from 12 to 8 and placement from 10 to 4.
    flags |= (c.flags & 0xFF) << 24;
    flags |= ((c.flags & FIELD_TEXT_CONFIG_STYLE) >> 8) << 6;
    flags |= ((c.flags & FIELD_TEXT_CONFIG_KEPT) >> 12) << 8;
    // A placement with all its bits set is stored as 0.
    if ((c.flags & FIELD_TEXT_CONFIG_PLACEMENT) != FIELD_TEXT_CONFIG_PLACEMENT)
        flags |= ((c.flags & FIELD_TEXT_CONFIG_PLACEMENT) >> 10) << 4;
    // An anchor at exactly (0, 0) counts only when the low byte or a kept bit is set too.
    const bool anchored = c.anchor.x != 0 || c.anchor.y != 0 || (c.flags & (0xFF | FIELD_TEXT_CONFIG_KEPT)) != 0;
    if (anchored) flags |= FIELD_TEXT_ANCHORED;
    s->flags = flags;
    s->width = s->remaining_width = c.width;
    s->height = c.height;
    // A portrait is 48 rows high, so a window holding one inside its frame grows to fit: 32
    // becomes 48, and the region then gets lines for the new height.
    if (c.portrait != nullptr && placement(s) != FIELD_TEXT_PLACEMENT_OUTSIDE && s->height < k_portrait_min_height)
        s->height = k_portrait_min_height;
    const bool plain = plain_style(s);
    s->line_advance = static_cast<std::int16_t>(plain ? c.width + 4 : c.width);
    s->line_height = plain ? 13 : 12;
    // A plain window has no opening transition and is open at once.
    set_window_state(s, plain ? FIELD_TEXT_OPEN : FIELD_TEXT_OPENING);
    // A window opens without a string; field_text_set_string, or run_queued_open for a queued one,
    // supplies it afterwards.
    s->text_cursor = s->macro_cursor = s->glyph_cursor = nullptr;
    s->last_was_break = 1;
    s->flow_code = s->line_count = s->choice_count = s->pending_spaces = 0;
    s->char_delay = s->text_color = s->scroll_timer = s->prompt_frame = 0;
    s->transition_frame = 0;
    s->needs_init = 1;
    // At 1, the first wait's countdown reaches zero straight away instead of wrapping below it.
    s->prompt_timer = 1;
}

// The slot is claimed whether or not there is a portrait. The window's flag remembers which bit of
// the shared mask release_portrait has to clear.
void take_portrait_slot(FieldTextState* s, int slot) {
    if (slot != 0) s->flags |= FIELD_TEXT_PORTRAIT_SLOT;
    else s->flags &= ~FIELD_TEXT_PORTRAIT_SLOT;
    workspace()->portrait_slots |= static_cast<std::uint16_t>(1 << slot);
}

// Steps 1-3 of an open: an earlier timed or open window closes at once; a busy one queues the
// request. True when the open goes ahead now.
bool prepare_open(int slot, std::uint32_t queued_bit) {
    FieldWorkspace* w = workspace();
    // The timed window uses record 0 and the start of the raster, so it gives way to an open of
    // any slot.
    if (window_state(&w->windows[k_timed_window]) == FIELD_TEXT_TIMED) close_at_once(&w->windows[k_timed_window]);
    FieldTextState* s = &w->windows[slot];
    if (window_state(s) == FIELD_TEXT_OPEN) close_at_once(s);
    if (window_state(s) == FIELD_TEXT_CLOSED) return true;
    // Both queued bits are cleared before one is set, so a later request replaces an earlier one
    // and run_queued_open finds a single kind.
    s->flags = (s->flags & ~(FIELD_TEXT_QUEUED_FIXED | FIELD_TEXT_QUEUED_PACKED)) | queued_bit;
    if (w->text_configs != nullptr) {
        w->text_configs[slot] = *field_text_open_config();
        // The text left in the shared configuration isn't this request's; field_text_set_string
        // fills the field in while the open is queued.
        w->text_configs[slot].text = nullptr;
    }
    return false;
}

bool valid_slot(int slot) { return slot >= 0 && slot < FIELD_TEXT_WINDOWS; }

// A window slot outside the four records is a script's fault: noted, nothing written.
bool checked_slot(int slot, int code) {
    // The callers test this before touching a record, since field_text_window itself doesn't check
    // its index.
    if (valid_slot(slot)) return true;
    record_game_diagnostic(k_bad_data, code, slot, 0);
    return false;
}

void begin_string(FieldTextState* s, const std::uint8_t* text, std::uint32_t options) {
    s->last_was_break = 1;
    s->text_cursor = text;
    s->macro_cursor = s->glyph_cursor = nullptr;
    s->pending_spaces = 0;
    s->flow_code = FIELD_TEXT_FLOW_NONE;
    // The close option belongs to one string, so the previous one's is dropped before bit 0 of the
    // new options can set it.
    s->flags &= ~(FIELD_TEXT_CLOSE_AT_END | FIELD_TEXT_QUEUED_PACKED | FIELD_TEXT_QUEUED_FIXED);
    if (options & 1) s->flags |= FIELD_TEXT_CLOSE_AT_END;
}

}  // namespace

namespace field_text {

// The slot comes from the record's place in the array; a record outside it gives -1.
int window_slot(const FieldTextState* s) {
    const std::ptrdiff_t slot = s - workspace()->windows;
    return slot >= 0 && slot < FIELD_TEXT_WINDOWS ? static_cast<int>(slot) : -1;
}

int hook_window(const FieldTextState* s) {
    if ((s->flags & FIELD_TEXT_STYLE_MASK) != 0 || window_state(s) == FIELD_TEXT_SCRATCH) return -1;
    return window_slot(s);
}

// Lines run on from band to band, so the position is flattened into one distance: with 12-row
// lines, a cursor 24 rows below the start is two bands along. The u difference is added, and the
// sum divided by the line advance.
int hook_line(const FieldTextState* s) {
    if (s->line_advance == 0 || s->line_height == 0) return 0;
    const int bands = (s->cursor_v - s->region_start_v) / s->line_height;
    return (bands * k_band + s->cursor_u - s->region_start_u) / s->line_advance;
}

void release_portrait(FieldTextState* s) {
    const int slot = (s->flags & FIELD_TEXT_PORTRAIT_SLOT) ? 1 : 0;
    workspace()->portrait_slots &= static_cast<std::uint16_t>(~(1 << slot));
}

void close_with_transition(FieldTextState* s) {
    if (plain_style(s)) {
        close_at_once(s);
        return;
    }
    // The portrait slot is free from the start of the closing transition, so another window can
    // claim it before this one has gone.
    release_portrait(s);
    s->transition_frame = 0;
    set_window_state(s, FIELD_TEXT_CLOSING);
}

namespace {
// Returns the end of the block holding `text`, or null. The scene strings are tried first so that
// their nearer end wins if they also lie inside a larger block. The end itself doesn't count as
// inside, which source_end makes up for.
const std::uint8_t* block_end(const std::uint8_t* text) {
    // The scene's strings are kept right before its event scripts.
    const auto* scripts = reinterpret_cast<const std::uint8_t*>(g_field_event_scripts);
    if (g_field_scene_strings != nullptr && text >= g_field_scene_strings && text < scripts) return scripts;
    if (text >= sov_native_ram && text < sov_native_ram + 4 * sov_ps1_ram_bytes) return sov_native_ram + 4 * sov_ps1_ram_bytes;
    if (text >= sov_native_scratchpad && text < sov_native_scratchpad + 4 * sov_ps1_scratchpad_bytes)
        return sov_native_scratchpad + 4 * sov_ps1_scratchpad_bytes;
    if (const std::size_t left = sov_unit_host_bytes_left(text)) return text + left;
    return nullptr;
}
}  // namespace

const std::uint8_t* source_end(const std::uint8_t* text) {
    if (text == nullptr) return nullptr;
    if (const std::uint8_t* end = block_end(text)) return end;
    // A reading position that has just used up its block sits on that block's end.
    const std::uint8_t* before = block_end(text - 1);
    // For a block of 10 bytes at p, p + 10 is outside but p + 9 is inside with end p + 10, so p +
    // 10 is accepted. An end anywhere else means `text` isn't on a boundary.
    return before == text ? before : nullptr;
}

}  // namespace field_text

// One record shared by the opens: a caller fills it in before opening, and a queued open is copied
// back into it.
FieldTextConfig* field_text_open_config(void) {
    return reinterpret_cast<FieldTextConfig*>(sov_native_ram + k_config_offset);
}
FieldTextState* field_text_window(int slot) { return &workspace()->windows[slot]; }
std::uint8_t* field_text_raster(void) { return sov_native_ram + k_raster_offset; }

void field_text_init(void) {
    // The raster area doubles as the load buffer for the window textures.
    std::uint8_t* const image = field_text_raster();
    cdrom_stream(CD_RES_FIELD_WINDOW_TEXTURES, image);
    RECT palettes{304, 508, 16, 4};
    sov_graphics_upload(&palettes, image);
    RECT textures{960, 480, 64, 32};
    sov_graphics_upload(&textures, image + k_palette_bytes);
    FieldWorkspace* w = workspace();
    w->draw_mode0 = w->draw_mode1 = k_draw_mode;
    w->text_clut = k_text_clut;
    w->text_alt_clut = k_text_alt_clut;
    w->window_clut = k_window_clut;
    w->prompt_clut = k_prompt_clut;
    w->portrait_clut[0] = k_portrait_clut[0];
    w->portrait_clut[1] = k_portrait_clut[1];
    w->portrait_slots = 0;
    for (FieldTextState& s : w->windows) set_window_state(&s, FIELD_TEXT_CLOSED);
    // Both uploads read from the raster area, so they are waited for before typesetting can write
    // there.
    sov_graphics_wait(0);
}

void field_text_reset_windows(void) {
    FieldWorkspace* w = workspace();
    w->portrait_slots = 0;
    for (FieldTextState& s : w->windows) set_window_state(&s, FIELD_TEXT_CLOSED);
}

void field_text_open_fixed_window(int slot) {
    // A false from prepare_open means the request was queued, and run_queued_open calls this
    // function again once the window has closed.
    if (!checked_slot(slot, k_diag_open_fixed) || !prepare_open(slot, FIELD_TEXT_QUEUED_FIXED)) return;
    FieldTextState* s = field_text_window(slot);
    const FieldTextConfig& c = *field_text_open_config();
    apply_config(s, c);
    take_portrait_slot(s, slot == 0 ? 0 : 1);
    // Window 0 starts at row 0 and the others all at row 48, so windows 1 to 3 share one place in
    // the raster as well as one portrait slot.
    set_region_start(s, 0, slot == 0 ? 0 : k_fixed_other_v);
    set_region_end(s);
}

void field_text_open_packed_window(int slot) {
    if (!checked_slot(slot, k_diag_open_packed) || !prepare_open(slot, FIELD_TEXT_QUEUED_PACKED)) return;
    FieldTextState* s = field_text_window(slot);
    apply_config(s, *field_text_open_config());
    // Read after prepare_open, which may have just released this window's own slot; slot 0 is
    // preferred when free.
    take_portrait_slot(s, (workspace()->portrait_slots & 1) == 0 ? 0 : 1);
    Position start{0, 0};
    // The region starts where the nearest lower window that isn't closed ends. Opening window 2
    // with 1 closed and 0 open starts at window 0's end; with both closed it starts at (0, 0).
    for (int lower = slot - 1; lower >= 0; --lower) {
        const FieldTextState* below = field_text_window(lower);
        if (window_state(below) == FIELD_TEXT_CLOSED) continue;
        start = {below->region_end_u, below->region_end_v};
        break;
    }
    set_region_start(s, start.u, start.v);
    set_region_end(s);
}

void field_text_start_timed_window(const std::uint8_t* text) {
    FieldTextState* s = field_text_window(k_timed_window);
    apply_config(s, *field_text_open_config());
    s->text_cursor = text;
    workspace()->timed_text = text;
    set_region_start(s, 0, 0);
    // Must follow apply_config, which has set the open or opening state.
    set_window_state(s, FIELD_TEXT_TIMED);
    s->flags = (s->flags | FIELD_TEXT_INSTANT) & ~(FIELD_TEXT_CLOSE_AT_END | FIELD_TEXT_QUEUED_PACKED |
                                                    FIELD_TEXT_QUEUED_FIXED);
    set_region_end(s);
}

void field_text_set_string(int window_index, const std::uint8_t* text, std::uint32_t text_options) {
    sov_quick_rooms_not_a_room_change();
    if (!checked_slot(window_index, k_diag_set_string)) return;
    FieldTextState* s = field_text_window(window_index);
    FieldWorkspace* w = workspace();
    // While an open is queued the string belongs to the window to come, so it is kept with the
    // queued configuration and the one still closing is left alone.
    if ((s->flags & (FIELD_TEXT_QUEUED_FIXED | FIELD_TEXT_QUEUED_PACKED)) != 0 && w->text_configs != nullptr) {
        FieldTextConfig& queued = w->text_configs[window_index];
        queued.text = text;
        // The options travel in bits 16 to 23: option 1 is stored as 0x00010000, and
        // run_queued_open shifts it back to 1.
        queued.flags = (queued.flags & ~0x00FF0000u) | ((text_options & 0xFF) << 16);
        return;
    }
    begin_string(s, text, text_options);
}

#if !SOV_JP
std::uint32_t field_text_close(FieldTextState* state, int animate) {
    if (animate != 0) {
        close_with_transition(state);
    } else {
        close_at_once(state);
    }
    return state->flags;
}
#endif

void field_text_close_window(int slot) {
    if (!checked_slot(slot, k_diag_close)) return;
    FieldTextState* s = field_text_window(slot);
    // A plain window has no closing transition, so its state bits are simply cleared.
    if (plain_style(s)) {
        release_portrait(s);
        s->flags &= ~(FIELD_TEXT_STATE_MASK | 0x80u);
        return;
    }
    close_with_transition(s);
}

void field_text_set_position(int slot, int x, int y) {
    if (!checked_slot(slot, k_diag_set_position)) return;
    field_text_window(slot)->x = static_cast<std::int16_t>(x);
    field_text_window(slot)->y = static_cast<std::int16_t>(y);
}

int field_text_get_status(int slot) {
    if (!checked_slot(slot, k_diag_status)) return -1;
    const FieldTextState* s = field_text_window(slot);
    const std::uint32_t state = window_state(s);
    if (state == FIELD_TEXT_CLOSED || state >= FIELD_TEXT_TIMED) return -1;
    // Tested before the text cursor, because a string can be waiting for the player with text
    // still to type. Otherwise 1 means text is left and 0 that it has run out.
    if (s->flow_code != 0) return 2;
    return s->text_cursor != nullptr ? 1 : 0;
}

int field_text_get_choice(int slot) {
    if (!checked_slot(slot, k_diag_choice)) return 0;
    // Neither confirming a choice nor reopening the window resets the index, so it can still be
    // read after the window has closed.
    return field_text_window(slot)->choice_index;
}

// Runs a queued open once its window has closed, then sets the string it was given meanwhile.
void field_text::run_queued_open(int slot) {
    FieldTextState* s = field_text_window(slot);
    const std::uint32_t queued = s->flags & (FIELD_TEXT_QUEUED_FIXED | FIELD_TEXT_QUEUED_PACKED);
    FieldWorkspace* w = workspace();
    if (window_state(s) != FIELD_TEXT_CLOSED || queued == 0 || w->text_configs == nullptr) return;
    // This copy keeps the text and options at hand after the open has used the shared
    // configuration.
    const FieldTextConfig config = w->text_configs[slot];
    *field_text_open_config() = config;
    // The window is closed, so prepare_open lets the request through, and apply_config drops the
    // queued bit so that it runs only once.
    if (queued == FIELD_TEXT_QUEUED_FIXED) field_text_open_fixed_window(slot);
    else field_text_open_packed_window(slot);
    // With no string set meanwhile the window opens empty, and a later field_text_set_string
    // reaches it directly because the queued bit is gone.
    if (config.text != nullptr) begin_string(s, config.text, (config.flags >> 16) & 0xFF);
}
