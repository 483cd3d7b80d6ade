// Streamed samples: buffers refilled from the address interrupt, one-shots, staged programs, rings,
// pair choice, volume and pan.
#include <gtest/gtest.h>

#include <cstring>

#include "game/audio/zemo_c_fakes.h"
#include "game/audio/zemo_test_support.h"
#include "main/audio/zemo_commands.h"
#include "main/audio/zemo_xa.h"
#include "ruze/spu.h"
#include "ruze/spu_library.h"

namespace {

// A program of `samples` bytes (per side for a stereo one, whose data holds both sides).
std::vector<std::uint8_t> program(std::uint32_t samples, std::uint32_t flags, std::uint32_t loop_offset = 0) {
    // Header fields count one side, so a stereo program needs twice that much data behind its
    // 64-byte header.
    const std::uint32_t data = flags & ZEMO_XA_STEREO ? 2 * samples : samples;
    std::vector<std::uint8_t> v(64 + data);
    ZemoXaProgramHeader h{};
    h.magic = ZEMO_MAGIC;
    h.key = 0x31;
    h.sample_size = samples;
    h.loop_offset = loop_offset;
    h.flags = flags;
    h.pitch = 0x1000;
    std::memcpy(v.data(), &h, sizeof h);
    // i * 7 alone repeats every 256 bytes. Adding i / 256 shifts each run, so data uploaded from
    // the wrong block or half does not match by chance.
    for (std::uint32_t i = 0; i < data; ++i) v[64 + i] = static_cast<std::uint8_t>(i * 7 + i / 256);
    return v;
}

// Copies the half-open range [at, at + size), which the caller must keep inside the vector.
std::vector<std::uint8_t> bytes(const std::vector<std::uint8_t>& v, std::size_t at, std::size_t size) {
    return {v.begin() + static_cast<long>(at), v.begin() + static_cast<long>(at + size)};
}

std::uint32_t key_words(std::uint32_t low) { return zemo_spu_register(low) | zemo_spu_register(low + 2) << 16; }
// The register counts in 8-byte units, so the address read back is always a multiple of 8.
std::uint32_t irq_addr(void) { return zemo_spu_register(ZEMO_SPU_IRQ_ADDR) * 8u; }
// Bit 0x40 of the control register enables the sound processor's interrupt.
bool irq_on(void) { return (zemo_spu_register(ZEMO_SPU_CONTROL) & 0x40) != 0; }
SpuIRQCallbackProc irq_callback(void) { return ruze_spu_library()._spu_IRQCallback; }
// What the emulation does when a voice reads the interrupt address.
void interrupt(void) {
    // A fatal failure returns only from this helper; the test that called it carries on.
    ASSERT_NE(irq_callback(), nullptr);
    irq_callback()();
}

class ZemoXaTest : public ::testing::Test {
protected:
    void SetUp() override {
        zemo_c_test::reset();
        // The pan table is global and outlives the test, so its contents are kept here and put
        // back in TearDown().
        std::memcpy(saved_gains_, g_zemo_pan_gain_table, sizeof saved_gains_);
        for (int i = 0; i < 256; ++i) g_zemo_pan_gain_table[i] = static_cast<std::int16_t>(i * 128);
        g_zemo_xa_tracker.volume = 0x7F00;
        // Commands find their handlers through the table, so the streaming ones have to be
        // registered before a test sends any. FakeTables takes them out again.
        for (auto [n, h] : {std::pair{224, &zemo_xa_cmd_play_buffer}, {226, &zemo_xa_cmd_stop},
                            {228, &zemo_xa_cmd_set_volume}, {229, &zemo_xa_cmd_fade_volume},
                            {230, &zemo_xa_cmd_set_pan}, {232, &zemo_xa_cmd_prepare_ring},
                            {236, &zemo_xa_cmd_play_one_shot}, {237, &zemo_xa_cmd_play_staged},
                            {158, &zemo_xa_restore_voice_pitch}, {159, &zemo_xa_silence_voice_pitch}})
            tables_.command(n, h);
    }
    void TearDown() override {
        std::memcpy(g_zemo_pan_gain_table, saved_gains_, sizeof saved_gains_);
        // The callback is library state, not driver state, so it is cleared separately to keep it
        // from reaching the next test.
        Ruze_SpuLibraryClear();
    }
    zemo_test::FakeTables tables_;
    std::int16_t saved_gains_[256];
};

// The buffer is two halves of 2048 bytes per side, at 0x1100 and 0x2100. 4096 bytes fill both
// exactly, so there is nothing to refill and the first interrupt only prepares the end.
TEST_F(ZemoXaTest, MonoBufferOfExactly4096BytesPlaysBothHalvesThenEndsInThePrimer) {
    const auto data = program(4096, 0);
    EXPECT_EQ(zemo_play_xa_buffer(data.data(), 128, 0), 0);
    EXPECT_EQ(g_zemo_xa_tracker.voice_mask, 3 << 22);
    EXPECT_EQ(zemo_c_test::sound_ram(0x1100, 2048), bytes(data, 64, 2048));
    EXPECT_EQ(zemo_c_test::sound_ram(0x2100, 2048), bytes(data, 64 + 2048, 2048));
    EXPECT_EQ(key_words(ZEMO_SPU_KEY_ON_LOW), 3u << 22);
    for (int v : {22, 23}) {
        // A mono program runs both voices over the same data, so they share start and repeat
        // addresses.
        EXPECT_EQ(zemo_spu_voice_registers(v)->start_addr, 0x1100 / 8);
        EXPECT_EQ(zemo_spu_voice_registers(v)->repeat_addr, 0x2100 / 8);
        EXPECT_EQ(zemo_spu_voice_registers(v)->pitch, 0x1000);
        // Pan 128 reads gain 128 x 128 = 16384, a quarter of 65536: 0x7F00 becomes 0x1FC0.
        EXPECT_EQ(zemo_spu_voice_registers(v)->volume_left, (0x7F00 * 128 * 128) >> 16);
        EXPECT_EQ(zemo_spu_voice_registers(v)->adsr_low, 0x00FF);
        EXPECT_EQ(zemo_spu_voice_registers(v)->adsr_high, 0x4000 | 127 << 6 | 6);
    }
    // Entering the second half: from there the voices repeat into the primer, whose end address
    // stops the pair.
    EXPECT_EQ(irq_addr(), 0x2108u);
    EXPECT_TRUE(irq_on());
    EXPECT_EQ(g_zemo_xa_tracker.bytes_remaining, 0u);
    // The second half is now playing with no data left. The repeat address has to change before
    // that half ends, or the voices would return to 0x2100 and play it again.
    interrupt();
    EXPECT_EQ(g_zemo_xa_tracker.voice_mask, 3 << 22);
    EXPECT_EQ(irq_addr(), 0x1038u);
    EXPECT_EQ(zemo_spu_voice_registers(22)->repeat_addr, 0x1030 / 8);

    // The voices have reached the primer, so the pair is keyed off, given up, and the interrupt
    // and its callback are removed.
    interrupt();
    EXPECT_EQ(g_zemo_xa_tracker.voice_mask, 0);
    EXPECT_EQ(key_words(ZEMO_SPU_KEY_OFF_LOW) & (3u << 22), 3u << 22);
    EXPECT_EQ(irq_callback(), nullptr);
    EXPECT_FALSE(irq_on());
    EXPECT_EQ(g_zemo_driver_lock.load(), 0) << "the refill took and released the driver lock";
}

TEST_F(ZemoXaTest, NoBufferPlaysNothing) {
    zemo_xa_start_buffer(nullptr, 128, 0);
    EXPECT_EQ(g_zemo_xa_tracker.voice_mask, 0);
}

// An interrupt fires 8 bytes into one half and refills the other, which has just finished. The
// 5904 bytes left after the start go out as 2048 + 2048 + 1808.
TEST_F(ZemoXaTest, LongerMonoBufferRefillsTheHalvesInTurn) {
    const auto data = program(10000, 0);
    zemo_play_xa_buffer(data.data(), 0, 0);
    EXPECT_EQ(irq_addr(), 0x2108u);
    EXPECT_EQ(g_zemo_xa_tracker.bytes_remaining, 10000u - 4096);
    struct Step {
        // left is the sound RAM target, from the offset in the program's samples, and irq and
        // repeat the addresses expected once that refill is done.
        std::uint32_t left, from, size, irq, repeat;
    };
    const Step steps[] = {{0x1100, 4096, 2048, 0x1108, 0x1100},
                          {0x2100, 6144, 2048, 0x2108, 0x2100},
                          {0x1100, 8192, 1808, 0x1108, 0x1100}};
    for (const Step& s : steps) {
        interrupt();
        EXPECT_EQ(zemo_c_test::sound_ram(s.left, s.size), bytes(data, 64 + s.from, s.size)) << s.from;
        EXPECT_EQ(irq_addr(), s.irq) << s.from;
        // The repeat address follows the half just written, so the voices go there when the
        // current one ends.
        EXPECT_EQ(zemo_spu_voice_registers(23)->repeat_addr, s.repeat / 8) << s.from;
    }
    EXPECT_EQ(g_zemo_xa_tracker.voice_mask, 3 << 22) << "the last half still plays";
    // No data remains, but the 1808 bytes just uploaded have yet to play, so stopping now would
    // cut them off.
    interrupt();  // the voices enter the last data and will repeat into the primer
    EXPECT_EQ(zemo_spu_voice_registers(23)->repeat_addr, 0x1030 / 8);
    EXPECT_EQ(irq_addr(), 0x1038u);
    interrupt();
    EXPECT_EQ(g_zemo_xa_tracker.voice_mask, 0);
}

TEST_F(ZemoXaTest, StereoLoopedBufferSplitsTheSidesAndLoops) {
    // 6000 bytes per side and 12000 in all; the loop offset of 2000 counts both sides, which is
    // 1000 per side.
    const auto data = program(6000, ZEMO_XA_STEREO | ZEMO_XA_LOOPED, 2000);
    zemo_play_xa_buffer(data.data(), 0, 1);
    EXPECT_EQ(zemo_c_test::sound_ram(0x1100, 8192), bytes(data, 64, 8192));
    // Stereo voices are hard-panned, the lower one left and the upper one right, each at half the
    // tracker's volume.
    EXPECT_EQ(zemo_spu_voice_registers(22)->volume_left, 0x7F00 >> 1);
    EXPECT_EQ(zemo_spu_voice_registers(22)->volume_right, 0);
    EXPECT_EQ(zemo_spu_voice_registers(23)->volume_right, 0x7F00 >> 1);
    // The right side lies 2048 bytes after the left within each half: 0x1100 + 0x800 = 0x1900.
    EXPECT_EQ(zemo_spu_voice_registers(23)->start_addr, 0x1900 / 8);
    EXPECT_EQ(g_zemo_sfx_control.reverb_mask, 3u << 22);
    // A later pass covers only the part from the loop start on, 5000 bytes per side.
    EXPECT_EQ(g_zemo_xa_tracker.loop_bytes, 6000u - 1000);
    EXPECT_EQ(g_zemo_xa_tracker.bytes_remaining, 6000u - 4096);
    interrupt();  // 1904 per side left: written, then back to the loop start
    // 6000 - 4096 leaves 1904 per side, 3808 in all, taken from behind the 8192 bytes already
    // sent.
    EXPECT_EQ(zemo_c_test::sound_ram(0x1100, 3808), bytes(data, 64 + 8192, 3808));
    EXPECT_EQ(g_zemo_xa_tracker.data_cursor, data.data() + 64 + 2000);
    EXPECT_EQ(zemo_spu_voice_registers(23)->repeat_addr, 0x1900 / 8);
}

TEST_F(ZemoXaTest, StartStopsTheOldestUntaggedEffectWhenEveryPairIsPartlyTaken) {
    // One voice of each even-odd pair from 12 to 23 is busy (mask 0x555000), so no pair is free
    // and an effect has to give way.
    for (int bit = 12; bit <= 22; bit += 2) {
        g_zemo_sfx_control.active_mask |= 1u << bit;
        g_sfx_channels[bit - 12].sfx_age = bit == 16 ? 99 : 1;
        g_sfx_channels[bit - 12].sfx_tag = bit == 20 ? 5 : 0;
    }
    g_sfx_channels[20 - 12].sfx_age = 200;  // tagged: never the oldest untagged
    // Voice 16 has the highest age, 99, among effects with tag 0, so its pair 16-17 is claimed and
    // only its bit leaves the active mask.
    EXPECT_EQ(zemo_xa_claim_voice_pair(0), 16);
    EXPECT_EQ(g_zemo_sfx_control.active_mask, 0x555000u & ~(1u << 16));
    EXPECT_EQ(g_zemo_xa_tracker.voice_mask, 3 << 16);

    // The ages are unchanged; tagging alone protects the effects, and the claim reports -1 instead
    // of stopping one.
    for (ZemoChannelState& c : g_sfx_channels) c.sfx_tag = 1;
    g_zemo_sfx_control.active_mask = 0x555000u;
    EXPECT_EQ(zemo_xa_claim_voice_pair(0), -1) << "only tagged effects: no pair";
}

TEST_F(ZemoXaTest, StagedProgramPlaysFromWhereItWasUploaded) {
    zemo_play_staged_xa(128, 0);
    EXPECT_EQ(g_zemo_xa_tracker.voice_mask, 0) << "nothing staged";
    EXPECT_EQ(key_words(ZEMO_SPU_KEY_ON_LOW), 0u);

    auto data = program(3000, ZEMO_XA_LOOPED, 1000);
    // Uploading writes the chosen address back into the program's header, which is why data is not
    // const here.
    EXPECT_EQ(zemo_upload_xa_program(data.data(), 0), 0);
    EXPECT_EQ(zemo_c_test::sound_ram(0x43100, 3000), bytes(data, 64, 3000));
    ZemoXaProgramHeader h;
    std::memcpy(&h, data.data(), sizeof h);
    EXPECT_EQ(h.spu_addr, 0x43100u);
    zemo_play_staged_xa(128, 1);
    // The interrupt aims at the middle of the 3000 bytes: 0x43100 + 1508 = 0x436E4, rounded down
    // to 0x436E0.
    EXPECT_EQ(irq_addr(), (0x43100u + 1500 + 8) & ~7u) << "the register holds 8-byte units";
    for (int v : {22, 23}) {
        EXPECT_EQ(zemo_spu_voice_registers(v)->start_addr, 0x43100 / 8);
        // A looped program repeats at its own loop start and not in the primer.
        EXPECT_EQ(zemo_spu_voice_registers(v)->repeat_addr, (0x43100 + 1000) / 8);
        // A half plus a quarter of 16256: 8128 + 4064 = 12192.
        EXPECT_EQ(zemo_spu_voice_registers(v)->volume_left, ((0x7F00 * 0x8000) >> 17) + ((0x7F00 * 0x8000) >> 18));
    }
    EXPECT_EQ(g_zemo_sfx_control.reverb_mask, 3u << 22);

    g_zemo_seq_master_state.masks.active_mask = 1;
    g_zemo_seq_master_state.flags = ZEMO_SONG_MATCHES;
    EXPECT_EQ(zemo_upload_xa_program(data.data(), 1), 0);
    std::memcpy(&h, data.data(), sizeof h);
    EXPECT_EQ(h.spu_addr, 0x20900u) << "the song's layout moves the upper slot";

    // Damages the first byte of the magic, so the upload is refused.
    data[0] = 0;
    EXPECT_NE(zemo_upload_xa_program(data.data(), 0), 0);
    // The earlier program is still playing; stopping it first means that a zero mask proves the
    // next call started nothing.
    zemo_stop_xa();
    zemo_play_staged_xa(128, 0);
    EXPECT_EQ(g_zemo_xa_tracker.voice_mask, 0) << "a failed upload unstages";
}

// A one-shot is uploaded whole, so it needs no refills and its repeat address is the primer from
// the start. Its interrupts only serve to find the end: the first moves the address to the primer
// and the second stops the pair.
TEST_F(ZemoXaTest, OneShotMovesItsInterruptToTheStreamEnd) {
    const auto data = program(10000, 0);
    EXPECT_EQ(zemo_play_xa_one_shot(data.data(), 0x40, 1, 0), 0);
    EXPECT_EQ(zemo_c_test::sound_ram(0x50900, 10000), bytes(data, 64, 10000));
    EXPECT_EQ(irq_addr(), 0x50900u + 8184);
    EXPECT_EQ(zemo_spu_voice_registers(22)->repeat_addr, 0x1030 / 8);
    // Pan 0x40 reads entry 64 for the left and 255 - 64 = 0xBF for the right: 4064 and 12128.
    EXPECT_EQ(zemo_spu_voice_registers(22)->volume_left, (0x7F00 * (0x40 * 128)) >> 16);
    EXPECT_EQ(zemo_spu_voice_registers(22)->volume_right, (0x7F00 * (0xBF * 128)) >> 16);
    interrupt();
    EXPECT_EQ(irq_addr(), 0x1038u);
    EXPECT_EQ(g_zemo_xa_tracker.voice_mask, 3 << 22);
    interrupt();
    EXPECT_EQ(g_zemo_xa_tracker.voice_mask, 0);

    // From 0x50900 this program would end at 0x80010, 16 bytes beyond the 0x80000 bytes of sound
    // RAM.
    const auto too_big = program(0x80000 - 0x50900 + 16, 0);
    zemo_play_xa_one_shot(too_big.data(), 0, 1, 0);
    EXPECT_EQ(g_zemo_xa_tracker.voice_mask, 0) << "a program past sound RAM is refused";
}

TEST_F(ZemoXaTest, VolumePanFadeAndPause) {
    const auto data = program(4096, 0);
    zemo_play_xa_buffer(data.data(), 128, 0);
    // 0x40 becomes 0x4000 in the tracker, and setting the volume gives each voice one side at half
    // of that, even for a mono program.
    zemo_set_xa_volume(0x40);
    EXPECT_EQ(zemo_spu_voice_registers(22)->volume_left, 0x2000);
    EXPECT_EQ(zemo_spu_voice_registers(23)->volume_right, 0x2000);
    EXPECT_EQ(zemo_spu_voice_registers(23)->volume_left, 0);

    zemo_set_xa_pan(0x40);  // a mono program is panned by the table
    EXPECT_EQ(zemo_spu_voice_registers(22)->volume_left, (0x4000 * (0x40 * 128)) >> 16);
    EXPECT_EQ(zemo_spu_voice_registers(22)->volume_right, (0x4000 * (0xBF * 128)) >> 16);

    // From 0x4000 down to 0 in 2 ticks makes a step of -0x2000. Each tick also rewrites the
    // voices, which shows as 0x1000 on the left.
    zemo_fade_xa_volume(2, 0);
    EXPECT_EQ(g_zemo_xa_tracker.volume_step, -0x2000);
    zemo_xa_tick_volume_fade();
    EXPECT_EQ(g_zemo_xa_tracker.volume, 0x2000);
    EXPECT_EQ(zemo_spu_voice_registers(22)->volume_left, 0x1000);
    zemo_xa_tick_volume_fade();
    // A third tick goes beyond the fade's length; without the tick count the volume would pass
    // below zero.
    zemo_xa_tick_volume_fade();
    EXPECT_EQ(g_zemo_xa_tracker.volume, 0) << "the fade stops after its ticks";

    // Pausing sets the pitch to 0, which freezes the voices where they are. A key-off would lose
    // the position; resuming just writes the program's pitch back.
    zemo_send_command(ZEMO_CMD_PAUSE_XA);
    EXPECT_EQ(zemo_spu_voice_registers(22)->pitch, 0);
    zemo_send_command(ZEMO_CMD_RESUME_XA);
    EXPECT_EQ(zemo_spu_voice_registers(23)->pitch, 0x1000);
}

// A ring of `blocks` 4096-byte blocks whose positions run up to `total` in steps of 3888.
std::vector<std::uint8_t> ring(int blocks, std::uint32_t total) {
    // In each block the header sits at byte 128 and the samples fill the rest from 208: 4096 - 208
    // = 3888 bytes. b * 31 gives each block its own pattern.
    std::vector<std::uint8_t> v(4096u * static_cast<std::uint32_t>(blocks));
    for (int b = 0; b < blocks; ++b) {
        ZemoXaProgramHeader h{};
        h.magic = ZEMO_MAGIC;
        h.key = 0x100u + static_cast<std::uint32_t>(b);
        h.sample_size = total;
        h.flags = ZEMO_XA_STEREO;
        h.pitch = 0x800;
        // In a ring block this field holds the stream position at the block's end, which is
        // compared with the total in sample_size to find the last block.
        h.spu_addr = 3888u * static_cast<std::uint32_t>(b + 1);
        std::memcpy(v.data() + 4096 * b + 128, &h, sizeof h);
        for (int i = 0; i < 3888; ++i) v[4096 * b + 208 + i] = static_cast<std::uint8_t>(b * 31 + i);
    }
    return v;
}

TEST_F(ZemoXaTest, RingStartsOnTheSecondFilledBlockAndRefillsBlockByBlock) {
    auto data = ring(4, 3888 * 5);
    // A ring needs at least one whole block, so sizes 0 and 4095 are refused, while 16384 gives 4
    // blocks.
    EXPECT_EQ(zemo_start_xa_stream(data.data(), 0), -1);
    EXPECT_EQ(zemo_start_xa_stream(data.data(), 4095), -1);
    EXPECT_EQ(zemo_start_xa_stream(data.data(), static_cast<std::uint32_t>(data.size())), 0);
    EXPECT_EQ(g_zemo_xa_tracker.ring_block_count, 4u);
    EXPECT_EQ(zemo_xa_get_position(), 0xFFFFFFFFu);
    // Playback has to wait for both halves, because the first interrupt refills one while the
    // other plays. All ones means that no position is known yet.
    EXPECT_EQ(zemo_xa_advance_frame(), 0xFFFFFFFFu) << "one block is not enough";
    EXPECT_EQ(zemo_xa_advance_frame(), 0u);
    EXPECT_EQ(g_zemo_xa_tracker.voice_mask, 3 << 22);
    // The upload is 4096 bytes from offset 208, so the comparison ends with the first 208 bytes of
    // block 1.
    EXPECT_EQ(zemo_c_test::sound_ram(0x1100, 4096), bytes(data, 208, 4096));
    EXPECT_EQ(irq_addr(), 0x2108u);
    EXPECT_EQ(g_zemo_xa_tracker.uploaded_blocks, 2);

    interrupt();  // block 2 into the first half
    EXPECT_EQ(zemo_c_test::sound_ram(0x1100, 3888), bytes(data, 2 * 4096 + 208, 3888));
    EXPECT_EQ(zemo_xa_get_position(), 1u);
    // Block keys are 0x100 + index, so 0x102 shows that block 2 was the one taken.
    EXPECT_EQ(g_zemo_xa_tracker.last_ring_block_key, 0x102);
    interrupt();  // block 3 into the second half
    EXPECT_EQ(zemo_c_test::sound_ram(0x2100, 3888), bytes(data, 3 * 4096 + 208, 3888));
    EXPECT_EQ(g_zemo_xa_tracker.data_cursor, data.data()) << "the cursor never leaves the ring";
    EXPECT_EQ(irq_addr(), 0x2108u);
    EXPECT_EQ(zemo_spu_voice_registers(23)->repeat_addr, 0x2900 / 8);

    // The caller refilled block 0 with the stream's last block.
    const std::uint32_t last = 3888 * 5;
    std::memcpy(data.data() + 128 + offsetof(ZemoXaProgramHeader, spu_addr), &last, 4);
    interrupt();
    EXPECT_EQ(zemo_xa_get_position(), 3u);
    EXPECT_EQ(zemo_spu_voice_registers(22)->repeat_addr, 0x1030 / 8) << "the position reached the total";
    interrupt();
    EXPECT_EQ(g_zemo_xa_tracker.voice_mask, 0);

    zemo_start_xa_stream(data.data(), static_cast<std::uint32_t>(data.size()));
    data[128] = 0;  // block 0 is not a block of the stream
    zemo_xa_advance_frame();
    zemo_xa_advance_frame();
    // Points the next refill straight at the damaged block; an unchanged interrupt address then
    // shows that the refill gave up before arming anything.
    g_zemo_xa_tracker.data_cursor = data.data();
    const std::uint32_t irq = irq_addr();
    interrupt();
    EXPECT_EQ(irq_addr(), irq) << "a block that fails the magic check is not played";
}

TEST_F(ZemoXaTest, RingFadesInFromTheFirstBlock) {
    // The total of 3000 is less than one block's 3888, so block 0 already ends the stream.
    auto data = ring(2, 3000);
    std::int32_t ticks = 16;
    // The fade length is read from block 0's header, so it has to be in place before the stream
    // starts.
    std::memcpy(data.data() + 128 + offsetof(ZemoXaProgramHeader, fade_in_ticks), &ticks, 4);
    zemo_start_xa_stream(data.data(), static_cast<std::uint32_t>(data.size()));
    zemo_xa_advance_frame();
    zemo_xa_advance_frame();
    // A fade-in begins at silence and climbs to the tracker's volume: 0x7F00 / 16 = 2032 per tick.
    EXPECT_EQ(g_zemo_xa_tracker.volume, 0);
    EXPECT_EQ(g_zemo_xa_tracker.volume_fade_ticks, 16);
    EXPECT_EQ(g_zemo_xa_tracker.volume_step, 0x7F00 / 16);
    EXPECT_EQ(irq_addr(), 0x1038u) << "a short stream ends in the primer";
}

}  // namespace
