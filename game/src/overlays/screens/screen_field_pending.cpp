// The field's text drawing is not built yet: texts draw nothing.
#include "core/pending.h"
#include "overlays/screens/screen_field_calls.h"

namespace {
// Room for the effect table of a bank file until the field's own buffer replaces it.
constexpr std::size_t k_sfx_table_bytes = 0x2000;
}  // namespace

std::uint8_t g_sfx_table_buffer[k_sfx_table_bytes];
const std::size_t g_sfx_table_buffer_bytes = k_sfx_table_bytes;
std::int32_t g_zemo_music_volume = 127;

void field_text_reset_scratch(void) {}
void field_text_upload_immediate_cache(void) {}
std::uint8_t* field_draw_text(std::uint8_t* prim, OT_TYPE*, const std::uint8_t*, int, int, int, int) {
    sov_native_not_built("the field's text drawing");
    return prim;
}
int field_text_build_sprites(std::uint8_t*, const std::uint8_t*, int) { return 0; }
