// The screens' sound-effect table buffer and music volume, until they share the field's own.
#include "core/pending.h"
#include "overlays/screens/screen_field_calls.h"

namespace {
// Room for the effect table of a bank file until the field's own buffer replaces it.
constexpr std::size_t k_sfx_table_bytes = 0x2000;
}  // namespace

std::uint8_t g_sfx_table_buffer[k_sfx_table_bytes];
const std::size_t g_sfx_table_buffer_bytes = k_sfx_table_bytes;
std::int32_t g_zemo_music_volume = 127;
