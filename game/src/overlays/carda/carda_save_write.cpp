// Opcodes 11 to 13: writing a save so that the card never lacks a good copy of it. The save goes
// to the card with its finished title in one write, is read back and checked, and only then may the
// old save go. With room on the card the new save is written to the temporary file, takes its final
// name and then the old save is erased; a failure up to the rename leaves the old save untouched.
// Without room for a second file the old file is rewritten in that one write (the card layer
// replaces a file whole) and then takes its final name: the old save is never erased first.
#include <cstring>

#include "common/card_events.h"
#include "common/card_menu_private.h"
#include "common/card_names.h"
#include "common/card_save_file.h"
#include "common/card_screen_services.h"
#include "overlays/carda/carda_steps.h"

namespace {

constexpr std::int32_t k_create_two_blocks = 0x20200;
constexpr std::int32_t k_write_mode = 0x8002;
constexpr std::int32_t k_attempts = 20;
constexpr std::int32_t k_serial_digits = 5;
// The header, the saved game, its checksum and its magic.
constexpr std::size_t k_compared_bytes = offsetof(SaveFile, magic) + sizeof(std::int32_t);

const CardFileServices& files() { return card_file_services(); }
const CardaCardServices& card_services() { return carda_card_services(); }

const DIRENTRY* selected_row(const CardaCard& c) {
    const CardKit& kit = c.screen.kit;
    if (kit.selected_row < 0 || kit.selected_row >= CARD_LIST_ROWS) return nullptr;
    return &kit.entries[kit.slot == 1 ? 1 : 0][kit.selected_row];
}

// Whether the selected row is a file on the card (not the new-save row).
bool replaces_a_file(const CardaCard& c) {
    const DIRENTRY* row = selected_row(c);
    return row != nullptr && !card_name_has_prefix(row->name, c.screen.kit.names.new_save_prefix,
                                                   CARD_NEW_SAVE_COMPARED);
}

bool cleared(CardaCard& c) { return c.hooks.is_cleared_game_save && c.hooks.is_cleared_game_save(c) == 1; }

// bu0N: + the save prefix + the next serial in hexadecimal + '+' or '-' + the row's number.
void final_name(CardaCard& c, char (&out)[CARD_PATH_BYTES]) {
    const CardKit& kit = c.screen.kit;
    carda_slot_path(c, out, kit.names.save_prefix, CARD_PREFIX_COMPARED);
    std::size_t at = std::strlen(out);
    char serial[k_serial_digits + 1];
    format_hex(serial, static_cast<std::uint32_t>(kit.entry_value_limit), k_serial_digits);
    const std::size_t digits = std::strlen(serial);
    std::memcpy(out + at, serial, digits);
    at += digits;
    out[at++] = cleared(c) ? '+' : '-';
    const std::int32_t row = kit.selected_row >= 0 && kit.selected_row < CARD_LIST_ROWS ? kit.selected_row : 0;
    out[at++] = static_cast<char>('0' + (kit.entry_suffix_values[row] & 0xFF));
    out[at] = '\0';
}

bool rename(const char* from, const char* to) {
    for (std::int32_t i = 0; i < k_attempts; ++i)
        if (card_services().rename(from, to)) return true;
    return false;
}

// Reads the written file back without events and without the mods: it must be the save that was
// written, whole and valid, before anything that held the old save is let go.
bool written_save_checks_out(CardaCard& c, const char* path) {
    std::size_t size = 0;
    const std::uint8_t* save = carda_save_buffer(c, size);
    if (size < SOV_CARD_SAVE_SIZE) return false;
    std::uint8_t back[SOV_CARD_SAVE_SIZE];
    if (files().peek(path, back, SOV_CARD_SAVE_SIZE) != SOV_CARD_SAVE_SIZE) return false;
    // The bytes behind the magic carry the mods' blocks, which the card layer adds to its copy.
    return validate_save_file(back) == 1 && std::memcmp(back, save, k_compared_bytes) == 0;
}

void give_up(CardaCard& c) {
    carda_discard_events(c);
    carda_status_dialog(c, 0);
}

}  // namespace

std::int32_t carda_create_temp_save(CardaCard& c) {
    CardScreen& s = c.screen;
    c.write_in_place = s.regs.has_free_space == 0 && replaces_a_file(c) ? 1 : 0;
    if (c.write_in_place) {
        std::memcpy(c.temp_save_path, s.kit.selected_save_path, CARD_PATH_BYTES);
        carda_advance(c);
        return CARD_RESULT_CONTINUE;
    }
    char path[CARD_PATH_BYTES];
    carda_slot_path(c, path, s.kit.names.save_dummy, CARD_DUMMY_NAME_BYTES);
    carda_wait_card(c);
    const int handle = files().open(path, k_create_two_blocks);
    if (handle != -1) {
        files().close(handle);
        std::memcpy(c.temp_save_path, path, CARD_PATH_BYTES);
        carda_advance(c);
        return CARD_RESULT_CONTINUE;
    }
    if (--s.regs.retry_count <= 0) give_up(c);
    return CARD_RESULT_CONTINUE;
}

std::int32_t carda_write_temp_save(CardaCard& c) {
    CardScreen& s = c.screen;
    carda_wait_card(c);
    s.regs.file_handle = files().open(c.temp_save_path, k_write_mode);
    clear_software_card_events(s.kit);
    s.kit.progress_bar_active = 1;
    s.menu.progress_start_tick = card_screen_services().frames();
    carda_wait_card(c);
    std::size_t size = 0;
    std::uint8_t* save = carda_save_buffer(c, size);
    // The file carries its finished title from the first byte on, so no later step can leave a save
    // on the card whose bytes do not match its checksum.
    if (c.title_template != nullptr && size >= sizeof(SaveFileHeader))
        restore_save_title(save, c.title_template, cleared(c));
    if (s.regs.file_handle != -1 && size >= SOV_CARD_SAVE_SIZE &&
        files().write(s.regs.file_handle, save, SOV_CARD_SAVE_SIZE) != -1) {
        carda_advance(c);
        return CARD_RESULT_CONTINUE;
    }
    carda_close_file(c);
    if (!c.write_in_place) carda_erase(c.temp_save_path);
    if (--s.regs.retry_count > 0) {
        carda_step_back(c, 1);
        return CARD_RESULT_CONTINUE;
    }
    give_up(c);
    return CARD_RESULT_CONTINUE;
}

std::int32_t carda_write_failed(CardaCard& c) {
    CardScreen& s = c.screen;
    carda_close_file(c);
    if (!c.write_in_place) carda_erase(c.temp_save_path);
    if (--s.regs.retry_count > 0) {
        carda_step_back(c, 2);
        return CARD_RESULT_CONTINUE;
    }
    give_up(c);
    s.kit.progress_bar_active = 0;
    s.menu.progress_start_tick = card_screen_services().frames();
    return CARD_RESULT_CONTINUE;
}

std::int32_t carda_poll_temp_save_write(CardaCard& c) {
    CardScreen& s = c.screen;
    const std::int32_t event = poll_software_card_events(s.kit);
    if (event == CARD_EVENT_NONE) return CARD_RESULT_CONTINUE;
    carda_close_file(c);
    if (event != CARD_EVENT_IO_END || !written_save_checks_out(c, c.temp_save_path)) return carda_write_failed(c);
    char target[CARD_PATH_BYTES];
    final_name(c, target);
    carda_wait_card(c);
    if (c.write_in_place) {
        // The new save is already whole under the old name; a failed rename only keeps that name.
        rename(c.temp_save_path, target);
    } else {
        // Under the temporary name the next scan would erase it: it is saved once it has its name.
        if (!rename(c.temp_save_path, target)) return carda_write_failed(c);
        // An old save that cannot be erased stays beside the new one.
        if (replaces_a_file(c) && std::strcmp(s.kit.selected_save_path, target) != 0)
            carda_erase(s.kit.selected_save_path);
        carda_discard_events(c);
    }
    carda_advance(c);
    s.menu.write_in_progress = 0;
    s.kit.entry_state = CARD_ENTRY_UNREAD;
    card_start_program(s, s.programs.initial_scan);
    return CARD_RESULT_CONTINUE;
}
