// Placeholders of the driver's effects, banks and streamed samples until they are built.
#include "main/audio/zemo_banks.h"
#include "main/audio/zemo_sfx.h"
#include "main/audio/zemo_xa.h"

std::int32_t zemo_play_sfx(std::int32_t, std::int32_t, std::int32_t, std::int32_t) { return 0; }
std::intptr_t zemo_play_sfx_from_buffer(const void*, std::int32_t, std::int32_t, std::int32_t) { return 0; }
std::int32_t zemo_play_sound(std::int32_t) { return 0; }
std::int32_t zemo_stop_sfx(std::int32_t, std::int32_t) { return 0; }
std::int32_t zemo_set_sfx_volume(std::int32_t, std::int32_t, std::int32_t) { return 0; }
std::int32_t zemo_set_sfx_pan(std::int32_t, std::int32_t, std::int32_t) { return 0; }
std::int32_t zemo_set_sfx_pitch_bend(std::int32_t, std::int32_t, std::int32_t) { return 0; }
std::int32_t zemo_fade_sfx_volume(std::int32_t, std::int32_t, std::int32_t, std::int32_t) { return 0; }
std::int32_t zemo_fade_sfx_pan(std::int32_t, std::int32_t, std::int32_t, std::int32_t) { return 0; }
std::int32_t zemo_fade_sfx_pitch_bend(std::int32_t, std::int32_t, std::int32_t, std::int32_t) { return 0; }
std::int32_t zemo_set_all_sfx_volume(std::int32_t) { return 0; }
std::int32_t zemo_set_all_sfx_pan(std::int32_t) { return 0; }
std::int32_t zemo_set_all_sfx_pitch_bend(std::int32_t) { return 0; }
std::int32_t zemo_fade_all_sfx_volume(std::int32_t, std::int32_t) { return 0; }
std::int32_t zemo_fade_all_sfx_pan(std::int32_t, std::int32_t) { return 0; }
std::int32_t zemo_fade_all_sfx_pitch_bend(std::int32_t, std::int32_t) { return 0; }
std::int32_t zemo_release_all_sfx(void) { return 0; }
std::int32_t zemo_is_sfx_playing(std::int32_t) { return 0; }
std::uint32_t zemo_get_active_sfx_tags(void) { return 0; }
std::int32_t zemo_bank_find_slot(std::uint32_t) { return 0; }
void zemo_resolve_program_data(std::int32_t, const std::uint8_t**, const std::uint8_t**) {}
void zemo_sfx_play(const std::int32_t*, const std::uint8_t*, const std::uint8_t*, int) {}
void zemo_sfx_start_channel(ZemoChannelState*, const std::int32_t*, std::uint32_t, const std::uint8_t*) {}
void zemo_channel_init_state(ZemoChannelState*, const std::uint8_t*) {}
void zemo_sfx_stop_channels(std::int32_t, std::uint32_t) {}
void zemo_sfx_tick_fades(void) {}
void zemo_spu_write(const std::uint8_t*, std::uint32_t) {}
void zemo_spu_read(std::uint8_t*, std::uint32_t) {}
void zemo_spu_arm_xfer(void) {}
void zemo_spu_xfer_done_cb(void) {}
void zemo_copy_bytes(const void*, void*, std::uint32_t) {}
void zemo_relocate_articulations(const ZemoArticulation*, ZemoArticulation*, std::uint32_t, std::uint32_t) {}
std::int32_t zemo_register_bank(const void*) { return 0; }
void zemo_set_bank_data_ptrs(const std::uint8_t*) {}
std::int32_t zemo_upload_bank_blocking(const void*, std::int32_t) { return 0; }
std::int32_t zemo_load_bank(const void*, std::int32_t) { return 0; }
std::int32_t zemo_submit_bank(const void*, std::int32_t) { return 0; }
std::int32_t zemo_upload_bank_slot(const void*, std::int32_t, std::int32_t) { return 0; }
std::int32_t zemo_upload_bank(const void*, std::int32_t, std::int32_t, std::uint32_t) { return 0; }
std::int32_t zemo_load_bank_slot(const void*, std::int32_t, std::int32_t) { return 0; }
std::int32_t zemo_load_upper_bank_slot(const void*, std::int32_t, std::int32_t) { return 0; }
std::uint32_t sov_native_zemo_streaming_upload_prepared(const std::uint8_t*, std::uint32_t, std::int32_t) { return 0; }
std::int32_t zemo_play_xa_buffer(const void*, std::int32_t, std::int32_t) { return 0; }
std::int32_t zemo_play_xa_one_shot(const void*, std::int32_t, std::int32_t, std::int32_t) { return 0; }
std::int32_t zemo_upload_xa_program(void*, std::int32_t) { return 0; }
std::int32_t zemo_play_staged_xa(std::int32_t, std::int32_t) { return 0; }
std::int32_t zemo_start_xa_stream(const void*, std::uint32_t) { return 0; }
std::uint32_t zemo_xa_advance_frame(void) { return 0; }
std::uint32_t zemo_xa_get_position(void) { return 0; }
std::int32_t zemo_stop_xa(void) { return 0; }
std::int32_t zemo_set_xa_volume(std::int32_t) { return 0; }
std::int32_t zemo_fade_xa_volume(std::int32_t, std::int32_t) { return 0; }
std::int32_t zemo_set_xa_pan(std::int32_t) { return 0; }
std::int32_t zemo_xa_claim_voice_pair(std::int32_t) { return 0; }
void zemo_xa_setup_voice(int, std::int32_t, std::uint32_t, std::uint32_t) {}
void zemo_xa_start_buffer(const ZemoXaProgramHeader*, std::int32_t, std::int32_t) {}
void zemo_xa_start_one_shot(const ZemoXaProgramHeader*, std::int32_t, std::uint32_t, std::int32_t) {}
void zemo_xa_start_staged(std::int32_t) {}
void zemo_xa_start_ring_stream(void) {}
void zemo_xa_stop(void) {}
void zemo_xa_tick_volume_fade(void) {}
