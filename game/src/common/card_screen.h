#pragma once
// One card screen's kit state: the listing and events (CardKit), the eight windows and their
// widgets, the step program registers and the HD rows. The continue, item-exchange and partner-hero
// screens each own one record; what differs between them is their kind and their hooks.
#include <cstddef>
#include <cstdint>

#include "common/card_kit.h"
#include "common/card_menu_element.h"
#include "common/card_save_file.h"
#include "common/glyph_cache.h"

constexpr int CARD_MENU_ELEMENTS = 8;
constexpr int CARD_MENU_MODAL = 0;  ///< prompts, progress and status dialogs
constexpr int CARD_MENU_LIST = 1;   ///< the card program and the input run only while it is open and still
constexpr int CARD_HD_PLACES = 4;
constexpr int CARD_HD_ROW_CACHE = 16;
/// The choice toggle a two-option prompt opens with: the NTSC-J disc preselects the proceeding
/// answer (0), the NTSC-U disc the declining one (1).
constexpr std::int32_t CARD_CHOICE_START = SOV_JP ? 0 : 1;
/// The card header and the first 256 bytes of the saved game.
constexpr int CARD_HEADER_READ_BYTES = 640;

enum CardScreenKind : std::int32_t {
    CARD_SCREEN_CONTINUE = 0,
    CARD_SCREEN_ITEM_EXCHANGE = 1,
    CARD_SCREEN_PARTNER_HERO = 2,
    CARD_SCREEN_IN_GAME_SAVE = 3,
};

/// A step program as the screen's image holds it; the bytes past `size` are never read.
struct CardProgram {
    const std::uint8_t* bytes;
    std::size_t size;
};

struct CardStepPrograms {
    CardProgram initial_scan;
    CardProgram idle;
    CardProgram rescan;
    CardProgram card_info;
    CardProgram read_selected_header;
    CardProgram read_save;
    CardProgram read_saved_copy;  ///< item exchange and partner hero only
    CardProgram write_save;       ///< item exchange and partner hero only
};

/// One row of the HD list as read from its save's first 640 bytes.
struct CardMenuRowSummary {
    char name[CARD_LIST_ROWS];
    std::int32_t slot;  ///< -1: not read
    std::int32_t known;
    std::int32_t hero;  ///< 0 the hero's face, else the heroine's
    std::int32_t play_time;
    std::int32_t land;
    char player[21];
};

struct CardScreen;

/// What belongs to the screen itself; a null hook takes the kit's own behaviour where there is one.
struct CardScreenHooks {
    /// Cancel on the list (continue screen when null: exit with its result 1).
    void (*cancel)(CardScreen& screen);
    /// Left, Right or Select on the list (continue screen when null: reset and take the other slot).
    void (*switch_slot)(CardScreen& screen);
    /// Whether confirm on this listed save opens the load prompt (null: every save of this game).
    bool (*accepts_row)(CardScreen& screen, std::int32_t row);
    /// The transfer window read a valid save: hand it to the field.
    void (*save_loaded)(CardScreen& screen);
    /// The status dialog (null: `card_menu_open_status_dialog`).
    void (*status_dialog)(CardScreen& screen, std::int32_t message);
    /// The item exchange's and partner hero's second dialog.
    void (*second_dialog)(CardScreen& screen, std::int32_t message);
    /// The load prompt's content (null: `card_menu_draw_load_prompt`).
    CardMenuElementDrawFunc load_prompt;
    /// The list window's content (null: `card_menu_draw_entry_list`).
    CardMenuElementDrawFunc entry_list;
    /// A scroll arrow of the list at (x, y) (null: the field's arrow).
    std::uint8_t* (*scroll_arrow)(std::uint8_t* prim, u_long* ot, std::int32_t x, std::int32_t y, std::int32_t up);
    /// An open window's frame (null: the field's menu frame); `modal` for prompts and dialogs.
    std::uint8_t* (*window_frame)(std::uint8_t* prim, u_long* ot, std::int32_t x, std::int32_t y, std::int32_t w,
                                  std::int32_t h, std::int32_t display_y, std::int32_t modal);
    /// The note of an HD list row (null: none).
    const std::uint8_t* (*row_note)(CardScreen& screen, std::int32_t row);
};

struct CardMenuState {
    CardMenuElement elements[CARD_MENU_ELEMENTS];
    std::int32_t choice_toggle;  ///< 1 the first (left, declining) option, 0 the second
    std::int32_t dialog_state;
    std::int32_t progress_active;
    std::int32_t progress_start_tick;
    std::int32_t write_in_progress;
    std::int32_t exit_requested;
    std::int32_t frame_parity;
    std::int32_t icon_phase;
    std::int32_t mode;  ///< item exchange and partner hero; 0 in the continue screen
    std::int32_t confirm_skips_scan;
    std::int32_t display_y;  ///< 8 or 240: the drawing area of the frame being built
    std::uint8_t icon_context[32];
    std::int32_t icon_palette;
    CardMenuRowSummary rows[CARD_HD_ROW_CACHE];
    std::int32_t rows_top;
    std::uint8_t row_file[CARD_HEADER_READ_BYTES];
};

/// The interpreter's registers.
struct CardStepRegisters {
    std::int32_t retry_count;
    std::int32_t new_card_retries;
    std::int32_t load_error_retries;
    std::int32_t has_free_space;
    std::int32_t header_open_attempts;
    std::int32_t file_handle;
};

/// A game text table (u16 offsets from its start) and its size in the screen's image.
struct CardTextTable {
    const std::uint8_t* data;
    std::size_t size;
};

struct CardScreen {
    CardScreenKind kind;
    CardKit kit;
    CardMenuState menu;
    CardStepRegisters regs;
    CardStepPrograms programs;
    CardScreenHooks hooks;
    CardTextTable card_texts;      ///< g_card_menu_text_table (carda: g_carda_text_checking_card)
    CardTextTable field_ui_texts;  ///< g_field_ui_text_table
    CardTextTable location_names;  ///< g_card_menu_location_names
    GlyphCache* glyphs;                ///< the screen's kanji glyph cache, or null
    const std::uint8_t* icon_offsets;  ///< g_card_menu_icon_offsets
    std::size_t icon_offsets_size;
    std::uint8_t header_file[CARD_HEADER_READ_BYTES];
    SaveFile save_file;
    std::uint8_t* image_header;  ///< the image's own header buffer, or null for `header_file`
    SaveFile* image_save;        ///< the image's own save buffer, or null for `save_file`
};

/// A global of a screen's image as its native storage holds it ({null, 0} when the image has none).
CardProgram card_image_global(const char* unit, const char* name);
/// Gives the screen its programs' idle and header lists and makes it the one the windows draw for.
void card_screen_bind(CardScreen& screen);
/// A fresh screen of `kind` with the field's save names, the card programs every screen runs and
/// its image's card, field-interface and location text tables.
void card_screen_bind_image(CardScreen& screen, CardScreenKind kind, const char* unit);
/// Readies the kit for a first scan of slot 0: nothing read, no card event awaited, no file open.
void card_screen_reset_scan(CardScreen& screen);
/// Turns the kit to the other slot: no step running, nothing selected or scrolled, nothing read.
void card_screen_switch_slot(CardKit& kit);
/// The header of the entry under the cursor (the first 640 bytes of its file).
std::uint8_t* card_screen_header(CardScreen& screen);
const std::uint8_t* card_screen_header(const CardScreen& screen);
/// The save read whole and, by the transfer screens, written back.
SaveFile& card_screen_save(CardScreen& screen);
/// The screen the windows' draw callbacks work on (the last one bound).
CardScreen& card_screen_current(void);
