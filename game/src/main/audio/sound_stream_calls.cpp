// The game's calls for streamed samples, CD audio and the driver's master controls.
#include "main/audio/sound_calls.h"
#include "main/audio/sound_d_internal.h"
#include "main/audio/zemo_commands.h"
#include "main/audio/zemo_xa.h"

// Forwards streamed-sample, CD and master-control calls to the driver through sov_sound_call, one
// driver function per call. No state is held here and no value is checked or clamped, so ranges
// are the driver's concern. Calls with fewer than two values to report fill the rest with 0.
std::int32_t sov_sound_start_xa_stream(const void* ring, std::uint32_t bytes) {
    // The cast concerns the reported value only, where a count of 2^31 or more would show as
    // negative; the driver gets the unsigned count. The ring pointer isn't reported.
    return sov_sound_call(SOV_SOUND_START_XA_STREAM, static_cast<std::int32_t>(bytes), 0, zemo_start_xa_stream, ring,
                          bytes);
}

void sov_sound_stop_xa(void) { sov_sound_call(SOV_SOUND_STOP_XA, 0, 0, zemo_stop_xa); }

std::uint32_t sov_sound_xa_advance_frame(void) {
    return sov_sound_call(SOV_SOUND_XA_ADVANCE_FRAME, 0, 0, zemo_xa_advance_frame);
}

std::uint32_t sov_sound_xa_position(void) { return sov_sound_call(SOV_SOUND_XA_POSITION, 0, 0, zemo_xa_get_position); }

void sov_sound_set_xa_volume(std::int32_t volume) {
    sov_sound_call(SOV_SOUND_SET_XA_VOLUME, volume, 0, zemo_set_xa_volume, volume);
}

void sov_sound_set_cd_volume(std::int32_t volume) {
    sov_sound_call(SOV_SOUND_SET_CD_VOLUME, volume, 0, zemo_set_cd_volume, volume);
}

void sov_sound_set_cd_mix(std::int32_t volume) {
    sov_sound_call(SOV_SOUND_SET_CD_MIX, volume, 0, zemo_set_cd_mix, volume);
}

void sov_sound_set_master_volume(std::int32_t value) {
    sov_sound_call(SOV_SOUND_SET_MASTER_VOLUME, value, 0, zemo_set_master_volume, value);
}

void sov_sound_set_tempo(std::int32_t modifier) {
    sov_sound_call(SOV_SOUND_SET_TEMPO, modifier, 0, zemo_set_master_tempo_modifier, modifier);
}

void sov_sound_set_mono(std::int32_t mono) { sov_sound_call(SOV_SOUND_SET_MONO, mono, 0, zemo_set_mono_output, mono); }

// The target number is passed on as it is; resume takes the same kind of argument.
void sov_sound_pause(std::int32_t target) { sov_sound_call(SOV_SOUND_PAUSE, target, 0, zemo_pause_audio, target); }

void sov_sound_resume(std::int32_t target) { sov_sound_call(SOV_SOUND_RESUME, target, 0, zemo_resume_audio, target); }
