#pragma once
// The card step programs: short byte lists of card operations from the screen's image, run one
// opcode per call by the screen's driver, which acts on the result code.
#include <cstdint>

#include "common/card_screen.h"
#include "libapi.h"

enum CardStep : std::uint8_t {
    CARD_STEP_END = 0,
    CARD_STEP_CARD_INFO = 1,
    CARD_STEP_WAIT_SOFTWARE_EVENT = 2,
    CARD_STEP_CLEAR_SOFTWARE_EVENTS = 3,
    CARD_STEP_WAIT_HARDWARE_EVENT = 4,
    CARD_STEP_CLEAR_HARDWARE_EVENTS = 5,
    CARD_STEP_SCAN_DIRECTORY = 6,
    CARD_STEP_CARD_CLEAR = 8,
    CARD_STEP_CARD_LOAD = 9,
    CARD_STEP_ERASE_SELECTED = 10,
    CARD_STEP_POLL_CARD_LOAD = 15,
    CARD_STEP_WAIT_ANY_HARDWARE_EVENT = 16,
    CARD_STEP_READ_HEADER = 17,
    CARD_STEP_POLL_HEADER_READ = 18,
    CARD_STEP_READ_SAVE = 19,
    CARD_STEP_POLL_SAVE_READ = 20,
    CARD_STEP_POCKETSTATION_SYNC = 24,
    CARD_STEP_WRITE_TEMP_SAVE = 25,
    CARD_STEP_POLL_WRITE_AND_REPLACE = 26,
    CARD_STEP_READ_SAVED_COPY = 27,
    CARD_STEP_POLL_SAVED_COPY_READ = 28,
    CARD_STEP_SET_RETRIES = 30,
};

enum CardStepResult : std::int32_t {
    CARD_RESULT_CONTINUE = 1,
    CARD_RESULT_FINISHED = 2,
    CARD_RESULT_ISSUED = 3,
    CARD_RESULT_FAILED = 4,
    CARD_RESULT_NO_CARD = 5,
};

/// Entry states above 15: no list to show.
enum CardEntryState : std::int32_t {
    CARD_ENTRY_LIST_LIMIT = 15,
    CARD_ENTRY_NOTHING_LISTED = 248,
    CARD_ENTRY_NO_CARD = 249,
    CARD_ENTRY_CARD_FULL = 250,
    /// The card is there but its directory cannot be read (a file on it breaks the card's rules).
    CARD_ENTRY_ACCESS_FAILED = 251,
    CARD_ENTRY_NEW_CARD_EXHAUSTED = 252,
    CARD_ENTRY_CARD_ERROR = 253,
    CARD_ENTRY_UNREAD = 255,
};

/// The card file services the programs use; the card folders' own by default.
struct CardFileServices {
    int (*info)(int channel);
    int (*load)(int channel);
    int (*clear)(int channel);
    int (*wait)(int slot);
    int (*open)(const char* path, std::int32_t mode);
    int (*close)(int handle);
    int (*read)(int handle, void* data, std::int32_t size);
    int (*write)(int handle, const void* data, std::int32_t size);
    int (*erase)(const char* path);
    int (*first)(const char* pattern, DIRENTRY* entry);
    int (*next)(DIRENTRY* entry);
    int (*card_type)(int channel);
    int (*mcx_sync)(int mode, int command, int* result);
    int (*peek)(const char* path, void* data, std::int32_t size);
};

/// The services in use.
const CardFileServices& card_file_services(void);
/// Replaces the services (nullptr restores the card folders' own).
void card_set_file_services(const CardFileServices* services);

/// "bu00:" with the slot as third character, then at most `bytes` characters of `name`.
void card_slot_path(char (&out)[CARD_PATH_BYTES], std::int32_t slot, const char* name, std::size_t bytes);
/// What `card_list_first_entry` found.
enum CardListing : std::int32_t {
    CARD_LISTING_FAILED = -1,
    CARD_LISTING_EMPTY = 0,
    CARD_LISTING_FOUND = 1,
};
/// Lists the first file of `pattern` into `entry`: found, empty (the card holds no file), or failed
/// when the card layer could not list the slot at all (it signals a software error for that, which
/// this consumes; the other software events are discarded first).
std::int32_t card_list_first_entry(CardKit& kit, const char* pattern, DIRENTRY* entry);
/// The scan's end on a card whose directory cannot be read: entry state 251, no program, no scan,
/// nothing selected; the driver then keeps asking for the card as after an empty one.
std::int32_t card_listing_failed(CardScreen& screen);
/// Runs the opcode under the program pointer and returns a `CardStepResult`.
std::int32_t card_advance_load_sequence(CardScreen& screen);
/// Runs opcode `op` of the table above, the program pointer standing on it inside a list of the screen.
std::int32_t card_run_step(CardScreen& screen, std::int32_t op);
/// Lists the slot's next file into the next row: 1, or 0 once the directory has ended.
std::int32_t card_scan_next_entry(CardScreen& screen, std::int32_t slot);
/// Starts a program (an empty one stops the running program).
void card_start_program(CardScreen& screen, const CardProgram& program);
/// The opcode under the program pointer, or -1 when none runs or it lies outside the screen's lists.
std::int32_t card_current_opcode(const CardScreen& screen);
/// The screen's status dialog (hook or the kit's own) with message `message`.
void card_open_status_dialog(CardScreen& screen, std::int32_t message);
