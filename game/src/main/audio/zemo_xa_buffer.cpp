// Streamed buffers through two halves of sound RAM refilled alternately, one-shots copied whole and
// staged programs.
#include <cstring>

#include "main/audio/zemo_c_internal.h"
#include "main/audio/zemo_xa.h"

namespace {

constexpr std::uint32_t kHalf = 2048;
constexpr std::uint32_t kRightOffset = ZEMO_SPU_XA_RIGHT_A - ZEMO_SPU_XA_LEFT_A;

const std::uint8_t* samples_of(const ZemoXaProgramHeader* program) {
    return reinterpret_cast<const std::uint8_t*>(program) + sizeof(ZemoXaProgramHeader);
}

bool stereo(void) { return (g_zemo_xa_tracker.flags & ZEMO_XA_STEREO) != 0; }

// Sample bytes still in the caller's data: a stereo count is per side, the data holds both.
std::uint32_t data_left(void) { return g_zemo_xa_tracker.bytes_remaining * (stereo() ? 2u : 1u); }

// Writes at most `size` bytes, never past the end of the caller's samples.
void write_next(std::uint32_t spu_addr, std::uint32_t size) {
    const std::uint32_t left = data_left();
    zemo_spu_write_at(spu_addr, g_zemo_xa_tracker.data_cursor, size < left ? size : left);
}

// The voices now play the last data; after it they repeat into the primer, whose end address
// stops the pair.
void last_half(void) {
    zemo_xa_set_repeat(ZEMO_SPU_STREAM_END_LOOP, ZEMO_SPU_STREAM_END_LOOP);
    zemo_xa_arm_irq(ZEMO_SPU_STREAM_END_IRQ, zemo_xa_stop);
}

void refill(std::uint32_t left, void (*other)(void)) {
    ZemoXaTracker& t = g_zemo_xa_tracker;
    const std::uint32_t chunk = stereo() ? 2 * kHalf : kHalf;
    write_next(left, chunk);
    void (*next)(void) = other;
    std::uint32_t repeat_left = left;
    std::uint32_t repeat_right = stereo() ? left + kRightOffset : left;
    if (t.bytes_remaining > kHalf) {
        t.bytes_remaining -= kHalf;
        t.data_cursor += chunk;
    } else if (t.loop_cursor) {
        t.data_cursor = t.loop_cursor;
        t.bytes_remaining = t.loop_bytes;
    } else {
        // The repeat addresses must still lead to the data just written: the end comes once the
        // voices have entered it.
        next = last_half;
    }
    zemo_xa_set_repeat(repeat_left, repeat_right);
    zemo_xa_arm_irq(left + 8, next);
}

void refill_second(void);
void refill_first(void) { refill(ZEMO_SPU_XA_LEFT_A, refill_second); }
void refill_second(void) { refill(ZEMO_SPU_XA_LEFT_B, refill_first); }

// Once the one-shot's voices pass the marker they end in the primer at the stream-end address.
void one_shot_marker(void) { zemo_xa_arm_irq(ZEMO_SPU_STREAM_END_IRQ, zemo_xa_stop); }

void key_on_step(std::uint32_t consumed) {
    ZemoXaTracker& t = g_zemo_xa_tracker;
    SpuSetTransferCallback(nullptr);
    if (t.bytes_remaining <= 2 * kHalf) {
        // Both halves hold the whole sample: the second half is the last.
        zemo_xa_arm_irq(ZEMO_SPU_XA_LEFT_B + 8, last_half);
        t.bytes_remaining = 0;
    } else {
        t.bytes_remaining -= 2 * kHalf;
        t.data_cursor += consumed;
        zemo_xa_arm_irq(ZEMO_SPU_XA_LEFT_B + 8, refill_first);
    }
    zemo_xa_key_on();
}

ZemoXaProgramHeader staged_header(void) {
    ZemoXaProgramHeader header;
    std::memcpy(&header, g_zemo_xa_program_staging, sizeof header);
    return header;
}

}  // namespace

void zemo_xa_start_buffer(const ZemoXaProgramHeader* program, std::int32_t pan, std::int32_t use_reverb) {
    // No buffer at all (a command slot re-pointed at this command, say) plays nothing.
    if (program == nullptr || zemo_xa_claim_voice_pair(use_reverb) < 0) return;
    ZemoXaTracker& t = g_zemo_xa_tracker;
    zemo_xa_take_header(program);
    t.pan = pan;
    t.data_cursor = samples_of(program);
    t.loop_cursor = nullptr;
    if (t.flags & ZEMO_XA_LOOPED) {
        t.loop_cursor = t.data_cursor + program->loop_offset;
        t.loop_bytes = program->sample_size - (stereo() ? program->loop_offset / 2 : program->loop_offset);
    }
    const int a = t.first_voice;
    if (stereo()) {
        write_next(ZEMO_SPU_XA_LEFT_A, 4 * kHalf);
        zemo_xa_setup_voice(a, ZEMO_XA_LEFT_ONLY, ZEMO_SPU_XA_LEFT_A, ZEMO_SPU_XA_LEFT_B);
        zemo_xa_setup_voice(a + 1, ZEMO_XA_RIGHT_ONLY, ZEMO_SPU_XA_RIGHT_A, ZEMO_SPU_XA_RIGHT_B);
        key_on_step(4 * kHalf);
        return;
    }
    write_next(ZEMO_SPU_XA_LEFT_A, kHalf);
    const std::uint32_t left = data_left();
    if (left > kHalf) zemo_spu_write_at(ZEMO_SPU_XA_LEFT_B, t.data_cursor + kHalf, left - kHalf < kHalf ? left - kHalf : kHalf);
    zemo_xa_setup_voice(a, ZEMO_XA_PANNED, ZEMO_SPU_XA_LEFT_A, ZEMO_SPU_XA_LEFT_B);
    zemo_xa_setup_voice(a + 1, ZEMO_XA_PANNED, ZEMO_SPU_XA_LEFT_A, ZEMO_SPU_XA_LEFT_B);
    key_on_step(2 * kHalf);
}

void zemo_xa_start_one_shot(const ZemoXaProgramHeader* program, std::int32_t pan, std::uint32_t base,
                            std::int32_t use_reverb) {
    const std::uint32_t size = program->sample_size;
    // The console copies whatever the header claims; here a program must fit in sound RAM.
    if (static_cast<std::uint64_t>(base) + size > 0x80000) return;
    if (zemo_xa_claim_voice_pair(use_reverb) < 0) return;
    ZemoXaTracker& t = g_zemo_xa_tracker;
    zemo_xa_take_header(program);
    t.pan = pan;
    t.source = reinterpret_cast<const std::uint8_t*>(static_cast<std::uintptr_t>(base));
    zemo_spu_write_at(base, samples_of(program), size < 4 * kHalf ? size : 4 * kHalf);
    std::uint32_t marker = base + size / 2 + 8;
    if (size > 4 * kHalf) {
        zemo_spu_write_at(base + 4 * kHalf, samples_of(program) + 4 * kHalf, size - 4 * kHalf);
        marker = base + 4 * kHalf - 8;
    }
    zemo_xa_setup_voice(t.first_voice, ZEMO_XA_PANNED, base, ZEMO_SPU_STREAM_END_LOOP);
    zemo_xa_setup_voice(t.first_voice + 1, ZEMO_XA_PANNED, base, ZEMO_SPU_STREAM_END_LOOP);
    zemo_xa_arm_irq(marker, one_shot_marker);
    zemo_xa_key_on();
}

void zemo_xa_start_staged(std::int32_t use_reverb) {
    const ZemoXaProgramHeader header = staged_header();
    if (header.spu_addr == 0) return;
    if (zemo_xa_claim_voice_pair(use_reverb) < 0) return;
    ZemoXaTracker& t = g_zemo_xa_tracker;
    zemo_xa_take_header(&header);
    zemo_xa_arm_irq(header.spu_addr + header.sample_size / 2 + 8, zemo_xa_stop);
    const bool looped = (header.flags & ZEMO_XA_LOOPED) != 0;
    const auto repeat = [&](std::uint32_t start) { return looped ? start + header.loop_offset : ZEMO_SPU_STREAM_END_LOOP; };
    const std::uint32_t left = header.spu_addr;
    if (header.flags & ZEMO_XA_STEREO) {
        const std::uint32_t right = header.spu_addr + header.right_offset;
        zemo_xa_setup_voice(t.first_voice, ZEMO_XA_LEFT_ONLY, left, repeat(left));
        zemo_xa_setup_voice(t.first_voice + 1, ZEMO_XA_RIGHT_ONLY, right, repeat(right));
    } else {
        zemo_xa_setup_voice(t.first_voice, ZEMO_XA_BOTH_QUIET, left, repeat(left));
        zemo_xa_setup_voice(t.first_voice + 1, ZEMO_XA_BOTH_QUIET, left, repeat(left));
    }
    zemo_xa_key_on();
}

void zemo_xa_cmd_play_buffer(ZemoCommandParam* params) {
    zemo_xa_start_buffer(static_cast<const ZemoXaProgramHeader*>(params[0].data), params[1].value, params[2].value);
    g_zemo_sfx_control.active_mask &= ~static_cast<std::uint32_t>(g_zemo_xa_tracker.voice_mask);
}

void zemo_xa_cmd_play_one_shot(ZemoCommandParam* params) {
    zemo_xa_start_one_shot(static_cast<const ZemoXaProgramHeader*>(params[0].data), params[1].value,
                           static_cast<std::uint32_t>(params[2].value), params[3].value);
}

void zemo_xa_cmd_play_staged(ZemoCommandParam* params) {
    g_zemo_xa_tracker.pan = params[0].value;
    zemo_xa_start_staged(params[1].value);
}
