#pragma once
// What the driver's effect, bank and streamed-sample files share among themselves.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "main/audio/zemo_host.h"
#include "main/audio/zemo_state.h"

/// The data lock for a scope: game-side entries run while the audio thread ticks.
struct ZemoDataLock {
    ZemoDataLock() { sov_native_zemo_data_lock(); }
    ~ZemoDataLock() { sov_native_zemo_data_unlock(); }
    ZemoDataLock(const ZemoDataLock&) = delete;
    ZemoDataLock& operator=(const ZemoDataLock&) = delete;
};

/// Effect channel record of channel bit `bit` (12-23).
inline ZemoChannelState& zemo_sfx_channel_of_bit(int bit) { return g_sfx_channels[bit - ZEMO_SFX_FIRST_BIT]; }
/// Running and paused effect channels.
inline std::uint32_t zemo_sfx_running_mask(void) {
    return (g_zemo_sfx_control.active_mask | g_zemo_sfx_control.paused_mask) & ZEMO_SFX_CHANNEL_BITS;
}
/// Voices effects and the streamed pair hold: what a new effect or pair must keep off.
inline std::uint32_t zemo_sfx_busy_mask(void) {
    return g_zemo_sfx_control.active_mask | g_zemo_sfx_control.paused_mask |
           static_cast<std::uint32_t>(g_zemo_xa_tracker.voice_mask);
}
/// Keys an effect channel off and clears it from every effect mask; tag, id and flags 0.
void zemo_sfx_release_channel(int bit);
/// Stops the oldest untagged effect; true when that freed a channel.
bool zemo_sfx_make_room(void);

/// True when `size` sample bytes fit in sound RAM at `spu_addr` (0x1010 up, 8-byte aligned).
inline bool zemo_bank_samples_fit(std::uint64_t spu_addr, std::uint64_t size) {
    return spu_addr >= ZEMO_SPU_PRIMER_ADDR && spu_addr <= 0x7FFF8 && spu_addr % 8 == 0 && spu_addr + size <= 0x80000;
}
/// True when `count` records fit in the articulation table from slot `first_slot`.
inline bool zemo_bank_records_fit(std::uint64_t first_slot, std::uint64_t count) {
    return first_slot <= ZEMO_ARTICULATION_SLOTS && first_slot + count <= ZEMO_ARTICULATION_SLOTS;
}
/// The samples of a whole bank: after the header and its records. The count is read as bytes: a
/// bank need not start on a word of the file that holds it.
inline const std::uint8_t* zemo_bank_samples(const ZemoBankHeader* bank) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(bank);
    decltype(ZemoBankHeader::articulation_count) count;
    std::memcpy(&count, bytes + offsetof(ZemoBankHeader, articulation_count), sizeof count);
    return bytes + sizeof(ZemoBankHeader) + sizeof(ZemoArticulation) * static_cast<std::uint64_t>(count);
}
/// Sets the transfer address and writes `size` bytes to sound RAM there.
void zemo_spu_write_at(std::uint32_t spu_addr, const std::uint8_t* source, std::uint32_t size);

/// Volume of both sides of a voice at the centre of the pan table, for mono output.
inline std::int32_t zemo_xa_centre(std::int32_t volume) { return (volume * g_zemo_pan_gain_table[128]) >> 16; }
/// The sound processor's address interrupt for the pair: address, callback (run under the driver
/// lock), and the enable bit.
void zemo_xa_arm_irq(std::uint32_t spu_addr, void (*work)(void));
/// Interrupt off and no callback.
void zemo_xa_disarm_irq(void);
/// Keys the pair on.
void zemo_xa_key_on(void);
/// Both voices' repeat addresses.
void zemo_xa_set_repeat(std::uint32_t left, std::uint32_t right);
/// Mono output selected.
inline bool zemo_output_is_mono(void) { return g_zemo_driver_flags.output_mode == ZEMO_OUTPUT_MONO; }
/// The tracker from a program header: flags, pitch, remaining bytes and position.
void zemo_xa_take_header(const ZemoXaProgramHeader* program);
/// Sound-RAM base of one-shots and staged programs: a bank slot, lower when the song asks for it.
std::uint32_t zemo_xa_program_base(std::int32_t upper_slot);
