#pragma once
// The card kit's state: one record per card screen (every screen keeps its own listing and event
// handles), with the card file names and step programs that the screen's image provides.
#include <cstdint>

#include "libapi.h"

constexpr int CARD_SLOTS = 2;
constexpr int CARD_LIST_ROWS = 20;
/// Ranks kept per slot: a card holds at most 15 files.
constexpr int CARD_RANKED_ROWS = 15;
constexpr int CARD_EVENT_KINDS = 4;
constexpr int CARD_PATH_BYTES = 64;

/// Listing statuses and results of the commit.
enum CardSelectionStatus : std::int32_t {
    CARD_SELECTION_READING_HEADER = 0,
    CARD_SELECTION_HEADER_READ = 1,
    CARD_SELECTION_NEW_SAVE = 2,
    CARD_SELECTION_EMPTY = 3,
    CARD_SELECTION_CARD_FULL = 4,
};

/// The names of this game's card files, from the field image (fixed sizes, not always terminated).
struct CardNameConstants {
    const std::uint8_t* save_prefix;           ///< 16 bytes, 12 compared
    const std::uint8_t* pocketstation_prefix;  ///< 16 bytes, 12 compared
    const std::uint8_t* new_save_prefix;       ///< 12 bytes, 8 compared
    const std::uint8_t* save_dummy;            ///< 20 bytes
    const std::uint8_t* pocketstation_dummy;   ///< 20 bytes
};
constexpr int CARD_PREFIX_COMPARED = 12;
constexpr int CARD_NEW_SAVE_COMPARED = 8;
constexpr int CARD_DUMMY_NAME_BYTES = 20;

/// Called with each listed file's name (the field marks the saves it knows).
using CardListedFileHook = void (*)(const char* name);

struct CardKit {
    // Event handles in opening order: I/O end, error, time-out, new card.
    std::int32_t software_events[CARD_EVENT_KINDS];
    std::int32_t hardware_events[CARD_EVENT_KINDS];
    std::int32_t progress_bar_active;
    std::int32_t entry_scan_active;

    // The listing of both slots; only the current slot's rows are read.
    DIRENTRY entries[CARD_SLOTS][CARD_LIST_ROWS];
    std::int32_t entry_state;  ///< rows of the current slot, or a status of 233 and up
    std::int32_t slot;
    std::int32_t entry_fields[CARD_SLOTS][CARD_LIST_ROWS];  ///< serial, -1 for other files
    std::int32_t entry_suffix_values[CARD_LIST_ROWS];       ///< save number, 0 for other files
    std::int32_t entry_ranks[CARD_LIST_ROWS];               ///< 1 = lowest serial, -1 unranked
    std::int32_t rank_count;                                ///< ranked saves + 1
    std::int32_t entry_value_limit;                         ///< the serial of the next save

    // The list cursor and the commit's results.
    std::int32_t selected_row;
    std::int32_t scroll_y;
    std::int32_t scroll_target_y;
    std::int32_t scroll_frames;
    std::int32_t selection_status;
    char selected_save_path[CARD_PATH_BYTES];
    std::int32_t selected_entry_extended;
    std::int32_t io_busy;
    const std::uint8_t* step;  ///< the running card step program

    // What the screen's image provides.
    CardNameConstants names;
    const std::uint8_t* steps_idle;
    const std::uint8_t* steps_read_selected_header;
    CardListedFileHook listed_file_hook;  ///< may be null
};
