// Song-wide opcode handlers: tempo, time signature, reverb depth and the voice reserve.
#include "main/audio/zemo_b_internal.h"
#include "main/audio/zemo_opcodes.h"

using zemo_b::count_or_256;
using zemo_b::fade_step;
using zemo_b::Operands;

// Changes the state of the current song, not of the channel whose byte code holds the opcode; that
// channel mostly supplies just the operands or its bit. Tempo and reverb depth are fixed-point
// values, and their slides store a tick count and a step without moving the value to the target
// themselves. The voice reserve is one number for the song, with a mask of the channels that
// ignore it.
void zemo_seq_op_set_tempo(ZemoChannelState* channel, std::uint32_t) {
    Operands op(channel);
    ZemoSongState* song = g_zemo_seq_channel0;
    // The tempo sits in the upper 16 bits, so 120 is stored as 0x00780000. The cast comes before
    // the shift because a plain 16-bit operand would be promoted to signed int.
    song->tempo = static_cast<std::uint32_t>(op.u16()) << 16;
    // Without this, a slide still running would carry the tempo away from the value just set.
    song->tempo_fade_ticks = 0;
    op.finish();
}

void zemo_seq_op_slide_tempo(ZemoChannelState* channel, std::uint32_t) {
    Operands op(channel);
    ZemoSongState* song = g_zemo_seq_channel0;
    const std::int32_t ticks = count_or_256(op.u8());
    const std::uint32_t target = static_cast<std::uint32_t>(op.u16()) << 16;
    // Drops the fraction left by an earlier slide. It has to happen before the step is computed,
    // so that the step fits the value the slide starts from.
    song->tempo &= 0xFFFF0000u;
    song->tempo_fade_ticks = static_cast<std::uint16_t>(ticks);
    song->tempo_step = fade_step(target, song->tempo, ticks);
    op.finish();
}

void zemo_seq_op_set_time_signature(ZemoChannelState* channel, std::uint32_t) {
    Operands op(channel);
    ZemoSongState* song = g_zemo_seq_channel0;
    song->ticks_per_beat = op.u8();
    song->beats_per_measure = op.u8();
    // Counting restarts with the new lengths, since the old positions could lie beyond them. The
    // measure number is left alone.
    song->tick = 0;
    song->beat = 0;
    op.finish();
}

void zemo_seq_op_set_measure(ZemoChannelState* channel, std::uint32_t) {
    Operands op(channel);
    g_zemo_seq_channel0->measure = op.u16();
    op.finish();
}

namespace {

/// Reverb depth operands: a low byte at bits 12-19 and a signed high byte from bit 20.
std::int32_t read_reverb_depth(Operands& op) {
    // The two reads stand in separate statements to fix their order: low byte first, then the
    // signed high byte.
    const std::int32_t low = op.u8();
    const std::int32_t high = op.s8();
    // Multiplication handles a negative high byte without shifting a negative number. Low 0x80
    // with high -1 gives 0x80000 - 0x100000 = -0x80000.
    return low * (1 << 12) + high * (1 << 20);
}

}  // namespace

void zemo_seq_op_set_reverb_depth(ZemoChannelState* channel, std::uint32_t) {
    Operands op(channel);
    ZemoSongState* song = g_zemo_seq_channel0;
    song->reverb_depth = read_reverb_depth(op);
    song->reverb_depth_fade_ticks = 0;
    g_zemo_driver_flags.update_flags |= ZEMO_DRIVER_REVERB_DEPTH;
    op.finish();
}

void zemo_seq_op_slide_reverb_depth(ZemoChannelState* channel, std::uint32_t) {
    Operands op(channel);
    ZemoSongState* song = g_zemo_seq_channel0;
    const std::int32_t ticks = count_or_256(op.u8());
    const std::int32_t target = read_reverb_depth(op);
    // Bits 0-11 lie below the finest step the operands can express, so the slide starts from a
    // depth they could have set.
    song->reverb_depth &= ~0xFFF;
    song->reverb_depth_fade_ticks = static_cast<std::int16_t>(ticks);
    song->reverb_depth_step = fade_step(target, song->reverb_depth, ticks);
    op.finish();
}

void zemo_seq_op_allocate_reserved_voices(ZemoChannelState* channel, std::uint32_t) {
    Operands op(channel);
    g_zemo_seq_channel0->voice_alloc_base = op.u8();
    op.finish();
}

void zemo_seq_op_free_reserved_voices(ZemoChannelState*, std::uint32_t) { g_zemo_seq_channel0->voice_alloc_base = 0; }

void zemo_seq_op_ignore_voice_reserve(ZemoChannelState*, std::uint32_t channel_bit) {
    // Each channel owns one bit, so channels opt out separately; finishing a song channel clears
    // its bit again.
    g_zemo_seq_channel0->masks.voice_alloc_low_mask |= channel_bit;
}

void zemo_seq_op_obey_voice_reserve(ZemoChannelState*, std::uint32_t channel_bit) {
    g_zemo_seq_channel0->masks.voice_alloc_low_mask &= ~channel_bit;
}
