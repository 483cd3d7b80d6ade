// Placeholders of the driver's formats, host glue and sequencer until they are built.
#include "core/pending.h"
#include "core/unit.h"
#include "main/audio/zemo_formats.h"
#include "main/audio/zemo_host.h"
#include "main/audio/zemo_sequencer.h"

// Answers calls with fixed results and keeps no state: numbers are 0, pointers are null, and
// output parameters are left unwritten. Only sov_native_zemo_initialize does work: it loads the
// resident image, then reports and returns -1. Several functions, such as zemo_compute_pitch and
// zemo_seq_play_note, have the same signatures as the definitions in zemo_pitch.cpp and
// zemo_seq_note.cpp, so a program can link one definition or the other, not both.
std::int32_t zemo_check_magic(const void*) { return 0; }
std::uint32_t zemo_bank_key(const void*) { return 0; }
const std::uint8_t* zemo_self_relative(const void*, std::int32_t) { return nullptr; }
const std::uint8_t* zemo_song_channel_data(const ZemoSongDescriptor*, int) { return nullptr; }
const std::uint8_t* zemo_song_key_map_area(const ZemoSongDescriptor*) { return nullptr; }
const ZemoNoteArticulationSlot* zemo_song_note_table(const ZemoSongDescriptor*) { return nullptr; }
const ZemoKeyMapEntry* zemo_key_map_at(const std::uint8_t*, int) { return nullptr; }
std::uint16_t zemo_sustain_mode_bits(std::uint8_t) { return 0; }
// Both returns are -1, so the result alone does not tell a failed load from a loaded image; only
// the second path makes the report first.
int sov_native_zemo_initialize(const char* disc_root) {
    // The driver's start-up begins with the resident image, whose unit holds the driver's tables.
    if (sov_native_load_resident(disc_root) != 0) return -1;
    sov_native_not_built("the sound driver");
    return -1;
}
void sov_native_zemo_shutdown(void) {}
void zemo_driver_init_state(void) {}
void zemo_tick(void) {}
int sov_native_zemo_disable_event(std::uint32_t) { return 0; }
int sov_native_zemo_enable_event(std::uint32_t) { return 0; }
void sov_native_spu_shadow_begin(std::uint16_t*) {}
void sov_native_spu_shadow_commit(std::uint16_t*) {}
void zemo_send_effect_voice_mask(void) {}
SovMovieAudioGains sov_native_zemo_movie_audio_gains(void) { return {}; }
void sov_native_zemo_runaway(const ZemoChannelState*, const std::uint8_t*, const char*) {}
// The envelope is not written through the pointer, so a caller that reads its variable afterwards
// must have set it beforehand.
std::int32_t sov_native_zemo_get_voice_envelope(int, std::int16_t*) { return 0; }
void sov_native_zemo_set_reverb_depth(std::int16_t, std::int16_t) {}
std::int32_t sov_native_zemo_set_noise_clock(std::int32_t) { return 0; }
std::uint32_t sov_native_zemo_spu_write_complete(const std::uint8_t*, std::uint32_t) { return 0; }
std::uint32_t sov_native_zemo_spu_read_complete(std::uint8_t*, std::uint32_t) { return 0; }
std::int32_t sov_native_zemo_start_song_channels(const void*, std::int32_t, std::int32_t) { return 0; }
void zemo_init(void) {}
void zemo_shutdown(void) {}
void zemo_driver_init(void) {}
void zemo_driver_shutdown(void) {}
sdk_long SpuSetIRQ(sdk_long) { return 0; }
u_long SpuSetIRQAddr(u_long) { return 0; }
// The callback is neither stored nor called, so no code may wait for it to run.
SpuTransferCallbackProc SpuSetTransferCallback(SpuTransferCallbackProc) { return nullptr; }
sdk_long SpuSetReverbModeType(sdk_long) { return 0; }
void SpuGetReverbModeType(sdk_long*) {}
void zemo_irq_handler(void) {}
void zemo_seq_tick_channels(ZemoSongState*, ZemoChannelState*, ZemoSongRole) {}
void zemo_seq_step_opcode(ZemoChannelState*, std::uint32_t) {}
void zemo_seq_tick_sfx_channels(void) {}
void zemo_seq_play_note(ZemoChannelState*, std::uint32_t, int) {}
// As a note class, 0 counts as a real note: set_lengths would take two ticks off the gate unless a
// gate flag is set.
int zemo_seq_skip_to_next_note(ZemoChannelState*) { return 0; }
// The delta output keeps whatever the caller had in it, unlike the returned pitch, which is 0.
std::uint16_t zemo_compute_pitch(const ZemoArticulation*, int, std::int32_t, std::int32_t*) { return 0; }
void zemo_channel_start_note(ZemoChannelState*, std::uint32_t, int) {}
void zemo_channel_set_articulation(ZemoChannelState*, int) {}
void zemo_channel_load_articulation_fields(ZemoChannelState*, int, std::uint32_t) {}
void zemo_bind_articulation_for_key(ZemoChannelState*, int) {}
void zemo_channel_apply_envelope(ZemoChannelState*, const ZemoArticulation*, std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t) {}
const std::uint8_t* zemo_resolve_cursor(const void*) { return nullptr; }
