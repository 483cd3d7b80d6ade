// The details of a save under the cursor that the continue and in-game save screens share: the
// party icons, the play time, the name and land, and the title of another game's file.
#include <cstring>

#include "common/card_edition_layout.h"
#include "common/card_listing.h"
#include "common/card_menu.h"
#include "common/card_menu_private.h"
#include "common/card_names.h"
#include "common/card_screen_services.h"
#include "common/card_steps.h"
#include "main/main_globals.h"

namespace {

// Draws the content of a details window for the row under the cursor.
// card_menu_draw_selected_details is the entry: it picks a note, another game's title, a refusal
// or the full summary from the kit's selection status and the header already read into the
// screen's buffer. The summary then draws party icons, play time, name and third line in turn. The
// draw calls pass the primitive cursor along, taking the next free position and returning the one
// after what they added, so a dropped return value would make later primitives overwrite earlier
// ones.
constexpr std::int32_t k_no_icon = 127;
constexpr std::int32_t k_frames_per_hour = 216000;
constexpr std::int32_t k_frames_per_minute = 3600;
constexpr std::size_t k_title = offsetof(SaveFileHeader, title);
constexpr std::size_t k_saved_game = offsetof(SaveFile, saved_game);
constexpr std::uint32_t k_any_edition = 255;

const CardScreenServices& services() { return card_screen_services(); }

// Copies the word out bytewise, as the saved game is reached through a byte pointer that promises
// no alignment.
std::uint32_t read32(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The accordion of up to three party icons, driven by the icon phase.
std::uint8_t* party_icons(CardScreen& s, const std::uint8_t* game, std::uint8_t* prim, u_long* ot, std::int32_t x,
                          std::int32_t y) {
    // The three icon numbers are 7-bit fields packed beside other data: the top of the spawn word,
    // then bits 18-24 and 25-31 of the location word. The low 18 bits of location hold the land
    // number that the summary uses.
    const std::uint32_t spawn = read32(game + offsetof(SavedGameLayout, spawn));
    const std::uint32_t location = read32(game + offsetof(SavedGameLayout, location));
    const std::int32_t icons[3] = {static_cast<std::int32_t>(spawn >> 25),
                                   static_cast<std::int32_t>((location >> 18) & 0x7F),
                                   static_cast<std::int32_t>(location >> 25)};
    s.menu.icon_palette = game[offsetof(SavedGameLayout, icon_palette)];
    std::int32_t present[3], rows[3], n = 0;
    // Closes the gaps but remembers the original position: icons {127, 5, 9} give present {5, 9},
    // rows {1, 2} and n = 2. The comma makes rows[n] use n before it is raised.
    for (std::int32_t i = 0; i < 3; ++i)
        if (icons[i] != k_no_icon) rows[n] = i, present[n++] = icons[i];
    std::int32_t a = 0, b = 47;
    if (n <= 1) {
        // A lone icon has nothing to alternate with, so it keeps the full width 47 and the phase,
        // which the frame driver keeps raising, is pinned.
        s.menu.icon_phase = 31;
    } else {
        // Both settings keep the row 80 pixels wide: two icons take 48 + 32, three take 48 + 16 +
        // 16 when one is fully open.
        a = n == 2 ? 16 : 32;
        b = n == 2 ? 32 : 16;
        const std::int32_t period = n * a;
        // The second remainder brings a negative phase back into 0 to period - 1; a plain % would
        // leave it negative and match no icon.
        s.menu.icon_phase = ((s.menu.icon_phase % period) + period) % period;
    }
    const std::int32_t p = s.menu.icon_phase;
    for (std::int32_t k = 0; k < n; ++k) {
        std::int32_t width = b;
        if (n > 1) {
            // Icon k widens during its own span and narrows during the next icon's, the last one
            // wrapping to the first. With three icons and p = 40, icon 0 is 40 wide, icon 1 is 24
            // and icon 2 stays 16.
            const std::int32_t next = ((k + 1) * a) % (n * a);
            if (p >= k * a && p < (k + 1) * a)
                width = b + (p - k * a);
            else if (p >= next && p < next + a)
                width = b + a - (p - next);
        }
        prim = card_menu_draw_icon_highlight(s, prim, ot, x, y, width, present[k], k, rows[k]);
        x += width;
    }
    return prim;
}

std::uint8_t* play_time(CardScreen& s, std::uint8_t* prim, u_long* ot, std::int32_t frames, std::int32_t x,
                        std::int32_t y, std::int32_t colour) {
    // The stored count is unsigned, so one with its top bit set arrives here negative and shows as
    // 0:00.
    if (frames < 0) frames = 0;
    const std::int32_t hours = frames / k_frames_per_hour;
    // Whole minutes less those already counted as hours: 1000000 frames are 4 hours and 277 - 240
    // = 37 minutes.
    const std::int32_t minutes = frames / k_frames_per_minute - hours * 60;
    // Packs y into the high half and x into the low half; without the mask a negative x would
    // spill into y.
    const auto at = [y](std::int32_t px) { return (y << 16) | (px & 0xFFFF); };
    const CardDetailColumns& c = CARD_DETAIL_COLUMNS;
    prim = services().draw_number(ot, prim, hours, colour, at(x + c.hours), CARD_ALIGN_RIGHT);
    prim = services().draw_text(prim, ot, card_field_ui_text(s, 25), colour, x + c.separator, y, CARD_ALIGN_LEFT);
    if (minutes <= 9) prim = services().draw_number(ot, prim, 0, colour, at(x + c.leading_zero), CARD_ALIGN_RIGHT);
    return services().draw_number(ot, prim, minutes, colour, at(x + c.minutes), CARD_ALIGN_RIGHT);
}

}  // namespace

// Running tag 3 with save tag 255 passes the first two rules but not CARD_TAGS_RUNNING_ANY.
// Running tag 255 with save tag 3 passes the last two but not CARD_TAGS_SAVE_ANY.
bool card_tag_accepted(CardTagRule rule, std::uint32_t tag) {
    const std::uint32_t running = g_save_compatibility_tag;
    if (rule == CARD_TAGS_RUNNING_ANY) return running == k_any_edition || tag == running;
    return tag == k_any_edition || tag == running || (rule == CARD_TAGS_EITHER_ANY && running == k_any_edition);
}

std::uint8_t* card_menu_draw_save_summary(CardScreen& s, const std::uint8_t* game, std::uint8_t* prim, u_long* ot,
                                          std::int32_t x, std::int32_t y, std::int32_t colour,
                                          const std::uint8_t* third_line) {
    prim = party_icons(s, game, prim, ot, x, y);
    prim = play_time(s, prim, ot, static_cast<std::int32_t>(read32(game + offsetof(SavedGameLayout, play_time))), x,
                     y, colour);
    // The name's copy ends in three zeros: a code at its end whose operands would take the
    // terminator along (up to two) still stops inside the copy.
    std::uint8_t name[sizeof SavedGameLayout::summary_name + 3] = {};
    std::memcpy(name, game + offsetof(SavedGameLayout, summary_name), sizeof SavedGameLayout::summary_name);
    prim = services().draw_text(prim, ot, name, colour, x + CARD_DETAIL_COLUMNS.lines, y + 16, CARD_ALIGN_LEFT);
    if (third_line == nullptr) {
        const auto land = static_cast<std::int32_t>(read32(game + offsetof(SavedGameLayout, location)) & 0x3FFFF);
        third_line = card_menu_text(s.location_names, [](const void* t) { return t; }, land);
    }
    return services().draw_text(prim, ot, third_line, colour, x + CARD_DETAIL_COLUMNS.lines, y + 32, CARD_ALIGN_LEFT);
}

std::uint8_t* card_menu_draw_other_title(CardScreen& s, std::uint8_t* prim, u_long* ot, std::int32_t x,
                                         std::int32_t y) {
    // Works on a copy because the termination step writes into the text, and the header buffer
    // must stay as read.
    std::uint8_t title[CARD_TITLE_BYTES];
    std::memcpy(title, card_screen_header(s) + k_title, sizeof title);
    terminate_multibyte_text(title);
    // Byte 32 begins the second line. A value of 1-127 there draws nothing at all; 0 or a byte
    // from 128 up goes on.
    if (title[32] >= 1 && title[32] <= 127) return prim;
    if (s.glyphs == nullptr) return prim;
    // The extra byte stays zero because the copies write 32 bytes, so both halves end inside the
    // buffer.
    std::uint8_t line[33] = {};
    for (std::int32_t half = 0; half < 2; ++half) {
        std::memcpy(line, title + half * 32, 32);
        prim = draw_cached_text(*s.glyphs, prim, ot, line, x, y + half * 16, 0, CARD_ALIGN_LEFT);
    }
    return prim;
}

std::uint8_t* card_menu_draw_selected_details(CardScreen& s, u_long* ot, std::uint8_t* prim, std::int32_t xo,
                                              std::int32_t yo, const CardDetailsStyle& style) {
    const CardKit& kit = s.kit;
    const std::int32_t status = kit.selection_status;
    // Leaves the window empty while the row's header is still being read, a scan is running or no
    // list is held, so stale buffer contents are not shown.
    if (status == CARD_SELECTION_READING_HEADER || status == CARD_SELECTION_EMPTY || services().cards_on() ||
        kit.entry_scan_active != 0 || kit.entry_state > CARD_ENTRY_LIST_LIMIT)
        return prim;
    const std::int32_t x = -xo, y = -yo;
    const std::int32_t colour = style.colour;
    // Advances the captured prim as well as returning it, which lets the new-save note chain two
    // lines and return the last result.
    const auto text = [&](std::int32_t n, std::int32_t line) {
        prim = services().draw_text(prim, ot, card_text(s, n), colour, x, y + line * 16, CARD_ALIGN_LEFT);
        return prim;
    };
    if (status == CARD_SELECTION_CARD_FULL) return text(45, 0);
    if (status == CARD_SELECTION_NEW_SAVE) {
        text(20, 0);
        return text(21, 1);
    }
    if (status != CARD_SELECTION_HEADER_READ) return prim;
    if (kit.selected_entry_extended == 0) return card_menu_draw_other_title(s, prim, ot, x, y);
    const std::uint8_t* game = card_screen_header(s) + k_saved_game;
    // The tag is tested before the third-line hook runs, so the hook never receives a save this
    // rule refuses.
    if (!card_tag_accepted(style.tags, game[offsetof(SavedGameLayout, compatibility_tag)])) return text(42, 0);
    const std::uint8_t* third = style.third_line ? style.third_line(s, game) : nullptr;
    return card_menu_draw_save_summary(s, game, prim, ot, x, y, colour, third);
}
