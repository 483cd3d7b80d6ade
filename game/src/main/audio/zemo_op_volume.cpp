// Opcode handlers of a channel's volume, expression and pan, with their slides.
#include "main/audio/zemo_b_internal.h"
#include "main/audio/zemo_opcodes.h"

using zemo_b::count_or_256;
using zemo_b::fade_step;
using zemo_b::Operands;

// Sets a channel's volume, expression, pan and pan bias, or prepares slides for them. A direct
// setter stores the value scaled up, to leave room for a fraction. A slide reads its tick count
// first, with 0 meaning 256, trims the fraction from the current value and only then computes the
// step, so start and step agree. The setters of expression, pan and pan bias also zero the tick
// count of their own slide.
void zemo_seq_op_set_volume(ZemoChannelState* channel, std::uint32_t) {
    Operands op(channel);
    channel->volume = static_cast<std::uint16_t>(op.u8() << 8);
    channel->update_flags |= ZEMO_UPDATE_VOLUME;
    op.finish();
}

void zemo_seq_op_slide_volume(ZemoChannelState* channel, std::uint32_t) {
    Operands op(channel);
    const std::int32_t ticks = count_or_256(op.u8());
    const std::int32_t target = op.u8() << 8;
    // Keeps bits 8-14 only, so the slide starts from a whole volume of at most 127.
    channel->volume &= 0x7F00;
    channel->volume_fade_ticks = static_cast<std::uint16_t>(ticks);
    channel->volume_step = static_cast<std::int16_t>(fade_step(target, channel->volume, ticks));
    op.finish();
}

void zemo_seq_op_set_expression(ZemoChannelState* channel, std::uint32_t) {
    Operands op(channel);
    // The signed operand is multiplied, not shifted, as it may be negative; 127 gives 0x3F800000,
    // which fits in 32 bits.
    channel->expression = op.s8() * (1 << 23);
    channel->expression_fade_ticks = 0;
    // Stops the per-note envelope too, as it also concerns the expression just set.
    channel->note_expression_ticks = 0;
    channel->update_flags |= ZEMO_UPDATE_VOLUME;
    op.finish();
}

void zemo_seq_op_slide_expression(ZemoChannelState* channel, std::uint32_t) {
    Operands op(channel);
    const std::int32_t ticks = count_or_256(op.u8());
    const std::int32_t target = op.s8() * (1 << 23);
    // Clears the low 16 bits through an unsigned copy, which leaves the sign in the top bit
    // untouched.
    channel->expression = static_cast<std::int32_t>(static_cast<std::uint32_t>(channel->expression) & 0xFFFF0000u);
    channel->expression_fade_ticks = static_cast<std::uint16_t>(ticks);
    channel->expression_step = fade_step(target, channel->expression, ticks);
    channel->note_expression_ticks = 0;
    op.finish();
}

void zemo_seq_op_set_note_expression_envelope(ZemoChannelState* channel, std::uint32_t) {
    Operands op(channel);
    const std::int32_t from = op.s8();
    const std::int32_t ticks = count_or_256(op.u8());
    const std::int32_t to = op.s8();
    // The envelope goes into the preset fields, and the expression now in force is not changed
    // here. Its operands come in the order start, ticks, end.
    channel->expression_preset = from * (1 << 23);
    channel->note_expression_ticks = static_cast<std::uint16_t>(ticks);
    channel->expression_preset_step = fade_step(std::int64_t{to} << 23, std::int64_t{from} << 23, ticks);
    op.finish();
}

void zemo_seq_op_set_pan(ZemoChannelState* channel, std::uint32_t) {
    Operands op(channel);
    // Byte-code pan 64 is the centre, 0x8000.
    channel->pan = static_cast<std::uint16_t>(op.u8() * 256 + 0x4000);
    channel->pan_fade_ticks = 0;
    channel->update_flags |= ZEMO_UPDATE_VOLUME;
    op.finish();
}

void zemo_seq_op_slide_pan(ZemoChannelState* channel, std::uint32_t) {
    Operands op(channel);
    const std::int32_t ticks = count_or_256(op.u8());
    // Adding 64 matches the setter's 0x4000, and the mask matches its 16-bit wrap: operand 200
    // gives 264 & 0xFF = 8, so 0x0800 in both.
    const std::int32_t target = ((op.u8() + 64) & 0xFF) * 256;
    channel->pan &= 0xFF00;
    channel->pan_fade_ticks = static_cast<std::uint16_t>(ticks);
    channel->pan_step = static_cast<std::int16_t>(fade_step(target, channel->pan, ticks));
    op.finish();
}

namespace {

/// Pan bias also puts the channel on reverb (the console driver does both together).
void mark_pan_bias(ZemoChannelState* channel, std::uint32_t channel_bit) {
    channel->flags |= ZEMO_CHANNEL_PAN_BIAS;
    *zemo_b::effect_masks(channel).reverb |= channel_bit;
    // The reverb mask has just changed, so the driver is asked to take up the effect voices again.
    g_zemo_driver_flags.update_flags |= ZEMO_DRIVER_EFFECT_VOICES;
}

}  // namespace

void zemo_seq_op_set_pan_bias(ZemoChannelState* channel, std::uint32_t channel_bit) {
    Operands op(channel);
    channel->pan_bias = static_cast<std::uint16_t>(op.u8() << 8);
    channel->pan_bias_fade_ticks = 0;
    mark_pan_bias(channel, channel_bit);
    op.finish();
}

void zemo_seq_op_slide_pan_bias(ZemoChannelState* channel, std::uint32_t channel_bit) {
    Operands op(channel);
    const std::int32_t ticks = count_or_256(op.u8());
    const std::int32_t target = op.s8() * 256;
    channel->pan_bias &= 0xFF00;
    channel->pan_bias_fade_ticks = static_cast<std::uint16_t>(ticks);
    channel->pan_bias_step = static_cast<std::int16_t>(fade_step(target, channel->pan_bias, ticks));
    // Bias and reverb are switched on as the slide starts, not when it reaches its target.
    mark_pan_bias(channel, channel_bit);
    op.finish();
}
