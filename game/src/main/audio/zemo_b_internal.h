#pragma once
// Helpers shared by the voice layer, the opcode handlers and the command handlers.
#include <cstdint>

#include "main/audio/zemo_extents.h"
#include "main/audio/zemo_state.h"

namespace zemo_b {

/// A channel's operands, read from its cursor; `finish` leaves the cursor after what was read.
struct Operands {
    ZemoChannelState* channel;
    const std::uint8_t* at;

    explicit Operands(ZemoChannelState* ch);
    /// Operands past the channel's data read as the end opcode; the step after ends the channel.
    std::uint8_t u8(void) { return zemo_code_byte(channel, at++); }
    std::int8_t s8(void) { return static_cast<std::int8_t>(u8()); }
    std::uint16_t u16(void) {
        const std::uint8_t low = u8();
        return static_cast<std::uint16_t>(low | u8() << 8);
    }
    std::int16_t s16(void) { return static_cast<std::int16_t>(u16()); }
    void finish(void) { channel->seq_cursor = at; }
    /// Cursor = the address of the s16 operand at `at` plus its value.
    void jump(void);
};

/// Reads a handler's single byte operand.
inline std::uint8_t read_u8_operand(ZemoChannelState* channel) {
    Operands op(channel);
    const std::uint8_t v = op.u8();
    op.finish();
    return v;
}

/// Operand counts where 0 stands for 256 (fade lengths, periods, loop counts).
inline std::int32_t count_or_256(std::uint8_t n) { return n == 0 ? 256 : n; }

/// The noise, reverb and pitch-modulation masks a channel changes: the current song's, or the
/// effect control record's for effect channels.
struct EffectMasks {
    std::uint32_t* noise;
    std::uint32_t* reverb;
    std::uint32_t* pitch_mod;
};
EffectMasks effect_masks(const ZemoChannelState* channel);

/// Pitch LFO depth scaled to the note's pitch: depth byte bit 7 takes the whole pitch, else 15/256.
std::uint16_t scaled_pitch_lfo_depth(std::uint16_t raw, std::int32_t pitch);
/// Pitch offset of a detune: low byte x pitch / 128, or (low byte x pitch / 256) - pitch when negative.
std::int32_t detune_pitch_delta(std::int32_t pitch, std::int16_t detune);
/// Applies a pitch factor byte: 128 and up scale by f / 256, 1 to 127 raise by f / 128.
std::int32_t apply_pitch_factor(std::int32_t pitch, std::uint32_t factor);

/// The next LFO sample at `cursor`, following one loop marker; the cursor moves past it.
std::int16_t lfo_read_next(const ZemoLfoSample*& cursor);
/// The sample read last (the one before the cursor); 0 without a cursor.
std::int16_t lfo_current(const ZemoLfoSample* cursor);
/// The sample the next read takes (at the cursor, or where a loop marker there leads); 0 without a cursor.
std::int16_t lfo_at_cursor(const ZemoLfoSample* cursor);
/// Start of LFO waveform `index` (taken modulo the table's 16 entries).
const ZemoLfoSample* lfo_waveform(std::uint32_t index);

/// Pitch LFO output of a waveform sample: sample x depth / 65536, doubled when not negative.
inline std::int32_t pitch_lfo_output(std::int16_t sample, std::uint16_t scaled_depth) {
    const std::int32_t out = (sample * scaled_depth) >> 16;
    return out >= 0 ? 2 * out : out;
}

/// Stores an LFO output; a changed value flags `update` on the channel.
inline void set_lfo_output(ZemoChannelState* channel, std::int16_t& output, std::int32_t value, std::int32_t update) {
    const auto v = static_cast<std::int16_t>(value);
    if (v != output) channel->update_flags |= update;
    output = v;
}

/// The channel record before `channel` in its set, or null for the first (its side-chain source).
const ZemoChannelState* previous_channel(const ZemoChannelState* channel);

/// CD volume words of the register image = the CD volume accumulator's high half.
void write_cd_volume(void);
/// Gives every channel in `mask` the update bits `bits`.
void flag_channels(ZemoChannelState* channels, std::uint32_t mask, std::int32_t bits);

/// Calls `f(song, channels)` for the primary song and, when there is one, the secondary song.
template <class F>
void each_song(F f) {
    f(&g_zemo_seq_master_state, g_zemo_seq_channels_base);
    if (g_zemo_seq_channel1 != nullptr && g_zemo_pending_channels != nullptr) f(g_zemo_seq_channel1, g_zemo_pending_channels);
}
/// Effect control's key-off gains every voice outside the reserved set and `kept`.
void key_off_unheld_voices(std::uint32_t kept);
/// The song selected by a command handle (0 or the primary's id: primary; the secondary's id), with
/// its channel set; false when none matches.
bool song_for_handle(std::int32_t handle, ZemoSongState** song, ZemoChannelState** channels);

}  // namespace zemo_b

namespace zemo_b {

/// Step of a fade from `start` to `target` over `ticks`.
inline std::int32_t fade_step(std::int64_t target, std::int64_t start, std::int32_t ticks) {
    return static_cast<std::int32_t>((target - start) / ticks);
}

}  // namespace zemo_b
