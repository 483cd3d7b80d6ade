// The shadow of the sound processor's registers: the driver writes the image, and one commit per
// batch sends what changed, key off before key on.
#include <cstdint>

#include "main/audio/zemo_host.h"
#include "main/audio/zemo_state.h"
#include "ruze/spu.h"

namespace {

std::uint16_t s_before[ZEMO_SPU_REGISTER_WORDS];

constexpr std::uint32_t k_pulse_order[] = {ZEMO_SPU_KEY_OFF_LOW, ZEMO_SPU_KEY_OFF_HIGH, ZEMO_SPU_KEY_ON_LOW,
                                           ZEMO_SPU_KEY_ON_HIGH};

bool is_key_word(std::uint32_t offset) { return offset >= ZEMO_SPU_KEY_ON_LOW && offset <= ZEMO_SPU_KEY_OFF_HIGH; }

}  // namespace

void sov_native_spu_shadow_begin(std::uint16_t* registers) {
    for (std::uint32_t i = 0; i < ZEMO_SPU_REGISTER_WORDS; ++i) {
        // The key words read back whatever was written last (the library's start-up leaves all
        // ones there): a batch starts them at 0 so that any key request of the batch goes out.
        const std::uint16_t word = is_key_word(2 * i) ? 0 : Ruze_SpuRead(2 * i);
        registers[i] = word;
        s_before[i] = word;
    }
}

void sov_native_spu_shadow_commit(std::uint16_t* registers) {
    for (std::uint32_t i = 0; i < ZEMO_SPU_REGISTER_WORDS; ++i) {
        if (is_key_word(2 * i) || registers[i] == s_before[i]) continue;
        Ruze_SpuWrite(2 * i, registers[i]);
    }
    // Key words are one-shot pulses: a written key on must not be sent again by the next batch.
    for (const std::uint32_t offset : k_pulse_order) {
        const std::uint32_t i = offset / 2;
        if (registers[i] == s_before[i]) continue;
        Ruze_SpuWrite(offset, registers[i]);
        Ruze_SpuWrite(offset, 0);
        registers[i] = 0;
    }
}
