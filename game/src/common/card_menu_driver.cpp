// The card screens' frame: window animation and drawing, the card program pump, the list input and
// the scroll smoothing.
#include <cstring>

#include "common/card_events.h"
#include "common/card_listing.h"
#include "common/card_menu.h"
#include "common/card_menu_private.h"
#include "common/card_screen_services.h"
#include "common/card_steps.h"
#include "common/script_shared_globals.h"
#include "libgpu.h"
#include "main/render_buffers.h"

namespace {

// Runs one frame of a card screen: it animates and draws the windows, advances the card program,
// reads the pad and scrolls the list. card_menu_update_frame wraps a state step with the text and
// glyph cache upkeep; the default step draws first, then pumps the card once the list window
// stands still, then takes input. Window contents may close or replace windows while being drawn,
// so the loop checks for that before it advances an animation. Leaving is a request flag, raised
// here when the list window is free or on an unhooked cancel, and honoured at the start of the
// following frame.
constexpr std::uint32_t k_confirm = CARD_PAD_CONFIRM | CARD_PAD_CONFIRM_ALT;
constexpr std::uint32_t k_switch_slot = CARD_PAD_LEFT | CARD_PAD_RIGHT | CARD_PAD_SELECT;
constexpr std::uint32_t k_open_and_still = CARD_ELEMENT_OPEN;  // state 2, step 0
constexpr std::uint32_t k_state_and_step_bits = 0x7F;
constexpr std::int32_t k_full_steps = 8;
constexpr std::int32_t k_closed_steps = 3;
constexpr std::int32_t k_area_w = 320;
constexpr std::int32_t k_area_h = 224;

const CardScreenServices& services() { return card_screen_services(); }
bool pressed(std::uint32_t bits) { return (g_pad_input & bits) != 0; }
CardMenuElement& list_window(CardScreen& s) { return s.menu.elements[CARD_MENU_LIST]; }
// The list window is recognised by its draw function, so one that shows other content gets no
// arrows, HD rows or HD frame.
bool shows_entry_list(const CardScreen& s, const CardMenuElement& list) {
    return list.draw == (s.hooks.entry_list ? s.hooks.entry_list : card_menu_draw_entry_list);
}

// Result 5 and the confirm that skips the scan leave the screen's no-card state.
std::int32_t no_card_state(const CardScreen& s) {
    if (s.kind == CARD_SCREEN_CONTINUE) return CARD_ENTRY_NO_CARD;
    if (s.kind == CARD_SCREEN_PARTNER_HERO && s.menu.mode == 0) return CARD_ENTRY_NO_CARD;
    return CARD_ENTRY_NOTHING_LISTED;
}

std::uint8_t* draw_window(CardScreen& s, std::int32_t index, std::uint8_t* prim, u_long* ot, std::int32_t scale) {
    CardMenuElement& e = s.menu.elements[index];
    const std::int32_t W = card_element_width(e), H = card_element_height(e);
    // Scales in eighths around the window's centre: a width of 288 at scale 2 gives w = 72 and xo
    // = 108. The frame moves in by xo while the contents subtract it, so text keeps its place on
    // screen as the window grows.
    const std::int32_t w = W * scale / k_full_steps, h = H * scale / k_full_steps;
    const std::int32_t xo = (W - w) / 2, yo = (H - h) / 2;
    // Content goes in before its frame because AddPrim links at the head of an ordering-table
    // entry: what is added later is drawn earlier, and so lies underneath.
    if (e.draw) prim = e.draw(ot, prim, xo, yo);
    // The continue screen marks its modal windows by the element flag; elsewhere it goes by the
    // window's index.
    const bool modal = s.kind == CARD_SCREEN_CONTINUE ? card_element_flag(e) : index == CARD_MENU_MODAL;
    auto frame = s.hooks.window_frame ? s.hooks.window_frame : services().draw_menu_frame;
    return frame(prim, ot, card_element_x(e) + xo, card_element_y(e) + yo, w, h, s.menu.display_y, modal ? 1 : 0);
}

// The list's scroll arrows of the field's own art (HD art off).
std::uint8_t* draw_arrows(CardScreen& s, std::uint8_t* prim, u_long* ot) {
    const CardMenuElement& list = list_window(s);
    if (!shows_entry_list(s, list) || card_element_state(list) != CARD_ELEMENT_OPEN ||
        s.kit.entry_state > CARD_ENTRY_LIST_LIMIT || services().cards_on())
        return prim;
    // On this screen the list window's flag switches the arrows on.
    if (s.kind == CARD_SCREEN_PARTNER_HERO && !card_element_flag(list)) return prim;
    const bool continue_screen = s.kind == CARD_SCREEN_CONTINUE;
    const std::int32_t rows_h = s.kit.entry_state * CARD_ROW_HEIGHT;
    auto arrow = s.hooks.scroll_arrow ? s.hooks.scroll_arrow : services().draw_scroll_arrow;
    // The in-game save screen's list window is wider.
    const std::int32_t x = s.kind == CARD_SCREEN_IN_GAME_SAVE ? 302 : 276;
    // 73 or 88 is the visible height in pixels; the lower arrow shows while rows remain below it,
    // the upper one once the list has moved from the top.
    if (s.kit.scroll_y + (continue_screen ? 73 : 88) < rows_h) prim = arrow(prim, ot, x, continue_screen ? 135 : 130, 0);
    if (s.kit.scroll_y > 0) prim = arrow(prim, ot, x, continue_screen ? 74 : 58, 1);
    return prim;
}

void switch_slot(CardScreen& s) {
    // A hook takes over the whole switch, including the resets below.
    if (s.hooks.switch_slot) {
        s.hooks.switch_slot(s);
        return;
    }
    CardKit& kit = s.kit;
    // Position, target and remaining frames go together, or the smoothing would carry the old
    // slot's scroll into the new list.
    kit.scroll_y = kit.scroll_target_y = kit.scroll_frames = kit.selected_row = 0;
    // A cleared step with an unread list is the condition under which the pump starts the initial
    // scan for the new slot.
    kit.step = nullptr;
    kit.entry_state = CARD_ENTRY_UNREAD;
    kit.selection_status = 0;
    kit.slot = kit.slot == 1 ? 0 : 1;
    card_reset_entry_ranks(kit);
}

bool input_blocked(CardScreen& s) {
    const std::int32_t op = card_current_opcode(s);
    // Any one of these holds back all list input, cancel included. The list must be read and idle
    // and no modal open, as rows could otherwise change under the cursor or a prompt's press reach
    // the list.
    return s.menu.exit_requested != 0 || card_element_state(list_window(s)) >= CARD_ELEMENT_CLOSING ||
           card_element_state(s.menu.elements[CARD_MENU_MODAL]) != CARD_ELEMENT_FREE ||
           s.kit.entry_state == CARD_ENTRY_UNREAD || s.kit.entry_scan_active != 0 || s.kit.io_busy != 0 ||
           op == CARD_STEP_SCAN_DIRECTORY || op == 7 || s.menu.mode != 0;
}

bool is_this_games_save(const CardScreen& s, std::int32_t row) {
    // The row indexes a fixed array, so it is checked first; the slot is likewise reduced to 0 or
    // 1.
    if (row < 0 || row >= CARD_LIST_ROWS) return false;
    const DIRENTRY& e = s.kit.entries[s.kit.slot == 1 ? 1 : 0][row];
    return card_name_has_prefix(e.name, s.kit.names.save_prefix, CARD_PREFIX_COMPARED);
}

void open_load_prompt(CardScreen& s) {
    // Input is blocked unless the modal element is free, so the first free window is element 0,
    // the one the prompt's own closing code releases.
    CardMenuElement* e = card_menu_alloc_element(s);
    if (s.kind == CARD_SCREEN_CONTINUE)
        card_element_place(*e, 16, 91, 288, 43);
    else
        card_element_place(*e, 16, 97, 288, 30);
    card_element_set_state(*e, CARD_ELEMENT_OPENING, 1);
    e->draw = s.hooks.load_prompt ? s.hooks.load_prompt : card_menu_draw_load_prompt;
    // Reset on each opening, since the toggle keeps the last answer; otherwise a second confirm
    // could start a load straight away.
    s.menu.choice_toggle = CARD_CHOICE_START;
    restart_card_sequence(s.kit);
    services().play_sound(CARD_SOUND_ACCEPT, 128);
}

}  // namespace

std::uint8_t* card_menu_draw_list_frame(CardScreen& s, std::uint8_t* prim, u_long* ot, std::int32_t x,
                                        std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t display_y,
                                        std::int32_t modal) {
    if (!services().cards_on() || !shows_entry_list(s, list_window(s)))
        return services().draw_menu_frame(prim, ot, x, y, w, h, display_y, modal);
    // The HD window art draws the frame; the content is clipped to its inside.
    prim = card_window_inside(prim, ot, x, y, w, h, display_y, 4);
    return modal ? card_hd_window_art(prim, ot, x, y, w, h) : prim;
}

std::int32_t card_menu_update_frame(CardScreen& screen, FieldRenderHalf& render, CardMenuStateStep state_step) {
    // Draw callbacks receive no screen and look up the bound one, so this has to precede the state
    // step.
    card_screen_bind(screen);
    // Tested before any work, so the frame that raised the request is still completed; the card
    // events are shut down before 1 is returned.
    if (screen.menu.exit_requested) {
        shutdown_card_events(screen.kit);
        services().text_reset_windows();
        services().graphics_wait(0);
        return 1;
    }
    services().text_reset_scratch();
    // Opens the glyph cache's frame before drawing; eviction waits until afterwards, when the
    // glyphs this frame used are known.
    if (screen.glyphs) begin_glyph_cache_frame(*screen.glyphs);
    state_step(screen, render);
    if (screen.glyphs) evict_unused_glyphs(*screen.glyphs);
    services().text_upload_immediate_cache();
    screen.menu.frame_parity ^= 1;
    return 0;
}

void card_menu_smooth_scroll(CardKit& kit) {
    if (kit.scroll_frames != 0) {
        // Dividing by the frames left absorbs rounding: from 0 to 50 in 4 frames gives 12, 24, 37,
        // 50. The last division is by 1, so it lands exactly on the target.
        kit.scroll_y += (kit.scroll_target_y - kit.scroll_y) / kit.scroll_frames;
        --kit.scroll_frames;
    } else {
        kit.scroll_y = kit.scroll_target_y;
    }
}

std::int32_t card_menu_update_card_sequence(CardScreen& s) {
    if (s.kit.entry_state > CARD_ENTRY_LIST_LIMIT && s.kit.step == nullptr)
        card_start_program(s, s.programs.initial_scan);
    std::int32_t result;
    // Runs through steps that merely issue work within one frame and stops at the first result of
    // another kind.
    do result = card_advance_load_sequence(s);
    while (result == CARD_RESULT_ISSUED);
    // Outranks the step's result: while confirm_skips_scan is set, a confirm abandons the scan
    // even if it failed or finished in this frame.
    if (s.kind != CARD_SCREEN_CONTINUE && s.menu.confirm_skips_scan != 0 && pressed(k_confirm)) {
        s.kit.entry_state = no_card_state(s);
        card_start_program(s, s.programs.card_info);
    } else if (result == CARD_RESULT_FINISHED) {
        card_start_program(s, s.programs.card_info);
    } else if (result == CARD_RESULT_NO_CARD) {
        s.kit.entry_state = no_card_state(s);
        card_start_program(s, s.programs.card_info);
    } else if (result == CARD_RESULT_FAILED) {
        // A failure starts the rescan program and withdraws the skip, so confirm no longer cuts
        // that one short.
        card_start_program(s, s.programs.rescan);
        s.menu.confirm_skips_scan = 0;
    }
    return result;
}

void card_menu_update_state(CardScreen& s, FieldRenderHalf& render) {
    card_menu_update_and_draw_elements(s, render);
    s.menu.icon_phase += 2;
    // The card program waits until the list window is open with its step at 0, which takes a
    // countdown of eight drawn frames after it opens.
    if ((list_window(s).attr & k_state_and_step_bits) == k_open_and_still) card_menu_update_card_sequence(s);
    // A pad word with all sixteen bits set is treated as no input.
    if ((g_pad_input & 0xFFFF) == 0xFFFF) g_pad_input = 0;
    card_menu_handle_input(s);
    // Comes after the input, so a target set by this frame's cursor move already takes its first
    // step.
    card_menu_smooth_scroll(s.kit);
}

void card_menu_update_and_draw_elements(CardScreen& s, FieldRenderHalf& render) {
    card_screen_bind(s);
    u_long* ot = reinterpret_cast<u_long*>(render.ordering_table);
    std::uint8_t* prim = render.primitive_cursor;
    s.menu.display_y = render.draw_env.clip.y >= 240 ? 240 : 8;
    DRAWENV area;
    SetDefDrawEnv(&area, 0, s.menu.display_y, k_area_w, k_area_h);
    // Drawing order depends on when primitives are added, so it matters that this screen adds its
    // arrows before the windows and the others add theirs after.
    if (s.kind == CARD_SCREEN_CONTINUE) prim = draw_arrows(s, prim, ot);
    for (std::int32_t i = 0; i < CARD_MENU_ELEMENTS; ++i) {
        CardMenuElement& e = s.menu.elements[i];
        const std::uint32_t state = card_element_state(e);
        if (state == CARD_ELEMENT_FREE) continue;
        auto* env = reinterpret_cast<DR_ENV*>(prim);
        // Added ahead of the window's own primitives and therefore executed after them, which puts
        // the full 320 x 224 area back once a window has set its own clipping.
        SetDrawEnv(env, &area);
        AddPrim(ot, env);
        prim += sizeof(DR_ENV);
        std::uint32_t step = card_element_step(e);
        const CardMenuElementDrawFunc content = e.draw;
        // A content that closed or replaced its own window keeps what it did this frame.
        const auto replaced = [&] {
            return card_element_state(e) != state || card_element_step(e) != step || e.draw != content;
        };
        switch (state) {
        case CARD_ELEMENT_OPENING:
            // Cleared before the content runs, so a prompt cannot be answered until it is fully
            // open. From step 1 the window is drawn at scales 1 to 7, then becomes open.
            g_pad_input = 0;
            prim = draw_window(s, i, prim, ot, static_cast<std::int32_t>(step));
            if (replaced()) break;
            if (++step >= k_full_steps) {
                services().reset_input_repeat();
                card_element_set_state(e, CARD_ELEMENT_OPEN, k_full_steps);
            } else {
                card_element_set_state(e, CARD_ELEMENT_OPENING, step);
            }
            break;
        case CARD_ELEMENT_OPEN:
            prim = draw_window(s, i, prim, ot, k_full_steps);
            // This countdown to 0 is what the card pump waits for. Skipped if the content changed
            // its window, as when the load prompt reopens the element as the transfer window.
            if (step > 0 && !replaced()) card_element_set_state(e, CARD_ELEMENT_OPEN, step - 1);
            break;
        case CARD_ELEMENT_CLOSING:
            g_pad_input = 0;
            prim = draw_window(s, i, prim, ot, static_cast<std::int32_t>(step));
            if (replaced()) break;
            if (step <= 1)
                card_element_set_state(e, CARD_ELEMENT_CLOSED, k_closed_steps);
            else
                card_element_set_state(e, CARD_ELEMENT_CLOSING, step - 1);
            break;
        default:
            // A closed window draws nothing but still swallows the pad for three frames before its
            // element becomes free.
            g_pad_input = 0;
            card_element_set_state(e, step <= 1 ? CARD_ELEMENT_FREE : CARD_ELEMENT_CLOSED, step <= 1 ? 0 : step - 1);
            break;
        }
    }
    if (s.kind != CARD_SCREEN_CONTINUE) prim = draw_arrows(s, prim, ot);
    // Stored before the HD list is drawn, because that function gets the render half rather than
    // the local cursor.
    render.primitive_cursor = prim;
    if (s.kind != CARD_SCREEN_PARTNER_HERO && shows_entry_list(s, list_window(s)) && services().cards_on())
        card_menu_draw_hd_list(s, render);
}

void card_menu_handle_input(CardScreen& s) {
    // Checked before the blocking test, as no window is left to wait for.
    if (card_element_state(list_window(s)) == CARD_ELEMENT_FREE) {
        s.menu.exit_requested = 1;
        return;
    }
    if (input_blocked(s)) return;
    if (pressed(CARD_PAD_CANCEL)) {
        if (s.hooks.cancel) {
            s.hooks.cancel(s);
        } else {
            s.menu.exit_requested = 1;
            services().play_sound(CARD_SOUND_REFUSED, 128);
        }
        return;
    }
    if (pressed(k_switch_slot)) {
        services().play_sound(CARD_SOUND_CURSOR, 128);
        switch_slot(s);
        return;
    }
    CardKit& kit = s.kit;
    if (kit.entry_state > CARD_ENTRY_LIST_LIMIT) return;
    // Replaces the whole pad word, so a confirm held in the same frame is lost. With both shoulder
    // buttons down, R1 wins, since L1 is no longer set when it is tested.
    if (pressed(CARD_PAD_R1)) g_pad_input = CARD_PAD_DOWN;
    if (pressed(CARD_PAD_L1)) g_pad_input = CARD_PAD_UP;
    const std::int32_t rows = kit.entry_state;
    const std::int32_t before = kit.selected_row;
    // The cursor wraps: with 5 rows, up from 0 goes to 4 and down from 4 goes to 0. With a single
    // row it stays put, counts as no move and falls through to confirm.
    if (rows > 0 && pressed(CARD_PAD_UP))
        kit.selected_row = kit.selected_row <= 0 ? rows - 1 : kit.selected_row - 1;
    else if (rows > 0 && pressed(CARD_PAD_DOWN))
        kit.selected_row = kit.selected_row >= rows - 1 ? 0 : kit.selected_row + 1;
    if (kit.selected_row != before) {
        // The new row is committed at once so that its details follow the cursor; returning here
        // means a move takes precedence over a confirm.
        card_menu_commit_selected_entry(kit);
        services().play_sound(CARD_SOUND_CURSOR, 128);
        card_menu_scroll_to_selection(s);
        return;
    }
    if (!pressed(k_confirm)) return;
    const std::int32_t row = kit.selected_row;
    // The hook is asked about rows that are already known to be this game's saves; any other row
    // gets the refusal sound and opens nothing.
    if (is_this_games_save(s, row) && (!s.hooks.accepts_row || s.hooks.accepts_row(s, row)))
        open_load_prompt(s);
    else
        services().play_sound(CARD_SOUND_REFUSED, 128);
}
