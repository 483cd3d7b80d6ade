// The PocketStation file steps and the sync. This platform has no PocketStation: its services stop
// the field when a step reaches them, so these steps only carry the screen's own logic that far.
#include <cstring>

#include "common/card_events.h"
#include "common/card_screen_services.h"
#include "overlays/carda/carda_steps.h"

namespace {

// The upper half is the number of blocks to reserve. A card block is 8192 bytes, so 6 blocks hold
// 49152 bytes, which is k_file_bytes (0xC000); change the two together.
constexpr std::int32_t k_create_six_blocks = 0x60200;
constexpr std::int32_t k_write_mode = 0x8002;
constexpr std::int32_t k_attempts = 20;
constexpr std::int32_t k_file_bytes = 0xC000;
// Reaches past the 768-byte header and the 184-byte CardPetTransfer, which end at byte 952.
constexpr std::int32_t k_prefix_bytes = 1024;
constexpr std::int32_t k_sync_attempts = 20;
constexpr std::int32_t k_type_polls = 120;
// An answer on this poll of an attempt ends the attempt without a sync.
constexpr std::int32_t k_skipped_poll = 21;
constexpr int k_sectors_per_block = 64;

const CardFileServices& files() { return card_file_services(); }



// Counts the failure that has just happened, so a count of 3 gives two more tries: 3 to 2 and 2 to
// 1 return true, 1 to 0 returns false. Call it once per failure.
bool retry(CardaCard& c) { return --c.screen.regs.retry_count > 0; }

bool is_new_save_row(const CardaCard& c) {
    const CardKit& kit = c.screen.kit;
    if (kit.selected_row < 0 || kit.selected_row >= CARD_LIST_ROWS) return false;
    // Only the first CARD_NEW_SAVE_COMPARED characters decide, so whatever follows them in the
    // row's name is ignored. Every slot value other than 1 reads list 0.
    return std::strncmp(kit.entries[kit.slot == 1 ? 1 : 0][kit.selected_row].name,
                        reinterpret_cast<const char*>(kit.names.new_save_prefix), CARD_NEW_SAVE_COMPARED) == 0;
}

// Takes a missing handle, a buffer shorter than `bytes` and a refused write as one failure. True
// means only that the write was accepted; its outcome arrives as a card event in the polling step.
bool write_file(CardaCard& c, std::int32_t bytes) {
    std::size_t size = 0;
    std::uint8_t* buffer = carda_save_buffer(c, size);
    return c.screen.regs.file_handle != -1 && size >= static_cast<std::size_t>(bytes) &&
           files().write(c.screen.regs.file_handle, buffer, bytes) != -1;
}

std::int32_t create_file(CardaCard& c) {
    CardKit& kit = c.screen.kit;
    // carda_write_failed erases the temporary file only while this is 0, and poll_written relies
    // on that to remove a broken file before the next try.
    c.write_in_place = 0;
    carda_bar_on(c);
    if (!is_new_save_row(c)) {
        char old[CARD_PATH_BYTES];
        const DIRENTRY& row = kit.entries[kit.slot == 1 ? 1 : 0][kit.selected_row];
        carda_slot_path(c, old, row.name, sizeof row.name);
        carda_erase(old);
        carda_discard_events(c);
    }
    char path[CARD_PATH_BYTES];
    carda_slot_path(c, path, kit.names.pocketstation_prefix, CARD_PREFIX_COMPARED);
    carda_wait_card(c);
    const int handle = files().open(path, k_create_six_blocks);
    if (handle != -1) {
        // The open only reserves the blocks. The next step opens the file again in write mode
        // through temp_save_path, which is therefore set only once creation has worked.
        files().close(handle);
        std::memcpy(c.temp_save_path, path, CARD_PATH_BYTES);
        // With tries left and no file created, the step is not moved, so the same step runs again
        // from the top.
        carda_advance(c);
    } else if (!retry(c)) {
        c.screen.regs.file_handle = -1;
        carda_status_dialog(c, 0);
    }
    return CARD_RESULT_CONTINUE;
}

std::int32_t write_after_create(CardaCard& c) {
    carda_wait_card(c);
    c.screen.regs.file_handle = files().open(c.temp_save_path, k_write_mode);
    carda_wait_card(c);
    if (write_file(c, k_file_bytes)) {
        carda_advance(c);
        return CARD_RESULT_CONTINUE;
    }
    // A refused write undoes everything up to here, file included, because stepping back returns
    // to the step that creates it.
    carda_card_services().mcx_hide_trans(carda_channel(c));
    carda_close_file(c);
    carda_erase(c.temp_save_path);
    if (retry(c)) {
        carda_step_back(c, 1);
    } else {
        carda_discard_events(c);
        carda_status_dialog(c, 0);
    }
    return CARD_RESULT_CONTINUE;
}

std::int32_t poll_written(CardaCard& c) {
    CardScreen& s = c.screen;
    const std::int32_t event = poll_software_card_events(s.kit);
    if (event == CARD_EVENT_NONE) return CARD_RESULT_CONTINUE;
    // Shares the failure path of the ordinary save: it closes and erases the file, then goes back
    // two steps or gives up when the tries run out.
    if (event != CARD_EVENT_IO_END) return carda_write_failed(c);
    carda_advance(c);
    s.menu.write_in_progress = 0;
    carda_close_file(c);
    card_start_program(s, s.programs.initial_scan);
    DIRENTRY listed{};
    bool found = false;
    for (std::int32_t i = 0; i < k_attempts && !found; ++i) found = files().first(c.temp_save_path, &listed) == 1;
    // The directory entry gives the file's first sector and the flag call wants a block: head 128
    // / 64 is block 2. The first nonzero answer ends the step; if the file is not found, or 20
    // calls all return 0, the file is erased and the dialog opens.
    if (found)
        for (std::int32_t i = 0; i < k_attempts; ++i)
            if (carda_card_services().mcx_exec_flag(carda_channel(c), static_cast<int>(listed.head) / k_sectors_per_block,
                                                    1) != 0)
                return CARD_RESULT_CONTINUE;
    carda_erase(c.temp_save_path);
    carda_discard_events(c);
    carda_status_dialog(c, 0);
    return CARD_RESULT_CONTINUE;
}

std::int32_t write_temp_file(CardaCard& c) {
    CardScreen& s = c.screen;
    // Without room for a second file the old save has to go before the new one can be created, so
    // from here until the write ends the new data exists only in the save buffer.
    if (s.regs.has_free_space == 0) carda_erase(s.kit.selected_save_path);
    char path[CARD_PATH_BYTES];
    carda_slot_path(c, path, s.kit.names.pocketstation_dummy, CARD_DUMMY_NAME_BYTES);
    carda_wait_card(c);
    const int handle = files().open(path, k_create_six_blocks);
    if (handle == -1) {
        if (!retry(c)) {
            s.regs.file_handle = -1;
            carda_erase(path);
            carda_save_status_dialog(c, 0);
        }
        return CARD_RESULT_CONTINUE;
    }
    files().close(handle);
    std::memcpy(c.temp_save_path, path, CARD_PATH_BYTES);
    carda_wait_card(c);
    s.regs.file_handle = files().open(c.temp_save_path, k_write_mode);
    // Drops events left from earlier card work, so the polling step sees only what this write
    // reports.
    clear_software_card_events(s.kit);
    carda_bar_on(c);
    carda_wait_card(c);
    if (write_file(c, k_file_bytes)) {
        carda_advance(c);
        return CARD_RESULT_CONTINUE;
    }
    carda_close_file(c);
    carda_erase(c.temp_save_path);
    if (!retry(c)) carda_save_status_dialog(c, 0);
    return CARD_RESULT_CONTINUE;
}

std::int32_t poll_temp_file(CardaCard& c) {
    CardScreen& s = c.screen;
    const std::int32_t event = poll_software_card_events(s.kit);
    if (event == CARD_EVENT_NONE) return CARD_RESULT_CONTINUE;
    carda_close_file(c);
    if (event != CARD_EVENT_IO_END) {
        if (retry(c)) {
            carda_step_back(c, 1);
        } else {
            s.kit.progress_bar_active = 0;
            carda_save_status_dialog(c, 0);
        }
        return CARD_RESULT_CONTINUE;
    }
    // With room for both files the old save stays until the new one has reported its end. Erasing
    // it then also frees the name that the rename below gives to the temporary file.
    if (s.regs.has_free_space == 1) {
        carda_wait_card(c);
        carda_erase(s.kit.selected_save_path);
    }
    carda_wait_card(c);
    for (std::int32_t i = 0; i < k_attempts; ++i)
        if (carda_card_services().rename(c.temp_save_path, s.kit.selected_save_path)) break;
    carda_advance(c);
    s.menu.write_in_progress = 0;
    card_start_program(s, s.programs.initial_scan);
    return CARD_RESULT_CONTINUE;
}

}  // namespace

std::int32_t carda_pocketstation_step(CardaCard& c, std::int32_t op) {
    switch (op) {
    case CARDA_STEP_CREATE_POCKETSTATION_SAVE: return create_file(c);
    case CARDA_STEP_WRITE_POCKETSTATION_SAVE: return write_after_create(c);
    case CARDA_STEP_POLL_POCKETSTATION_SAVE_WRITE: return poll_written(c);
    case CARDA_STEP_POLL_CARD_PRESENT: {
        const std::int32_t event = poll_software_card_events(c.screen.kit);
        // No event leaves the step where it is, to be polled again; any event other than the end
        // of I/O opens dialog 5.
        if (event == CARD_EVENT_IO_END)
            carda_advance(c);
        else if (event != CARD_EVENT_NONE)
            carda_status_dialog(c, 5);
        return CARD_RESULT_CONTINUE;
    }
    case CARDA_STEP_WRITE_TEMP_POCKETSTATION_SAVE: return write_temp_file(c);
    case CARDA_STEP_POLL_TEMP_POCKETSTATION_SAVE_WRITE: return poll_temp_file(c);
    case CARDA_STEP_READ_SAVE_PREFIX: return carda_read_selected(c, k_prefix_bytes, carda_save_status_dialog);
    case CARDA_STEP_POLL_SAVE_PREFIX_READ: return carda_poll_selected_read(c, carda_save_status_dialog);
    default: return CARD_RESULT_CONTINUE;
    }
}

// The outcome is told through the step and entry_state, since every path returns
// CARD_RESULT_CONTINUE: success advances, while both failures clear kit.step and differ in
// entry_state.
std::int32_t carda_pocketstation_sync(CardaCard& c) {
    CardKit& kit = c.screen.kit;
    const CardScreenServices& services = card_screen_services();
    for (std::int32_t attempt = 0; attempt < k_sync_attempts; ++attempt) {
        bool answered_late = false;
        std::int32_t poll = 1;
        // Stops at the first poll that finds card type 1. The wait comes before that test, so the
        // successful poll waits too.
        for (; poll <= k_type_polls; ++poll) {
            const bool pocketstation = files().card_type(carda_channel(c)) == 1;
            services.time_wait_menu(0);
            if (!pocketstation) continue;
            answered_late = poll == k_skipped_poll;
            break;
        }
        if (answered_late) continue;
        // Here `poll` is 121, as no poll answered; the sync is still tried after one more wait.
        if (poll > k_type_polls) services.time_wait_menu(0);
        int result[2] = {};
        files().mcx_sync(0, 0, result);
        if (result[1] == 1) {
            kit.entry_state = CARD_ENTRY_CARD_ERROR;
            kit.step = nullptr;
            return CARD_RESULT_CONTINUE;
        }
        // A result other than 0 or 1 falls through to the next attempt, and after 20 attempts the
        // card is reported as not a PocketStation.
        if (result[1] == 0) {
            carda_advance(c);
            return CARD_RESULT_CONTINUE;
        }
    }
    kit.entry_state = CARDA_ENTRY_NOT_POCKETSTATION;
    kit.step = nullptr;
    return CARD_RESULT_CONTINUE;
}
