// The SPU's address interrupt: a voice reading the interrupt address while control bit 6 is set
// runs the library's interrupt callback between two frames.
#include "libspu.h"
#include "ruze/spu_library.h"
#include "spu_fixture.h"

using namespace spu_test;

namespace {
constexpr std::uint32_t kSample = 0x2000;
// Inside the fourth block; at pitch 0x1000 a voice decodes one block every 28 frames.
constexpr std::uint32_t kIrqAddr = kSample + 3 * 16 + 8;

int s_calls = 0;
std::uint32_t s_frame_at_call = 0;
void count_call(void) {
    ++s_calls;
    s_frame_at_call = ruze_spu().spu.ticks;
}

class SpuIrqTest : public SpuTest {
protected:
    void SetUp() override {
        SpuTest::SetUp();
        Ruze_SpuLibraryClear();
        s_calls = 0;
        std::vector<std::array<std::uint8_t, 16>> blocks(8, flat_block(1, 0));
        put_blocks(kSample, blocks);
        setup_voice(2, kSample);
        Ruze_SpuWrite(SPU_REG_IRQ_ADDR, kIrqAddr / 8);
    }
    void TearDown() override {
        Ruze_SpuLibraryClear();
        SpuTest::TearDown();
    }
};

TEST_F(SpuIrqTest, VoiceReadingTheAddressRunsTheCallbackOnce) {
    SpuSetIRQCallback(count_call);
    Ruze_SpuWrite(SPU_REG_SPUCNT, 0xC040);
    key_on(2);
    pull(60);
    EXPECT_EQ(s_calls, 0) << "the voice has not reached the fourth block";
    pull(200);
    EXPECT_EQ(s_calls, 1);
    EXPECT_GT(s_frame_at_call, 60u);
    EXPECT_LT(s_frame_at_call, 120u);
}

TEST_F(SpuIrqTest, NothingWithoutTheEnableBitOrACallback) {
    SpuSetIRQCallback(count_call);
    key_on(2);
    pull(260);
    EXPECT_EQ(s_calls, 0) << "control bit 6 clear";

    SpuSetIRQCallback(nullptr);
    Ruze_SpuWrite(SPU_REG_SPUCNT, 0xC040);
    key_on(2);
    pull(260);
    EXPECT_EQ(s_calls, 0) << "no callback installed";
}
}  // namespace
