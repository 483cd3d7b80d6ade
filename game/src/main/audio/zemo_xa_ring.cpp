// A ring of 4096-byte blocks that the caller fills frame by frame, played as a stereo stream.
#include <cstring>

#include "main/audio/zemo_c_internal.h"
#include "main/audio/zemo_formats.h"
#include "main/audio/zemo_xa.h"

namespace {

constexpr std::uint32_t kBlock = sizeof(ZemoXaRingBlock);
constexpr std::uint32_t kSamples = offsetof(ZemoXaRingBlock, samples);
constexpr std::uint32_t kRightOffset = ZEMO_SPU_XA_RIGHT_A - ZEMO_SPU_XA_LEFT_A;
// A stream this short fits in the first two halves.
constexpr std::uint32_t kShortStream = 3680;

ZemoXaProgramHeader block_header(const std::uint8_t* block) {
    ZemoXaProgramHeader header;
    std::memcpy(&header, block + offsetof(ZemoXaRingBlock, header), sizeof header);
    return header;
}

// The block after `block`: back to the base when the upload count wrapped, and never past the
// ring's end (the console's cursor could run past it when the count and the cursor disagree).
const std::uint8_t* next_block(const std::uint8_t* block) {
    const ZemoXaTracker& t = g_zemo_xa_tracker;
    const std::uint8_t* next = block + kBlock;
    if (t.upload_block == 0 || next + kBlock > t.source + t.ring_size) next = t.source;
    return next;
}

void ring_refill(std::uint32_t left, void (*other)(void)) {
    ZemoXaTracker& t = g_zemo_xa_tracker;
    const std::uint8_t* block = t.data_cursor;
    if (zemo_check_magic(block + offsetof(ZemoXaRingBlock, header)) != 0) return;
    const ZemoXaProgramHeader header = block_header(block);
    zemo_spu_write_at(left, block + kSamples, kBlock - kSamples);
    t.uploaded_blocks += 1;
    t.upload_block = t.upload_block + 1 >= t.ring_block_count ? 0 : t.upload_block + 1;
    t.last_ring_block_key = static_cast<std::int32_t>(header.key);
    t.last_program_spu_addr = static_cast<std::int32_t>(header.spu_addr);
    if (header.spu_addr < header.sample_size) {
        t.data_cursor = next_block(block);
        zemo_xa_set_repeat(left, left + kRightOffset);
        zemo_xa_arm_irq(left + 8, other);
    } else {
        zemo_xa_set_repeat(ZEMO_SPU_STREAM_END_LOOP, ZEMO_SPU_STREAM_END_LOOP);
        zemo_xa_arm_irq(left + 8, zemo_xa_stop);
    }
}

void ring_refill_second(void);
void ring_refill_first(void) { ring_refill(ZEMO_SPU_XA_LEFT_A, ring_refill_second); }
void ring_refill_second(void) { ring_refill(ZEMO_SPU_XA_LEFT_B, ring_refill_first); }

}  // namespace

void zemo_xa_start_ring_stream(void) {
    ZemoXaTracker& t = g_zemo_xa_tracker;
    if (!t.source || t.ring_size < kBlock) return;
    const ZemoXaProgramHeader first = block_header(t.source);
    if (first.fade_in_ticks != 0 && t.volume_fade_ticks == 0) {
        t.volume_step = static_cast<std::int16_t>(t.volume / first.fade_in_ticks);
        t.volume_fade_ticks = first.fade_in_ticks;
        t.volume = 0;
    }
    if (zemo_xa_claim_voice_pair(0) < 0) return;
    zemo_xa_take_header(&first);
    t.upload_block = 0;
    // The first write takes two blocks' worth from the first block's samples on, as the console does,
    // but never reads past the ring.
    const std::uint32_t size = t.ring_size - kSamples < 2 * kBlock ? t.ring_size - kSamples : 2 * kBlock;
    zemo_spu_write_at(ZEMO_SPU_XA_LEFT_A, t.source + kSamples, size);
    zemo_xa_setup_voice(t.first_voice, ZEMO_XA_LEFT_ONLY, ZEMO_SPU_XA_LEFT_A, ZEMO_SPU_XA_LEFT_B);
    zemo_xa_setup_voice(t.first_voice + 1, ZEMO_XA_RIGHT_ONLY, ZEMO_SPU_XA_RIGHT_A, ZEMO_SPU_XA_RIGHT_B);
    if (t.bytes_remaining <= kShortStream) {
        zemo_xa_arm_irq(ZEMO_SPU_STREAM_END_IRQ, zemo_xa_stop);
    } else {
        t.data_cursor = t.source + 2 * kBlock + kBlock <= t.source + t.ring_size ? t.source + 2 * kBlock : t.source;
        zemo_xa_arm_irq(ZEMO_SPU_XA_LEFT_B + 8, ring_refill_first);
    }
    t.uploaded_blocks += 2;
    zemo_xa_key_on();
}

void zemo_xa_cmd_prepare_ring(ZemoCommandParam* params) {
    zemo_xa_stop();
    ZemoXaTracker& t = g_zemo_xa_tracker;
    t.flags = ZEMO_XA_RING_FROM_FRAME;
    t.source = static_cast<const std::uint8_t*>(params[0].data);
    t.ring_size = static_cast<std::uint32_t>(params[1].value);
}
