#pragma once
// What the in-game save screen's files share: its state, its windows' contents and the pet
// transfer block of the PocketStation file.
#include <cstdint>
#include <initializer_list>

#include "common/card_menu.h"
#include "overlays/carda/carda.h"
#include "overlays/carda/carda_steps.h"
#include "overlays/field/records/saved_game_layout.h"

/// The transfer block behind the PocketStation file's 768-byte header.
struct CardPetTransfer {
    std::int32_t growth_delta;
    std::uint32_t reward_count;
    std::uint8_t rewards[50];
    std::uint8_t reserved[2];
    std::uint8_t egg_species;
    std::uint8_t level;
    std::uint8_t early_land_count;
    std::uint8_t land_count;
    std::int32_t land_bits;
    std::uint8_t maxed_spirits[20];
    PetRecord pet;
};
static_assert(sizeof(CardPetTransfer) == 184);
constexpr std::size_t CARD_PET_TRANSFER_AT = 768;
/// The PocketStation pet resource: the file's header and the transfer block.
constexpr std::size_t CARD_PET_RESOURCE_BYTES = CARD_PET_TRANSFER_AT + sizeof(CardPetTransfer);

/// Fills the transfer block of the pet resource in `resource` (at least CARD_PET_RESOURCE_BYTES)
/// from `pet` and the saved game's lands before the file goes to the card; the header and the
/// reserved bytes stay as the disc gives them. Only the NTSC-J disc's pet reads the block: the
/// NTSC-U program leaves the resource as it is.
void card_prepare_pet_transfer(std::uint8_t* resource, const PetRecord* pet);

/// The pet transfer of modes 2 and 3.
struct CardaTransfer {
    std::int32_t new_save_file;
    std::int32_t growth_delta;
    PetRecord saved_record_copy;
    std::uint8_t received_item_ids[52];
    std::int32_t received_item_count;
    std::int32_t pet_already_on_ranch;
};

/// The names of the field image, copied with room for their terminator whatever the image's sizes.
struct CardaNames {
    std::uint8_t save_prefix[17];
    std::uint8_t pocketstation_prefix[17];
    std::uint8_t new_save_prefix[13];
    std::uint8_t save_dummy[21];
    std::uint8_t pocketstation_dummy[21];
    std::uint8_t card_full[13];
    std::uint8_t title_template[25];
    std::uint8_t bad_title_template[29];
};

struct CardaScreen {
    CardaCard card;
    CardaNames names;
    CardaTransfer transfer;
    GlyphCache glyphs;
    CardTextTable item_names;  ///< g_carda_item_names
    SaveFileSources sources;
    FieldItemRecord* items;  ///< the running game's item records
    std::int32_t format_declined;
    std::int32_t format_frames;
};

/// The screen's record.
CardaScreen& carda_screen(void);
/// Its mode (0-3).
inline std::int32_t carda_mode(void) { return carda_screen().card.screen.menu.mode; }
/// Element `index` opening from step 1 at x, y, w x h with `draw`.
CardMenuElement& carda_open_element(std::int32_t index, std::int32_t x, std::int32_t y, std::int32_t w,
                                    std::int32_t h, CardMenuElementDrawFunc draw);
/// The pad word has one of `bits`.
bool carda_pressed(std::uint32_t bits);
/// CARDA text `n` (on the NTSC-J disc texts 90 and 91 lie past byte 144 of the table).
const std::uint8_t* carda_text(std::int32_t n);
/// A card text `n` centred at (x, y) in the list colour.
std::uint8_t* carda_centred(std::uint8_t* prim, u_long* ot, std::int32_t n, std::int32_t x, std::int32_t y);
/// Card texts centred at x, one under the other `step` pixels apart from y.
std::uint8_t* carda_lines(std::uint8_t* prim, u_long* ot, std::int32_t x, std::int32_t y,
                          std::initializer_list<std::int32_t> slots, std::int32_t step = 14);
/// Moves the cursor by `step` rows (wrapping) and commits and scrolls to the new row.
void carda_move_cursor(std::int32_t step);

// Windows of modes 0 and 1 (carda_draw.cpp).
std::uint8_t* carda_draw_title(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
std::uint8_t* carda_draw_title_text(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
std::uint8_t* carda_draw_entry_list(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
std::uint8_t* carda_draw_selected_entry_details(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
std::uint8_t* carda_draw_element_frame(std::uint8_t* prim, u_long* ot, std::int32_t x, std::int32_t y, std::int32_t w,
                                       std::int32_t h, std::int32_t display_y, std::int32_t modal);

// Element 0: prompts, progress, dialogs and the format flow (carda_dialogs.cpp).
std::uint8_t* carda_draw_save_prompt(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
std::uint8_t* carda_draw_overwrite_prompt(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
std::uint8_t* carda_draw_load_prompt(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
std::uint8_t* carda_draw_save_progress(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
std::uint8_t* carda_draw_load_progress(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
std::uint8_t* carda_draw_progress_bar(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
std::uint8_t* carda_draw_save_complete(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
std::uint8_t* carda_draw_status_dialog(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
std::uint8_t* carda_draw_format_prompt(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
std::uint8_t* carda_draw_format_progress(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
/// Opens the format prompt on the unformatted card (state 249).
void carda_open_format_prompt(void);

// The PocketStation flow and the item list (carda_pet_transfer.cpp).
std::uint8_t* carda_draw_save_flow(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
std::uint8_t* carda_draw_slot_prompt(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
std::uint8_t* carda_draw_mode3_notice(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
std::uint8_t* carda_draw_item_list(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
std::uint8_t* carda_draw_item_list_header(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo);
/// The item list's scroll arrows while it is open.
std::uint8_t* carda_draw_item_list_arrows(std::uint8_t* prim, u_long* ot);
