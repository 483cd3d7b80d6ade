/*
 * Builds a trace of the driver core's calls that a test can compare with the order it expects.
 * Flushes, fades and effect ticks append labels to one shared record, while commands, channel bits
 * and sound starts are kept beside it. Key-offs and SPU writes are carried out instead of
 * recorded, so a test sees them in the registers and sound RAM.
 */
#include "game/audio/zemo_a_fakes.h"

#include "libspu.h"
#include "main/audio/sound_host.h"
#include "main/audio/zemo_banks.h"
#include "main/audio/zemo_commands.h"
#include "main/audio/zemo_voices.h"

namespace zemo_a_test {
Calls g_calls;
void reset_calls(void) { g_calls = Calls{}; }
}  // namespace zemo_a_test

using zemo_a_test::g_calls;

void zemo_flush_voice_key_offs(void) { g_calls.order.push_back("key offs"); }
void zemo_flush_voice_updates(void) { g_calls.order.push_back("voice updates"); }
void zemo_tick_fades(void) { g_calls.order.push_back("fades"); }
void zemo_tick_channel_effects(ZemoChannelState*, std::uint32_t channel_bit, int is_sfx) {
    g_calls.effect_ticks.push_back(channel_bit);
    g_calls.order.push_back(is_sfx ? "sfx effects" : "song effects");
}
// The registers are assigned, not OR-ed: a second call replaces the first mask, and mask 0 clears
// both halves.
void spu_set_key_off(std::uint32_t voice_mask) {
    zemo_spu_register(ZEMO_SPU_KEY_OFF_LOW) = static_cast<std::uint16_t>(voice_mask);
    zemo_spu_register(ZEMO_SPU_KEY_OFF_HIGH) = static_cast<std::uint16_t>(voice_mask >> 16);
}
void zemo_spu_write(const std::uint8_t* source, std::uint32_t size) { SpuWrite(const_cast<unsigned char*>(source), size); }
void zemo_spu_wait(void) {}
std::int32_t zemo_send_command(std::int32_t command) {
    g_calls.commands.push_back(command);
    return 0;
}
void sov_native_sound_started(void) { ++g_calls.sound_started; }
