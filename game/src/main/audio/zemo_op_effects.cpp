// Opcode handlers of the sound processor's per-voice effects: noise, pitch modulation and reverb.
#include "main/audio/zemo_b_internal.h"
#include "main/audio/zemo_opcodes.h"

using zemo_b::EffectMasks;
using zemo_b::Operands;

namespace {

/// Toggle countdowns run one tick longer than their operand; 0 stands for 256.
std::uint16_t toggle_ticks(std::uint8_t n) { return static_cast<std::uint16_t>(zemo_b::count_or_256(n) + 1); }

// effect_masks supplies the masks that belong to the channel, so effects and songs share this
// code. The clock is flagged along with the voices, because turning noise on or off can also
// change which noise clock should apply.
void set_noise(ZemoChannelState* channel, std::uint32_t channel_bit, bool on) {
    std::uint32_t* mask = zemo_b::effect_masks(channel).noise;
    *mask = on ? (*mask | channel_bit) : (*mask & ~channel_bit);
    g_zemo_driver_flags.update_flags |= ZEMO_DRIVER_NOISE_CLOCK | ZEMO_DRIVER_EFFECT_VOICES;
}

void set_pitch_modulation(ZemoChannelState* channel, std::uint32_t channel_bit, bool on) {
    std::uint32_t* mask = zemo_b::effect_masks(channel).pitch_mod;
    // An effect channel modulates only as the second of a pair (its voice follows the first's output).
    if (on && (channel->is_sfx_channel == 0 || (channel->flags & ZEMO_CHANNEL_PITCH_MOD_ALLOWED) != 0)) *mask |= channel_bit;
    // Turning modulation off has no condition. A refused request to turn it on leaves the bit as
    // it was and does not clear it.
    if (!on) *mask &= ~channel_bit;
    g_zemo_driver_flags.update_flags |= ZEMO_DRIVER_EFFECT_VOICES;
}

}  // namespace

void zemo_seq_op_enable_noise(ZemoChannelState* channel, std::uint32_t channel_bit) { set_noise(channel, channel_bit, true); }

// Clears the countdown too; a toggle still pending would switch the noise back on later.
void zemo_seq_op_disable_noise(ZemoChannelState* channel, std::uint32_t channel_bit) {
    set_noise(channel, channel_bit, false);
    channel->noise_toggle_ticks = 0;
}

// Noise starts now, and the countdown flips it later. An operand of 5 gives a countdown of 6, and
// 0 gives 257.
void zemo_seq_op_enable_noise_then_toggle(ZemoChannelState* channel, std::uint32_t channel_bit) {
    set_noise(channel, channel_bit, true);
    channel->noise_toggle_ticks = toggle_ticks(zemo_b::read_u8_operand(channel));
}

// Leaves the noise state alone and only sets the countdown, replacing one that is already running.
void zemo_seq_op_schedule_noise_toggle(ZemoChannelState* channel, std::uint32_t) {
    channel->noise_toggle_ticks = toggle_ticks(zemo_b::read_u8_operand(channel));
}

void zemo_seq_op_set_noise_frequency(ZemoChannelState* channel, std::uint32_t) {
    const std::uint8_t f = zemo_b::read_u8_operand(channel);
    // Effects share one clock, while each song has its own. The song is found through the
    // current-song pointer, which the tick points at the secondary song while that one is being
    // stepped.
    std::uint16_t& clock = channel->is_sfx_channel != 0 ? g_zemo_sfx_control.noise_freq : g_zemo_seq_channel0->noise_freq;
    // Values from 64 up are relative steps on the 6-bit clock.
    clock = static_cast<std::uint16_t>(f < 64 ? f : (f + clock) & 0x3F);
    g_zemo_driver_flags.update_flags |= ZEMO_DRIVER_NOISE_CLOCK;
}

void zemo_seq_op_enable_pitch_modulation(ZemoChannelState* channel, std::uint32_t channel_bit) {
    set_pitch_modulation(channel, channel_bit, true);
}

// As with noise, the countdown is cleared so that a pending toggle cannot undo this.
void zemo_seq_op_disable_pitch_modulation(ZemoChannelState* channel, std::uint32_t channel_bit) {
    set_pitch_modulation(channel, channel_bit, false);
    channel->pitch_mod_toggle_ticks = 0;
}

// The operand is read and the countdown set even when an effect channel is refused modulation, so
// the byte code stays in step.
void zemo_seq_op_enable_pitch_mod_then_toggle(ZemoChannelState* channel, std::uint32_t channel_bit) {
    set_pitch_modulation(channel, channel_bit, true);
    channel->pitch_mod_toggle_ticks = toggle_ticks(zemo_b::read_u8_operand(channel));
}

void zemo_seq_op_schedule_pitch_mod_toggle(ZemoChannelState* channel, std::uint32_t) {
    channel->pitch_mod_toggle_ticks = toggle_ticks(zemo_b::read_u8_operand(channel));
}

// Reverb has no toggle countdown and no pair condition: the bit changes for song and effect
// channels alike, and the flag passes the change on to the voices.
void zemo_seq_op_enable_reverb(ZemoChannelState* channel, std::uint32_t channel_bit) {
    *zemo_b::effect_masks(channel).reverb |= channel_bit;
    g_zemo_driver_flags.update_flags |= ZEMO_DRIVER_EFFECT_VOICES;
}

void zemo_seq_op_disable_reverb(ZemoChannelState* channel, std::uint32_t channel_bit) {
    *zemo_b::effect_masks(channel).reverb &= ~channel_bit;
    g_zemo_driver_flags.update_flags |= ZEMO_DRIVER_EFFECT_VOICES;
}

void zemo_seq_op_reset_effects(ZemoChannelState* channel, std::uint32_t channel_bit) {
    channel->flags &= ~(ZEMO_CHANNEL_PITCH_LFO | ZEMO_CHANNEL_VOLUME_LFO | ZEMO_CHANNEL_PAN_LFO |
                        ZEMO_CHANNEL_PITCH_SIDECHAIN | ZEMO_CHANNEL_VOLUME_SIDECHAIN);
    // The structure holds pointers, so the writes below change the shared masks of the song or of
    // the effects, and only this channel's bit in them.
    const EffectMasks masks = zemo_b::effect_masks(channel);
    *masks.noise &= ~channel_bit;
    *masks.pitch_mod &= ~channel_bit;
    *masks.reverb &= ~channel_bit;
    // Both countdowns are cleared with the masks; one left running would turn its effect on again
    // after the reset.
    channel->noise_toggle_ticks = 0;
    channel->pitch_mod_toggle_ticks = 0;
    // The complement is computed as a wider integer, so it is cast back to 16 bits before it is
    // applied to the note flags.
    channel->note_flags &= static_cast<std::uint16_t>(~(ZEMO_NOTE_TIE_ENABLED | ZEMO_NOTE_SFX_FULL_GATE));
    g_zemo_driver_flags.update_flags |= ZEMO_DRIVER_NOISE_CLOCK | ZEMO_DRIVER_EFFECT_VOICES;
}
