// The note look-ahead: finds the class of the next note without executing anything, so the note
// path can shorten the gate before a rest and keep it whole before a tie.
#include "main/audio/zemo_a_internal.h"
#include "main/audio/zemo_extents.h"
#include "main/audio/zemo_host.h"
#include "main/audio/zemo_sequencer.h"

namespace {

constexpr int k_rest_last = 153;
constexpr int k_opcode_first = 0xA0;

// Loop counts of 0 mean 256.
unsigned loop_total(std::uint8_t count) { return count == 0 ? 256u : count; }

class Walk {
public:
    explicit Walk(ZemoChannelState* channel)
        : channel_(channel), at_(zemo_resolve_cursor(channel->seq_cursor)), depth_(channel->loop_depth & 3u) {}

    // One step: a note class when the walk ends, -1 to go on.
    int step(void) {
        const std::uint8_t byte = code(0);
        if (byte < ZEMO_NOTE_REST_FIRST) return byte;
        if (byte <= k_rest_last) return stop(byte);
        if (byte < k_opcode_first) return ZEMO_LOOKAHEAD_NONE;
        if (byte == 0xFE) return extended();
        const std::uint8_t length = g_zemo_opcode_len_table[byte - k_opcode_first];
        if (length != 0) {
            at_ += length;
            return -1;
        }
        switch (byte) {
        case 0xC9:
            if (channel_->loop_count[depth_] + 1u == loop_total(code(1))) {
                depth_ = (depth_ - 1) & 3u;
                at_ += 2;
                return -1;
            }
            return go_to(channel_->loop_cursor[depth_]);
        case 0xCA:
            if ((channel_->flags & ZEMO_CHANNEL_STOP_REQUESTED) != 0) return stop(ZEMO_LOOKAHEAD_NONE);
            return go_to(channel_->loop_cursor[depth_]);
        case 0xCB:
        case 0xCD:
        case 0xD1:
        case 0xDB:
            channel_->note_flags &= static_cast<std::uint16_t>(~ZEMO_NOTE_GATE_FLAGS);
            ++at_;
            return -1;
        case 0xFC: return 132;
        case 0xFD: return ZEMO_NOTE_REST_FIRST;
        default:
            if (byte >= 0xF0 && byte <= 0xFB) return 131;
            return stop(ZEMO_LOOKAHEAD_NONE);
        }
    }

    const std::uint8_t* at(void) const { return at_; }

private:
    // Bytes past the channel's data read as the end opcode, where the walk stops.
    std::uint8_t code(int k) const { return zemo_code_byte(channel_, at_ + k); }
    // A jump's target: the operand's own address plus its value.
    const std::uint8_t* jump_at(int k) const {
        return at_ + k + static_cast<std::int16_t>(code(k) | code(k + 1) << 8);
    }

    int stop(int result) {
        channel_->note_flags &= static_cast<std::uint16_t>(~ZEMO_NOTE_GATE_FLAGS);
        return result;
    }

    // A cursor the byte code never set leaves nowhere to go.
    int go_to(const std::uint8_t* target) {
        if (!target) return stop(ZEMO_LOOKAHEAD_NONE);
        at_ = zemo_resolve_cursor(target);
        return -1;
    }

    int extended(void) {
        const std::uint8_t index = code(1);
        const std::uint8_t length = index < ZEMO_EXTENDED_OPCODES ? g_zemo_opcode_len_table_ext[index] : 0;
        if (length != 0) {
            at_ += 1 + length;
            return -1;
        }
        switch (index) {
        case 6:
        case 14: at_ = jump_at(2); return -1;
        case 7:
            at_ = g_zemo_seq_channel0->condition >= code(2) ? jump_at(3) : at_ + 5;
            return -1;
        case 8:
        case 9:
            if (channel_->loop_count[depth_] + 1u == loop_total(code(2))) {
                at_ = jump_at(3);
                depth_ = (depth_ - 1) & 3u;
            } else {
                at_ += 5;
            }
            return -1;
        case 15: return go_to(channel_->return_cursor);
        default: ++at_; return -1;
        }
    }

    ZemoChannelState* channel_;
    const std::uint8_t* at_;
    unsigned depth_;
};

}  // namespace

int zemo_seq_skip_to_next_note(ZemoChannelState* channel) {
    Walk walk(channel);
    for (std::uint32_t step = 0; step < ZEMO_WALK_LIMIT; ++step) {
        const int result = walk.step();
        if (result >= 0) return result;
    }
    sov_native_zemo_runaway(channel, walk.at(), "note lookahead");
    return ZEMO_LOOKAHEAD_NONE;
}
