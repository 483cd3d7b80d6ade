// A channel's register values (volumes, pitch) from its state, LFOs and the master values.
#include "main/audio/zemo_b_internal.h"
#include "main/audio/zemo_voices.h"

namespace {

using namespace zemo_b;

/// Counts an LFO's sample countdown down; at 0 reloads it and reads the next sample into `sample`.
bool step_lfo(std::uint16_t& countdown, std::uint16_t period, const ZemoLfoSample*& cursor, std::int16_t& sample) {
    // A countdown of 0 or 1 both mean a sample is due, so a countdown starting at zero reads on
    // its first call. With period 3 the calls go 3 to 2, 2 to 1, then reload and read, giving one
    // read every three calls.
    if (countdown > 1) {
        --countdown;
        return false;
    }
    // A period of 0 means 256 calls between reads.
    countdown = period == 0 ? 256 : period;
    sample = lfo_read_next(cursor);
    return true;
}

/// Steps the three LFOs (song channels wait out the delays) and returns the expression x volume
/// product, >> 7, that the volume is made of.
std::int32_t step_lfos(ZemoChannelState* c, bool wait_delays) {
    std::int32_t v = static_cast<std::int16_t>(c->expression >> 16) * (c->volume >> 8);
    std::int16_t sample = 0;
    if ((c->flags & ZEMO_CHANNEL_PITCH_LFO) != 0 && (!wait_delays || c->pitch_lfo_delay_ticks == 0) &&
        step_lfo(c->pitch_lfo_restart, c->pitch_lfo_period, c->pitch_lfo_cursor, sample)) {
        set_lfo_output(c, c->pitch_lfo_value, pitch_lfo_output(sample, c->pitch_lfo_depth.scaled), ZEMO_UPDATE_PITCH);
    }
    v >>= 7;
    if ((c->flags & ZEMO_CHANNEL_VOLUME_LFO) != 0 && (!wait_delays || c->volume_lfo_delay_ticks == 0) &&
        step_lfo(c->volume_lfo_restart, c->volume_lfo_period, c->volume_lfo_cursor, sample)) {
        // The depth scales with the current product, so the swing shrinks as the channel gets
        // quieter. Depth 0x4000 gives 64, and with v = 1000 that is (64 * 1000) >> 7 = 500.
        const auto depth = static_cast<std::int16_t>(((c->volume_lfo_depth >> 8) * v) >> 7);
        set_lfo_output(c, c->volume_lfo_value, (sample * depth) >> 15, ZEMO_UPDATE_VOLUME);
    }
    // The pan LFO has no delay, even for song channels. It raises the volume bit because pan only
    // takes effect through the left and right volumes.
    if ((c->flags & ZEMO_CHANNEL_PAN_LFO) != 0 && step_lfo(c->pan_lfo_restart, c->pan_lfo_period, c->pan_lfo_cursor, sample))
        set_lfo_output(c, c->pan_lfo_value, (sample * (c->pan_lfo_depth >> 8)) >> 15, ZEMO_UPDATE_VOLUME);
    // The neighbour's pitch replaces the expression in the product. set_pitch keeps that pitch to
    // 14 bits, so doubling it still fits a signed 16-bit value. The bit is raised on every call
    // because the source can move without this channel changing.
    if ((c->flags & ZEMO_CHANNEL_VOLUME_SIDECHAIN) != 0) {
        const ZemoChannelState* source = previous_channel(c);
        const auto driver = static_cast<std::int16_t>(2 * (source != nullptr ? source->spu_pitch : 0));
        v = (driver * (c->volume >> 8)) >> 7;
        c->update_flags |= ZEMO_UPDATE_VOLUME;
    }
    return v;
}

void set_volumes(ZemoChannelState* c, std::int32_t volume, std::uint32_t pan_index) {
    const std::int16_t* gain = g_zemo_pan_gain_table;
    if (g_zemo_driver_flags.output_mode == ZEMO_OUTPUT_MONO) {
        c->spu_volume_left = c->spu_volume_right = static_cast<std::int16_t>((volume * gain[128]) >> 15);
        return;
    }
    // The two sides read mirrored entries: pan 0x40 takes gain 0x40 on the left and 0xBF on the
    // right.
    c->spu_volume_left = static_cast<std::int16_t>((volume * gain[pan_index & 0xFF]) >> 15);
    c->spu_volume_right = static_cast<std::int16_t>((volume * gain[(pan_index ^ 0xFF) & 0xFF]) >> 15);
}

void set_pitch(ZemoChannelState* c, std::uint32_t factor) {
    if ((c->flags & ZEMO_CHANNEL_PITCH_SIDECHAIN) == 0 && (c->update_flags & ZEMO_UPDATE_PITCH) == 0) return;
    std::int32_t base = c->pitch;
    if ((c->flags & ZEMO_CHANNEL_PITCH_SIDECHAIN) != 0) {
        const ZemoChannelState* source = previous_channel(c);
        base = source != nullptr ? source->spu_pitch : 0;
    }
    const std::int32_t p = apply_pitch_factor(base + (c->pitch_slide_acc >> 16) + c->pitch_lfo_value, factor);
    // Detune is added after the factor, so it is not scaled by it. The mask wraps rather than
    // clamps: 0x4001 becomes 1.
    c->spu_pitch = static_cast<std::uint16_t>((p + c->detune_pitch_delta) & 0x3FFF);
    c->update_flags |= ZEMO_UPDATE_PITCH;
}

}  // namespace

void zemo_update_sequence_channel_voice(ZemoChannelState* channel) {
    // This has to run first, since it sets the LFO values and update bits tested below.
    const std::int32_t v = step_lfos(channel, true);
    if ((channel->update_flags & ZEMO_UPDATE_VOLUME) != 0) {
        const std::int32_t song_volume = (g_zemo_seq_channel0->volume >> 16) & 0x7F;
        const std::int32_t volume = ((v + channel->volume_lfo_value) * song_volume) >> 7;
        set_volumes(channel, volume, static_cast<std::uint32_t>((channel->pan >> 8) + channel->pan_lfo_value));
    }
    set_pitch(channel, g_zemo_mastervol_acc >> 16);
}

void zemo_update_sfx_channel_voice(ZemoChannelState* channel) {
    const std::int32_t v = step_lfos(channel, false);
    const bool system = (channel->sfx_tag & ZEMO_SFX_TAG_SYSTEM) != 0;
    if ((channel->update_flags & ZEMO_UPDATE_VOLUME) != 0) {
        if (system) {
            // System effects skip the volume scale, pan and pitch bend, and sit at the centre
            // index.
            set_volumes(channel, v + channel->volume_lfo_value, 0x80);
        } else {
            const std::int32_t scale = static_cast<std::int8_t>(channel->volume_scale >> 8);
            const std::int32_t pan = ((channel->pan_bias + channel->pan) >> 8) + channel->pan_lfo_value;
            // Flipping the top bit turns a signed offset into a table index: 0 becomes the centre
            // 0x80, and -64 (0xC0) becomes 0x40.
            set_volumes(channel, (scale * (v + channel->volume_lfo_value)) >> 7, static_cast<std::uint32_t>(pan & 0xFF) ^ 0x80);
        }
    }
    set_pitch(channel, system ? 0 : channel->sfx_pitch_bend >> 8);
}
