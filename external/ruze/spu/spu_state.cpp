// The SPU unit's state record, its start-up and reset, and the sound-RAM copies.
#include <atomic>
#include <cstring>

#include "ruze/log.h"
#include "ruze/spu.h"
#include "spu_ram.h"

namespace {
// 2.5 MiB of state: zero-initialised static storage, never on a stack or in the program image.
SpuEmulation g_spu_emulation;
// Both categories start at volume 100, not in use.
const bool g_controls_ready = (g_spu_emulation.category_controls = RUZE_SPU_CATEGORY_DEFAULT, true);

// Init and both kinds of reset end here, after their clears, because those clears zero noise_level
// and initialized. Both masks go to 0 since no voice is active any more; category volumes and the
// two sources are left as they were.
void finish_init(SpuEmulation& s) {
    s.pending_sfx_mask = 0;
    s.sounding_sfx_mask = 0;
    s.spu.noise_level = 1;
    s.spu.initialized = 1;
    RUZE_LOG(RUZE_LOG_INFO, "SPU emulation initialized");
}

// Everything of `spu` apart from sound RAM.
void clear_spu_but_ram(SpuState& spu) {
    // Cleared field by field so that ram keeps its contents. A field added to SpuState has to be
    // added here too, or a hot reset would carry its old value over.
    spu.transfer_addr = 0;
    spu.capture_pos = 0;
    spu.ticks = 0;
    spu.noise_timer = 0;
    spu.noise_level = 0;
    spu.reverb = NativeReverb{};
    for (VoiceState& v : spu.voice) v = VoiceState{};
    std::memset(spu.cd_ring, 0, sizeof spu.cd_ring);
    spu.cd_ring_read = 0;
    spu.cd_ring_count = 0;
    spu.initialized = 0;
    spu.irq_raised = 0;
}
}  // namespace

// Stores through this pointer change the register block alone. The side effects of key-on, key-off
// and the transfer port come from Ruze_SpuWrite.
SPU_RXX* const _spu_RXX = &g_spu_emulation.regs;

SpuEmulation& ruze_spu(void) { return g_spu_emulation; }

// Zeroing the whole record also clears the registers, the installed sources and the initialized
// flag, so a following Ruze_SpuInit does its full work again.
void Ruze_SpuClearAll(void) {
    SpuEmulation& s = g_spu_emulation;
    std::memset(&s, 0, sizeof s);
    s.category_controls = RUZE_SPU_CATEGORY_DEFAULT;
}

void Ruze_SpuInit(void) {
    SpuEmulation& s = g_spu_emulation;
    // A repeated call must not wipe sound RAM and voices that are already in use.
    if (s.spu.initialized) return;
    std::memset(&s.spu, 0, sizeof s.spu);
    std::memset(s.category, 0, sizeof s.category);
    finish_init(s);
}

void Ruze_SpuReset(int hot) {
    SpuEmulation& s = g_spu_emulation;
    s.regs.spustat = 0;
    for (SPU_RXX::Voice& v : s.regs.voice) v.volumex = 0;
    if (hot) {
        clear_spu_but_ram(s.spu);
        for (NativeAudioCategoryState& c : s.category) {
            c.reverb = NativeReverb{};
            // Reseeds both category copies from the whole mix's RAM, so that all three hold the
            // same bytes after a hot reset.
            std::memcpy(c.ram, s.spu.ram, sizeof c.ram);
        }
    } else {
        std::memset(&s.spu, 0, sizeof s.spu);
        std::memset(s.category, 0, sizeof s.category);
    }
    finish_init(s);
}

// This is the whole mix's copy. Bytes stored through the pointer bypass the two category copies,
// which spu_ram_write_all keeps in step.
std::uint8_t* Ruze_SpuGetRam(void) { return g_spu_emulation.spu.ram; }

void Ruze_SpuSetTransferAddr(std::uint32_t address) { g_spu_emulation.spu.transfer_addr = address & RUZE_SPU_RAM_MASK; }

std::uint32_t Ruze_SpuGetTransferAddr(void) { return g_spu_emulation.spu.transfer_addr; }

// Splits a write at the end of RAM: 6 bytes at 0x7FFFE go as 2 bytes there and 4 at address 0.
void spu_ram_write_all(SpuEmulation& s, std::uint32_t address, const void* bytes, std::size_t size) {
    const auto* src = static_cast<const std::uint8_t*>(bytes);
    std::uint8_t* copies[3] = {s.spu.ram, s.category[0].ram, s.category[1].ram};
    address &= RUZE_SPU_RAM_MASK;
    while (size > 0) {
        // The address is masked before each pass, so a piece is at least one byte and the loop
        // ends.
        std::size_t piece = RUZE_SPU_RAM_SIZE - address;
        if (piece > size) piece = size;
        for (std::uint8_t* ram : copies) std::memcpy(ram + address, src, piece);
        src += piece;
        size -= piece;
        address = (address + static_cast<std::uint32_t>(piece)) & RUZE_SPU_RAM_MASK;
    }
}

// Going through the byte writer lets a word at 0x7FFFF wrap, with its high byte landing at address
// 0.
void spu_ram_write16_all(SpuEmulation& s, std::uint32_t address, std::uint16_t word) {
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8)};
    spu_ram_write_all(s, address, bytes, 2);
}

void Ruze_SpuFifoWrite(std::uint16_t word) {
    SpuEmulation& s = g_spu_emulation;
    spu_ram_write16_all(s, s.spu.transfer_addr, word);
    s.spu.transfer_addr = (s.spu.transfer_addr + 2) & RUZE_SPU_RAM_MASK;
}

void Ruze_SpuFifoWriteBulk(const void* bytes, std::size_t size) {
    SpuEmulation& s = g_spu_emulation;
    spu_ram_write_all(s, s.spu.transfer_addr, bytes, size);
    s.spu.transfer_addr = static_cast<std::uint32_t>((s.spu.transfer_addr + size) & RUZE_SPU_RAM_MASK);
}

// Leaves the transfer address alone, unlike the two FIFO writes.
void Ruze_SpuMemWrite(std::uint32_t address, const void* bytes, std::size_t size) {
    spu_ram_write_all(g_spu_emulation, address, bytes, size);
}

void Ruze_SpuMemRead(std::uint32_t address, void* destination, std::size_t size) {
    const std::uint8_t* ram = g_spu_emulation.spu.ram;
    auto* dst = static_cast<std::uint8_t*>(destination);
    address &= RUZE_SPU_RAM_MASK;
    while (size > 0) {
        std::size_t piece = RUZE_SPU_RAM_SIZE - address;
        if (piece > size) piece = size;
        std::memcpy(dst, ram + address, piece);
        dst += piece;
        size -= piece;
        address = (address + static_cast<std::uint32_t>(piece)) & RUZE_SPU_RAM_MASK;
    }
}

// Music sits in the low byte and effects in the next, so 80 and 50 pack to 80 + 12800 plus the
// in-use flag. A single store keeps the mixer from seeing one new volume beside one old.
void sov_native_spu_set_category_volumes(unsigned music, unsigned effects) {
    if (music > 100 || effects > 100) return;
    // Set from the settings menu without the audio lock; the mixer reads it once per pull.
    std::atomic_ref<std::uint32_t>(g_spu_emulation.category_controls)
        .store(music + effects * 256u + RUZE_SPU_CATEGORIES_IN_USE, std::memory_order_relaxed);
}

// The release store lets a reader that loads the source with acquire also see what the caller
// wrote before installing it.
void sov_native_spu_set_music_source(SovSpuMusicSource source) {
    std::atomic_ref<SovSpuMusicSource>(g_spu_emulation.music_source).store(source, std::memory_order_release);
}

void sov_native_spu_set_effect_source(SovSpuEffectSource source) {
    std::atomic_ref<SovSpuEffectSource>(g_spu_emulation.effect_source).store(source, std::memory_order_release);
}

// One bit for each of the 24 voices. It takes effect at a voice's next key-on, which copies the
// bit into sounding_sfx_mask.
void sov_native_spu_set_sfx_mask(std::uint32_t mask) { g_spu_emulation.pending_sfx_mask = mask & 0xFFFFFFu; }
