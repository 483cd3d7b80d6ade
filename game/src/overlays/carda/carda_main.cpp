// The in-game save screen's set-up from its image, its frame and the list input of modes 0 and 1.
#include <algorithm>
#include <cstring>

#include "common/card_edition_layout.h"
#include "common/card_events.h"
#include "common/card_listing.h"
#include "common/card_menu_private.h"
#include "common/card_screen_services.h"
#include "common/card_steps.h"
#include "common/script_shared_globals.h"
#include "field/field_host.h"
#include "gpu/draw_hooks.h"
#include "gpu/graphics_calls.h"
#include "main/main_globals.h"
#include "main/render_buffers.h"
#include "overlays/carda/carda_private.h"
#include "overlays/field/field_world.h"
#include "overlays/field/render/field_fade.h"
#include "overlays/field/script/field_script_calls.h"
#include "overlays/overlay_loading.h"
#include "remaster/remaster_text.h"

namespace {

constexpr std::uint32_t k_overlay_id = 12;
constexpr std::uint32_t k_confirm = CARD_PAD_CONFIRM | CARD_PAD_CONFIRM_ALT;
constexpr std::uint32_t k_switch_slot = CARD_PAD_LEFT | CARD_PAD_RIGHT | CARD_PAD_SELECT;
// Compared under the mask below, so it matches an open window whose step bits are all zero.
constexpr std::uint32_t k_open_and_still = CARD_ELEMENT_OPEN;
constexpr std::uint32_t k_state_and_step_bits = 0x7F;
// In modes 0 and 1, states 0 to 17 are handled as row counts. A higher one makes `pump_program`
// start a scan when no program runs, except 241.
constexpr std::int32_t k_list_rows_handled = 17;
constexpr std::int32_t k_menu_frame_style = 32;
constexpr std::int32_t k_overlay_left = 3;
// The tag's place counted from the start of the save file: the saved game's offset in the file
// plus the tag's offset in the saved game.
constexpr std::size_t k_tag_in_header = offsetof(SaveFile, saved_game) + offsetof(SavedGameLayout, compatibility_tag);

// The screen's one record. Names, glyph charts and save sources are handed on as pointers into it,
// so it has to stay in place while the screen runs.
CardaScreen s_carda;

constexpr CardaFieldServices k_field = {field_set_default_fade_target, field_set_fade_target,
                                       field_apply_pet_level_ups};
const CardaFieldServices* s_field = &k_field;

const CardScreenServices& services() { return card_screen_services(); }
CardScreen& screen() { return s_carda.card.screen; }

// The zero fill and the limit of `room - 1` bytes keep the name terminated. A global that isn't
// found leaves an empty name.
void copy_name(std::uint8_t* out, std::size_t room, const char* unit, const char* name) {
    const CardProgram g = card_image_global(unit, name);
    std::memset(out, 0, room);
    if (g.bytes != nullptr) std::memcpy(out, g.bytes, std::min(g.size, room - 1));
}

CardProgram list(const char* name) { return card_image_global("carda", name); }

// A one-byte list of the image runs on into the list behind it.
CardProgram one_byte_list(const char* name) {
    CardProgram p = list(name);
    p.size = std::min<std::size_t>(p.size, 1);
    return p;
}

CardTextTable table(const char* unit, const char* name) {
    const CardProgram g = card_image_global(unit, name);
    return {g.bytes, g.size};
}

void route_status_dialog(CardScreen&, std::int32_t dialog) { carda_open_status_dialog(dialog); }

// The screen's record from its image: names, texts, programs and the save sources.
void bind(void) {
    CardaScreen& c = s_carda;
    // Wipes the last run's state, mode and work buffer included. It has to come before the
    // pointers below are taken and before `carda_init_unchecked` sets its own values.
    c = CardaScreen{};
    CardaNames& n = c.names;
    copy_name(n.save_prefix, sizeof n.save_prefix, "field", "g_sov_save_filename_prefix");
    copy_name(n.pocketstation_prefix, sizeof n.pocketstation_prefix, "field", "g_sov_pocketstation_filename_prefix");
    copy_name(n.new_save_prefix, sizeof n.new_save_prefix, "field", "g_new_save_entry_prefix");
    copy_name(n.save_dummy, sizeof n.save_dummy, "field", "g_sov_save_dummy_filename");
    copy_name(n.pocketstation_dummy, sizeof n.pocketstation_dummy, "field", "g_sov_pocketstation_dummy_filename");
    copy_name(n.card_full, sizeof n.card_full, "field", "g_card_full_entry_name");
    copy_name(n.title_template, sizeof n.title_template, "carda", "g_carda_save_title_template");
    copy_name(n.bad_title_template, sizeof n.bad_title_template, "carda", "g_carda_bad_title_template");

    CardScreen& s = c.card.screen;
    s.kind = CARD_SCREEN_IN_GAME_SAVE;
    // These point at the copies made above, not at the image.
    s.kit.names = {n.save_prefix, n.pocketstation_prefix, n.new_save_prefix, n.save_dummy, n.pocketstation_dummy};
    s.programs.initial_scan = list("g_card_steps_initial_scan");
    s.programs.idle = list("g_card_steps_idle");
    s.programs.rescan = list("g_card_steps_rescan");
    s.programs.card_info = list("g_card_steps_card_info");
    s.programs.read_selected_header = list("g_card_steps_read_selected_header");
    CardaPrograms& o = c.card.programs;
    o.write_save = one_byte_list("g_carda_steps_write_save");
    o.write_save_keep_handles = list("g_carda_steps_write_save_keep_handles");
    o.scan_and_write_alt_save = one_byte_list("g_carda_steps_scan_and_write_alt_save");
    o.write_alt_save = list("g_carda_steps_write_alt_save");
    o.load_selected_save = list("g_carda_steps_load_selected_save");
    o.card_check = list("g_carda_steps_card_check");
    o.initial_scan_check_type = list("g_carda_steps_initial_scan_check_type");
    o.read_save_prefix = list("g_carda_steps_read_save_prefix");
    o.overwrite_alt_save = list("g_carda_steps_overwrite_alt_save");
    s.card_texts = table("carda", "g_carda_text_checking_card");
    s.field_ui_texts = table("field", "g_field_ui_text_table");
    s.location_names = table("carda", "g_card_menu_location_names");
    const CardProgram icons = card_image_global("carda", "g_card_menu_icon_offsets");
    s.icon_offsets = icons.bytes;
    s.icon_offsets_size = icons.size;
    c.item_names = table("carda", "g_carda_item_names");

    const CardProgram chart = card_image_global("carda", "g_glyph_single_byte_chart");
    const CardProgram decimal = card_image_global("carda", "g_glyph_decimal_digits");
    const CardProgram hex = card_image_global("carda", "g_glyph_hex_digits");
    c.glyphs.charts = {chart.bytes, chart.size, decimal.bytes, decimal.size, hex.bytes, hex.size};
    s.glyphs = &c.glyphs;
    const CardProgram save_icons = card_image_global("carda", "g_carda_save_icon_offsets");
    c.sources = {n.title_template, n.bad_title_template, save_icons.bytes, save_icons.size, c.glyphs.charts};

    c.card.card_full_name = n.card_full;
    c.card.title_template = n.title_template;
    c.card.hooks = {[](CardaCard&) { return carda_is_cleared_game_save(); },
                    [](CardaCard&, std::int32_t d) { carda_open_status_dialog(d); },
                    [](CardaCard&, std::int32_t d) { carda_open_save_status_dialog(d); }};
    s.hooks.status_dialog = route_status_dialog;
    s.hooks.entry_list = carda_draw_entry_list;
    s.hooks.window_frame = carda_draw_element_frame;
}

// Modes 0 and 1 get list, title, two slot labels and details; the others get the flow panel, slot
// labels and title. With cards on, the labels of modes 0 and 1 move from y 30 to y 186 and the
// title from y 10 to y 6.
void build_elements(std::int32_t mode) {
    const bool hd = services().cards_on() != 0;
    if (mode < 2) {
        carda_open_element(CARD_MENU_LIST, 10, 50, 300, 88, carda_draw_entry_list);
        carda_open_element(2, 104, hd ? 6 : 10, 112, 16, carda_draw_title);
        carda_open_element(3, 28 + CARD_SLOT0_LABEL_SHIFT, hd ? 186 : 30, CARD_SLOT_LABEL_WIDTH, 16, card_menu_draw_card_slot0_label);
        carda_open_element(4, 164, hd ? 186 : 30, CARD_SLOT_LABEL_WIDTH, 16, card_menu_draw_card_slot1_label);
        carda_open_element(5, 30, 142, 260, 52, carda_draw_selected_entry_details);
    } else {
        carda_open_element(CARD_MENU_LIST, 16, 76, 288, 72, carda_draw_save_flow);
        carda_open_element(2, 28 + CARD_SLOT0_LABEL_SHIFT, 58, CARD_SLOT_LABEL_WIDTH, 16, card_menu_draw_card_slot0_label);
        carda_open_element(3, 164, 58, CARD_SLOT_LABEL_WIDTH, 16, card_menu_draw_card_slot1_label);
        carda_open_element(4, 32, 34, 256, 16, carda_draw_title);
    }
}

void open_prompt(CardMenuElementDrawFunc draw) {
    CardScreen& s = screen();
    // Once this window is no longer free, `input_allowed` refuses list input, so the prompt has
    // the pad to itself.
    carda_open_element(CARD_MENU_MODAL, 16, 90, 288, 44, draw);
    // All three prompts build the file here, so the work buffer is filled before the answer is
    // known.
    carda_build_save_file();
    s.menu.choice_toggle = CARD_CHOICE_START;
    restart_card_sequence(s.kit);
    services().play_sound(CARD_SOUND_ACCEPT, 128);
}

// Mode 1 asks to load and needs both the save prefix and an accepted tag. In the other mode that
// gets here, the new-save row asks to save, a save asks to overwrite, and other rows are refused
// with a sound.
void confirm_row(void) {
    CardScreen& s = screen();
    const CardKit& kit = s.kit;
    const std::int32_t row = kit.selected_row;
    if (row < 0 || row >= CARD_LIST_ROWS) return;
    const char* name = kit.entries[kit.slot == 1 ? 1 : 0][row].name;
    const bool save = card_name_has_prefix(name, kit.names.save_prefix, CARD_PREFIX_COMPARED);
    if (s.menu.mode == 1) {
        // A save of another edition's tag loads only into a game that takes any (255).
        const bool tag_matches = card_tag_accepted(CARD_TAGS_RUNNING_ANY, card_screen_header(s)[k_tag_in_header]);
        if (save && tag_matches)
            open_prompt(carda_draw_load_prompt);
        else
            services().play_sound(CARD_SOUND_REFUSED, 128);
        return;
    }
    if (card_name_has_prefix(name, kit.names.new_save_prefix, CARD_NEW_SAVE_COMPARED))
        open_prompt(carda_draw_save_prompt);
    else if (save)
        open_prompt(carda_draw_overwrite_prompt);
    else
        services().play_sound(CARD_SOUND_REFUSED, 128);
}

// The list may still be opening, but no modal window, exit, scan or card access may be under way.
// The opcode test also covers a scan step that is due but has not yet set its flag.
bool input_allowed(void) {
    CardScreen& s = screen();
    const std::uint32_t list = card_element_state(s.menu.elements[CARD_MENU_LIST]);
    const std::int32_t op = carda_current_opcode(s_carda.card);
    return (list == CARD_ELEMENT_OPENING || list == CARD_ELEMENT_OPEN) &&
           card_element_state(s.menu.elements[CARD_MENU_MODAL]) == CARD_ELEMENT_FREE && s.menu.exit_requested == 0 &&
           s.kit.entry_state != CARD_ENTRY_UNREAD && s.kit.entry_scan_active == 0 && s.kit.io_busy == 0 &&
           op != CARD_STEP_SCAN_DIRECTORY && op != 7;
}

// The first match wins: cancel, slot switch, cursor, confirm. Cancel and slot switch work in any
// state that passes `input_allowed`; cursor and confirm need a row count.
void handle_input(void) {
    CardScreen& s = screen();
    if (!input_allowed()) return;
    if (carda_pressed(CARD_PAD_CANCEL)) {
        // The result for the caller. The screen ends later, when the list window has closed and
        // `update_state` finds it free.
        g_field_card_overlay_mode = k_overlay_left;
        services().play_sound(CARD_SOUND_REFUSED, 128);
        card_menu_close_all_elements(s);
        return;
    }
    if (carda_pressed(k_switch_slot)) {
        services().play_sound(CARD_SOUND_CURSOR, 128);
        carda_switch_card();
        return;
    }
    const std::int32_t state = s.kit.entry_state;
    if (state < 0 || state > k_list_rows_handled) return;
    // The shoulder buttons replace the whole pad word, so a confirm pressed in the same frame is
    // dropped. This has to precede the reading of Up and Down.
    if (carda_pressed(CARD_PAD_R1))
        g_pad_input = CARD_PAD_DOWN;
    else if (carda_pressed(CARD_PAD_L1))
        g_pad_input = CARD_PAD_UP;
    const bool up = carda_pressed(CARD_PAD_UP), down = carda_pressed(CARD_PAD_DOWN);
    if (up || down) {
        // Up and Down together leave the cursor where it was.
        carda_move_cursor((down ? 1 : 0) - (up ? 1 : 0));
        return;
    }
    if (carda_pressed(k_confirm)) confirm_row();
}

// The card program and what its last result asks for; it runs only under a still list window.
void pump_program(void) {
    // Three stages: choose a program if none is running, advance it, then act on its result. The
    // state is read once at the top, so changes made by the program take part in that choice on
    // the next frame.
    CardScreen& s = screen();
    CardaCard& card = s_carda.card;
    const std::int32_t mode = s.menu.mode, state = s.kit.entry_state;
    if (s.kit.step == nullptr) {
        if (mode < 2 && state > k_list_rows_handled && state != 241) {
            card_start_program(s, s.programs.initial_scan);
        } else if (mode >= 2) {
            // States 233, 235 to 241, 246, 248 to 253 and 255 are not due. The slot prompt, 241,
            // for example, waits there until the player confirms, and no program is advanced.
            const bool due = state == 234 || (state >= 242 && state <= 245) || state == 247 || state == 254 ||
                             state < 233 || state > 255;
            if (!due) return;
            card_start_program(s, s.programs.initial_scan);
        }
    }
    std::int32_t result;
    // An issued step is followed up at once, so the switch below sees another kind of result.
    do result = carda_advance_card_sequence(card);
    while (result == CARD_RESULT_ISSUED);
    // After a declined format, confirm brings the question back, and this frame's result is passed
    // over.
    if (s_carda.format_declined != 0 && carda_pressed(k_confirm)) {
        s.kit.entry_state = CARD_ENTRY_NO_CARD;
        carda_open_format_prompt();
        return;
    }
    switch (result) {
    case CARD_RESULT_NO_CARD:
        // Modes 0 and 2 offer to format. Mode 1 starts the scan over, and mode 3 does nothing
        // here.
        if (mode == 0 || mode == 2) {
            s.kit.entry_state = CARD_ENTRY_NO_CARD;
            carda_open_format_prompt();
        } else if (mode == 1) {
            card_start_program(s, s.programs.initial_scan);
        }
        break;
    case CARD_RESULT_FAILED:
        // Modes 0 and 1 look at the card again by themselves. In modes 2 and 3 the program stops,
        // and the state decides on the next frame whether one starts.
        if (mode < 2)
            card_start_program(s, s.programs.rescan);
        else
            s.kit.step = nullptr;
        s_carda.format_declined = 0;
        break;
    case CARD_RESULT_FINISHED: card_start_program(s, s.programs.card_info); break;
    default: break;
    }
}

void update_state(CardScreen& s, FieldRenderHalf& render) {
    // Drawing comes first, and in modes 2 and 3 it also drives the flow: the panel's draw function
    // reads the pad and changes the state that `pump_program` then sees.
    card_menu_update_and_draw_elements(s, render);
    render.primitive_cursor =
        carda_draw_item_list_arrows(render.primitive_cursor, reinterpret_cast<u_long*>(render.ordering_table));
    s.menu.icon_phase += 2;
    if ((s.menu.elements[CARD_MENU_LIST].attr & k_state_and_step_bits) == k_open_and_still) pump_program();
    // A word with all 16 low bits set would match every button test at once, so it counts as no
    // input.
    if ((g_pad_input & 0xFFFF) == 0xFFFF) g_pad_input = 0;
    if (s.menu.mode < 2) handle_input();
    // This is how closing the windows ends the screen: once the list element is free, the exit is
    // requested.
    if (card_element_state(s.menu.elements[CARD_MENU_LIST]) == CARD_ELEMENT_FREE) s.menu.exit_requested = 1;
    card_menu_smooth_scroll(s.kit);
}

}  // namespace

CardaScreen& carda_screen(void) { return s_carda; }

const CardaFieldServices& carda_field_services(void) { return *s_field; }

// Null puts the built-in field functions back. The pointer is kept, so a replacement must outlive
// its use.
void carda_set_field_services(const CardaFieldServices* field) { s_field = field ? field : &k_field; }

CardMenuElement& carda_open_element(std::int32_t index, std::int32_t x, std::int32_t y, std::int32_t w,
                                    std::int32_t h, CardMenuElementDrawFunc draw) {
    return card_menu_open_element(screen(), index, x, y, w, h, draw);
}

// True as soon as one of the given bits is set, which lets callers pass several buttons as
// alternatives.
bool carda_pressed(std::uint32_t bits) { return (g_pad_input & bits) != 0; }

const std::uint8_t* carda_text(std::int32_t n) {
    // The NTSC-J disc addresses its texts 90 and 91 from byte 144 of the table.
    constexpr std::size_t k_late_text_base = 144;
    if (SOV_JP && (n == 90 || n == 91))
        return card_menu_text(screen().card_texts, sov_native_text_card, n, k_late_text_base);
    return card_text(screen(), n);
}

std::uint8_t* carda_centred(std::uint8_t* prim, u_long* ot, std::int32_t n, std::int32_t x, std::int32_t y) {
    return card_menu_field_text(prim, ot, carda_text(n), CARD_COLOR_TEXT, x, y, CARD_ALIGN_CENTRE);
}

// Stacks the texts `step` pixels apart: with {58, 61, 89}, y 0 and step 14 they stand at 0, 14 and
// 28.
std::uint8_t* carda_lines(std::uint8_t* prim, u_long* ot, std::int32_t x, std::int32_t y,
                          std::initializer_list<std::int32_t> slots, std::int32_t step) {
    for (const std::int32_t n : slots) {
        prim = carda_centred(prim, ot, n, x, y);
        y += step;
    }
    return prim;
}

// The commit, sound and scroll also run for a step of 0 and for an empty list; just the row change
// depends on them.
void carda_move_cursor(std::int32_t step) {
    CardScreen& s = screen();
    CardKit& kit = s.kit;
    const std::int32_t rows = kit.entry_state;
    // The remainder is taken twice because it keeps the sign in C++. From row 0 of 5, a step of -1
    // gives -1, then 4.
    if (rows > 0 && step != 0) kit.selected_row = ((kit.selected_row + step) % rows + rows) % rows;
    carda_commit_selected_entry(s_carda.card);
    services().play_sound(CARD_SOUND_CURSOR, 128);
    card_menu_scroll_to_selection(s);
}

void carda_init(void* work, std::int32_t mode) {
    sov_overlay_require(k_overlay_id, "CARDA");
    if (mode < 2)
        sov_draw_cards_begin();
    else
        sov_draw_cards_end();
    carda_init_unchecked(work, mode);
}

void carda_init_unchecked(void* work, std::int32_t mode) {
    // Has to come first, since it resets the whole record, including the mode set next.
    bind();
    CardaScreen& c = s_carda;
    CardScreen& s = c.card.screen;
    s.menu.mode = mode;
    card_screen_reset_scan(s);
    card_screen_bind(s);
    carda_reset_entry_ranks(c.card);
    carda_init_card_events(c.card);
    s.menu.icon_phase = 0;
    s_field->set_default_fade_target();
    RECT glyph_area{320, 0, 64, 256};
    // The glyph area and the cache are cleared together, so the cache doesn't go on naming glyphs
    // whose pixels are gone.
    sov_graphics_fill(&glyph_area, 0, 0, 0);
    reset_glyph_cache(c.glyphs);
    // The transfer modes begin at the slot prompt; their first scan starts when the player
    // confirms a slot.
    if (mode >= 2) s.kit.entry_state = 241;
    s.kit.step = nullptr;
    s.menu.choice_toggle = s.kit.slot;
    services().reset_input_repeat();
    c.items = g_saved_game.layout.items;
    services().set_menu_frame_style(k_menu_frame_style);
    build_elements(mode);
    if (work != nullptr) {
        // The work area aligned up to a word, as the console's save code expects.
        const auto at = reinterpret_cast<std::uintptr_t>(work);
        // An address with remainder 1 moves up by 3, an aligned one by 0. At most 3 bytes are
        // lost, so a size 4 below the full area stays inside it. The caller owns the area and must
        // keep it while the screen runs; without one, no work buffer is set here.
        c.card.save_blob = static_cast<std::uint8_t*>(work) + ((4 - at % 4) % 4);
        c.card.save_blob_size = CARDA_WORK_BYTES - 4;
    }
}

std::int32_t carda_update_frame_unchecked(FieldRenderHalf* render) {
    return card_menu_update_frame(screen(), *render, update_state);
}

std::int32_t carda_update_frame(FieldRenderHalf* frame) {
    if (frame == nullptr || frame->primitive_cursor == nullptr) sov_native_field_fail("CARDA frame or cursor missing");
    // During the frame the display flag tells which VRAM half the frame is drawn in.
    const short saved = frame->display_rect.y;
    frame->display_rect.y = frame->draw_env.clip.y >= 240 ? 1 : 0;
    const std::int32_t ended = carda_update_frame_unchecked(frame);
    frame->display_rect.y = saved;
    if (ended != 0) sov_draw_cards_end();
    return ended;
}

// The flag counts in mode 0 alone, so other modes get 0 even for a cleared game.
std::int32_t carda_is_cleared_game_save(void) {
    return screen().menu.mode == 0 && g_saved_game.layout.options.game_cleared ? 1 : 0;
}

void carda_switch_card(void) {
    CardScreen& s = screen();
    CardKit& kit = s.kit;
    // What was known about the old card goes with the switch: the declined format, the ranks and
    // the pending events.
    s_carda.format_declined = 0;
    card_screen_switch_slot(kit);
    carda_reset_entry_ranks(s_carda.card);
    carda_discard_events(s_carda.card);
}

void carda_build_save_file(void) {
    CardaScreen& c = s_carda;
    if (c.card.screen.menu.mode >= 2) {
        carda_store_active_record();
        return;
    }
    std::size_t size = 0;
    std::uint8_t* buffer = carda_save_buffer(c.card, size);
    // A buffer that can't hold a whole save file is left as it is.
    if (size < SAVE_FILE_BYTES) return;
    const CardKit& kit = c.card.screen.kit;
    // An out-of-range row falls back to row 0, which keeps the lookup of the save number inside
    // the list.
    const std::int32_t row = kit.selected_row >= 0 && kit.selected_row < CARD_LIST_ROWS ? kit.selected_row : 0;
    card_build_save_file(buffer, g_saved_game, kit.entry_suffix_values[row], c.sources);
}
