#include "remaster/remaster.h"
#include "remaster/remaster_draw.h"

// The edition's screen text: nothing is taken over until it exists.
// HD dialog text never applies yet, so the game font's own advance stands.
int sov_remaster_text_window_advance(int, int, int, int, int width) { return width; }
void sov_remaster_text_window_glyph(int, int, int, int, int) {}
void sov_remaster_text_window_clear(int) {}
void sov_remaster_text_window_scroll(int) {}
void sov_remaster_text_window_line(std::uint32_t*, const std::uint32_t*, int, int, int, int, int, int, int, int) {}
int sov_remaster_screen_text_hd(void) { return 0; }
int sov_remaster_screen_text(std::uint32_t*, const char*, int, int, int, int, int, int) { return 0; }
int sov_remaster_menu_text(std::uint32_t*, const char*, int, int, int, int, int, int) { return 0; }
