/*
 * Lets effect, bank and stream code run against an emulated SPU whose registers and sound RAM
 * tests can read back. Commands run their handler at once, under the same counted lock that the
 * event calls use. Voice setters encode their arguments straight into the register image, and
 * transfers go through the SPU library. Counters and masks gather in one shared record, so a test
 * must call reset before it relies on any of them.
 */
#include "game/audio/zemo_c_fakes.h"

#include <cstring>

#include "game/audio/zemo_test_support.h"
#include "main/audio/zemo_commands.h"
#include "main/audio/zemo_formats.h"
#include "main/audio/zemo_host.h"
#include "main/audio/zemo_voices.h"
#include "ruze/spu.h"
#include "ruze/spu_library.h"

namespace zemo_c_test {

Seen g_seen;
// The two records differ in addresses, key and envelope, so a test notices if they are swapped or
// if one is copied twice.
const std::vector<ZemoArticulation> k_two_records = {{0x00, 0x10, 0, 60, 0x80FF, 0x1FC0},
                                                     {0x20, 0x30, 0x8100, 48, 0x00FF, 0x0005}};

std::vector<std::uint8_t> sound_ram(std::uint32_t address, std::uint32_t size) {
    std::vector<std::uint8_t> bytes(size);
    Ruze_SpuMemRead(address, bytes.data(), size);
    return bytes;
}

// The driver is reset first, so that the output mode and voice numbers set afterwards stand
// whatever that reset leaves. Effect channels get consecutive voices from ZEMO_SFX_FIRST_BIT, and
// song channels start without one.
void reset(void) {
    g_seen = Seen{};
    zemo_test::reset_driver();
    g_zemo_driver_flags.output_mode = ZEMO_OUTPUT_STEREO;
    for (int k = 0; k < ZEMO_SFX_CHANNELS; ++k) {
        g_sfx_channels[k].voice = static_cast<std::uint32_t>(ZEMO_SFX_FIRST_BIT + k);
        g_sfx_channels[k].is_sfx_channel = 1;
    }
    for (int c = 0; c < ZEMO_SONG_CHANNELS; ++c) g_zemo_seq_channels[c].voice = ZEMO_VOICE_NONE;
    Ruze_SpuClearAll();
    Ruze_SpuInit();
    Ruze_SpuLibraryClear();
}

}  // namespace zemo_c_test

using zemo_c_test::g_seen;

namespace {
SpuVoiceRegisters& voice(int v) { return *zemo_spu_voice_registers(v); }
// Spreads a 32-bit voice mask over two 16-bit registers that lie two bytes apart, keeping bits
// already set. Mask 0x00030001 adds 0x0001 to the lower register and 0x0003 to the upper one.
void or32(std::uint32_t low, std::uint32_t mask) {
    zemo_spu_register(low) = static_cast<std::uint16_t>(zemo_spu_register(low) | mask);
    zemo_spu_register(low + 2) = static_cast<std::uint16_t>(zemo_spu_register(low + 2) | mask >> 16);
}
}  // namespace

// Copying the word out lets the block start at any address, which banks placed off a word need.
// Zero means a match; the block must not be null.
std::int32_t zemo_check_magic(const void* block) {
    std::uint32_t word;
    std::memcpy(&word, block, 4);
    return static_cast<std::int32_t>(word - ZEMO_MAGIC);
}

std::uint32_t zemo_bank_key(const void* block) {
    std::uint32_t key;
    std::memcpy(&key, static_cast<const std::uint8_t*>(block) + 4, 4);
    return key;
}

// The handler runs before this returns, inside the lock, and sees its own copy of the six
// parameters. A command without a handler is still noted as the last one, and the result is 0
// either way.
std::int32_t zemo_send_command(std::int32_t command) {
    sov_native_zemo_disable_event(0);
    g_seen.last_command = command;
    for (int i = 0; i < 6; ++i) g_zemo_dispatch_params[i] = g_zemo_cmd_params[i];
    if (ZemoCommandHandler handler = zemo_command_handler(command)) handler(g_zemo_dispatch_params);
    sov_native_zemo_enable_event(0);
    return 0;
}

// Just the step from depth 0 counts as a lock taken, so nested locks such as a command sent with
// the lock held add nothing. Depth 0 at the end shows that the calls were balanced.
void sov_native_zemo_data_lock(void) {
    if (g_seen.lock_depth++ == 0) ++g_seen.locks_taken;
}
void sov_native_zemo_data_unlock(void) { --g_seen.lock_depth; }
int sov_native_zemo_disable_event(std::uint32_t) {
    sov_native_zemo_data_lock();
    return 1;
}
int sov_native_zemo_enable_event(std::uint32_t) {
    sov_native_zemo_data_unlock();
    return 1;
}
// The setters below change the register image directly, so the batch has nothing to collect or
// commit.
void sov_native_spu_shadow_begin(std::uint16_t*) {}
void sov_native_spu_shadow_commit(std::uint16_t*) {}
void zemo_send_effect_voice_mask(void) {}

sdk_long SpuSetIRQ(sdk_long) { return 0; }
// The register holds the address in units of eight bytes, so 0x1000 is stored as 0x200, while the
// caller gets its address back unchanged.
u_long SpuSetIRQAddr(u_long addr) {
    zemo_spu_register(ZEMO_SPU_IRQ_ADDR) = static_cast<std::uint16_t>(addr / 8);
    return addr;
}
// Handing back the previous callback lets a caller restore it later.
SpuTransferCallbackProc SpuSetTransferCallback(SpuTransferCallbackProc callback) {
    SpuTransferCallbackProc previous = ruze_spu_library()._spu_transferCallback;
    ruze_spu_library()._spu_transferCallback = callback;
    return previous;
}
std::uint32_t sov_native_zemo_spu_write_complete(const std::uint8_t* source, std::uint32_t size) {
    return static_cast<std::uint32_t>(SpuWrite(const_cast<std::uint8_t*>(source), size));
}
std::uint32_t sov_native_zemo_spu_read_complete(std::uint8_t* destination, std::uint32_t size) {
    return static_cast<std::uint32_t>(SpuRead(destination, size));
}

// Key words collect within a test, so every key-on and key-off of it can be checked.
void spu_set_key_on(std::uint32_t mask) { or32(ZEMO_SPU_KEY_ON_LOW, mask); }
void spu_set_key_off(std::uint32_t mask) { or32(ZEMO_SPU_KEY_OFF_LOW, mask); }
// Scale 0 means no scaling, not silence. Otherwise 128 is full volume: 0x2000 with scale 64
// becomes 0x1000. The mask keeps bit 15 clear, also for a negative volume.
void spu_set_voice_volume(int v, std::int32_t left, std::int32_t right, std::uint32_t scale) {
    if (scale) {
        left = (left * static_cast<std::int32_t>(scale)) >> 7;
        right = (right * static_cast<std::int32_t>(scale)) >> 7;
    }
    voice(v).volume_left = static_cast<std::uint16_t>(left & 0x7FFF);
    voice(v).volume_right = static_cast<std::uint16_t>(right & 0x7FFF);
}
void spu_set_voice_pitch(int v, std::uint32_t pitch) { voice(v).pitch = static_cast<std::uint16_t>(pitch); }
// Voice addresses are stored in eight-byte units too: 0x20030 becomes 0x4006.
void spu_set_voice_start_addr(int v, std::uint32_t address) { voice(v).start_addr = static_cast<std::uint16_t>(address / 8); }
void spu_set_voice_repeat_addr(int v, std::uint32_t address) { voice(v).repeat_addr = static_cast<std::uint16_t>(address / 8); }
// Keeps the decay and sustain level in the low byte. The rate must fit in 7 bits, or it would run
// into bit 15, which mode bit 2 sets.
void spu_set_voice_attack(int v, std::uint32_t rate, std::uint32_t mode) {
    voice(v).adsr_low = static_cast<std::uint16_t>((voice(v).adsr_low & 0xFF) | rate << 8 | ((mode & 4) ? 0x8000 : 0));
}
void spu_set_voice_decay_shift(int v, std::uint32_t shift) {
    voice(v).adsr_low = static_cast<std::uint16_t>((voice(v).adsr_low & ~0xF0u) | (shift & 15) << 4);
}
void spu_set_voice_sustain_level(int v, std::uint32_t level) {
    voice(v).adsr_low = static_cast<std::uint16_t>((voice(v).adsr_low & ~0xFu) | (level & 15));
}
// Mode bits 1 and 2 move to bits 14 and 15, so mode 5 gives 0x8000. The release fields in the low
// six bits are kept, which lets the sustain and release setters run in either order.
void spu_set_voice_sustain_mode(int v, std::uint32_t rate, std::uint32_t mode) {
    voice(v).adsr_high = static_cast<std::uint16_t>(((mode >> 1) & 3) << 14 | rate << 6 | (voice(v).adsr_high & 0x3F));
}
// Bit 2 of the mode selects bit 5: mode 7 sets it and mode 3 leaves it clear.
void spu_set_voice_release_mode(int v, std::uint32_t shift, std::uint32_t mode) {
    voice(v).adsr_high = static_cast<std::uint16_t>((voice(v).adsr_high & 0xFFC0) | (shift & 0x1F) | ((mode >> 2) & 1) << 5);
}
void zemo_silence_voice(int v) { g_seen.silenced |= 1u << v; }
