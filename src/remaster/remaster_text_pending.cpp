// The revised text is not built yet: it is never in use, so the disc's own text and font stand.
#include "remaster/remaster_text_glyphs.h"

int sov_native_text_in_use(void) { return 0; }
const std::uint16_t* sov_native_text_glyph(int) { return nullptr; }
int sov_native_text_glyph_width(int) { return 0; }
int sov_native_text_breaks(int) { return 0; }
