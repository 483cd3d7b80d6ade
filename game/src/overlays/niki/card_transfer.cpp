// The item-exchange and partner-hero screens' shared set-up and save reading.
#include "overlays/niki/card_transfer.h"

#include <cstring>

#include "common/card_events.h"
#include "common/card_listing.h"
#include "common/card_menu.h"
#include "common/card_menu_private.h"
#include "common/card_screen_services.h"
#include "common/card_steps.h"
#include "common/script_shared_globals.h"
#include "core/unit.h"
#include "libgpu.h"
#include "main/main_globals.h"
#include "main/render_buffers.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/field_world.h"

// The kind and unit are bound first and the header, save, programs and icon table set over the
// result, so these hold whatever the bind left in the same fields.
void card_transfer_bind(CardScreen& s, CardScreenKind kind, const char* unit, std::uint8_t* header, SaveFile* save) {
    card_screen_bind_image(s, kind, unit);
    s.image_header = header;
    s.image_save = save;
    s.programs.read_saved_copy = card_image_global(unit, "g_card_steps_read_saved_copy");
    s.programs.write_save = card_image_global(unit, "g_card_steps_write_save");
    const CardProgram icons = card_image_global(unit, "g_card_menu_icon_offsets");
    s.icon_offsets = icons.bytes;
    s.icon_offsets_size = icons.size;
}

void card_transfer_begin(CardScreen& s, std::int32_t mode) {
    s.menu.mode = mode;
    CardKit& kit = s.kit;
    card_screen_reset_scan(s);
    card_reset_entry_ranks(kit);
    card_screen_bind(s);
    card_menu_init_card_events(kit);
    s.menu.icon_phase = 0;
    field_set_fade_target(256, 256, 256, 20);
    // Blanks the 64 by 256 area at x 320 of video memory. The glyph cache is reset along with it,
    // so that no entry goes on naming texels that were just cleared; a screen may have no cache.
    RECT glyph_area{320, 0, 64, 256};
    ClearImage(&glyph_area, 0, 0, 0);
    if (s.glyphs) reset_glyph_cache(*s.glyphs);
    s.menu.write_in_progress = s.menu.progress_active = 0;
    kit.selection_status = kit.io_busy = 0;
    s.menu.frame_parity = s.menu.exit_requested = 0;
    card_screen_services().reset_input_repeat();
    kit.scroll_y = kit.scroll_target_y = kit.scroll_frames = kit.selected_row = 0;
    card_screen_services().set_menu_frame_style(32);
}

// Copied rather than read through a cast pointer, so the offset need not be aligned. The bytes are
// taken in the machine's own order: 34 12 reads as 0x1234 on a little-endian one.
std::uint16_t card_transfer_u16(const std::uint8_t* bytes, std::size_t at) {
    std::uint16_t v;
    std::memcpy(&v, bytes + at, 2);
    return v;
}

// entry_state doubles as the number of listed rows. Its special values, such as 247, are larger
// than a real count, so the row is checked against CARD_LIST_ROWS too before it indexes the array.
// A slot other than 1 reads the first listing.
bool card_transfer_is_this_games_save(const CardScreen& s, std::int32_t row) {
    if (row < 0 || row >= CARD_LIST_ROWS || row >= s.kit.entry_state) return false;
    const DIRENTRY& e = s.kit.entries[s.kit.slot == 1 ? 1 : 0][row];
    return card_name_has_prefix(e.name, s.kit.names.save_prefix, CARD_PREFIX_COMPARED);
}

SavedGameLayout& card_transfer_running_game(void) {
    return g_saved_game_ctx ? *g_saved_game_ctx : g_saved_game.layout;
}

// Game id 2 and save id 5 give 0x00050002. The cast precedes the shift so that a save id from
// 0x8000 up does not run into the sign bit of an int.
std::uint32_t card_transfer_running_identity(void) {
    const SaveIdentity id = card_transfer_running_game().identity;
    return id.game_id | static_cast<std::uint32_t>(id.save_id) << 16;
}

// Packed in the same way as the running identity, so the two forms can be compared with ==.
std::uint32_t card_transfer_header_identity(const std::uint8_t* header) {
    return card_transfer_u16(header, SAVE_AT_GAME_ID) |
           static_cast<std::uint32_t>(card_transfer_u16(header, SAVE_AT_SAVE_ID)) << 16;
}

void card_transfer_open_window(CardScreen& s, std::int32_t index, std::int32_t x, std::int32_t y, std::int32_t w,
                               std::int32_t h, CardMenuElementDrawFunc draw) {
    card_menu_open_element(s, index, x, y, w, h, draw);
}

void card_transfer_switch_slot(CardScreen& s) {
    card_screen_switch_slot(s.kit);
    card_reset_entry_ranks(s.kit);
}

// The header buffer counts just while the status says that it was read; until then the answer is
// false. The save id plays no part: a second save of the running game is not another game.
bool card_transfer_other_game(const CardScreen& s) {
    if (s.kit.selection_status != CARD_SELECTION_HEADER_READ) return false;
    const std::uint8_t* h = card_screen_header(s);
    return card_transfer_u16(h, SAVE_AT_GAME_ID) != card_transfer_running_game().identity.game_id &&
           card_tag_accepted(CARD_TAGS_RUNNING_ANY, h[SAVE_AT_COMPATIBILITY_TAG]);
}

// Has to follow the last change to the file. The magic goes in first so that the checksum is taken
// with it in place.
void card_transfer_seal(SaveFile& file) {
    file.magic = SAVE_FILE_MAGIC;
    file.checksum = compute_save_checksum(reinterpret_cast<const std::uint8_t*>(&file));
}

std::int32_t card_transfer_search_next(CardScreen& s) {
    CardKit& kit = s.kit;
    const std::int32_t next = kit.selected_row + 1;
    if (next >= kit.entry_state || next >= CARD_LIST_ROWS) {
        // The row stays where it was and the state tells why: 247 when a list ran out, the other
        // value when there was no list. With 3 rows and row 2 selected, next is 3 and the state
        // becomes 247.
        kit.entry_state = kit.entry_state == 0 ? CARD_ENTRY_NOTHING_LISTED : 247;
        return 0;
    }
    kit.selected_row = next;
    card_menu_commit_selected_entry(kit);
    card_menu_scroll_to_selection(s);
    return 1;
}

std::int16_t card_transfer_enter_frame(FieldRenderHalf& render) {
    const std::int16_t before = render.display_rect.y;
    render.display_rect.y = render.draw_env.clip.y >= 240 ? 1 : 0;
    return before;
}

// Here game points at the saved game itself, so the offsets come from SavedGameLayout without the
// 384 bytes of card header in the SAVE_AT_ constants. The running game is tested first, so text 40
// wins over 39.
const std::uint8_t* card_transfer_save_note(const CardScreen& s, const std::uint8_t* game, bool needs_pending) {
    if (card_transfer_u16(game, offsetof(SavedGameLayout, identity)) == card_transfer_running_game().identity.game_id)
        return card_text(s, 40);
    if (needs_pending && game[offsetof(SavedGameLayout, summary_slot_count)] == 0) return card_text(s, 39);
    return nullptr;
}
