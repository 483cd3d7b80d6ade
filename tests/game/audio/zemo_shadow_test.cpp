// The register shadow against a recording sound processor: only changed words are written, and key
// off then key on go out as pulses in that order.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "game/audio/zemo_test_support.h"
#include "main/audio/zemo_host.h"

namespace {

std::uint16_t s_registers[256];
std::vector<std::pair<std::uint32_t, std::uint16_t>> s_writes;

}  // namespace

// The recording sound processor: these win over the emulator's register functions at link time.
void Ruze_SpuWrite(std::uint32_t offset, std::uint16_t value) {
    s_writes.emplace_back(offset, value);
    s_registers[(offset / 2) & 0xFF] = value;
}
std::uint16_t Ruze_SpuRead(std::uint32_t offset) { return s_registers[(offset / 2) & 0xFF]; }

namespace {

using Writes = std::vector<std::pair<std::uint32_t, std::uint16_t>>;

class ZemoShadowTest : public testing::Test {
protected:
    void SetUp() override {
        zemo_test::reset_driver();
        for (std::uint16_t& r : s_registers) r = 0;
        s_registers[ZEMO_SPU_MAIN_VOLUME_LEFT / 2] = 0x3FFF;
        s_writes.clear();
    }
    std::uint16_t* image() { return reinterpret_cast<std::uint16_t*>(sov_native_spu_registers); }
};

TEST_F(ZemoShadowTest, BeginReadsEveryRegister) {
    sov_native_spu_shadow_begin(image());
    EXPECT_EQ(zemo_spu_register(ZEMO_SPU_MAIN_VOLUME_LEFT), 0x3FFF);
    sov_native_spu_shadow_commit(image());
    EXPECT_TRUE(s_writes.empty()) << "an untouched batch writes nothing";
}

TEST_F(ZemoShadowTest, CommitWritesChangedWordsThenKeyOffBeforeKeyOn) {
    sov_native_spu_shadow_begin(image());
    zemo_spu_register(ZEMO_SPU_KEY_ON_LOW) = 0x0001;
    zemo_spu_register(ZEMO_SPU_KEY_ON_HIGH) = 0x0080;
    zemo_spu_register(ZEMO_SPU_KEY_OFF_LOW) = 0x0001;
    zemo_spu_voice_registers(0)->pitch = 0x1000;
    zemo_spu_register(ZEMO_SPU_CD_VOLUME_LEFT) = 0x7FFF;
    zemo_spu_register(ZEMO_SPU_MAIN_VOLUME_LEFT) = 0x3FFF;  // unchanged value: not written
    sov_native_spu_shadow_commit(image());
    EXPECT_EQ(s_writes, (Writes{{0x004, 0x1000},
                                {ZEMO_SPU_CD_VOLUME_LEFT, 0x7FFF},
                                {ZEMO_SPU_KEY_OFF_LOW, 0x0001},
                                {ZEMO_SPU_KEY_OFF_LOW, 0},
                                {ZEMO_SPU_KEY_ON_LOW, 0x0001},
                                {ZEMO_SPU_KEY_ON_LOW, 0},
                                {ZEMO_SPU_KEY_ON_HIGH, 0x0080},
                                {ZEMO_SPU_KEY_ON_HIGH, 0}}));
    EXPECT_EQ(zemo_spu_register(ZEMO_SPU_KEY_ON_LOW), 0) << "pulses leave the image at 0";

    // The next batch does not send the key on again.
    s_writes.clear();
    sov_native_spu_shadow_begin(image());
    sov_native_spu_shadow_commit(image());
    EXPECT_TRUE(s_writes.empty());
}

TEST_F(ZemoShadowTest, AKeyRequestEqualToTheLastWrittenKeyWordStillGoesOut) {
    // The sound library's start-up leaves all ones in the key words; a later key off of every
    // voice is the same value and must still be sent.
    s_registers[ZEMO_SPU_KEY_OFF_LOW / 2] = 0xFFFF;
    s_registers[ZEMO_SPU_KEY_OFF_HIGH / 2] = 0x00FF;
    sov_native_spu_shadow_begin(image());
    EXPECT_EQ(zemo_spu_register(ZEMO_SPU_KEY_OFF_LOW), 0);
    zemo_spu_register(ZEMO_SPU_KEY_OFF_LOW) = 0xFFFF;
    zemo_spu_register(ZEMO_SPU_KEY_OFF_HIGH) = 0x00FF;
    sov_native_spu_shadow_commit(image());
    EXPECT_EQ(s_writes, (Writes{{ZEMO_SPU_KEY_OFF_LOW, 0xFFFF},
                                {ZEMO_SPU_KEY_OFF_LOW, 0},
                                {ZEMO_SPU_KEY_OFF_HIGH, 0x00FF},
                                {ZEMO_SPU_KEY_OFF_HIGH, 0}}));
}

}  // namespace
