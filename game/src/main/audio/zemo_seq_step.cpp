// The opcode stepper: runs a channel's byte code up to its next note.
#include "main/audio/zemo_a_internal.h"
#include "main/audio/zemo_extents.h"
#include "main/audio/zemo_host.h"
#include "main/audio/zemo_sequencer.h"

namespace {

// Each pass reads one byte at the channel's cursor and sorts it by value: below 0xA0 it is a note,
// 0xF0-0xFD a note with its own length byte, 0xFE a prefix for the second handler table, and the
// rest index the first table. Notes, the end byte and null handlers finish the step, while other
// opcodes go on to the next byte. The cursor is stored back in the channel before each note or
// handler call, so the callee starts after the bytes already consumed.
constexpr std::uint8_t k_end = 0xA0;
constexpr std::uint8_t k_loop_forever = 0xCA;
constexpr std::uint8_t k_extended = 0xFE;
constexpr std::uint8_t k_end_alias = 0xFF;
constexpr std::uint8_t k_sized_note_first = 0xF0;
constexpr std::uint8_t k_sized_note_last = 0xFD;

// What the end byte leaves behind: a song channel's voice is keyed off with this tick's batch.
void end_step(std::uint32_t channel_bit, const ZemoChannelState* channel) {
    if (!channel->is_sfx_channel) g_zemo_seq_channel0->key_off_mask |= channel_bit;
}

void run_end(ZemoChannelState* channel, std::uint32_t channel_bit) {
    if (const ZemoOpcodeHandler finish = zemo_opcode_handler(0)) finish(channel, channel_bit);
    end_step(channel_bit, channel);
}

}  // namespace

const std::uint8_t* zemo_resolve_cursor(const void* cursor) {
    const auto value = reinterpret_cast<std::uintptr_t>(cursor);
    // Null and real host pointers pass through unchanged; only small non-zero values are
    // translated as console RAM offsets.
    if (value == 0 || value >= sov_ps1_ram_bytes) return static_cast<const std::uint8_t*>(cursor);
    return static_cast<const std::uint8_t*>(sov_native_fixed_address(static_cast<std::uint32_t>(value)));
}

void zemo_seq_step_opcode(ZemoChannelState* channel, std::uint32_t channel_bit) {
    for (std::uint32_t step = 0; step < ZEMO_WALK_LIMIT; ++step) {
        // Resolved again on every pass, because a handler may have left a console offset in the
        // cursor.
        const std::uint8_t* cursor = zemo_resolve_cursor(channel->seq_cursor);
        std::uint8_t byte = zemo_code_byte(channel, cursor++);
        channel->seq_cursor = cursor;
        if (byte < k_end) {
            zemo_seq_play_note(channel, channel_bit, byte);
            return;
        }
        if (byte == k_extended) {
            const std::uint8_t index = zemo_code_byte(channel, cursor++);
            channel->seq_cursor = cursor;
            // Indices past the 32-entry table have no handler: they end the step like a null entry.
            const ZemoOpcodeHandler handler = index < ZEMO_EXTENDED_OPCODES ? zemo_opcode_handler_ext(index) : nullptr;
            if (!handler) {
                end_step(channel_bit, channel);
                return;
            }
            handler(channel, channel_bit);
            ++channel->opcode_count;
            continue;
        }
        if (byte >= k_sized_note_first && byte <= k_sized_note_last) {
            // The byte after the opcode replaces the note length. For 0xF5 the note value below is
            // 245 * 11 - 2640 = 55, which is class 5 at length index 0.
            channel->note_ticks = zemo_code_byte(channel, cursor++);
            channel->seq_cursor = cursor;
            // 0xF0-0xFB are classes 0-11, 0xFC the tie and 0xFD the rest, at length index 0.
            zemo_seq_play_note(channel, channel_bit, byte * 11 - 2640);
            return;
        }
        if (byte == k_end_alias) {
            byte = k_end;
        } else if (byte == k_loop_forever && (channel->flags & ZEMO_CHANNEL_STOP_REQUESTED) != 0) {
            // A requested stop takes effect at the loop point: the voice is keyed off and the byte
            // becomes the end byte, so handler 0 runs instead of the loop.
            g_zemo_sfx_control.key_off_mask |= channel_bit;
            byte = k_end;
        }
        // Only 0xA0-0xEF get this far, so the index is 0-79; 0xCA gives 42.
        const ZemoOpcodeHandler handler = zemo_opcode_handler(byte - k_end);
        if (!handler) {
            end_step(channel_bit, channel);
            return;
        }
        handler(channel, channel_bit);
        ++channel->opcode_count;
        if (byte != k_end) continue;
        end_step(channel_bit, channel);
        return;
    }
    // Reached only when the step limit runs out without a note or an end; the channel is then
    // ended as if it had read the end byte.
    sov_native_zemo_runaway(channel, zemo_resolve_cursor(channel->seq_cursor), "opcode step");
    run_end(channel, channel_bit);
}
