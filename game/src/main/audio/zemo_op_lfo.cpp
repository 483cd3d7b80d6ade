// Opcode handlers of the pitch, volume and pan LFOs.
#include "main/audio/zemo_b_internal.h"
#include "main/audio/zemo_opcodes.h"

using zemo_b::count_or_256;
using zemo_b::fade_step;
using zemo_b::Operands;

namespace {

/// Period and waveform operands; the LFO reads its first sample on the next voice update.
void start_lfo(Operands& op, std::uint16_t& period, std::uint16_t& waveform, const ZemoLfoSample*& cursor,
               std::uint16_t& countdown) {
    // The period byte comes before the waveform byte, and a period of 0 means 256.
    period = static_cast<std::uint16_t>(count_or_256(op.u8()));
    waveform = op.u8();
    cursor = zemo_b::lfo_waveform(waveform);
    countdown = 1;
}

/// Starts a depth fade from `current` to `target` over `ticks`.
void slide_depth(std::uint16_t& ticks_out, std::uint16_t& step, std::int32_t ticks, std::int32_t target,
                 std::int32_t current) {
    ticks_out = static_cast<std::uint16_t>(ticks);
    // The step is signed but held in an unsigned field: -32 is stored as 0xFFE0, which lowers a
    // 16-bit depth by 32 when added with wraparound.
    step = static_cast<std::uint16_t>(fade_step(target, current, ticks));
}

}  // namespace

void zemo_seq_op_start_pitch_lfo(ZemoChannelState* channel, std::uint32_t) {
    Operands op(channel);
    // The first byte has two meanings. Songs give a delay here and set the depth with its own
    // opcode, while an effect's LFO starts without delay at this depth.
    const std::uint8_t first = op.u8();
    std::uint16_t delay = first;
    if (channel->is_sfx_channel != 0) {
        // Effect sequences give a depth where songs give a delay.
        delay = 0;
        // A depth of 0 leaves the earlier depth in force rather than silencing the LFO; 2 gives a
        // raw depth of 0x200.
        if (first != 0) channel->pitch_lfo_depth.raw = static_cast<std::uint16_t>(first * 256);
    }
    channel->flags |= ZEMO_CHANNEL_PITCH_LFO;
    // Computed after raw may have changed, and from the channel's present pitch, so the two depths
    // agree when the LFO starts.
    channel->pitch_lfo_depth.scaled = zemo_b::scaled_pitch_lfo_depth(channel->pitch_lfo_depth.raw, channel->pitch);
    channel->pitch_lfo_delay = delay;
    channel->pitch_lfo_delay_ticks = delay;
    start_lfo(op, channel->pitch_lfo_period, channel->pitch_lfo_waveform, channel->pitch_lfo_cursor,
              channel->pitch_lfo_restart);
    op.finish();
}

void zemo_seq_op_set_pitch_lfo_depth(ZemoChannelState* channel, std::uint32_t) {
    Operands op(channel);
    channel->pitch_lfo_depth.raw = static_cast<std::uint16_t>(op.u8() << 8);
    // Scaled is derived from raw and has to be refreshed whenever raw is set directly.
    channel->pitch_lfo_depth.scaled = zemo_b::scaled_pitch_lfo_depth(channel->pitch_lfo_depth.raw, channel->pitch);
    op.finish();
}

void zemo_seq_op_slide_pitch_lfo_depth(ZemoChannelState* channel, std::uint32_t) {
    Operands op(channel);
    // Read in a statement of its own, before the target byte in the call below, because C++ does
    // not fix the order in which arguments are evaluated.
    const std::int32_t ticks = count_or_256(op.u8());
    slide_depth(channel->pitch_lfo_depth_fade_ticks, channel->pitch_lfo_depth_step, ticks, op.u8() * 256,
                channel->pitch_lfo_depth.raw);
    op.finish();
}

void zemo_seq_op_stop_pitch_lfo(ZemoChannelState* channel, std::uint32_t) {
    // Clearing the flag alone would leave the last offset in the value, so it is zeroed and the
    // pitch update requested. Depth, period and waveform stay stored.
    channel->pitch_lfo_value = 0;
    channel->flags &= ~ZEMO_CHANNEL_PITCH_LFO;
    channel->update_flags |= ZEMO_UPDATE_PITCH;
}

void zemo_seq_op_start_volume_lfo(ZemoChannelState* channel, std::uint32_t) {
    Operands op(channel);
    const std::uint8_t first = op.u8();
    std::uint16_t delay = first;
    if (channel->is_sfx_channel != 0) {
        delay = 0;
        // Volume depth has seven bits, so 0x85 counts as 5 and gives 0x0500. As with pitch, 0
        // keeps the earlier depth.
        if (first != 0) channel->volume_lfo_depth = static_cast<std::uint16_t>((first & 0x7F) << 8);
    }
    channel->flags |= ZEMO_CHANNEL_VOLUME_LFO;
    channel->volume_lfo_delay = delay;
    channel->volume_lfo_delay_ticks = delay;
    start_lfo(op, channel->volume_lfo_period, channel->volume_lfo_waveform, channel->volume_lfo_cursor,
              channel->volume_lfo_restart);
    op.finish();
}

void zemo_seq_op_set_volume_lfo_depth(ZemoChannelState* channel, std::uint32_t) {
    Operands op(channel);
    channel->volume_lfo_depth = static_cast<std::uint16_t>((op.u8() & 0x7F) << 8);
    op.finish();
}

void zemo_seq_op_slide_volume_lfo_depth(ZemoChannelState* channel, std::uint32_t) {
    Operands op(channel);
    const std::int32_t ticks = count_or_256(op.u8());
    // The target has the same seven-bit limit and scale as the direct setter, so fade and setter
    // agree on the final depth.
    slide_depth(channel->volume_lfo_depth_fade_ticks, channel->volume_lfo_depth_step, ticks, (op.u8() & 0x7F) * 256,
                channel->volume_lfo_depth);
    op.finish();
}

void zemo_seq_op_stop_volume_lfo(ZemoChannelState* channel, std::uint32_t) {
    // The depth remains, so an effect that restarts the LFO with a first byte of 0 gets it back.
    channel->volume_lfo_value = 0;
    channel->flags &= ~ZEMO_CHANNEL_VOLUME_LFO;
    channel->update_flags |= ZEMO_UPDATE_VOLUME;
}

void zemo_seq_op_start_pan_lfo(ZemoChannelState* channel, std::uint32_t) {
    Operands op(channel);
    // Unlike the other two LFOs this one takes neither a delay nor a depth, on songs and effects
    // alike; the depth comes from its own opcodes.
    channel->flags |= ZEMO_CHANNEL_PAN_LFO;
    start_lfo(op, channel->pan_lfo_period, channel->pan_lfo_waveform, channel->pan_lfo_cursor, channel->pan_lfo_restart);
    op.finish();
}

void zemo_seq_op_set_pan_lfo_depth(ZemoChannelState* channel, std::uint32_t) {
    Operands op(channel);
    // Shifted by 7 rather than 8, so the largest operand, 255, gives 0x7F80 and stays below
    // 0x8000.
    channel->pan_lfo_depth = static_cast<std::uint16_t>(op.u8() << 7);
    op.finish();
}

void zemo_seq_op_slide_pan_lfo_depth(ZemoChannelState* channel, std::uint32_t) {
    Operands op(channel);
    const std::int32_t ticks = count_or_256(op.u8());
    // Times 128 matches the shift by 7 in the direct setter; the two must change together.
    slide_depth(channel->pan_lfo_depth_fade_ticks, channel->pan_lfo_depth_step, ticks, op.u8() * 128,
                channel->pan_lfo_depth);
    op.finish();
}

void zemo_seq_op_stop_pan_lfo(ZemoChannelState* channel, std::uint32_t) {
    channel->pan_lfo_value = 0;
    channel->flags &= ~ZEMO_CHANNEL_PAN_LFO;
    // Pan changes are passed on through the volume update bit, as in the handler that sets the
    // pan.
    channel->update_flags |= ZEMO_UPDATE_VOLUME;
}
