// The menu image's memory-card kit over the card folders: events through the card screens'
// event services, the rest through the card layer.
#include "overlays/menu/menu_card.h"

#include <cstring>
#include <initializer_list>

#include "card/card_host.h"
#include "common/card_events.h"
#include "libcard.h"
#include "main/controller/controller.h"
#include "overlays/secondary_entries.h"

namespace {

// Gives the menu its memory-card operations. It opens two sets of four events, one for software
// and one for hardware, and turns a card call that reports through events into a step with a
// single result: clear what is left over, start the call, wait on the matching set. Both sets must
// be open before such a wait. On this rest the format check and the preparation of a card, while
// the directory scan and the writing of a save file go through direct calls and their return
// values.
constexpr std::int32_t k_event_mode = 0x2000;
constexpr std::int32_t k_create = 0x200;
constexpr std::int32_t k_write = 2;
constexpr std::size_t k_title_bytes = 17;
constexpr std::size_t k_payload_bytes = 5;
constexpr std::size_t k_sector_bytes = 128;
constexpr std::size_t k_pattern_bytes = 64;

// Holds pointers to the handle globals, not the handles themselves, so the two constant sets stay
// valid when the events are opened anew.
struct EventSet {
    std::int32_t* io;
    std::int32_t* error;
    std::int32_t* timeout;
    std::int32_t* new_card;
};
const EventSet k_software{&g_card_sw_io_event, &g_card_sw_error_event, &g_card_sw_timeout_event, &g_card_sw_new_event};
const EventSet k_hardware{&g_card_hw_io_event, &g_card_hw_error_event, &g_card_hw_timeout_event, &g_card_hw_new_event};

void open_set(const EventSet& set, std::uint32_t kind) {
    const CardEventServices& card = card_event_services();
    *set.io = card.open(kind, SOV_CARD_SPEC_IO_END, k_event_mode, nullptr);
    *set.error = card.open(kind, SOV_CARD_SPEC_ERROR, k_event_mode, nullptr);
    *set.timeout = card.open(kind, SOV_CARD_SPEC_TIMEOUT, k_event_mode, nullptr);
    *set.new_card = card.open(kind, SOV_CARD_SPEC_NEW_CARD, k_event_mode, nullptr);
    for (std::int32_t* e : {set.io, set.error, set.timeout, set.new_card}) card.enable(*e);
}

void close_set(const EventSet& set) {
    for (std::int32_t* e : {set.io, set.error, set.timeout, set.new_card}) card_event_services().close(*e);
}

// Testing a fired event resets it, so the results are dropped on purpose. An event left over from
// an earlier call would otherwise end the next wait at once.
void clear_set(const EventSet& set) {
    for (std::int32_t* e : {set.io, set.error, set.timeout, set.new_card}) card_event_services().test(*e);
}

// Until the I/O event fires; error, time-out and new card end it too. The card layer answers at
// once, so a wait that sees nothing for this many passes gives up as a time-out.
std::int32_t wait_set(const EventSet& set) {
    const CardEventServices& card = card_event_services();
    for (std::int32_t pass = 0; pass < menu_card_wait_passes; ++pass) {
        if (card.test(*set.io) == 1) return MENU_CARD_IO_DONE;
        if (card.test(*set.error) == 1) return MENU_CARD_ERROR;
        if (card.test(*set.timeout) == 1) return MENU_CARD_TIMEOUT;
        if (card.test(*set.new_card) == 1) return MENU_CARD_NEW_CARD;
    }
    return MENU_CARD_TIMEOUT;
}

// Any of the four events.
void wait_any(const EventSet& set) {
    const CardEventServices& card = card_event_services();
    for (std::int32_t pass = 0; pass < menu_card_wait_passes; ++pass)
        for (std::int32_t* e : {set.io, set.error, set.timeout, set.new_card})
            if (card.test(*e) == 1) return;
}

}  // namespace

void memory_card_open_events(void) {
    const CardEventServices& card = card_event_services();
    card.lock();
    reset_controller_vsync_state();
    open_set(k_software, SOV_CARD_EVENT_SOFTWARE);
    open_set(k_hardware, SOV_CARD_EVENT_HARDWARE);
    card.unlock();
}

void memory_card_close_events(void) {
    const CardEventServices& card = card_event_services();
    card.lock();
    close_set(k_software);
    close_set(k_hardware);
    card.unlock();
}

void memory_card_clear_software_events(void) { clear_set(k_software); }
void memory_card_clear_hardware_events(void) { clear_set(k_hardware); }
std::int32_t memory_card_wait_software_event(void) { return wait_set(k_software); }
std::int32_t memory_card_wait_hardware_event(void) { return wait_set(k_hardware); }

// Returns 1 for a card whose first sector starts with MC, 0 for one that reads but lacks the mark,
// and -1 when the read does not complete.
std::int32_t memory_card_check_formatted(std::int32_t channel) {
    memory_card_clear_hardware_events();
    sov_native_card_new_card();
    std::uint8_t sector[k_sector_bytes] = {};
    _card_read(channel, 0, sector);
    if (memory_card_wait_hardware_event() != MENU_CARD_IO_DONE) return -1;
    return sector[0] == 'M' && sector[1] == 'C' ? 1 : 0;
}

std::int32_t memory_card_prepare_slot1(void) {
    card_event_services().info(0);
    switch (memory_card_wait_software_event()) {
    case MENU_CARD_IO_DONE: break;
    case MENU_CARD_NEW_CARD:
        memory_card_clear_hardware_events();
        sov_native_card_clear(0);
        // Any hardware event ends this wait, since its result is not used; the load below decides
        // how to go on.
        wait_any(k_hardware);
        break;
    default: return 0;
    }
    memory_card_clear_software_events();
    sov_native_card_load(0);
    // A new-card event after the load is taken as an unformatted card, which is formatted on the
    // spot without asking. The result then tells whether formatting worked.
    if (memory_card_wait_software_event() != MENU_CARD_NEW_CARD) return 1;
    return sov_native_card_format(0) != 0 ? 1 : 0;
}

std::int32_t memory_card_scan_files(const char* path, DIRENTRY* entry) {
    char pattern[k_pattern_bytes];
    // Leaves room for the wildcard and the closing zero within the 64 bytes; a longer path is cut.
    const std::size_t used = strnlen(path, sizeof pattern - sizeof g_card_wildcard - 1);
    std::memcpy(pattern, path, used);
    const std::size_t wild = strnlen(reinterpret_cast<const char*>(g_card_wildcard), sizeof g_card_wildcard);
    std::memcpy(pattern + used, g_card_wildcard, wild);
    pattern[used + wild] = 0;
    // The records hold at most a full card's files.
    std::int32_t count = 0;
    if (sov_native_niki_first(pattern, &entry[0]) == 0) return 0;
    // The count grows only after a record was filled: a first hit and two more give 3. The
    // caller's array needs room for menu_card_dir_entries records.
    for (count = 1; count < menu_card_dir_entries && sov_native_niki_next(&entry[count]) != 0; ++count) {
    }
    return count;
}

void memory_card_scan_slot1_files(void) {
    char path[sizeof g_card_slot1_path + 1] = {};
    // The extra zero byte ends the path even if the stored array has no terminator.
    std::memcpy(path, g_card_slot1_path, sizeof g_card_slot1_path);
    g_card_file_count = memory_card_scan_files(path, g_card_dir_entries);
}

std::int32_t memory_card_create_save_file(const char* path, std::uint8_t* save_buffer) {
    CardFileHeader head;
    // The header is copied out, patched and copied back, so fields not set here keep what the
    // caller put there. The buffer must hold menu_card_block_bytes bytes, as that much is written.
    std::memcpy(&head, save_buffer, sizeof head);
    head.magic[0] = 'S';
    head.magic[1] = 'C';
    head.icon_type = 0x13;
    head.block_count = g_card_header_block_count;
    std::memcpy(head.title, g_card_save_title_sjis, k_title_bytes);
    std::memset(head.reserved, 0, sizeof head.reserved);
    std::memcpy(save_buffer, &head, sizeof head);

    // The block count goes into the upper half of the open mode: one block gives 0x10200. This
    // handle only creates the file; a second open does the writing.
    const std::int32_t created =
        sov_native_card_open_libapi(path, (static_cast<std::int32_t>(head.block_count) << 16) + k_create);
    if (created < 0) return 0;
    sov_native_card_close_libapi(created);
    const std::int32_t file = sov_native_card_open_libapi(path, k_write);
    if (file < 0) return 0;
    const std::int32_t written = sov_native_card_write_libapi(file, save_buffer, menu_card_block_bytes);
    sov_native_card_close_libapi(file);
    // A short write counts as a failure, but the file created above stays on the card.
    return written == menu_card_block_bytes ? 1 : 0;
}

void memory_card_fill_test_data(std::uint8_t* buf) { std::memcpy(buf, g_card_test_payload, k_payload_bytes); }

std::int32_t memory_card_write_test_save(void) {
    memory_card_fill_test_data(g_card_work_buffer);
    char path[sizeof g_card_save_path + 1] = {};
    std::memcpy(path, g_card_save_path, sizeof g_card_save_path);
    return memory_card_create_save_file(path, g_card_work_buffer);
}
