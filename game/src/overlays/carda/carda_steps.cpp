/*
 * Runs a save screen's card work as small byte programs: each call of carda_advance_card_sequence
 * looks up the opcode under `screen.kit.step`, runs its handler and returns. Handlers move the
 * pointer themselves, so an opcode that leaves it in place runs again on the next call, and
 * polling rests on this. A read takes two opcodes: one starts it, the other waits for its event
 * and closes the file. Pointer, file handle and progress fields are shared through the CardaCard,
 * and a null pointer means that no program runs.
 */
#include "overlays/carda/carda_steps.h"

#include <cstring>

#include "card/card_host.h"
#include "common/card_events.h"
#include "common/card_screen_services.h"

namespace {

constexpr std::int32_t k_read_mode = 0x8001;
constexpr std::int32_t k_attempts = 20;

int exec_flag(int channel, int block, int mode) {
    sov_native_card_mcx_exec_flag(channel, block, mode);
    return 0;
}

// Filled by position, so the order must stay that of the fields in CardaCardServices.
constexpr CardaCardServices k_card_folders = {
    sov_native_card_rename_libapi, sov_native_card_format, sov_native_card_mcx_hide_trans, exec_flag,
};
// Never null: carda_set_card_services puts the default table in place of a null argument, so the
// getter can dereference it unchecked.
const CardaCardServices* s_services = &k_card_folders;

const CardFileServices& files() { return card_file_services(); }

// Every list the program pointer may stand in.
const CardProgram* list_at(const CardaCard& c, std::size_t i) {
    const CardStepPrograms& k = c.screen.programs;
    const CardaPrograms& o = c.programs;
    const CardProgram* lists[] = {&k.initial_scan,
                                  &k.idle,
                                  &k.rescan,
                                  &k.card_info,
                                  &k.read_selected_header,
                                  &o.write_save,
                                  &o.write_save_keep_handles,
                                  &o.scan_and_write_alt_save,
                                  &o.write_alt_save,
                                  &o.load_selected_save,
                                  &o.card_check,
                                  &o.initial_scan_check_type,
                                  &o.read_save_prefix,
                                  &o.overwrite_alt_save};
    // The null behind the last entry ends the search in carda_current_opcode, so a list added to
    // the array needs no count changed.
    return i < sizeof lists / sizeof lists[0] ? lists[i] : nullptr;
}

}  // namespace

// The pointer is read only once it is known to lie inside a list. In a list of 5 bytes offsets 0
// to 4 match, while offset 5 is already outside and gives -1 unless another list holds that
// address.
std::int32_t carda_current_opcode(const CardaCard& c) {
    const std::uint8_t* at = c.screen.kit.step;
    for (std::size_t i = 0; const CardProgram* p = list_at(c, i); ++i)
        if (p->bytes != nullptr && at >= p->bytes && at < p->bytes + p->size) return *at;
    return -1;
}

namespace {

// A one-byte list runs on into the list behind it in the image.
void run_on(CardaCard& c) {
    const std::uint8_t*& step = c.screen.kit.step;
    const CardaPrograms& o = c.programs;
    // The pointer has run off a list when it equals start plus size. The null test keeps an unset
    // list (null, size 0) from matching a null pointer and starting a program that nobody asked
    // for.
    if (o.write_save.bytes != nullptr && step == o.write_save.bytes + o.write_save.size)
        step = o.write_save_keep_handles.bytes;
    else if (o.scan_and_write_alt_save.bytes != nullptr &&
             step == o.scan_and_write_alt_save.bytes + o.scan_and_write_alt_save.size)
        step = o.write_alt_save.bytes;
}

std::int32_t run(CardaCard& c, std::int32_t op) {
    CardScreen& s = c.screen;
    switch (op) {
    case CARD_STEP_SCAN_DIRECTORY: return carda_scan_directory(c);
    case CARDA_STEP_SKIP: carda_advance(c); return CARD_RESULT_CONTINUE;
    case CARDA_STEP_CREATE_TEMP_SAVE: return carda_create_temp_save(c);
    case CARDA_STEP_WRITE_TEMP_SAVE: return carda_write_temp_save(c);
    case CARDA_STEP_POLL_TEMP_SAVE_WRITE: return carda_poll_temp_save_write(c);
    case CARD_STEP_WAIT_ANY_HARDWARE_EVENT:
        carda_wait_card(c);
        carda_advance(c);
        return CARD_RESULT_CONTINUE;
    case CARD_STEP_READ_SAVE: return carda_read_selected(c, SOV_CARD_SAVE_SIZE, carda_status_dialog);
    case CARD_STEP_POLL_SAVE_READ: return carda_poll_selected_read(c, carda_status_dialog);
    case CARD_STEP_POCKETSTATION_SYNC: return carda_pocketstation_sync(c);
    // These go to the kit's interpreter, which gets the CardScreen alone and so is not handed this
    // screen's own lists.
    case CARD_STEP_END:
    case CARD_STEP_CARD_INFO:
    case CARD_STEP_WAIT_SOFTWARE_EVENT:
    case CARD_STEP_CLEAR_SOFTWARE_EVENTS:
    case CARD_STEP_WAIT_HARDWARE_EVENT:
    case CARD_STEP_CLEAR_HARDWARE_EVENTS:
    case CARD_STEP_CARD_CLEAR:
    case CARD_STEP_CARD_LOAD:
    case CARD_STEP_POLL_CARD_LOAD:
    case CARD_STEP_READ_HEADER:
    case CARD_STEP_POLL_HEADER_READ:
    case CARD_STEP_SET_RETRIES: return card_run_step(s, op);
    // The cases above take their opcodes first, so this range sees only what they leave of 21 to
    // 29.
    default:
        // 7, 14 and anything above 30 stall the program until the screen replaces it.
        if (op >= CARDA_STEP_CREATE_POCKETSTATION_SAVE && op <= CARDA_STEP_POLL_SAVE_PREFIX_READ)
            return carda_pocketstation_step(c, op);
        return CARD_RESULT_CONTINUE;
    }
}

}  // namespace

const CardaCardServices& carda_card_services(void) { return *s_services; }

void carda_set_card_services(const CardaCardServices* services) {
    s_services = services ? services : &k_card_folders;
}

void carda_wait_card(const CardaCard& card) { files().wait(card.screen.kit.slot == 1 ? 1 : 0); }

void carda_close_file(CardaCard& card) {
    files().close(card.screen.regs.file_handle);
    card.screen.regs.file_handle = -1;
}

void carda_bar_on(CardaCard& card) {
    card.screen.kit.progress_bar_active = 1;
    card.screen.menu.progress_start_tick = card_screen_services().frames();
}

// `size` receives the room in the buffer, which a caller must compare with its byte count before
// reading into it. The memory stays with the card or its screen.
std::uint8_t* carda_save_buffer(CardaCard& card, std::size_t& size) {
    if (card.save_blob != nullptr) {
        size = card.save_blob_size;
        return card.save_blob;
    }
    size = sizeof(SaveFile);
    return reinterpret_cast<std::uint8_t*>(&card_screen_save(card.screen));
}

void carda_advance(CardaCard& card) {
    ++card.screen.kit.step;
    run_on(card);
}

// Undoes carda_advance, jumps included: two steps back from the second opcode of
// `write_save_keep_handles` lead first to its start, then to the last opcode of `write_save`. At
// the start of other lists nothing stops the pointer, so `count` must not exceed the opcodes
// already passed.
void carda_step_back(CardaCard& card, std::int32_t count) {
    const std::uint8_t*& step = card.screen.kit.step;
    const CardaPrograms& o = card.programs;
    for (std::int32_t i = 0; i < count && step != nullptr; ++i) {
        if (step == o.write_save_keep_handles.bytes && o.write_save.size > 0)
            step = o.write_save.bytes + o.write_save.size - 1;
        else if (step == o.write_alt_save.bytes && o.scan_and_write_alt_save.size > 0)
            step = o.scan_and_write_alt_save.bytes + o.scan_and_write_alt_save.size - 1;
        else
            --step;
    }
}

int carda_channel(const CardaCard& card) { return (card.screen.kit.slot == 1 ? 1 : 0) * 16; }

void carda_slot_path(const CardaCard& card, char (&out)[CARD_PATH_BYTES], const void* name, std::size_t bytes) {
    card_slot_path(out, card.screen.kit.slot, static_cast<const char*>(name), bytes);
}

bool carda_erase(const char* path) {
    for (std::int32_t i = 0; i < k_attempts; ++i)
        if (files().erase(path)) return true;
    return false;
}

void carda_status_dialog(CardaCard& card, std::int32_t dialog) {
    if (card.hooks.status_dialog)
        card.hooks.status_dialog(card, dialog);
    else
        card.screen.kit.step = nullptr;
}

// The pointer is cleared before the hook runs, so a program chosen by the hook survives; clearing
// it afterwards would wipe that choice.
void carda_save_status_dialog(CardaCard& card, std::int32_t dialog) {
    card.screen.kit.step = nullptr;
    if (card.hooks.save_status_dialog) card.hooks.save_status_dialog(card, dialog);
}

std::int32_t carda_read_selected(CardaCard& c, std::int32_t bytes, void (*fail)(CardaCard&, std::int32_t)) {
    CardScreen& s = c.screen;
    s.menu.progress_active = 1;
    carda_bar_on(c);
    carda_wait_card(c);
    s.regs.file_handle = files().open(s.kit.selected_save_path, k_read_mode);
    // Stale events are dropped before the read starts, or the poll opcode could take one of them
    // for this read's answer.
    clear_software_card_events(s.kit);
    carda_wait_card(c);
    std::size_t size = 0;
    std::uint8_t* buffer = carda_save_buffer(c, size);
    // A buffer smaller than `bytes` skips the read and takes the failure path. On success the file
    // stays open for carda_poll_selected_read to close.
    if (size >= static_cast<std::size_t>(bytes) && files().read(s.regs.file_handle, buffer, bytes) != -1) {
        carda_advance(c);
        return CARD_RESULT_CONTINUE;
    }
    carda_close_file(c);
    fail(c, 1);
    return CARD_RESULT_CONTINUE;
}

std::int32_t carda_poll_selected_read(CardaCard& c, void (*fail)(CardaCard&, std::int32_t)) {
    CardScreen& s = c.screen;
    const std::int32_t event = poll_software_card_events(s.kit);
    // No answer yet: the pointer stays, so the next call polls again with the file still open.
    if (event == CARD_EVENT_NONE) return CARD_RESULT_CONTINUE;
    carda_close_file(c);
    if (event == CARD_EVENT_IO_END) {
        carda_advance(c);
        s.menu.progress_active = 0;
        return CARD_RESULT_CONTINUE;
    }
    s.menu.progress_start_tick = card_screen_services().frames();
    s.kit.progress_bar_active = 0;
    fail(c, 1);
    return CARD_RESULT_CONTINUE;
}

void carda_discard_events(CardaCard& card) {
    clear_software_card_events(card.screen.kit);
    clear_hardware_card_events(card.screen.kit);
}

std::int32_t carda_advance_card_sequence(CardaCard& card) {
    CardScreen& s = card.screen;
    card_screen_bind(s);
    // From mode 2 on, the kit's initial scan is exchanged for this screen's own. Only a pointer at
    // the first byte matches, so a scan already under way is not restarted.
    if (s.menu.mode >= 2 && s.kit.step != nullptr && s.kit.step == s.programs.initial_scan.bytes)
        s.kit.step = card.programs.initial_scan_check_type.bytes;
    if (s.kit.step == nullptr) return CARD_RESULT_CONTINUE;
    const std::int32_t op = carda_current_opcode(card);
    if (op < 0) return CARD_RESULT_CONTINUE;
    const std::int32_t result = run(card, op);
    // Needed for the opcodes run by card_run_step: if one of them ends a one-byte list, the
    // pointer would otherwise stay behind its end and the program would stall.
    run_on(card);
    return result;
}
