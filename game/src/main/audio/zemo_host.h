#pragma once
// The sound driver's host glue: start-up and shutdown, the tick, the data lock and critical
// section, the shadow of the sound-processor registers, and the sound-library entries the driver
// uses as this host provides them.
#include <cstdint>

#include "libspu.h"

struct ZemoChannelState;

/// The four movie-audio gains: left-to-left, left-to-right, right-to-left, right-to-right.
struct SovMovieAudioGains {
    std::int16_t left_to_left;
    std::int16_t left_to_right;
    std::int16_t right_to_left;
    std::int16_t right_to_right;
};

/// Loads the resident image and starts the SPU, the driver's tick and the audio output; 0 on
/// success or when already running, -1 on failure.
int sov_native_zemo_initialize(const char* disc_root);
/// Stops the tick, keys every voice off and closes the audio output; nothing when not running.
void sov_native_zemo_shutdown(void);
/// The driver's initial state: both songs idle, every channel voiceless, stereo output.
void zemo_driver_init_state(void);
/// The root-counter-2 callback: one driver tick under the driver spin lock and one shadow batch.
void zemo_tick(void);

/// Takes the data lock (host audio lock, then the driver spin lock); nests per thread.
void sov_native_zemo_data_lock(void);
/// Releases one level of the data lock.
void sov_native_zemo_data_unlock(void);
/// How many times the calling thread holds the data lock.
int sov_native_zemo_lock_depth(void);
/// The command interface's critical section: data lock plus the thread's outermost shadow batch; 1.
int sov_native_zemo_disable_event(std::uint32_t event);
/// Leaves the critical section: the outermost exit sends the effect voice mask and commits; 1.
int sov_native_zemo_enable_event(std::uint32_t event);

/// Reads all 256 sound-processor registers into the image and into the batch's starting copy.
void sov_native_spu_shadow_begin(std::uint16_t* registers);
/// Writes back the changed registers, then key off and key on as one-shot pulses (offs first).
void sov_native_spu_shadow_commit(std::uint16_t* registers);
/// Sends the effect voice mask (effect active | effect paused | streamed pair) to the mixer.
void zemo_send_effect_voice_mask(void);

/// Number of completed ticks (read by the field music stream).
std::uint32_t sov_native_zemo_tick_count(void);
/// Movie-audio gains for the current output mode, read under the data lock.
SovMovieAudioGains sov_native_zemo_movie_audio_gains(void);
/// Reports a walk over byte code that found no note ("opcode step" or "note lookahead").
void sov_native_zemo_runaway(const ZemoChannelState* channel, const std::uint8_t* cursor, const char* walk);
/// The voice's current envelope level from the image, also stored to `out` when not null.
std::int32_t sov_native_zemo_get_voice_envelope(int voice, std::int16_t* out);
/// Writes the reverb depth words of the image.
void sov_native_zemo_set_reverb_depth(std::int16_t left, std::int16_t right);
/// Writes the noise clock (clamped to 0-63) into the control word; returns the clamped value.
std::int32_t sov_native_zemo_set_noise_clock(std::int32_t clock);
/// SpuWrite, which completes at once and calls the transfer callback.
std::uint32_t sov_native_zemo_spu_write_complete(const std::uint8_t* source, std::uint32_t size);
/// SpuRead, which completes at once and calls the transfer callback.
std::uint32_t sov_native_zemo_spu_read_complete(std::uint8_t* destination, std::uint32_t size);
/// Starts a song's channels (command 20); the third argument is not used.
std::int32_t sov_native_zemo_start_song_channels(const void* sequence, std::int32_t channel_mask, std::int32_t extra);

/// Console-style start kept for the disc's function table: runs zemo_driver_init.
void zemo_init(void);
/// Console-style stop kept for the disc's function table: runs zemo_driver_shutdown.
void zemo_shutdown(void);
/// Restarts the sound processor, writes the primer, resets the state and opens the tick's event.
void zemo_driver_init(void);
/// Stops the counter, closes the tick's event, keys every voice off and stops the library.
void zemo_driver_shutdown(void);

// Sound-library entries as this host provides them.

/// Does nothing; 0.
sdk_long SpuSetIRQ(sdk_long on_off);
/// Writes addr / 8 to the interrupt address register of the image; returns `addr`.
u_long SpuSetIRQAddr(u_long addr);
/// Stores the transfer-done callback; returns the previous one.
SpuTransferCallbackProc SpuSetTransferCallback(SpuTransferCallbackProc callback);
/// Stores the reverb mode type (with the work-area clear flag 0x100 when given); 0.
sdk_long SpuSetReverbModeType(sdk_long type);
/// Writes the stored reverb mode type, without the clear flag, to `out` when not null.
void SpuGetReverbModeType(sdk_long* out);
/// Switches reverb off, stores `type` with the work-area clear flag and switches it on again; the
/// register image's control word takes the new reverb bit, so the batch's commit keeps it.
void zemo_switch_reverb_mode_type(std::uint32_t type);
