#pragma once
// The in-game save screen's card step program: the kit's shared opcodes with this screen's
// differences, its own save write through a temporary file, the PocketStation file steps and its
// directory scan, ranking and commit.
#include <cstddef>
#include <cstdint>

#include "common/card_screen.h"
#include "common/card_steps.h"

enum CardaCardStep : std::uint8_t {
    CARDA_STEP_SKIP = 10,
    CARDA_STEP_CREATE_TEMP_SAVE = 11,
    CARDA_STEP_WRITE_TEMP_SAVE = 12,
    CARDA_STEP_POLL_TEMP_SAVE_WRITE = 13,
    CARDA_STEP_CREATE_POCKETSTATION_SAVE = 21,
    CARDA_STEP_WRITE_POCKETSTATION_SAVE = 22,
    CARDA_STEP_POLL_POCKETSTATION_SAVE_WRITE = 23,
    CARDA_STEP_POLL_CARD_PRESENT = 25,
    CARDA_STEP_WRITE_TEMP_POCKETSTATION_SAVE = 26,
    CARDA_STEP_POLL_TEMP_POCKETSTATION_SAVE_WRITE = 27,
    CARDA_STEP_READ_SAVE_PREFIX = 28,
    CARDA_STEP_POLL_SAVE_PREFIX_READ = 29,
};

/// Entry states of this screen beyond the kit's.
enum CardaEntryState : std::int32_t {
    CARDA_ENTRY_NOT_POCKETSTATION = 246,
    CARDA_ENTRY_POCKETSTATION_FULL = 247,
};

/// The screen's own lists. `write_save` and `scan_and_write_alt_save` are one byte in the image and
/// run on into the list that follows them there (`write_save_keep_handles`, `write_alt_save`).
struct CardaPrograms {
    CardProgram write_save;
    CardProgram write_save_keep_handles;
    CardProgram scan_and_write_alt_save;
    CardProgram write_alt_save;
    CardProgram load_selected_save;
    CardProgram card_check;
    CardProgram initial_scan_check_type;
    CardProgram read_save_prefix;
    CardProgram overwrite_alt_save;
};

struct CardaCard;

/// What belongs to the in-game save screen itself.
struct CardaHooks {
    /// 1 when the save being written marks a cleared game ('+' and the title mark).
    std::int32_t (*is_cleared_game_save)(CardaCard& card);
    /// `carda_open_status_dialog`; it also chooses the next program.
    void (*status_dialog)(CardaCard& card, std::int32_t dialog);
    /// `carda_open_save_status_dialog` (PocketStation writes).
    void (*save_status_dialog)(CardaCard& card, std::int32_t dialog);
};

/// The card services the kit's table lacks; the card folders' own by default.
struct CardaCardServices {
    int (*rename)(const char* from, const char* to);
    int (*format)(int channel);
    void (*mcx_hide_trans)(int channel);
    int (*mcx_exec_flag)(int channel, int block, int mode);
};

struct CardaCard {
    CardScreen screen;  ///< kind CARD_SCREEN_IN_GAME_SAVE; `menu.mode` is the screen's mode 0-3
    CardaPrograms programs;
    CardaHooks hooks;
    const std::uint8_t* card_full_name;  ///< g_card_full_entry_name, 9 characters compared
    const std::uint8_t* title_template;  ///< g_carda_save_title_template, 24 bytes
    std::uint8_t* save_blob;             ///< the save work buffer (null: `screen.save_file`)
    std::size_t save_blob_size;
    char temp_save_path[CARD_PATH_BYTES];
    std::int32_t write_in_place;  ///< the save being written replaces its old file in one write
};

constexpr std::int32_t CARDA_FULL_NAME_COMPARED = 9;

/// The services in use.
const CardaCardServices& carda_card_services(void);
/// Replaces the services (nullptr restores the card folders' own).
void carda_set_card_services(const CardaCardServices* services);

/// Runs the opcode under the program pointer and returns a `CardStepResult`.
std::int32_t carda_advance_card_sequence(CardaCard& card);
/// The opcode under the program pointer, or -1 when none runs or it lies outside every list.
std::int32_t carda_current_opcode(const CardaCard& card);

// Directory functions (carda_listing.cpp).
/// Orders and ranks the listing; the row of the save with the highest serial (0 when none).
std::int32_t carda_rank_entries(CardaCard& card);
/// 1 when the listed files use 14 blocks or more (mode 2: 10 or more).
std::int32_t carda_card_lacks_free_blocks(const CardaCard& card);
/// Starts reading the selected row's header, or records why it cannot.
void carda_commit_selected_entry(CardaCard& card);
/// 1 when a listed row is a save or the PocketStation file of this game (mode 2: the latter only).
std::int32_t carda_has_known_entry_type(const CardaCard& card);
void carda_erase_placeholder_files(CardaCard& card);
/// Formats the card (20 attempts) and puts a new-save row at the top of an empty listing.
void carda_format_card(CardaCard& card);
void carda_init_card_events(CardaCard& card);
/// Rank count 40 and the first 17 ranks -1.
void carda_reset_entry_ranks(CardaCard& card);
/// The directory scan of opcode 6.
std::int32_t carda_scan_directory(CardaCard& card);

// Internals shared by the interpreter's files.
/// The save work buffer and its size.
std::uint8_t* carda_save_buffer(CardaCard& card, std::size_t& size);
/// Moves the program pointer on, from a one-byte list into the list that follows it in the image.
void carda_advance(CardaCard& card);
/// Moves the pointer back by `count` opcodes, from the start of a list into the one-byte list before it.
void carda_step_back(CardaCard& card, std::int32_t count);
/// Waits for the slot's card; closes the open card file; turns the progress bar on from now.
void carda_wait_card(const CardaCard& card);
void carda_close_file(CardaCard& card);
void carda_bar_on(CardaCard& card);
/// The failed answer of a write (opcodes 13 and 23): erases the temporary file, then starts over
/// from the creation while retries last, else opens status dialog 0.
std::int32_t carda_write_failed(CardaCard& card);
/// The slot's card-services channel (slot x 16).
int carda_channel(const CardaCard& card);
/// "bu0N:" and at most `bytes` characters of `name`.
void carda_slot_path(const CardaCard& card, char (&out)[CARD_PATH_BYTES], const void* name, std::size_t bytes);
/// Erases `path`, up to 20 attempts; true on success.
bool carda_erase(const char* path);
/// Status dialog `dialog` through the screen's hook (no program when there is none).
void carda_status_dialog(CardaCard& card, std::int32_t dialog);
void carda_save_status_dialog(CardaCard& card, std::int32_t dialog);
/// Tests the four software and the four hardware events to discard them.
void carda_discard_events(CardaCard& card);
/// Opcodes 19 and 28: reads `bytes` of the selected file into the save work buffer; `fail` gets
/// message 1 when the read fails (no retry).
std::int32_t carda_read_selected(CardaCard& card, std::int32_t bytes, void (*fail)(CardaCard&, std::int32_t));
/// Opcodes 20 and 29: the read's answer; a failure turns the bar off and gives `fail` message 1.
std::int32_t carda_poll_selected_read(CardaCard& card, void (*fail)(CardaCard&, std::int32_t));
/// Opcodes 11 to 13 (carda_save_write.cpp).
std::int32_t carda_create_temp_save(CardaCard& card);
std::int32_t carda_write_temp_save(CardaCard& card);
std::int32_t carda_poll_temp_save_write(CardaCard& card);
/// The PocketStation opcodes and the sync (carda_pocketstation.cpp).
std::int32_t carda_pocketstation_step(CardaCard& card, std::int32_t op);
std::int32_t carda_pocketstation_sync(CardaCard& card);
