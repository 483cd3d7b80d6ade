// Opcode handlers of the byte code's flow: end, jumps, the one-level call and the four loop levels.
#include "main/audio/zemo_b_internal.h"
#include "main/audio/zemo_opcodes.h"
#include "main/audio/zemo_sequencer.h"

using zemo_b::Operands;

namespace {

/// A missing return or loop address (byte code that returns or loops before setting one) would
/// send the channel to address 0; it goes to the silent sequence instead and ends there.
const std::uint8_t* or_silent(const std::uint8_t* cursor) { return cursor != nullptr ? cursor : g_zemo_silent_sequence; }

// Tells whether the current pass is the last of n, without changing anything, so a branch inside
// the loop body can ask before the loop's end is reached. The count rises only at the end of a
// pass, hence the + 1: with n = 3, counts 0 and 1 answer no and count 2 answers yes.
bool loop_last(const ZemoChannelState* channel, std::uint8_t n) {
    return channel->loop_count[channel->loop_depth & 3] + 1 == zemo_b::count_or_256(n);
}

// Depth wraps within four levels, so leaving from depth 0 gives 3.
void leave_loop(ZemoChannelState* channel) { channel->loop_depth = static_cast<std::uint16_t>((channel->loop_depth - 1) & 3); }

}  // namespace

// Song and effect channels have separate masks, so channel_bit is cleared only in the owner's set.
void zemo_seq_op_finish_channel(ZemoChannelState* channel, std::uint32_t channel_bit) {
    const std::uint32_t clear = ~channel_bit;
    if (channel->is_sfx_channel != 0) {
        SfxControl& sfx = g_zemo_sfx_control;
        sfx.paused_mask &= clear;
        sfx.active_mask &= clear;
        sfx.key_on_mask &= static_cast<std::int32_t>(clear);
        sfx.note_on_mask &= clear;
        sfx.noise_mask &= clear;
        sfx.reverb_mask &= clear;
        sfx.pitch_mod_mask &= clear;
        channel->sfx_tag = 0;
        channel->sfx_id = 0;
    } else {
        ZemoSongState* song = g_zemo_seq_channel0;
        song->masks.active_mask &= clear;
        song->note_on_mask &= clear;
        song->masks.voice_alloc_low_mask &= clear;
        song->masks.static_voice_mask &= clear;
        song->noise_mask &= clear;
        song->reverb_mask &= clear;
        song->pitch_mod_mask &= clear;
        // Only the last song channel to end resets the song itself; until then the others still
        // need its id, flags and pending ticks.
        if (song->masks.active_mask == 0) {
            g_zemo_seq_pending_ticks = 0;
            song->song_id = 0;
            song->flags = 0;
        }
    }
    channel->flags = 0;
    // Raised for both kinds of channel, since either branch may have taken a bit out of the noise,
    // reverb or pitch-modulation masks.
    g_zemo_driver_flags.update_flags |= ZEMO_DRIVER_NOISE_CLOCK | ZEMO_DRIVER_EFFECT_VOICES;
}

void zemo_seq_op_jump(ZemoChannelState* channel, std::uint32_t) { Operands(channel).jump(); }

void zemo_seq_op_cond_jump(ZemoChannelState* channel, std::uint32_t) {
    Operands op(channel);
    const std::uint8_t v = op.u8();
    // The offset is read even when it is not used, because the cursor has to end up behind it.
    // With v = 3, a condition of 2 falls through and 3 jumps.
    if (g_zemo_seq_channel0->condition < v) {
        op.s16();
        op.finish();
    } else {
        op.jump();
    }
}

void zemo_seq_op_call(ZemoChannelState* channel, std::uint32_t) {
    Operands op(channel);
    // The cursor still stands on the two-byte offset here, so + 2 is the opcode after the call.
    // There is room for one address only: a call made inside a called sequence overwrites it.
    channel->return_cursor = op.at + 2;
    op.jump();
}

void zemo_seq_op_return(ZemoChannelState* channel, std::uint32_t) { channel->seq_cursor = or_silent(channel->return_cursor); }

void zemo_seq_op_loop_start(ZemoChannelState* channel, std::uint32_t) {
    // From depth 0 the first loop takes level 1, then 2, 3 and 0. A fifth nested loop would reuse
    // level 1 and overwrite the outermost one.
    const int level = (channel->loop_depth + 1) & 3;
    channel->loop_depth = static_cast<std::uint16_t>(level);
    channel->loop_cursor[level] = zemo_resolve_cursor(channel->seq_cursor);
    channel->loop_count[level] = 0;
    // Saved so that loop_end can put it back, which makes each pass count its opcodes from the
    // same value.
    channel->loop_opcode_count[level] = channel->opcode_count;
}

void zemo_seq_op_loop_end(ZemoChannelState* channel, std::uint32_t) {
    Operands op(channel);
    const std::uint8_t n = op.u8();
    const int level = channel->loop_depth & 3;
    // Must be asked before the count goes up; asked afterwards, n = 3 would end the loop after two
    // passes.
    const bool last = loop_last(channel, n);
    ++channel->loop_count[level];
    if (last) {
        leave_loop(channel);
        op.finish();
    } else {
        channel->seq_cursor = or_silent(channel->loop_cursor[level]);
        channel->opcode_count = channel->loop_opcode_count[level];
    }
}

void zemo_seq_op_branch_on_loop_last(ZemoChannelState* channel, std::uint32_t) {
    Operands op(channel);
    if (loop_last(channel, op.u8())) {
        op.jump();
    } else {
        op.s16();
        op.finish();
    }
}

void zemo_seq_op_branch_and_end_loop(ZemoChannelState* channel, std::uint32_t) {
    Operands op(channel);
    // The count is not raised here, as loop_end does that when the pass goes on. On the last pass
    // the level is closed as well, because the jump goes past the loop_end that would have closed
    // it.
    if (loop_last(channel, op.u8())) {
        op.jump();
        leave_loop(channel);
    } else {
        op.s16();
        op.finish();
    }
}

void zemo_seq_op_repeat_loop(ZemoChannelState* channel, std::uint32_t) {
    const int level = channel->loop_depth & 3;
    // There is no exit test and the level stays open, so the channel leaves only by other means,
    // such as a branch in the body.
    ++channel->loop_count[level];
    channel->seq_cursor = or_silent(channel->loop_cursor[level]);
}

void zemo_seq_op_enable_deferred_stop(ZemoChannelState* channel, std::uint32_t) { channel->flags |= ZEMO_CHANNEL_DEFERRED_STOP; }

void zemo_seq_op_skip_operand_byte(ZemoChannelState* channel, std::uint32_t) {
    Operands op(channel);
    op.u8();
    op.finish();
}

void zemo_seq_op_nop_cd(ZemoChannelState*, std::uint32_t) {}
void zemo_seq_op_nop_d1(ZemoChannelState*, std::uint32_t) {}
