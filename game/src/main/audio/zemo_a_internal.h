#pragma once
// Private helpers of the driver's start-up, tick and lock files.
#include <atomic>
#include <cstdint>

#include "main/audio/zemo_state.h"

/// Root counter 2's target: 17,640 counter units, one tick every 183.75 output frames (240 Hz).
constexpr std::uint16_t ZEMO_TICK_TARGET = 17640;
/// Root counter 2's mode: interrupt when the target is reached.
constexpr std::int32_t ZEMO_TICK_COUNTER_MODE = 0x1000;
/// The root counter that raises the tick.
constexpr std::uint32_t ZEMO_TICK_COUNTER = 2;
/// The reverb mode type's flag that asks for the work area to be cleared.
constexpr std::uint32_t ZEMO_REVERB_CLEAR_WORK_AREA = 0x100;

// Note bytes: 0-131 notes of classes 0-11, 132-142 ties, 143-153 rests (class x 11 + length index).
constexpr int ZEMO_NOTE_TIE_FIRST = 132;
constexpr int ZEMO_NOTE_REST_FIRST = 143;
/// Note flags that keep the gate whole (tie enabled, effect full gate); the look-ahead clears them
/// where the next note won't be tied.
constexpr std::uint16_t ZEMO_NOTE_GATE_FLAGS = ZEMO_NOTE_TIE_ENABLED | ZEMO_NOTE_SFX_FULL_GATE;
/// Entries of the extended opcode table.
constexpr int ZEMO_EXTENDED_OPCODES = 32;

/// Takes the driver's one-byte spin lock (the caller already holds the host audio lock).
inline void zemo_driver_spin_lock(void) {
    while (g_zemo_driver_lock.exchange(1, std::memory_order_acquire) != 0) {
        while (g_zemo_driver_lock.load(std::memory_order_relaxed) != 0) {
        }
    }
}
/// Releases the driver's spin lock.
inline void zemo_driver_spin_unlock(void) { g_zemo_driver_lock.store(0, std::memory_order_release); }

/// Runs `work` on the audio thread (the host audio lock held) as one shadow batch under the driver's
/// spin lock, as the tick and the sound processor's interrupt do.
void zemo_run_audio_thread_batch(void (*work)(void));
/// The register image as the shadow functions take it.
inline std::uint16_t* zemo_register_words(void) { return reinterpret_cast<std::uint16_t*>(sov_native_spu_registers); }

/// Starts the sound library and sound RAM: allocator, transfer mode and the silent primer at 0x1010.
void zemo_start_sound_processor(void);
/// One shadow batch around the initial driver state and the effect voice mask.
void zemo_reset_driver_registers(void);
/// Keys every voice off in one shadow batch.
void zemo_key_off_all_voices(void);
