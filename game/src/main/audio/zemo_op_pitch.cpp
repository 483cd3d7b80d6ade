// Opcode handlers of pitch: octave, transpose, detune, slides, portamento, jitter and side-chains.
#include "main/audio/zemo_b_internal.h"
#include "main/audio/zemo_opcodes.h"

using zemo_b::count_or_256;
using zemo_b::Operands;

// Sets how a channel's notes are pitched. Octave, transpose, pitch slide, portamento and jitter
// are only stored and ask for no update of the sounding voice. Detune is different: it is turned
// into a pitch difference from the current pitch at once and a pitch update is raised. The two
// side-chains are independent flags, so both can be on together.
void zemo_seq_op_set_octave(ZemoChannelState* channel, std::uint32_t) {
    Operands op(channel);
    channel->octave = op.u8();
    op.finish();
}

void zemo_seq_op_increment_octave(ZemoChannelState* channel, std::uint32_t) {
    // Wraps from 15 to 0, so the octave stays within four bits.
    channel->octave = static_cast<std::uint16_t>((channel->octave + 1) & 15);
}

void zemo_seq_op_decrement_octave(ZemoChannelState* channel, std::uint32_t) {
    // At octave 0 the subtraction gives -1, and the mask turns that into 15.
    channel->octave = static_cast<std::uint16_t>((channel->octave - 1) & 15);
}

void zemo_seq_op_set_transpose(ZemoChannelState* channel, std::uint32_t) {
    Operands op(channel);
    // Negative values are held as 16-bit two's complement: -12 becomes 0xFFF4.
    channel->transpose = static_cast<std::uint16_t>(op.s8());
    op.finish();
}

void zemo_seq_op_add_transpose(ZemoChannelState* channel, std::uint32_t) {
    Operands op(channel);
    // The sum wraps at 16 bits, which keeps signed arithmetic right: 0xFFF4 plus 12 comes back to
    // 0.
    channel->transpose = static_cast<std::uint16_t>(channel->transpose + op.s8());
    op.finish();
}

namespace {

// Shared by both detune opcodes so that detune and the delta derived from it cannot drift apart.
// The delta belongs to the present pitch and does not follow a later change of pitch by itself.
void set_detune(ZemoChannelState* channel, std::int16_t detune) {
    channel->detune = detune;
    channel->detune_pitch_delta = zemo_b::detune_pitch_delta(channel->pitch, detune);
    channel->update_flags |= ZEMO_UPDATE_PITCH;
}

}  // namespace

void zemo_seq_op_set_detune(ZemoChannelState* channel, std::uint32_t) {
    Operands op(channel);
    set_detune(channel, op.s8());
    op.finish();
}

void zemo_seq_op_add_detune(ZemoChannelState* channel, std::uint32_t) {
    Operands op(channel);
    // Repeated additions may go beyond the range of one operand, so 100 + 100 is stored as 200.
    set_detune(channel, static_cast<std::int16_t>(channel->detune + op.s8()));
    op.finish();
}

void zemo_seq_op_set_pitch_slide(ZemoChannelState* channel, std::uint32_t) {
    Operands op(channel);
    channel->pitch_slide_duration = static_cast<std::uint16_t>(count_or_256(op.u8()));
    channel->pitch_slide_delta = static_cast<std::uint16_t>(op.s8());
    op.finish();
}

void zemo_seq_op_enable_portamento(ZemoChannelState* channel, std::uint32_t) {
    Operands op(channel);
    // An operand of 0 means 256, so this opcode cannot produce speed 0, the value that disabling
    // stores.
    channel->portamento_speed = static_cast<std::uint16_t>(count_or_256(op.u8()));
    channel->prev_key = 0;
    channel->prev_transpose = 0;
    // ORed in, so an effect's full-gate bit survives, while the plain tie opcode replaces the
    // whole field.
    channel->note_flags |= ZEMO_NOTE_TIE_ENABLED;
    op.finish();
}

// The tie bit set when portamento was enabled is not taken back here.
void zemo_seq_op_disable_portamento(ZemoChannelState* channel, std::uint32_t) { channel->portamento_speed = 0; }

void zemo_seq_op_set_pitch_jitter_depth(ZemoChannelState* channel, std::uint32_t) {
    Operands op(channel);
    // An operand of 0 has the same result as the disabling opcode.
    channel->pitch_scale = op.u8();
    op.finish();
}

void zemo_seq_op_disable_pitch_jitter(ZemoChannelState* channel, std::uint32_t) { channel->pitch_scale = 0; }

void zemo_seq_op_enable_pitch_sidechain(ZemoChannelState* channel, std::uint32_t) {
    channel->flags |= ZEMO_CHANNEL_PITCH_SIDECHAIN;
}

void zemo_seq_op_disable_pitch_sidechain(ZemoChannelState* channel, std::uint32_t) {
    channel->flags &= ~ZEMO_CHANNEL_PITCH_SIDECHAIN;
}

void zemo_seq_op_enable_pitch_volume_sidechain(ZemoChannelState* channel, std::uint32_t) {
    channel->flags |= ZEMO_CHANNEL_VOLUME_SIDECHAIN;
}

void zemo_seq_op_disable_pitch_volume_sidechain(ZemoChannelState* channel, std::uint32_t) {
    channel->flags &= ~ZEMO_CHANNEL_VOLUME_SIDECHAIN;
}
