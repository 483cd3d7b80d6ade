#pragma once
// The menu image's own memory-card kit: card events, waits, a formatted-card test, slot-1
// preparation, directory scans and a one-block save file with its card file header. Nothing in
// the menu calls it; the memory-card screens do the game's saving and loading.
#include <cstdint>

#include "libapi.h"

constexpr std::int32_t menu_card_block_bytes = 8192;
constexpr std::int32_t menu_card_dir_entries = 15;
/// Passes a wait makes before it gives up as a time-out.
constexpr std::int32_t menu_card_wait_passes = 65536;

/// The first 512 bytes of a save file on the card.
struct CardFileHeader {
    char magic[2];  ///< "SC"
    std::uint8_t icon_type;  ///< 0x13: three icon frames
    std::uint8_t block_count;
    std::uint8_t title[64];  ///< two 32-byte halves of Shift-JIS text
    std::uint8_t reserved[28];
    std::uint8_t clut[32];
    std::uint8_t icon_frames[3][128];
};
static_assert(sizeof(CardFileHeader) == 512, "CardFileHeader is the card's record");

/// What a wait saw first.
enum MenuCardWait : std::int32_t {
    MENU_CARD_IO_DONE = 0,
    MENU_CARD_ERROR = 1,
    MENU_CARD_TIMEOUT = 2,
    MENU_CARD_NEW_CARD = 3,
};

void memory_card_open_events(void);
void memory_card_close_events(void);
void memory_card_clear_software_events(void);
void memory_card_clear_hardware_events(void);
std::int32_t memory_card_wait_software_event(void);
std::int32_t memory_card_wait_hardware_event(void);
/// 1 formatted, 0 not, -1 error, time-out or new card.
std::int32_t memory_card_check_formatted(std::int32_t channel);
/// 1 ready, 0 failed.
std::int32_t memory_card_prepare_slot1(void);
/// Entries of `path` followed by the wildcard, into consecutive records from `entry` (at most 15).
std::int32_t memory_card_scan_files(const char* path, DIRENTRY* entry);
void memory_card_scan_slot1_files(void);
/// Writes the header into the buffer and the block to the card: 1 written, 0 failed.
std::int32_t memory_card_create_save_file(const char* path, std::uint8_t* save_buffer);
void memory_card_fill_test_data(std::uint8_t* buf);
std::int32_t memory_card_write_test_save(void);

extern std::uint8_t g_card_slot1_path[8];
extern std::uint8_t g_card_save_path[12];
extern std::uint8_t g_card_wildcard[4];
extern std::uint8_t g_card_save_title_sjis[20];
extern std::uint8_t g_card_test_payload[8];
extern std::uint8_t g_card_header_block_count;
extern std::uint8_t g_card_work_buffer[menu_card_block_bytes];
extern std::int32_t g_card_sw_io_event, g_card_sw_error_event, g_card_sw_timeout_event, g_card_sw_new_event;
extern std::int32_t g_card_hw_io_event, g_card_hw_error_event, g_card_hw_timeout_event, g_card_hw_new_event;
extern std::int32_t g_card_file_count;
extern DIRENTRY g_card_dir_entries[menu_card_dir_entries];
