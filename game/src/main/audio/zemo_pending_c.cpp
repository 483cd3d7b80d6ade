// Placeholders of the driver's effects, banks and streamed samples until they are built.
#include "main/audio/zemo_banks.h"
#include "main/audio/zemo_sfx.h"
#include "main/audio/zemo_xa.h"

// Takes the calls for streamed samples without reading a buffer, claiming a voice or starting a
// transfer; results are 0 whatever the arguments. No state links the calls, so starting, fading
// and stopping have no required order.
std::int32_t zemo_play_xa_buffer(const void*, std::int32_t, std::int32_t) { return 0; }
std::int32_t zemo_play_xa_one_shot(const void*, std::int32_t, std::int32_t, std::int32_t) { return 0; }
std::int32_t zemo_upload_xa_program(void*, std::int32_t) { return 0; }
std::int32_t zemo_play_staged_xa(std::int32_t, std::int32_t) { return 0; }
std::int32_t zemo_start_xa_stream(const void*, std::uint32_t) { return 0; }
// Neither this nor zemo_xa_get_position ever moves from 0, so a loop that waits for the position
// to change would not end.
std::uint32_t zemo_xa_advance_frame(void) { return 0; }
std::uint32_t zemo_xa_get_position(void) { return 0; }
std::int32_t zemo_stop_xa(void) { return 0; }
std::int32_t zemo_set_xa_volume(std::int32_t) { return 0; }
std::int32_t zemo_fade_xa_volume(std::int32_t, std::int32_t) { return 0; }
std::int32_t zemo_set_xa_pan(std::int32_t) { return 0; }
// The 0 is returned for every argument and no voice is reserved by it.
std::int32_t zemo_xa_claim_voice_pair(std::int32_t) { return 0; }
void zemo_xa_setup_voice(int, std::int32_t, std::uint32_t, std::uint32_t) {}
void zemo_xa_start_buffer(const ZemoXaProgramHeader*, std::int32_t, std::int32_t) {}
void zemo_xa_start_one_shot(const ZemoXaProgramHeader*, std::int32_t, std::uint32_t, std::int32_t) {}
void zemo_xa_start_staged(std::int32_t) {}
void zemo_xa_start_ring_stream(void) {}
void zemo_xa_stop(void) {}
void zemo_xa_tick_volume_fade(void) {}
