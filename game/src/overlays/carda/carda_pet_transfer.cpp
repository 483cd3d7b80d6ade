// The PocketStation pet transfer of modes 2 and 3: the flow panel that walks the transfer state by
// state, the pet record's way to and from the transfer block, and the list of reward items.
#include <algorithm>
#include <cstring>

#include "cd/cd_disc.h"
#include "cd/cd_queue.h"
#include "common/card_events.h"
#include "common/card_listing.h"
#include "common/card_menu_private.h"
#include "common/card_screen_services.h"
#include "common/card_steps.h"
#include "common/script_shared_globals.h"
#include "main/main_globals.h"
#include "overlays/carda/carda_private.h"

namespace {

constexpr std::uint32_t k_confirm = CARD_PAD_CONFIRM | CARD_PAD_CONFIRM_ALT;
constexpr std::int32_t k_pet_resource = 1506;
constexpr std::int32_t k_max_rewards = 50;
constexpr std::uint8_t k_max_count = 99;
// Stands for "no slot" in the result value. `file_written` also reads it as the sign that no pet
// came back in exchange.
constexpr std::int32_t k_no_pet_slot = 5;
constexpr std::int32_t k_fade_frames = 8;
constexpr std::int32_t k_scroll_frames = 4;
// Ten rows of 14 pixels, the part of the item list that fits without scrolling.
constexpr std::int32_t k_list_height = 140;
// Texts of states 235 to 240: the PocketStation failure dialogs 5 to 0.
constexpr std::int32_t k_failure_texts[6] = {50, 46, 59, 63, 80, 79};

const CardScreenServices& services() { return card_screen_services(); }
CardaScreen& carda() { return carda_screen(); }
CardScreen& screen() { return carda_screen().card.screen; }
CardKit& kit() { return carda_screen().card.screen.kit; }

// Null for a slot number outside the saved pets, so callers test the result before they write
// through it.
PetRecord* active_pet() {
    const std::int32_t slot = g_field_card_pet_slot;
    return slot >= 0 && slot < SAVED_GAME_PETS ? &g_saved_game.layout.pets[slot] : nullptr;
}

// The transfer block of the file in the work buffer (false when the buffer can't hold it).
bool read_transfer(CardPetTransfer& out) {
    std::size_t size = 0;
    const std::uint8_t* buffer = carda_save_buffer(carda().card, size);
    if (size < CARD_PET_TRANSFER_AT + sizeof out) return false;
    // Copied out because the block lies at a byte offset in a raw buffer; later writes to that
    // buffer don't reach the copy.
    std::memcpy(&out, buffer + CARD_PET_TRANSFER_AT, sizeof out);
    return true;
}

std::uint8_t* lines(std::uint8_t* prim, u_long* ot, std::int32_t xo, std::int32_t yo,
                    std::initializer_list<std::int32_t> slots, std::int32_t step = 14) {
    // `xo` and `yo` are taken off the panel position, and 144 is the middle of the 288-pixel
    // panel.
    return carda_lines(prim, ot, 144 - xo, -yo, slots, step);
}

std::uint8_t* slot_prompt_at(std::uint8_t* prim, u_long* ot, std::int32_t xo, std::int32_t yo, std::int32_t y) {
    // The prompt is drawn at the negated offset, so passing `yo - y` puts it `y` pixels below the
    // panel's top.
    return carda_draw_slot_prompt(ot, prim, xo, yo - y);
}

std::uint8_t* notice(std::uint8_t* prim, u_long* ot, std::int32_t xo, std::int32_t yo, std::int32_t second_y) {
    return lines(prim, ot, xo, yo, {65, 66}, second_y);
}

void close_everything() {
    card_menu_clear_elements(screen());
    services().restore_fade_target_with_duration(k_fade_frames);
}

// Choose a slot: the answer of every state that shows the slot prompt.
void slot_prompt_input() {
    // Changing the slot returns to 241 from whichever state showed the prompt, so an old card's
    // failure text goes away.
    CardScreen& s = screen();
    if (carda_pressed(CARD_PAD_LEFT | CARD_PAD_RIGHT)) {
        carda_switch_card();
        s.kit.entry_state = 241;
        services().play_sound(CARD_SOUND_CURSOR, 128);
    } else if (carda_pressed(CARD_PAD_CANCEL)) {
        // The result tells a cancelled mode 2 (6) from a cancelled mode 3 (7).
        g_field_card_overlay_mode = s.menu.mode == 2 ? 6 : 7;
        services().play_sound(CARD_SOUND_REFUSED, 128);
        card_menu_close_all_elements(s);
    } else if (carda_pressed(k_confirm)) {
        services().play_sound(CARD_SOUND_CURSOR, 128);
        // Leaves the prompt before the program starts. The scan then turns the state into a row
        // count, which hands control to `walk_listing`.
        s.kit.entry_state = CARD_ENTRY_UNREAD;
        card_start_program(s, s.programs.initial_scan);
    }
}

void back_to_slot_prompt() {
    services().play_sound(CARD_SOUND_CURSOR, 128);
    screen().menu.choice_toggle = kit().slot;
    kit().entry_state = 241;
}

void start_read() {
    CardScreen& s = screen();
    carda().transfer.new_save_file = 0;
    // Set before state 244 is entered, because that state takes a cleared flag as the sign that
    // the read is over.
    s.menu.progress_active = 1;
    card_start_program(s, carda().card.programs.read_save_prefix);
    s.kit.entry_state = 244;
}

// A yes-or-no question of the flow: yes runs `accept`, no or cancel goes back to the slot prompt.
template <typename Accept>
void question(Accept accept) {
    // Choice 1 is "no". Confirm on another choice falls through to `accept`.
    if (carda_pressed(CARD_PAD_CANCEL) || (carda_pressed(k_confirm) && screen().menu.choice_toggle == 1)) {
        back_to_slot_prompt();
    } else if (carda_pressed(k_confirm)) {
        services().play_sound(CARD_SOUND_ACCEPT, 128);
        accept();
    }
}

// The listing of the chosen slot: the first PocketStation file, or a new one past the last row.
void walk_listing() {
    CardScreen& s = screen();
    const std::int32_t op = carda_current_opcode(carda().card);
    // Waits until the scan and the card access are done, so the rows and their count are settled
    // before they are walked.
    if (s.kit.io_busy != 0 || s.kit.entry_scan_active != 0 || op == CARD_STEP_SCAN_DIRECTORY || op == 7) return;
    const std::int32_t row = s.kit.selected_row;
    const bool on_file = row >= 0 && row < CARD_LIST_ROWS &&
                         card_name_has_prefix(s.kit.entries[s.kit.slot == 1 ? 1 : 0][row].name,
                                              s.kit.names.pocketstation_prefix, CARD_PREFIX_COMPARED);
    if (on_file) {
        // Mode 2 reads the file at once and asks afterwards; mode 3 asks first, in state 234.
        if (s.menu.mode == 2) {
            start_read();
        } else {
            s.kit.entry_state = 234;
            s.menu.choice_toggle = CARD_CHOICE_START;
        }
        return;
    }
    // Moves one row per call. With 3 rows it steps from 0 to 1 to 2 and stops, since 2 + 1 is not
    // below 3.
    if (row + 1 < s.kit.entry_state) {
        ++s.kit.selected_row;
        carda_commit_selected_entry(carda().card);
        card_menu_scroll_to_selection(s);
        return;
    }
    if (s.menu.mode != 2) {
        s.kit.entry_state = CARD_ENTRY_NOTHING_LISTED;
        return;
    }
    // No listed file gives a path here, so it is built from the slot and the PocketStation prefix.
    card_slot_path(s.kit.selected_save_path, s.kit.slot, reinterpret_cast<const char*>(s.kit.names.pocketstation_prefix),
                   CARD_PREFIX_COMPARED);
    carda().transfer.new_save_file = 1;
    // Fills the work buffer with the pet file before state 242 asks whether to send.
    carda_store_active_record();
    s.kit.entry_state = 242;
    s.menu.choice_toggle = CARD_CHOICE_START;
}

// The file was read: a pet that is already here stops the transfer; mode 3 takes the pet back.
void file_read() {
    CardaScreen& c = carda();
    CardScreen& s = screen();
    services().play_sound(CARD_SOUND_LOADED, 128);
    // The default outcome, the question of mode 2. The branches below replace it or close the
    // windows.
    s.kit.entry_state = 242;
    CardPetTransfer t{};
    if (!read_transfer(t)) {
        carda_open_save_status_dialog(1);
        return;
    }
    // An empty first name byte marks a free pet slot, and whatever id such a slot still holds is
    // ignored.
    for (const PetRecord& pet : g_saved_game.layout.pets)
        if (pet.name[0] != 0 && pet.unique_id == t.pet.unique_id) {
            c.transfer.pet_already_on_ranch = 1;
            s.kit.entry_state = 233;
            s.kit.step = nullptr;
            return;
        }
    if (s.menu.mode == 2) {
        // The question about exchanging pets starts on "no".
        s.menu.choice_toggle = 1;
        return;
    }
    std::int32_t free_slot = 0;
    while (free_slot < SAVED_GAME_PETS && g_saved_game.layout.pets[free_slot].name[0] != 0) ++free_slot;
    // With no free slot the result is 5 and the card file stays, because this returns before the
    // erase.
    if (free_slot == SAVED_GAME_PETS) {
        g_field_card_pet_slot = k_no_pet_slot;
        g_field_card_overlay_mode = 7;
        close_everything();
        return;
    }
    g_field_card_overlay_mode = 5;
    // The slot has to be set before the pet is restored, which writes to the slot named here. The
    // items come before the restore too, since that call also takes the pet record and growth out
    // of the file.
    g_field_card_pet_slot = free_slot;
    carda_apply_save_items();
    carda_restore_active_record();
    g_gosub_result_values[0] = free_slot;
    // Erased after the pet is in the saved game, so it doesn't vanish from the card before it has
    // a place here.
    card_file_services().erase(s.kit.selected_save_path);
    if (c.transfer.received_item_count > 0)
        carda_open_item_list();
    else
        close_everything();
}

void send_or_exchange() {
    CardaScreen& c = carda();
    CardScreen& s = screen();
    c.transfer.received_item_count = 0;
    if (c.transfer.new_save_file) {
        g_gosub_result_values[0] = k_no_pet_slot;
    } else {
        // Has to run before `carda_store_active_record`, which reads the pet resource into the
        // same work buffer and so overwrites the old file's rewards and pet.
        carda_apply_save_items();
        g_gosub_result_values[0] = g_field_card_pet_slot;
    }
    carda_store_active_record();
    // Raised before state 243, which treats a cleared flag as a finished write.
    s.menu.write_in_progress = 1;
    card_start_program(s, c.card.programs.overwrite_alt_save);
    s.kit.entry_state = 243;
}

void file_written() {
    g_field_card_overlay_mode = 4;
    services().play_sound(CARD_SOUND_WRITTEN, 128);
    // Result 5: the pet went to the PocketStation and leaves the ranch.
    if (g_gosub_result_values[0] == k_no_pet_slot) {
        // Clearing the name frees the slot. It happens after the write, so the ranch keeps its pet
        // until then.
        if (PetRecord* pet = active_pet()) std::memset(pet->name, 0, sizeof pet->name);
    } else {
        // In an exchange, the pet from the old file takes the slot of the pet just sent.
        carda_restore_active_record();
    }
    if (carda().transfer.received_item_count > 0)
        carda_open_item_list();
    else
        close_everything();
}

bool drawn_under_modal(std::int32_t state) {
    return state == 234 || (state >= 241 && state <= 247) || (state >= 0 && state <= CARD_LIST_ROWS);
}

}  // namespace

// Draws the panel and runs the flow in one call. A handler that changes the state takes effect in
// the next call, as the texts of this one are already drawn.
std::uint8_t* carda_draw_save_flow(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    CardScreen& s = screen();
    const std::int32_t state = s.kit.entry_state;
    const bool mode3 = s.menu.mode == 3;
    // Under a modal window the remaining states neither draw nor read the pad, which leaves the
    // input to that window.
    if (card_element_state(s.menu.elements[CARD_MENU_MODAL]) != CARD_ELEMENT_FREE && !drawn_under_modal(state))
        return prim;
    if (state >= 0 && state <= CARD_LIST_ROWS) {
        prim = lines(prim, ot, xo, yo, {58, 61, 89});
        walk_listing();
        return prim;
    }
    if (state >= 235 && state <= 240) {
        // State 235 takes text 50 and state 240 takes text 79.
        prim = slot_prompt_at(carda_centred(prim, ot, k_failure_texts[state - 235], 144 - xo, -yo), ot, xo, yo, 14);
        slot_prompt_input();
        return prim;
    }
    switch (state) {
    case 233: prim = slot_prompt_at(lines(prim, ot, xo, yo, {87}), ot, xo, yo, 14); break;
    case 234:
        prim = card_menu_draw_choice_prompt(lines(prim, ot, xo, yo, {69, 85, 86}), ot, 144 - xo, 42 - yo);
        question(start_read);
        return prim;
    case 241: prim = slot_prompt_at(prim, ot, xo, yo, 0); break;
    case 242: {
        const bool new_file = carda().transfer.new_save_file != 0;
        prim = new_file ? lines(prim, ot, xo, yo, {74, 75}) : lines(prim, ot, xo, yo, {71, 74, 76});
        // The choice stands one 14-pixel line below the last text: at 28 after two lines, at 42
        // after three.
        prim = card_menu_draw_choice_prompt(prim, ot, 144 - xo, (new_file ? 28 : 42) - yo);
        question(send_or_exchange);
        return prim;
    }
    case 243:
        prim = carda_draw_progress_bar(ot, lines(prim, ot, xo, yo, {81, 61, 89}), xo, yo);
        if (s.menu.write_in_progress == 0) file_written();
        return prim;
    case 244:
        prim = carda_centred(lines(prim, ot, xo, yo, {73, 83, 61}), ot, 89, 144 - xo, 42 - yo);
        prim = carda_draw_progress_bar(ot, prim, xo, yo);
        if (s.menu.progress_active == 0) file_read();
        return prim;
    case 245: return notice(prim, ot, xo, yo, 16);
    case 246: prim = slot_prompt_at(lines(prim, ot, xo, yo, {33}), ot, xo, yo, 14); break;
    case 247:
        if (mode3) {
            // Mode 3 shows the notice once from here, then goes on in the card-full state.
            s.kit.entry_state = CARD_ENTRY_CARD_FULL;
            return notice(prim, ot, xo, yo, 16);
        }
        prim = lines(prim, ot, xo, yo, {1, 48, 49});
        if (carda_pressed(k_confirm)) back_to_slot_prompt();
        return prim;
    case 248:
    case 252: prim = slot_prompt_at(notice(prim, ot, xo, yo, 14), ot, xo, yo, 28); break;
    case 249:
        prim = mode3 ? slot_prompt_at(notice(prim, ot, xo, yo, 14), ot, xo, yo, 28)
                     : slot_prompt_at(lines(prim, ot, xo, yo, {90}), ot, xo, yo, 14);
        break;
    case 250:
        if (mode3) return notice(prim, ot, xo, yo, 16);
        prim = slot_prompt_at(lines(prim, ot, xo, yo, {1, 45}), ot, xo, yo, 28);
        break;
    case 251: return lines(prim, ot, xo, yo, {60});
    case 253: prim = slot_prompt_at(lines(prim, ot, xo, yo, {59}), ot, xo, yo, 14); break;
    case 255: return lines(prim, ot, xo, yo, {58, 61, 89});
    default: return prim;
    }
    // Reached by the states that break out of the switch with a slot prompt on screen; those that
    // return handle their own input or take none.
    slot_prompt_input();
    return prim;
}

std::uint8_t* carda_draw_slot_prompt(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    return carda_centred(prim, ot, 77, 144 - xo, -yo);
}

std::uint8_t* carda_draw_mode3_notice(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    return notice(prim, ot, xo, yo, 16);
}

void carda_apply_save_items(void) {
    CardaTransfer& t = carda().transfer;
    CardPetTransfer block{};
    if (!read_transfer(block)) return;
    // Kept for `carda_restore_active_record`, which may run after the work buffer has been filled
    // with another pet.
    t.saved_record_copy = block.pet;
    t.growth_delta = block.growth_delta;
    // Limits the count from the file, so a larger value reads no more than 50 rewards.
    const std::uint32_t rewards = std::min<std::uint32_t>(block.reward_count, k_max_rewards);
    for (std::uint32_t i = 0; i < rewards; ++i) {
        const std::uint8_t id = block.rewards[i];
        std::uint8_t& count = g_saved_game.layout.item_counts[id];
        // An item already at 99 is neither added nor shown in the list. At 98, the first of two
        // equal rewards counts and the second is passed over.
        if (count >= k_max_count) continue;
        ++count;
        if (t.received_item_count >= 0 && t.received_item_count < static_cast<std::int32_t>(sizeof t.received_item_ids))
            t.received_item_ids[t.received_item_count++] = id;
    }
}

void carda_restore_active_record(void) {
    PetRecord* pet = active_pet();
    if (pet == nullptr) return;
    *pet = carda().transfer.saved_record_copy;
    // The growth delta counts in whole experience points above the level byte.
    std::uint32_t progress;
    std::memcpy(&progress, &pet->progress, sizeof progress);
    // A delta of 3 adds 0x300, so 0x0A05 becomes 0x0D05 and the level byte 05 stays.
    progress += static_cast<std::uint32_t>(carda().transfer.growth_delta) * 256u;
    std::memcpy(&pet->progress, &progress, sizeof progress);
    // Called after the new progress is stored, because it gets just the slot number and not the
    // record.
    carda_field_services().apply_pet_level_ups(g_field_card_pet_slot);
}

void carda_store_active_record(void) {
    std::size_t size = 0;
    std::uint8_t* buffer = carda_save_buffer(carda().card, size);
    sov_native_cd_declare_buffer(buffer, size);
    cdrom_queue_read(k_pet_resource, buffer);
    // The transfer block may be filled in once the read is complete; an unfinished read could
    // still write over it.
    sov_native_cd_wait();
    sov_native_cd_forget_buffer(buffer);
    if (size >= CARD_PET_RESOURCE_BYTES) card_prepare_pet_transfer(buffer, active_pet());
}

void carda_open_item_list(void) {
    CardScreen& s = screen();
    for (std::int32_t i : {0, 3, 4, 5, 6, 7}) {
        CardMenuElement& e = s.menu.elements[i];
        // Frees the flow's windows but keeps their step bits. The list window is then reopened
        // with another draw function, so the flow panel no longer runs.
        card_element_set_state(e, CARD_ELEMENT_FREE, card_element_step(e));
    }
    services().set_menu_frame_style(32);
    carda_open_element(CARD_MENU_LIST, 32, 54, 256, 144, carda_draw_item_list);
    carda_open_element(2, 32, 26, 256, 16, carda_draw_item_list_header);
    // The item list scrolls with the same fields as the save listing and has to start from the
    // top.
    s.kit.scroll_y = s.kit.scroll_target_y = s.kit.scroll_frames = 0;
}

std::uint8_t* carda_draw_item_list(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    CardaScreen& c = carda();
    CardKit& k = kit();
    const std::int32_t count = c.transfer.received_item_count;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t y = i * 14 - k.scroll_y;
        // Skips rows outside the 144-pixel window. A 14-pixel row at -13 or at 143 still shows one
        // line.
        if (y < -13 || y > 143) continue;
        const std::uint8_t* name = card_menu_text(c.item_names, [](const void* t) { return t; },
                                                  c.transfer.received_item_ids[i]);
        prim = card_menu_field_text(prim, ot, name, CARD_COLOR_TEXT, 128 - xo, y - yo, CARD_ALIGN_CENTRE);
    }
    // No input during a scroll, so the target moves by one whole row at a time.
    if (k.scroll_frames != 0) return prim;
    if (carda_pressed(CARD_PAD_UP) && k.scroll_y > 0) {
        // Just the target changes here; `card_menu_smooth_scroll` brings `scroll_y` after it at
        // the end of the frame.
        k.scroll_target_y -= 14;
        k.scroll_frames = k_scroll_frames;
        services().play_sound(CARD_SOUND_CURSOR, 128);
    } else if (carda_pressed(CARD_PAD_DOWN) && count * 14 - k.scroll_y > k_list_height) {
        k.scroll_target_y += 14;
        k.scroll_frames = k_scroll_frames;
        services().play_sound(CARD_SOUND_CURSOR, 128);
    } else if (carda_pressed(k_confirm)) {
        services().play_sound(CARD_SOUND_ACCEPT, 128);
        card_menu_clear_elements(screen());
        services().restore_fade_target_with_duration(k_fade_frames);
    }
    return prim;
}

std::uint8_t* carda_draw_item_list_header(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    return carda_centred(prim, ot, 67, 128 - xo, -yo);
}

std::uint8_t* carda_draw_item_list_arrows(std::uint8_t* prim, u_long* ot) {
    const CardMenuElement& list = screen().menu.elements[CARD_MENU_LIST];
    // Called each frame whatever the list window shows, so it checks that the item list is the one
    // open.
    if (list.draw != carda_draw_item_list || card_element_state(list) != CARD_ELEMENT_OPEN) return prim;
    const CardKit& k = kit();
    // The same test as for Down in the list, so the arrow shows when there is more to scroll to.
    if (carda().transfer.received_item_count * 14 - k.scroll_y > k_list_height)
        prim = services().draw_scroll_arrow(prim, ot, 280, 190, 0);
    if (k.scroll_y > 0) prim = services().draw_scroll_arrow(prim, ot, 280, 62, 1);
    return prim;
}
