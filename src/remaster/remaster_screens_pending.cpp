/*
 * Gives fixed answers to the drawing hooks of the HD screens. The drawing calls touch neither the
 * primitives nor any other argument, and the queries report 0, apart from the glyph advance, which
 * hands its width back, and the menu prompt, which is null. No state is kept, so the begin, frame
 * and end calls may come in any order or not at all.
 */
#include "remaster/remaster.h"
#include "remaster/remaster_draw.h"

// The edition's screen art and screen text: nothing is taken over until they exist.
int sov_remaster_field_menu_frame(std::uint32_t*, int, int, int, int, int, int) { return 0; }
void sov_remaster_field_menu_arrow(std::uint32_t*, int, int, int, int, int) {}
void sov_remaster_text_window_frame(std::uint32_t*, const std::uint32_t*, int, int, int, int, int, int, int, int) {}
void sov_remaster_text_window_prompt(std::uint32_t*, int) {}
// HD dialog text never applies yet, so the game font's own advance stands.
int sov_remaster_text_window_advance(int, int, int, int, int width) { return width; }
void sov_remaster_text_window_glyph(int, int, int, int, int) {}
void sov_remaster_text_window_clear(int) {}
void sov_remaster_text_window_scroll(int) {}
void sov_remaster_text_window_line(std::uint32_t*, const std::uint32_t*, int, int, int, int, int, int, int, int) {}
int sov_remaster_screen_text_hd(void) { return 0; }
int sov_remaster_screen_text(std::uint32_t*, const char*, int, int, int, int, int, int) { return 0; }
int sov_remaster_zukan_begin(void) { return 0; }
void sov_remaster_zukan_end(void) {}
// Stays 0 even between sov_remaster_zukan_begin and sov_remaster_zukan_end, because the begin
// records nothing.
int sov_remaster_zukan_on(void) { return 0; }
void sov_remaster_zukan_picture(std::uint32_t*, int, int, int, int, int, int) {}
int sov_remaster_zukan_word(std::uint32_t*, int, int, int, int, int, int) { return 0; }
void sov_remaster_shop_begin(void) {}
void sov_remaster_shop_end(void) {}
void sov_remaster_cards_begin(void) {}
void sov_remaster_cards_end(void) {}
void sov_remaster_cards_frame(void) {}
int sov_remaster_cards_on(void) { return 0; }
void sov_remaster_cards_background(std::uint32_t*, int, int) {}
void sov_remaster_cards_picture(std::uint32_t*, int, int, int, int, int) {}
int sov_remaster_cards_text(std::uint32_t*, const char*, int, int, int, int) { return 0; }
void sov_remaster_menu_begin(void) {}
void sov_remaster_menu_end(void) {}
void sov_remaster_menu_frame(void) {}
// Must agree with the menu calls around it: a nonzero answer here would announce an HD menu whose
// background, icons and text draw nothing.
int sov_remaster_menu_hd(void) { return 0; }
int sov_remaster_menu_columns(void) { return 0; }
// Neither output is written, so a caller that reads them afterwards must have set them first.
void sov_remaster_menu_tab_xy(int, int, int*, int*) {}
void sov_remaster_menu_background(std::uint32_t*, int, int) {}
void sov_remaster_menu_icon(std::uint32_t*, std::uint32_t*, int, int, int) {}
void sov_remaster_menu_key(std::uint32_t*, int, int, int, int, int, const char*) {}
// Null rather than an empty string, so the result has to be tested before it is used as text.
const char* sov_remaster_menu_prompt(int) { return nullptr; }
int sov_remaster_menu_text(std::uint32_t*, const char*, int, int, int, int, int, int) { return 0; }
void sov_remaster_wmap_status(std::uint32_t*, int) {}
void sov_remaster_wmap_label(std::uint32_t*, int, int) {}
void sov_remaster_wmap_panel(std::uint32_t*, int) {}
void sov_remaster_wmap_spirit(std::uint32_t*, int, int) {}
