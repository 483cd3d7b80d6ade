/*
 * Interprets the card screens' step programs: each call runs the one-byte opcode under kit.step,
 * and its handler leaves the pointer in place to be called again, moves it on, steps it back for a
 * retry, or replaces it with another program or null. Transfers come in pairs: one opcode issues
 * the read or write and leaves the handle in regs.file_handle, and the next one polls the software
 * events and closes it. Retry counts live in regs between calls, so a program has to set them
 * before its transfers. During a directory scan kit.entry_state counts the rows filled; afterwards
 * it may hold a status code instead.
 */
#include "common/card_steps.h"

#include <cstring>

#include "card/card_host.h"
#include "common/card_events.h"
#include "common/card_listing.h"
#include "common/card_menu.h"
#include "common/card_screen_services.h"
#include "field/field_routines.h"
#include "overlays/secondary_entries.h"

namespace {

constexpr std::int32_t k_read_mode = 0x8001;
constexpr std::int32_t k_write_mode = 0x8002;
// The count is lowered before it is tested, so 5 means five attempts in all: four failures retry
// and the fifth gives up.
constexpr std::int32_t k_save_retries = 5;
constexpr std::int32_t k_load_retries = 16;
constexpr std::int32_t k_erase_attempts = 20;
constexpr std::int32_t k_sync_attempts = 20;
// The card layer answers a clear when it is issued, so a hardware event is either there at once or
// not coming; the console's unbounded loop would hang on a card that never answers.
constexpr std::int32_t k_hardware_polls = 16;
// An open that keeps failing ends as a card error after this many frames instead of forever.
constexpr std::int32_t k_header_open_frames = 20;
constexpr std::int32_t k_short_header_bytes = 128;

bool is_continue(const CardScreen& s) { return s.kind == CARD_SCREEN_CONTINUE; }

int default_first(const char* pattern, DIRENTRY* entry) { return sov_native_niki_first(pattern, entry); }
int default_next(DIRENTRY* entry) { return sov_native_niki_next(entry); }

// The initialisers are positional and must follow the field order of CardFileServices. Several
// neighbours, such as info, load and clear, have the same type, so swapping them would still
// compile.
constexpr CardFileServices k_card_folders = {
    sov_native_card_info,         sov_native_card_load,         sov_native_card_clear,
    sov_native_card_wait,         sov_native_card_open_libapi,  sov_native_card_close_libapi,
    sov_native_card_read_libapi,  sov_native_card_write_libapi, sov_native_card_erase_libapi,
    default_first,                default_next,                 sov_native_niki_card_type,
    sov_native_card_mcx_sync,     sov_native_card_peek,
};
const CardFileServices* s_files = &k_card_folders;

// Numbers the screen's programs for containing_list and returns null past the last, which ends its
// loop. A program that is not listed here never runs, since card_current_opcode answers -1 for it.
const CardProgram* program_list(const CardScreen& s, std::size_t i) {
    const CardProgram* lists[] = {&s.programs.initial_scan, &s.programs.idle,      &s.programs.rescan,
                                  &s.programs.card_info,    &s.programs.read_selected_header,
                                  &s.programs.read_save,    &s.programs.read_saved_copy, &s.programs.write_save};
    return i < sizeof lists / sizeof lists[0] ? lists[i] : nullptr;
}

// The list holding the program pointer, so that no opcode is read past the end of its list.
const CardProgram* containing_list(const CardScreen& s) {
    // The end of a list is exclusive: a pointer that has advanced past the last byte belongs to no
    // list, and the program stalls there instead of running whatever follows in memory.
    const std::uint8_t* at = s.kit.step;
    for (std::size_t i = 0; const CardProgram* p = program_list(s, i); ++i)
        if (p->bytes != nullptr && at >= p->bytes && at < p->bytes + p->size) return p;
    return nullptr;
}

// Any value but 1 counts as slot 0, which keeps the index into kit.entries and the digit in the
// path within the two slots.
std::int32_t slot_of(const CardScreen& s) { return s.kit.slot == 1 ? 1 : 0; }
// The card calls take a channel, not a slot: slot 0 gives 0 and slot 1 gives 16.
int channel_of(const CardScreen& s) { return slot_of(s) * 16; }
void wait_card(const CardScreen& s) { s_files->wait(slot_of(s)); }

bool erase_with_attempts(const char* path) {
    for (std::int32_t i = 0; i < k_erase_attempts; ++i)
        if (s_files->erase(path)) return true;
    return false;
}

// The handle is set to -1 at once, so that a later step cannot take a closed handle for an open
// one.
void close_file(CardScreen& s) {
    s_files->close(s.regs.file_handle);
    s.regs.file_handle = -1;
}

// Opcodes carry no operands, so the next step is the next byte.
void advance(CardScreen& s) { ++s.kit.step; }

// Leaves the program pointer alone: a caller that does not move it on meets the same opcode at the
// next call. The selection status is put back so that a header read earlier no longer counts as
// read.
std::int32_t card_error(CardScreen& s) {
    s.kit.selection_status = CARD_SELECTION_READING_HEADER;
    s.kit.entry_state = CARD_ENTRY_CARD_ERROR;
    return CARD_RESULT_FAILED;
}

// A failed transfer counts against the retries; a count that was never set gives up at once rather
// than retrying for ever.
bool retries_left(CardScreen& s) { return --s.regs.retry_count > 0; }

// Unlike the status dialog this one has no default, so without the hook the program just stops.
// The pointer is cleared after the hook, so a program started inside the hook would be dropped.
void second_dialog(CardScreen& s, std::int32_t message) {
    if (s.hooks.second_dialog) s.hooks.second_dialog(s, message);
    s.kit.step = nullptr;
}

void give_up(CardScreen& s, bool second, std::int32_t message) {
    if (second)
        second_dialog(s, message);
    else
        card_open_status_dialog(s, message);
}

// Runs at each attempt, so a retry measures its progress from a new start tick.
void begin_progress(CardScreen& s) {
    s.kit.progress_bar_active = 1;
    s.menu.progress_start_tick = card_screen_services().frames();
}

// Opcodes 19 and 27: one whole-save read, retried from this step.
std::int32_t read_save(CardScreen& s, bool second) {
    s.menu.progress_active = 1;
    begin_progress(s);
    wait_card(s);
    s.regs.file_handle = s_files->open(s.kit.selected_save_path, k_read_mode);
    // Events still pending from an earlier operation must go before the read is issued, or the
    // poll step would take one of them for this read's answer.
    clear_software_card_events(s.kit);
    wait_card(s);
    // Anything but -1 only means that the read was accepted. The outcome arrives as an event, so
    // the handle stays open for poll_save_read to close.
    if (s_files->read(s.regs.file_handle, &card_screen_save(s), SOV_CARD_SAVE_SIZE) != -1) {
        advance(s);
        return CARD_RESULT_CONTINUE;
    }
    close_file(s);
    // While retries remain the pointer stays on this opcode, and the next call opens the file
    // again. Otherwise the dialog clears the pointer and ends the program.
    if (!retries_left(s)) give_up(s, second, 1);
    return CARD_RESULT_CONTINUE;
}

// Opcodes 20 and 28: the read's answer; a failure goes back to the read step.
std::int32_t poll_save_read(CardScreen& s, bool second) {
    const std::int32_t event = poll_software_card_events(s.kit);
    if (event == CARD_EVENT_NONE) return CARD_RESULT_CONTINUE;
    if (event == CARD_EVENT_IO_END) {
        advance(s);
        // Only progress_active ends on success; progress_bar_active is left set here and is
        // cleared only when the retries run out.
        s.menu.progress_active = 0;
        close_file(s);
        return CARD_RESULT_CONTINUE;
    }
    close_file(s);
    if (retries_left(s)) {
        // Going back one byte reaches the read only if its opcode stands directly before this one
        // in the program.
        --s.kit.step;
        return CARD_RESULT_CONTINUE;
    }
    s.kit.progress_bar_active = 0;
    give_up(s, second, 1);
    return CARD_RESULT_CONTINUE;
}

// Opcode 25. The card layer replaces a whole file in one step, so the complete new save is written
// over the old one: at every moment the card holds the old save or the new one, whatever the room
// on the card, and a write that fails for good leaves the old save as it was.
std::int32_t write_save(CardScreen& s) {
    wait_card(s);
    s.regs.file_handle = s_files->open(s.kit.selected_save_path, k_write_mode);
    // A failed open and a refused write both cost one retry, but only after a successful open is
    // there a handle to close.
    if (s.regs.file_handle != -1) {
        clear_software_card_events(s.kit);
        begin_progress(s);
        wait_card(s);
        if (s_files->write(s.regs.file_handle, &card_screen_save(s), SOV_CARD_SAVE_SIZE) != -1) {
            advance(s);
            return CARD_RESULT_CONTINUE;
        }
        close_file(s);
    }
    // The count is shared with poll_write: two failed opens and three failed answers together use
    // up the five attempts.
    if (!retries_left(s)) second_dialog(s, 0);
    return CARD_RESULT_CONTINUE;
}

// Opcode 26: the write's answer; a failure goes back to the write step.
std::int32_t poll_write(CardScreen& s) {
    const std::int32_t event = poll_software_card_events(s.kit);
    if (event == CARD_EVENT_NONE) return CARD_RESULT_CONTINUE;
    // Closed whatever the answer, because a retry goes through the write step, which opens the
    // file anew.
    close_file(s);
    if (event == CARD_EVENT_IO_END) {
        advance(s);
        s.menu.write_in_progress = 0;
        return CARD_RESULT_CONTINUE;
    }
    if (retries_left(s)) {
        // As with the reads, the write opcode must stand directly before this one.
        --s.kit.step;
        return CARD_RESULT_CONTINUE;
    }
    s.kit.progress_bar_active = 0;
    second_dialog(s, 0);
    return CARD_RESULT_CONTINUE;
}

// Tries the open once per call and keeps the number of failures in regs, so that the screen goes
// on running between attempts. The first 19 failures return with the pointer unmoved; the
// twentieth reports a card error.
std::int32_t read_header(CardScreen& s) {
    s.kit.io_busy = 1;
    s.kit.selection_status = CARD_SELECTION_READING_HEADER;
    wait_card(s);
    s.regs.file_handle = s_files->open(s.kit.selected_save_path, k_read_mode);
    if (s.regs.file_handle == -1) {
        if (++s.regs.header_open_attempts < k_header_open_frames) return CARD_RESULT_CONTINUE;
        s.regs.header_open_attempts = 0;
        s.kit.io_busy = 0;
        return card_error(s);
    }
    // A successful open ends the run of failures, so the next header starts with the full
    // allowance.
    s.regs.header_open_attempts = 0;
    clear_software_card_events(s.kit);
    wait_card(s);
    // Only entries marked as extended get the longer read; the others stop after the first 128
    // bytes.
    const std::int32_t bytes = s.kit.selected_entry_extended ? CARD_HEADER_READ_BYTES : k_short_header_bytes;
    if (s_files->read(s.regs.file_handle, card_screen_header(s), bytes) != -1) {
        advance(s);
        return CARD_RESULT_CONTINUE;
    }
    close_file(s);
    return CARD_RESULT_CONTINUE;
}

// A failed header read is not retried on its own. The entry state goes back to unread and the scan
// starts over, so the list is built again from what the card now holds.
std::int32_t header_read_failed(CardScreen& s) {
    s.kit.io_busy = 0;
    close_file(s);
    s.kit.entry_state = CARD_ENTRY_UNREAD;
    card_start_program(s, s.programs.initial_scan);
    return CARD_RESULT_CONTINUE;
}

// The partner hero screen needs two calls to finish: the first takes the event, clears io_busy and
// closes the file, and the second finds io_busy at 0 and moves on. The other screens do both in
// one call.
std::int32_t poll_header_read(CardScreen& s) {
    if (s.kind == CARD_SCREEN_PARTNER_HERO) {
        if (s.kit.io_busy == 0) {
            advance(s);
            return CARD_RESULT_CONTINUE;
        }
        const std::int32_t event = poll_software_card_events(s.kit);
        if (event == CARD_EVENT_NONE) return CARD_RESULT_CONTINUE;
        if (event != CARD_EVENT_IO_END) return header_read_failed(s);
        s.kit.io_busy = 0;
        s.kit.selection_status = CARD_SELECTION_HEADER_READ;
        close_file(s);
        return CARD_RESULT_CONTINUE;
    }
    const std::int32_t event = poll_software_card_events(s.kit);
    if (event == CARD_EVENT_NONE) return CARD_RESULT_CONTINUE;
    if (event != CARD_EVENT_IO_END) return header_read_failed(s);
    s.kit.io_busy = 0;
    advance(s);
    s.kit.selection_status = CARD_SELECTION_HEADER_READ;
    close_file(s);
    return CARD_RESULT_CONTINUE;
}

// Issues the load again while the pointer stays on the poll step, so the next poll waits for the
// new answer. Neither retry count is reset here, which is what bounds the reloads.
void reload_card(CardScreen& s) {
    wait_card(s);
    s_files->clear(channel_of(s));
    // On this screen, events left by the clear are dropped before the load goes out, so that they
    // are not read as the load's answer.
    if (s.kind == CARD_SCREEN_IN_GAME_SAVE) clear_software_card_events(s.kit);
    wait_card(s);
    s_files->load(channel_of(s));
}

// Errors and new-card events use separate counts, both set to 16 by the load opcode. Each allows
// 15 reloads; the sixteenth event of its kind gives up.
std::int32_t poll_card_load(CardScreen& s) {
    const std::int32_t event = poll_software_card_events(s.kit);
    switch (event) {
    case CARD_EVENT_IO_END:
        advance(s);
        return CARD_RESULT_CONTINUE;
    case CARD_EVENT_ERROR:
    case CARD_EVENT_TIMEOUT:
        if (--s.regs.load_error_retries <= 0) return card_error(s);
        reload_card(s);
        return CARD_RESULT_CONTINUE;
    case CARD_EVENT_NEW_CARD:
        if (--s.regs.new_card_retries <= 0) {
            s.kit.entry_state = CARD_ENTRY_NEW_CARD_EXHAUSTED;
            // Giving up on a new card switches to the idle program, whereas giving up on errors
            // leaves the pointer on this step.
            card_start_program(s, s.programs.idle);
            return CARD_RESULT_NO_CARD;
        }
        reload_card(s);
        return CARD_RESULT_CONTINUE;
    default:
        return CARD_RESULT_CONTINUE;
    }
}

std::int32_t wait_software_event(CardScreen& s) {
    switch (poll_software_card_events(s.kit)) {
    case CARD_EVENT_IO_END:
        advance(s);
        return CARD_RESULT_CONTINUE;
    case CARD_EVENT_ERROR:
    case CARD_EVENT_TIMEOUT:
        if (is_continue(s) || s.kind == CARD_SCREEN_IN_GAME_SAVE) card_menu_deactivate_primary_element(s);
        card_error(s);
        // The step moves on even after an error, so the program does not wait for a second event;
        // the driver learns of the failure from the result code.
        advance(s);
        return CARD_RESULT_FAILED;
    case CARD_EVENT_NEW_CARD:
        // The ranks describe the files of the card that was there before, so they are dropped
        // before the new card is scanned.
        card_reset_entry_ranks(s.kit);
        s.kit.entry_state = CARD_ENTRY_UNREAD;
        card_start_program(s, s.programs.initial_scan);
        return CARD_RESULT_CONTINUE;
    default:
        return CARD_RESULT_CONTINUE;
    }
}

// With `any` set, the first event of whatever kind completes the step; without it, an event other
// than the end of I/O is a card error. Silence through all 16 polls is an error in both cases.
std::int32_t wait_hardware_event(CardScreen& s, bool any) {
    for (std::int32_t i = 0; i < k_hardware_polls; ++i) {
        const std::int32_t event = poll_hardware_card_events(s.kit);
        if (event == CARD_EVENT_NONE) continue;
        if (!any && event != CARD_EVENT_IO_END) return card_error(s);
        advance(s);
        return CARD_RESULT_CONTINUE;
    }
    return card_error(s);
}

// Lists the whole directory within one call. The first file goes to row 0 here, and
// card_scan_next_entry adds the rest and decides what the screen selects or reports.
std::int32_t scan_directory(CardScreen& s) {
    // This has to come before the listing, or the placeholder files would take up rows.
    card_erase_placeholder_files(s.kit);
    s.kit.entry_scan_active = 1;
    s.kit.selected_row = s.kit.scroll_y = s.kit.scroll_target_y = s.kit.scroll_frames = 0;
    s.kit.entry_state = 0;
    char pattern[] = "bu00:*";
    // Adding the slot to the digit turns "bu00:*" into "bu10:*" for slot 1.
    pattern[2] = static_cast<char>(pattern[2] + slot_of(s));
    DIRENTRY& first = s.kit.entries[slot_of(s)][0];
    const std::int32_t listed = card_list_first_entry(s.kit, pattern, &first);
    if (listed == CARD_LISTING_FAILED) return card_listing_failed(s);
    if (listed == CARD_LISTING_EMPTY) {
        s.kit.step = nullptr;
        s.kit.entry_state = CARD_ENTRY_NOTHING_LISTED;
        s.kit.entry_scan_active = 0;
        return CARD_RESULT_FINISHED;
    }
    if (!is_continue(s)) {
        // The buffer is zeroed and longer than the directory's name field, so a name that fills
        // its field still ends in a terminator.
        char name[CARD_LIST_ROWS + 1] = {};
        std::memcpy(name, first.name, sizeof first.name);
        card_screen_services().flag_known_save(name);
    }
    // Row 0 is filled, so the count of files, which is also the index of the next free row,
    // becomes 1.
    s.kit.entry_state = 1;
    advance(s);
    // With row 0 taken, at most 19 more files are stored; the next call finds the table full and
    // ends the scan.
    std::int32_t i = 0;
    while (i < CARD_LIST_ROWS && card_scan_next_entry(s, slot_of(s)) != 0) ++i;
    if (i == CARD_LIST_ROWS) return CARD_RESULT_CONTINUE;
    // This overrides the row that the end of the scan chose by rank.
    if (s.menu.mode != 0) s.kit.selected_row = 0;
    s.kit.entry_scan_active = 0;
    // These two states mean that no entry is on offer, so there is nothing to commit.
    if (s.kit.entry_state != CARD_ENTRY_NOTHING_LISTED && s.kit.entry_state != CARD_ENTRY_CARD_FULL)
        card_menu_commit_selected_entry(s.kit);
    return CARD_RESULT_CONTINUE;
}

// Waits inside the call, for up to 20 attempts, until the card reports type 1. A card that never
// does and a sync whose second result word is not 0 both end in message 3.
std::int32_t pocketstation_sync(CardScreen& s) {
    for (std::int32_t i = 0; i < k_sync_attempts; ++i) {
        if (s_files->card_type(channel_of(s)) == 1) {
            int result[2] = {};
            s_files->mcx_sync(0, 0, result);
            if (result[1] == 0)
                advance(s);
            else
                card_open_status_dialog(s, 3);
            return CARD_RESULT_CONTINUE;
        }
        if (s.kind == CARD_SCREEN_ITEM_EXCHANGE)
            card_screen_services().time_wait(0);
        else
            card_screen_services().time_wait_menu(0);
    }
    card_open_status_dialog(s, 3);
    return CARD_RESULT_CONTINUE;
}

std::int32_t erase_selected(CardScreen& s) {
    const std::int32_t row = s.kit.selected_row;
    // A row outside the table skips the erase, but the program still moves on.
    if (row >= 0 && row < CARD_LIST_ROWS) {
        char path[CARD_PATH_BYTES];
        const DIRENTRY& e = s.kit.entries[slot_of(s)][row];
        card_slot_path(path, slot_of(s), e.name, sizeof e.name);
        if (s.kind == CARD_SCREEN_ITEM_EXCHANGE) wait_card(s);
        // The outcome is not used: the step advances whether or not one of the attempts succeeded.
        erase_with_attempts(path);
    }
    advance(s);
    return CARD_RESULT_CONTINUE;
}

// The item exchange's and partner hero's own opcodes; the continue screen stalls on them.
bool transfer_opcode(std::int32_t op) {
    return op == CARD_STEP_ERASE_SELECTED || (op >= CARD_STEP_WRITE_TEMP_SAVE && op <= CARD_STEP_POLL_SAVED_COPY_READ);
}

}  // namespace

// The reference is to the table in use at this moment; one kept by a caller does not follow a
// later replacement.
const CardFileServices& card_file_services(void) { return *s_files; }

// Only the pointer is stored, so the caller's table must live as long as it is in use.
void card_set_file_services(const CardFileServices* services) { s_files = services ? services : &k_card_folders; }

// For slot 1 and the name "ABC" the result is "bu10:ABC". Copying stops at the name's terminator
// or after `bytes` characters, so a name without a terminator is allowed. The caller must keep
// `bytes` to CARD_PATH_BYTES - 6 or less, leaving room for the five-character prefix and the final
// zero.
void card_slot_path(char (&out)[CARD_PATH_BYTES], std::int32_t slot, const char* name, std::size_t bytes) {
    std::memset(out, 0, sizeof out);
    std::memcpy(out, "bu00:", 5);
    out[2] = static_cast<char>(out[2] + (slot == 1 ? 1 : 0));
    std::size_t n = 0;
    while (n < bytes && name[n] != '\0') ++n;
    std::memcpy(out + 5, name, n);
}

// Only the pointer changes. Retry counts and entry state carry over, so a program that needs fresh
// ones must set them itself.
void card_start_program(CardScreen& screen, const CardProgram& program) {
    screen.kit.step = program.size > 0 ? program.bytes : nullptr;
}

std::int32_t card_current_opcode(const CardScreen& screen) {
    return containing_list(screen) ? *screen.kit.step : -1;
}

void card_open_status_dialog(CardScreen& screen, std::int32_t message) {
    if (screen.hooks.status_dialog)
        screen.hooks.status_dialog(screen, message);
    else
        card_menu_open_status_dialog(screen, message);
    // Cleared last and for both kinds of dialog, so no card step runs until a program is started
    // again.
    screen.kit.step = nullptr;
}

std::int32_t card_advance_load_sequence(CardScreen& s) {
    // A stopped program answers CONTINUE, not FINISHED, so the driver is not told of an end that
    // it did not reach.
    if (s.kit.step == nullptr) return CARD_RESULT_CONTINUE;
    const std::int32_t op = card_current_opcode(s);
    // The pointer does not move in either case, so the program stands still until another one is
    // started.
    if (op < 0 || (is_continue(s) && transfer_opcode(op))) return CARD_RESULT_CONTINUE;
    return card_run_step(s, op);
}

std::int32_t card_run_step(CardScreen& s, std::int32_t op) {
    switch (op) {
    // The pointer stays on this byte, so further calls keep answering FINISHED until the driver
    // starts another program.
    case CARD_STEP_END:
        s.menu.write_in_progress = 0;
        return CARD_RESULT_FINISHED;
    case CARD_STEP_CARD_INFO:
        wait_card(s);
        s_files->info(channel_of(s));
        advance(s);
        // ISSUED tells the driver that a request has gone out; its answer is collected by a later
        // wait or poll opcode.
        return CARD_RESULT_ISSUED;
    case CARD_STEP_WAIT_SOFTWARE_EVENT: return wait_software_event(s);
    case CARD_STEP_CLEAR_SOFTWARE_EVENTS:
        clear_software_card_events(s.kit);
        advance(s);
        return CARD_RESULT_CONTINUE;
    case CARD_STEP_WAIT_HARDWARE_EVENT: return wait_hardware_event(s, false);
    case CARD_STEP_CLEAR_HARDWARE_EVENTS:
        clear_hardware_card_events(s.kit);
        advance(s);
        return CARD_RESULT_CONTINUE;
    case CARD_STEP_SCAN_DIRECTORY: return scan_directory(s);
    case CARD_STEP_CARD_CLEAR:
        wait_card(s);
        s_files->clear(channel_of(s));
        advance(s);
        return CARD_RESULT_ISSUED;
    case CARD_STEP_CARD_LOAD:
        wait_card(s);
        s_files->load(channel_of(s));
        s.regs.new_card_retries = k_load_retries;
        s.regs.load_error_retries = k_load_retries;
        advance(s);
        return CARD_RESULT_ISSUED;
    case CARD_STEP_ERASE_SELECTED: return erase_selected(s);
    case CARD_STEP_POLL_CARD_LOAD: return poll_card_load(s);
    case CARD_STEP_WAIT_ANY_HARDWARE_EVENT: return wait_hardware_event(s, true);
    case CARD_STEP_READ_HEADER: return read_header(s);
    case CARD_STEP_POLL_HEADER_READ: return poll_header_read(s);
    case CARD_STEP_READ_SAVE: return read_save(s, false);
    case CARD_STEP_POLL_SAVE_READ: return poll_save_read(s, false);
    case CARD_STEP_POCKETSTATION_SYNC: return pocketstation_sync(s);
    case CARD_STEP_WRITE_TEMP_SAVE: return write_save(s);
    case CARD_STEP_POLL_WRITE_AND_REPLACE: return poll_write(s);
    case CARD_STEP_READ_SAVED_COPY: return read_save(s, true);
    case CARD_STEP_POLL_SAVED_COPY_READ: return poll_save_read(s, true);
    case CARD_STEP_SET_RETRIES:
        // Save reads and writes draw on this one count, so a program with several transfers needs
        // this opcode before each of them for a full five attempts.
        s.regs.retry_count = k_save_retries;
        advance(s);
        return CARD_RESULT_CONTINUE;
    default:
        // Bytes outside the table stall the program until the screen replaces it.
        return CARD_RESULT_CONTINUE;
    }
}

// A zero from `first` does not tell an empty card from an unreadable one, so the event decides.
// The earlier clear matters here: an old error event would make an empty card look unreadable.
std::int32_t card_list_first_entry(CardKit& kit, const char* pattern, DIRENTRY* entry) {
    clear_software_card_events(kit);
    if (s_files->first(pattern, entry) != 0) return CARD_LISTING_FOUND;
    return poll_software_card_events(kit) == CARD_EVENT_ERROR ? CARD_LISTING_FAILED : CARD_LISTING_EMPTY;
}

std::int32_t card_listing_failed(CardScreen& s) {
    s.kit.step = nullptr;
    s.kit.entry_state = CARD_ENTRY_ACCESS_FAILED;
    s.kit.entry_scan_active = 0;
    s.kit.selection_status = CARD_SELECTION_READING_HEADER;
    s.regs.has_free_space = 0;
    return CARD_RESULT_FINISHED;
}

std::int32_t card_scan_next_entry(CardScreen& s, std::int32_t slot) {
    slot = slot == 1 ? 1 : 0;
    // A slot's table holds 20 rows; a directory that goes on is treated as ended there.
    if (s.kit.entry_state >= 0 && s.kit.entry_state < CARD_LIST_ROWS) {
        // The entry state is the index of the next free row, and it goes up only after a file has
        // been stored there.
        DIRENTRY& row = s.kit.entries[slot][s.kit.entry_state];
        if (s_files->next(&row) != 0) {
            if (!is_continue(s)) {
                char name[CARD_LIST_ROWS + 1] = {};
                std::memcpy(name, row.name, sizeof row.name);
                card_screen_services().flag_known_save(name);
            }
            ++s.kit.entry_state;
            return 1;
        }
    }
    // From here on the directory has ended or the table is full, and the rest settles the
    // selection.
    card_screen_services().reset_input_repeat();
    const bool known = card_has_known_entry_type(s.kit) != 0;
    // The continue screen, and any screen in mode 0, needs a known kind of entry; without one the
    // list counts as empty even if other files were found.
    if ((is_continue(s) || s.menu.mode == 0) && !known) {
        s.kit.entry_state = CARD_ENTRY_NOTHING_LISTED;
        return 0;
    }
    if (!is_continue(s)) {
        s.regs.has_free_space = 0;
        // The listed files reach the block limit, so no room is left. With a known entry the
        // ranked row is selected; without one the state becomes CARD_ENTRY_CARD_FULL, which
        // replaces the file count.
        if (s.kit.entry_state > 0 && card_entry_blocks_reach_limit(s.kit)) {
            const std::int32_t row = card_rank_entries(s.kit);
            if (known) {
                s.kit.selected_row = row;
                card_menu_scroll_to_selection(s);
            } else {
                s.kit.entry_state = CARD_ENTRY_CARD_FULL;
                s.kit.entry_value_limit = 0;
            }
            return 0;
        }
        s.regs.has_free_space = 1;
    }
    // Ranking runs even when no entry is known. Its row is then ignored and the selection goes to
    // the top.
    const std::int32_t row = card_rank_entries(s.kit);
    if (known) {
        s.kit.selected_row = row;
        card_menu_scroll_to_selection(s);
        return 0;
    }
    s.kit.selected_row = 0;
    card_menu_scroll_to_selection(s);
    s.kit.entry_value_limit = 0;
    return 0;
}
