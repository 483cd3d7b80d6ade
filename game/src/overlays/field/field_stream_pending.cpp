// The field's stream code is not built yet: no music stream starts.
#include "core/pending.h"
#include "overlays/field/field_stream.h"

void field_start_music_stream(int) { sov_native_not_built("the field's music stream"); }
void* field_stream_sector_callback(std::uint32_t, std::uint32_t) { return nullptr; }
void field_update_music_stream(void) {}
std::uint8_t* field_stream_bank_buffer(void) {
    static std::uint8_t staging[4096];
    return staging;
}
