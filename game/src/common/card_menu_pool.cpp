/*
 * Keeps the state behind a card screen: its windows packed into two words each, the data tables it
 * reads and the texts looked up in them. card_screen_bind_image resets a screen and fills it with
 * tables found by name in a unit; card_screen_bind then copies two step programs into the kit and
 * makes the screen current, so it has to come second. Code that asks for the current screen
 * depends on that binding. Windows become opening through card_menu_alloc_element or
 * card_menu_open_element, and closing through card_menu_close_all_elements. Text lookups answer
 * with an empty text instead of null when an index or table is unusable.
 */
#include <cstring>

#include "common/card_menu.h"
#include "common/card_screen_services.h"
#include "common/card_steps.h"
#include "common/encoded_text.h"
#include "core/unit.h"
#include "remaster/remaster_text.h"

namespace {

// attr: state 0-2, step 3-6, x 7-15, y 16-23, width bits 0-7 in 24-31.
// size: width bit 8 in 0, height 1-8, flag 9.
constexpr std::uint32_t field(std::uint32_t word, int shift, int bits) { return (word >> shift) & ((1u << bits) - 1); }
// Replaces one field and leaves the other bits alone. The value is cut to the field's width, so
// 513 written to a 9-bit field is stored as 1 and cannot spill into its neighbour.
constexpr std::uint32_t with(std::uint32_t word, int shift, int bits, std::uint32_t value) {
    const std::uint32_t mask = ((1u << bits) - 1) << shift;
    return (word & ~mask) | ((value << shift) & mask);
}

constexpr std::int32_t k_row_height = 14;
constexpr std::int32_t k_scroll_frames = 4;
constexpr std::int32_t k_menu_frame_style = 32;
const std::uint8_t k_empty_text[1] = {0};

// Borrowed, not owned: the bound screen must outlive its use here. It is null until the first
// card_screen_bind.
CardScreen* s_current = nullptr;

}  // namespace

std::uint32_t card_element_state(const CardMenuElement& e) { return field(e.attr, 0, 3); }
std::uint32_t card_element_step(const CardMenuElement& e) { return field(e.attr, 3, 4); }
// Fields come back unsigned, so an x of -1 that was stored reads as 511.
std::int32_t card_element_x(const CardMenuElement& e) { return static_cast<std::int32_t>(field(e.attr, 7, 9)); }
std::int32_t card_element_y(const CardMenuElement& e) { return static_cast<std::int32_t>(field(e.attr, 16, 8)); }
// The ninth width bit lives in the other word: 264 is kept as 8 in `attr` and 1 in `size`, and 8 |
// 1 << 8 restores it.
std::int32_t card_element_width(const CardMenuElement& e) {
    return static_cast<std::int32_t>(field(e.attr, 24, 8) | field(e.size, 0, 1) << 8);
}
std::int32_t card_element_height(const CardMenuElement& e) { return static_cast<std::int32_t>(field(e.size, 1, 8)); }
bool card_element_flag(const CardMenuElement& e) { return field(e.size, 9, 1) != 0; }

// Changes state and step together and keeps position and width. Callers that only want a new state
// pass the current step back in.
void card_element_set_state(CardMenuElement& e, std::uint32_t state, std::uint32_t step) {
    e.attr = with(with(e.attr, 0, 3, state), 3, 4, step);
}

// Sets the geometry without touching state, step or flag. x and w must be below 512, y and h below
// 256, or their high bits are dropped.
void card_element_place(CardMenuElement& e, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    e.attr = with(with(with(e.attr, 7, 9, static_cast<std::uint32_t>(x)), 16, 8, static_cast<std::uint32_t>(y)), 24, 8,
                  static_cast<std::uint32_t>(w));
    // Only bit 8 of the width is kept here; the 1-bit field masks away what lies above it.
    e.size = with(with(e.size, 0, 1, static_cast<std::uint32_t>(w) >> 8), 1, 8, static_cast<std::uint32_t>(h));
}

void card_element_set_flag(CardMenuElement& e, bool flag) { e.size = with(e.size, 9, 1, flag ? 1 : 0); }

// Finds a global by exact name with a linear search. An unknown unit or name gives null bytes and
// size 0, so callers have to allow for both. The bytes belong to the unit and are not copied.
CardProgram card_image_global(const char* unit_name, const char* name) {
    const SovUnit* unit = sov_unit_find(unit_name);
    for (std::size_t i = 0; unit != nullptr && i < unit->global_count; ++i) {
        const SovUnitGlobal& g = unit->globals[i];
        if (std::strcmp(g.name, name) == 0) return {static_cast<const std::uint8_t*>(g.host), g.host_size};
    }
    return {nullptr, 0};
}

// Stores the screen's address and copies the two program pointers as they are now, so a later
// change to `programs` needs another bind.
void card_screen_bind(CardScreen& screen) {
    screen.kit.steps_idle = screen.programs.idle.bytes;
    screen.kit.steps_read_selected_header = screen.programs.read_selected_header.bytes;
    s_current = &screen;
}

void card_screen_bind_image(CardScreen& screen, CardScreenKind kind, const char* unit) {
    // Starts from a blank screen: entries, hooks and settings made earlier are lost, so a caller's
    // own settings have to follow this call.
    screen = CardScreen{};
    screen.kind = kind;
    // These values are assigned by position and must stay in the order in which `names` declares
    // its members. They come from the "field" unit, whichever unit holds the screen's programs.
    screen.kit.names = {card_image_global("field", "g_sov_save_filename_prefix").bytes,
                        card_image_global("field", "g_sov_pocketstation_filename_prefix").bytes,
                        card_image_global("field", "g_new_save_entry_prefix").bytes,
                        card_image_global("field", "g_sov_save_dummy_filename").bytes,
                        card_image_global("field", "g_sov_pocketstation_dummy_filename").bytes};
    CardStepPrograms& p = screen.programs;
    p.initial_scan = card_image_global(unit, "g_card_steps_initial_scan");
    p.idle = card_image_global(unit, "g_card_steps_idle");
    p.rescan = card_image_global(unit, "g_card_steps_rescan");
    p.card_info = card_image_global(unit, "g_card_steps_card_info");
    p.read_selected_header = card_image_global(unit, "g_card_steps_read_selected_header");
    p.read_save = card_image_global(unit, "g_card_steps_read_save");
    const CardProgram texts = card_image_global(unit, "g_card_menu_text_table");
    const CardProgram ui = card_image_global("field", "g_field_ui_text_table");
    const CardProgram lands = card_image_global(unit, "g_card_menu_location_names");
    screen.card_texts = {texts.bytes, texts.size};
    screen.field_ui_texts = {ui.bytes, ui.size};
    screen.location_names = {lands.bytes, lands.size};
}

// Returns the scan to its starting state on slot 0. Handles are set to -1 without closing or
// releasing what they referred to.
void card_screen_reset_scan(CardScreen& screen) {
    CardKit& kit = screen.kit;
    kit.entry_state = CARD_ENTRY_UNREAD;
    kit.slot = 0;
    for (std::int32_t& e : kit.software_events) e = -1;
    for (std::int32_t& e : kit.hardware_events) e = -1;
    screen.regs.file_handle = -1;
}

// Drops the running step along with the old list, then starts the other slot unread, with the
// first row selected and no scrolling left over. A slot value other than 1 counts as 0 and becomes
// 1.
void card_screen_switch_slot(CardKit& kit) {
    kit.step = nullptr;
    kit.entry_state = CARD_ENTRY_UNREAD;
    kit.scroll_y = kit.scroll_target_y = kit.scroll_frames = kit.selected_row = 0;
    kit.selection_status = 0;
    kit.slot = kit.slot == 1 ? 0 : 1;
}

CardScreen& card_screen_current(void) { return *s_current; }

// Prefers the header in the image when one is attached; otherwise the screen's own buffer is used.
// Writes through the result go to whichever was chosen.
std::uint8_t* card_screen_header(CardScreen& screen) {
    return screen.image_header ? screen.image_header : screen.header_file;
}

const std::uint8_t* card_screen_header(const CardScreen& screen) {
    return screen.image_header ? screen.image_header : screen.header_file;
}

// Returns a reference to live storage, not a copy, chosen in the same way as the header.
SaveFile& card_screen_save(CardScreen& screen) { return screen.image_save ? *screen.image_save : screen.save_file; }

// Takes the first free window and marks it opening at once, so a second call cannot return the
// same one. The step, place and draw function of its last use remain until the caller sets them.
CardMenuElement* card_menu_alloc_element(CardScreen& screen) {
    for (CardMenuElement& e : screen.menu.elements) {
        if (card_element_state(e) != CARD_ELEMENT_FREE) continue;
        card_element_set_state(e, CARD_ELEMENT_OPENING, card_element_step(e));
        return &e;
    }
    // With no free window the modal one is returned in whatever state it has, so the result is
    // never null.
    return &screen.menu.elements[CARD_MENU_MODAL];
}

// Frees the windows at once, with no closing steps. Only the state bits change; place, step and
// draw function stay behind.
void card_menu_clear_elements(CardScreen& screen) {
    for (CardMenuElement& e : screen.menu.elements) card_element_set_state(e, CARD_ELEMENT_FREE, card_element_step(e));
    card_screen_services().set_menu_frame_style(k_menu_frame_style);
}

void card_menu_close_all_elements(CardScreen& screen) {
    card_screen_services().restore_fade_target();
    // Free windows are skipped, as setting them to closing would bring back windows that are not
    // on screen. The others begin closing at step 8.
    for (CardMenuElement& e : screen.menu.elements)
        if (card_element_state(e) != CARD_ELEMENT_FREE) card_element_set_state(e, CARD_ELEMENT_CLOSING, 8);
}

void card_menu_deactivate_primary_element(CardScreen& screen) {
    CardMenuElement& e = screen.menu.elements[CARD_MENU_MODAL];
    card_element_set_state(e, CARD_ELEMENT_FREE, card_element_step(e));
}

// Sets a scroll target only when the selected row is outside the visible range; scroll_y itself is
// not changed here.
void card_menu_scroll_to_selection(CardScreen& screen) {
    // The continue screen shows four rows, the others six.
    const bool continue_screen = screen.kind == CARD_SCREEN_CONTINUE;
    const std::int32_t below = continue_screen ? 60 : 75;
    const std::int32_t back = continue_screen ? 56 : 70;
    // On the continue screen with no scroll, row 5 lies at 70; that is at least 60, so the target
    // becomes 70 - 56 = 14. A row above the view becomes the top row.
    const std::int32_t row_y = screen.kit.selected_row * k_row_height;
    const std::int32_t d = row_y - screen.kit.scroll_y;
    if (d >= below)
        screen.kit.scroll_target_y = row_y - back;
    else if (d < 0)
        screen.kit.scroll_target_y = row_y;
    else
        return;
    screen.kit.scroll_frames = k_scroll_frames;
}

void card_menu_enable_choice_toggle(CardScreen& screen) { screen.menu.choice_toggle = CARD_CHOICE_START; }

const std::uint8_t* card_menu_text(const CardTextTable& table, const void* (*lookup)(const void*), std::int32_t n,
                                   std::size_t base) {
    // The table begins with 16-bit offsets, one per text: text 3 has its offset in bytes 6 and 7.
    // The lookup may return a replacement table, recognised below by its different address.
    const auto* data = static_cast<const std::uint8_t*>(lookup(table.data));
    if (data == nullptr || n < 0) return k_empty_text;
    // The image's own table is checked against its size; a revised table comes whole from its reader.
    const bool own = data == table.data;
    const auto at = static_cast<std::size_t>(n) * 2;
    if (own && at + 2 > table.size) return k_empty_text;
    std::uint16_t offset;
    std::memcpy(&offset, data + at, sizeof offset);
    // No size is known for a replacement table, so its offsets are used unchecked and `n` must be
    // valid for it.
    if (!own) return data + base + offset;
    // A text whose terminator lies past the table (or is taken as a code's operand) would be read on
    // into the globals behind it.
    if (base + offset >= table.size || field_text_bytes(data + base + offset, data + table.size) == 0)
        return k_empty_text;
    return data + base + offset;
}

const std::uint8_t* card_text(const CardScreen& screen, std::int32_t n) {
    return card_menu_text(screen.card_texts, sov_native_text_card, n);
}

const std::uint8_t* card_field_ui_text(const CardScreen& screen, std::int32_t n) {
    return card_menu_text(screen.field_ui_texts, sov_native_text_field_ui, n);
}

// Takes over the window at `index` whatever its state, and starts it at step 1. The flag bit is
// not reset and keeps the value from its last use.
CardMenuElement& card_menu_open_element(CardScreen& screen, std::int32_t index, std::int32_t x, std::int32_t y,
                                        std::int32_t w, std::int32_t h, CardMenuElementDrawFunc draw) {
    CardMenuElement& e = screen.menu.elements[index];
    card_element_place(e, x, y, w, h);
    card_element_set_state(e, CARD_ELEMENT_OPENING, 1);
    e.draw = draw;
    return e;
}
