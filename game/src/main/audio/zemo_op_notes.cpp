// Opcode handlers of note lengths, gates and ties, and effects started from a song's byte code.
#include "main/audio/zemo_b_internal.h"
#include "main/audio/zemo_opcodes.h"
#include "main/audio/zemo_sfx.h"

using zemo_b::Operands;

// Stores note lengths and gate or tie modes in the channel, and starts sound effects whose
// sequences lie in the channel's own data. The adjusted length is worked out from note_duration at
// the moment its opcode runs, so it has to follow the opcode that sets the length, which in turn
// drops any earlier adjustment. Tie and effect full gate both assign note_flags, so whichever runs
// last replaces the other.
void zemo_seq_op_set_note_duration(ZemoChannelState* channel, std::uint32_t) {
    const std::uint8_t ticks = zemo_b::read_u8_operand(channel);
    channel->note_duration_adjust = 0;
    channel->note_ticks = channel->gate_ticks = ticks;
    channel->note_duration = ticks;
}

void zemo_seq_op_adjust_note_duration(ZemoChannelState* channel, std::uint32_t) {
    Operands op(channel);
    const std::int32_t delta = op.s8();
    // Done before the early return, so that a delta of 0 also moves the cursor on.
    op.finish();
    if (delta == 0) {
        channel->note_duration_adjust = 0;
        return;
    }
    const std::int32_t length = channel->note_duration + delta;
    // The result is held to 1-255: 48 - 50 gives 1 and 240 + 20 gives 255. It can never come out
    // as 0, the value that means no adjustment.
    channel->note_duration_adjust = static_cast<std::uint16_t>(length < 1 ? 1 : length > 255 ? 255 : length);
}

void zemo_seq_op_enable_full_gate(ZemoChannelState* channel, std::uint32_t) { channel->flags |= ZEMO_CHANNEL_FULL_GATE; }

void zemo_seq_op_disable_full_gate(ZemoChannelState* channel, std::uint32_t) { channel->flags &= ~ZEMO_CHANNEL_FULL_GATE; }

void zemo_seq_op_enable_note_tie(ZemoChannelState* channel, std::uint32_t) { channel->note_flags = ZEMO_NOTE_TIE_ENABLED; }

void zemo_seq_op_enable_sfx_full_gate(ZemoChannelState* channel, std::uint32_t) {
    if (channel->is_sfx_channel != 0) channel->note_flags = ZEMO_NOTE_SFX_FULL_GATE;
}

void zemo_seq_op_play_sfx(ZemoChannelState* channel, std::uint32_t) {
    Operands op(channel);
    // Kept before the reads move op.at, since both offsets are measured from this position.
    const std::uint8_t* at = op.at;
    const std::uint16_t first = op.u16();
    // A second offset of 0 means there is no second sequence, whereas 0 in the first is an
    // ordinary offset. With 10 and 20 the sequences start at at + 12 and at + 24.
    const std::uint16_t second = op.u16();
    op.finish();
    std::int32_t params[ZEMO_SFX_PARAM_COUNT] = {};
    params[ZEMO_SFX_PARAM_PAN] = channel->pan >> 8;
    // Undoes the shift by 23 that the expression opcodes apply, so expression 100 is passed on as
    // 100.
    params[ZEMO_SFX_PARAM_VOLUME] = channel->expression >> 23;
    // Both offsets count from just after their own operand; a sequence past the channel's data is
    // left out.
    const std::uint8_t* sequences[2] = {at + 2 + first, second != 0 ? at + 4 + second : nullptr};
    // The loop variable is a reference to the array element, so a null written here reaches the
    // call below. Each sequence is judged alone, and one being dropped does not drop the other.
    for (const std::uint8_t*& s : sequences)
        if (s != nullptr && !zemo_extent_holds(channel->extent, s, 1)) s = nullptr;
    zemo_sfx_play(params, sequences[0], sequences[1], 0);
}
