// The audio lock under load: the device thread mixes (and runs a driver-like tick that writes SPU
// registers inside the pull) while the game thread uploads samples and keys voices under the lock.
// The sanitizer build runs this under ThreadSanitizer.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <atomic>
#include <vector>

#include "ruze/audio_output.h"
#include "libapi.h"
#include "libetc.h"
#include "libspu.h"
#include "ruze/spu.h"

namespace {

int g_lock_ticks = 0;

// Stands for the sound driver's tick: runs on the audio thread with the audio lock held.
void tick_writes_registers() {
    ++g_lock_ticks;
    Ruze_SpuWrite(spu_voice_reg(g_lock_ticks % 24, SPU_REG_VOICE_PITCH), static_cast<std::uint16_t>(0x800 + g_lock_ticks));
    if (g_lock_ticks % 8 == 0) Ruze_SpuWrite(SPU_REG_KEY_OFF_LO, 0x00FF);
}

TEST(AudioLock, GameThreadChangesUnderTheLockWhileTheDeviceMixes) {
    Ruze_SpuClearAll();
    ASSERT_EQ(Ruze_AudioInit(), 0);
    Ruze_AudioLock();
    Ruze_SpuWrite(SPU_REG_SPUCNT, 0xC080);
    Ruze_SpuWrite(SPU_REG_MAIN_VOL_L, 0x3FFF);
    Ruze_SpuWrite(SPU_REG_MAIN_VOL_R, 0x3FFF);
    SetRCnt(2, 17640, 0x1000);
    InterruptCallback(2, tick_writes_registers);
    StartRCnt(2);
    Ruze_AudioUnlock();

    std::vector<unsigned char> bank(16 * 64);
    for (std::size_t i = 0; i < bank.size(); ++i) bank[i] = static_cast<unsigned char>(i % 16 == 0 ? 0x14 : i * 13);
    bank[bank.size() - 15] = 3;  // loop the last block
    const Uint64 deadline = SDL_GetTicks() + 300;
    int round = 0;
    while (SDL_GetTicks() < deadline) {
        Ruze_AudioLock();
        SpuSetTransferStartAddr(0x2000 + 0x400u * static_cast<unsigned>(round % 8));
        SpuWrite(bank.data(), bank.size());
        const int v = round % 24;
        Ruze_SpuWrite(spu_voice_reg(v, SPU_REG_VOICE_ADDR), static_cast<std::uint16_t>((0x2000 + 0x400 * (round % 8)) / 8));
        Ruze_SpuWrite(spu_voice_reg(v, SPU_REG_VOICE_VOLUME_L), 0x2000);
        Ruze_SpuWrite(spu_voice_reg(v, SPU_REG_VOICE_VOLUME_R), 0x2000);
        sov_native_spu_set_sfx_mask(round & 1 ? 0xFFFFFF : 0);
        Ruze_SpuWrite(SPU_REG_KEY_ON_LO, static_cast<std::uint16_t>(1u << (v % 16)));
        Ruze_AudioUnlock();
        sov_native_spu_set_category_volumes(static_cast<unsigned>(round % 101), 100);
        ++round;
        SDL_Delay(1);
    }
    const std::uint64_t pulled = Ruze_AudioPulledFrames();
    Ruze_AudioLock();
    const int ticks = g_lock_ticks;
    StopRCnt(2);
    InterruptCallback(2, nullptr);
    Ruze_AudioUnlock();
    Ruze_AudioDestroy();
    Ruze_SpuClearAll();
    EXPECT_GT(pulled, 0u);
    EXPECT_GT(ticks, 0);
    EXPECT_GT(round, 10);
}

}  // namespace
