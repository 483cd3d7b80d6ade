// Per-tick channel effects: volume, expression and pan fades, LFO depth fades, toggles and slides.
#include "main/audio/zemo_b_internal.h"
#include "main/audio/zemo_voices.h"

namespace {

using namespace zemo_b;

/// Counts a fade down; true while it still ran this tick.
bool fade_tick(std::uint16_t& ticks) {
    // A count of 0 means no fade and must not be decremented, or it would wrap to 65535. A count
    // of 3 yields true on three ticks, so the step is added exactly three times.
    if (ticks == 0) return false;
    --ticks;
    return true;
}

/// Counts a toggle down; at 1 it flips the channel in `mask` and stops.
void toggle_tick(std::uint16_t& ticks, std::uint32_t* mask, std::uint32_t bit, std::uint16_t driver_bits) {
    // 0 means that no toggle is pending, so the flip happens once and does not repeat.
    if (ticks == 0) return;
    if (--ticks == 0) {
        *mask ^= bit;
        g_zemo_driver_flags.update_flags |= driver_bits;
    }
}

/// An LFO has output once its delay is over and it has read its first sample (countdown past 1).
bool lfo_running(std::uint16_t delay_ticks, std::uint16_t countdown) { return delay_ticks == 0 && countdown != 1; }

// Levels carry fraction bits below the part that is compared, and an update is flagged only when
// that upper part changes. For effects the volume fade is skipped before fade_tick runs, so its
// count stands still.
void tick_levels(ZemoChannelState* c, bool is_sfx) {
    if (!is_sfx && fade_tick(c->volume_fade_ticks)) {
        const std::uint16_t old = c->volume;
        c->volume = static_cast<std::uint16_t>(c->volume + c->volume_step);
        // 0x40F0 plus 0x20 gives 0x4110 and flags an update; 0x4010 plus 0x20 gives 0x4030 and
        // does not.
        if (((old ^ c->volume) & 0x7F00) != 0) c->update_flags |= ZEMO_UPDATE_VOLUME;
    }
    if (fade_tick(c->expression_fade_ticks)) {
        const std::int32_t old = c->expression;
        // Added as unsigned because signed overflow is undefined; a negative step still counts
        // down through the wrap.
        c->expression = static_cast<std::int32_t>(static_cast<std::uint32_t>(c->expression) + static_cast<std::uint32_t>(c->expression_step));
        // Only bits 21 and up count: going from 0x001F0000 to 0x00200000 flags an update, from
        // 0x00200000 to 0x00300000 does not.
        if (((static_cast<std::uint32_t>(old) ^ static_cast<std::uint32_t>(c->expression)) >> 21) != 0)
            c->update_flags |= ZEMO_UPDATE_VOLUME;
    }
    if (fade_tick(c->pan_fade_ticks)) {
        const std::uint16_t old = c->pan;
        c->pan = static_cast<std::uint16_t>(c->pan + c->pan_step);
        if (((old ^ c->pan) & 0xFF00) != 0) c->update_flags |= ZEMO_UPDATE_VOLUME;
    }
}

// Each depth fade steps before the output that uses it, so the output reflects this tick's depth.
void tick_lfo_depths(ZemoChannelState* c) {
    if (fade_tick(c->pitch_lfo_depth_fade_ticks)) {
        c->pitch_lfo_depth.raw = static_cast<std::uint16_t>(c->pitch_lfo_depth.raw + c->pitch_lfo_depth_step);
        // The output below reads `scaled`, not `raw`, so it has to be rebuilt whenever `raw`
        // moves.
        c->pitch_lfo_depth.scaled = scaled_pitch_lfo_depth(c->pitch_lfo_depth.raw, c->pitch);
    }
    if ((c->flags & ZEMO_CHANNEL_PITCH_LFO) != 0 && lfo_running(c->pitch_lfo_delay_ticks, c->pitch_lfo_restart)) {
        set_lfo_output(c, c->pitch_lfo_value, pitch_lfo_output(lfo_current(c->pitch_lfo_cursor), c->pitch_lfo_depth.scaled),
                       ZEMO_UPDATE_PITCH);
    }
    if (fade_tick(c->volume_lfo_depth_fade_ticks))
        c->volume_lfo_depth = static_cast<std::uint16_t>(c->volume_lfo_depth + c->volume_lfo_depth_step);
    if ((c->flags & ZEMO_CHANNEL_VOLUME_LFO) != 0 && lfo_running(c->volume_lfo_delay_ticks, c->volume_lfo_restart)) {
        // The swing is scaled by the channel's current level, so it shrinks as the channel gets
        // quieter. With 16256 in the upper half of the expression and volume 100, v is 12700; a
        // depth of 64 makes that 6350, and an LFO sample of 16384 gives an output of 3175.
        const std::int32_t v = (static_cast<std::int16_t>(c->expression >> 16) * (c->volume >> 8)) >> 7;
        const auto depth = static_cast<std::int16_t>((v * (c->volume_lfo_depth >> 8)) >> 7);
        set_lfo_output(c, c->volume_lfo_value, (lfo_current(c->volume_lfo_cursor) * depth) >> 15, ZEMO_UPDATE_VOLUME);
    }
    if (fade_tick(c->pan_lfo_depth_fade_ticks))
        c->pan_lfo_depth = static_cast<std::uint16_t>(c->pan_lfo_depth + c->pan_lfo_depth_step);
    // This LFO has no delay to wait for, so only the countdown is tested.
    if ((c->flags & ZEMO_CHANNEL_PAN_LFO) != 0 && c->pan_lfo_restart != 1)
        set_lfo_output(c, c->pan_lfo_value, ((c->pan_lfo_depth >> 8) * lfo_at_cursor(c->pan_lfo_cursor)) >> 15,
                   ZEMO_UPDATE_VOLUME);
}

}  // namespace

// The LFO delays count down before tick_lfo_depths runs, so a delay that reaches 0 on this tick
// already allows output on it.
void zemo_tick_channel_effects(ZemoChannelState* channel, std::uint32_t channel_bit, int is_sfx) {
    tick_levels(channel, is_sfx != 0);
    if (channel->pitch_lfo_delay_ticks != 0) --channel->pitch_lfo_delay_ticks;
    if (channel->volume_lfo_delay_ticks != 0) --channel->volume_lfo_delay_ticks;
    const EffectMasks masks = effect_masks(channel);
    toggle_tick(channel->noise_toggle_ticks, masks.noise, channel_bit, ZEMO_DRIVER_NOISE_CLOCK | ZEMO_DRIVER_EFFECT_VOICES);
    toggle_tick(channel->pitch_mod_toggle_ticks, masks.pitch_mod, channel_bit, ZEMO_DRIVER_EFFECT_VOICES);
    tick_lfo_depths(channel);
    if (fade_tick(channel->pitch_slide_ticks)) {
        const std::int32_t old = channel->pitch_slide_acc;
        channel->pitch_slide_acc = static_cast<std::int32_t>(static_cast<std::uint32_t>(old) +
                                                             static_cast<std::uint32_t>(channel->pitch_slide_step));
        // The accumulator has 16 fraction bits: 0x0001F000 plus 0x800 changes nothing audible yet,
        // while 0x0001F000 plus 0x1000 reaches 0x00020000 and flags the pitch.
        if ((old >> 16) != (channel->pitch_slide_acc >> 16)) channel->update_flags |= ZEMO_UPDATE_PITCH;
    }
}
