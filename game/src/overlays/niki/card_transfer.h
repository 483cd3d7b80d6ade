#pragma once
// What the item-exchange and partner-hero screens share: binding their kit record to the image's
// programs and names, the byte offsets of the other game's save they read, and the field globals
// both hand their outcome through.
#include <cstdint>

#include "common/card_screen.h"

struct FieldItemRecord;
struct SavedGameLayout;
struct FieldRenderHalf;

// Field globals the two screens write (storage from the field image's table).
extern std::int32_t g_field_niki_addhero_state;
extern std::int32_t g_field_niki_partner_game_id;
extern std::int32_t g_field_niki_partner_save_id;
extern std::int32_t g_field_niki_card_slot;
extern char g_field_niki_save_path[64];
extern FieldItemRecord g_field_shared_items[4];
extern std::int32_t g_field_addhero_cancel_result;

// Byte offsets within a save file (card header 384 + saved-game offset).
constexpr std::size_t SAVE_AT_PENDING_COUNT = 384 + 23;
constexpr std::size_t SAVE_AT_COMPATIBILITY_TAG = 384 + 207;
constexpr std::size_t SAVE_AT_GAME_ID = 384 + 212;
constexpr std::size_t SAVE_AT_SAVE_ID = 384 + 214;
constexpr std::size_t SAVE_AT_HERO_RECORD = 384 + 1520;
constexpr std::size_t SAVE_AT_PENDING_ITEMS = 384 + 12640;
constexpr std::size_t SAVE_PENDING_ITEM_BYTES = 256;
constexpr std::size_t SAVE_CHARACTER_BYTES = 592;
constexpr std::size_t SAVE_CHARACTER_INFO_AT = 24;
constexpr std::uint8_t SAVE_PAD_CONTROLLED = 0x80;

/// Resets `screen` and binds it to `unit`'s step programs, the field's card names, the text tables
/// and the image's header and save buffers.
void card_transfer_bind(CardScreen& screen, CardScreenKind kind, const char* unit, std::uint8_t* header,
                        SaveFile* save);
/// The start both screens share: entry state 255, slot 0, events open, flags and windows cleared.
void card_transfer_begin(CardScreen& screen, std::int32_t mode);
/// u16 at `at` of a 640-byte header or a save.
std::uint16_t card_transfer_u16(const std::uint8_t* bytes, std::size_t at);
/// Whether row `row` of the current slot carries this game's save-name prefix.
bool card_transfer_is_this_games_save(const CardScreen& screen, std::int32_t row);
/// The running saved game (`g_saved_game_ctx`, or the live saved game before the field bound it).
SavedGameLayout& card_transfer_running_game(void);
/// The identity of the running game (game id low, save id high) or of a header.
std::uint32_t card_transfer_running_identity(void);
std::uint32_t card_transfer_header_identity(const std::uint8_t* header);
/// Opens window `index` at (x, y), w x h, with its opening animation.
void card_transfer_open_window(CardScreen& screen, std::int32_t index, std::int32_t x, std::int32_t y, std::int32_t w,
                               std::int32_t h, CardMenuElementDrawFunc draw);
/// Stops the card work, forgets the listing and takes the other slot.
void card_transfer_switch_slot(CardScreen& screen);
/// Whether the read header under the cursor is another game's save of a tag the running game accepts.
bool card_transfer_other_game(const CardScreen& screen);
/// Stores the magic and the checksum of the first 13,280 bytes into the save buffer.
void card_transfer_seal(SaveFile& file);
/// Moves the transfer page's cursor on to the next row (1) or reports that none is left (0).
std::int32_t card_transfer_search_next(CardScreen& screen);
/// Sets the render half's display flag for the frame (1 for the lower drawing area); returns the old value.
std::int16_t card_transfer_enter_frame(FieldRenderHalf& render);

/// What differs between the two screens' transfer pages.
struct CardTransferPage {
    std::uint32_t (*wanted)(void);  ///< the partner's identity: game id low, save id high
    std::int32_t give_up_text;      ///< card text of the give-up choice
    std::int32_t choice_text;       ///< second card text of the confirmation
    void (*fill)(SaveFile& file);   ///< stores the screen's records into the read save
    void (*written)(CardScreen& screen);
    void (*gave_up)(CardScreen& screen);
    void (*cancelled)(CardScreen& screen);
    void (*switch_slot)(CardScreen& screen);
};
/// The page's texts and choice by entry state, and its input: search, read, ask, write.
std::uint8_t* card_transfer_draw_page(CardScreen& screen, const CardTransferPage& page, u_long* ot,
                                      std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
/// Turns the list window into the second dialog with `message` and stops the card work.
void card_transfer_open_second_dialog(CardScreen& screen, CardMenuElementDrawFunc draw, std::int32_t message);
/// The note on an accepted save of this game (saved game's first bytes): card text 40 for the running
/// game's own saves; with `needs_pending` card text 39 for one without pending items; else null.
const std::uint8_t* card_transfer_save_note(const CardScreen& screen, const std::uint8_t* game, bool needs_pending);
