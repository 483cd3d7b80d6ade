#pragma once
// The emulated sound processor (SPU): sound RAM, the register block, 24 voices, reverb, the CD input
// and the mixer the audio output pulls. Every call here runs under the audio lock.
#include <cstddef>
#include <cstdint>

constexpr std::uint32_t RUZE_SPU_RAM_SIZE = 0x80000;
constexpr std::uint32_t RUZE_SPU_RAM_MASK = RUZE_SPU_RAM_SIZE - 1;
constexpr int RUZE_SPU_VOICES = 24;
constexpr int RUZE_SPU_CD_RING = 4096;

/// Register byte offsets of the console's SPU block.
enum SpuRegister : std::uint32_t {
    SPU_REG_VOICE_VOLUME_L = 0,
    SPU_REG_VOICE_VOLUME_R = 2,
    SPU_REG_VOICE_PITCH = 4,
    SPU_REG_VOICE_ADDR = 6,
    SPU_REG_VOICE_ADSR_LO = 8,
    SPU_REG_VOICE_ADSR_HI = 10,
    SPU_REG_VOICE_VOLUMEX = 12,
    SPU_REG_VOICE_LOOP_ADDR = 14,
    SPU_REG_MAIN_VOL_L = 384,
    SPU_REG_MAIN_VOL_R = 386,
    SPU_REG_REV_VOL_L = 388,
    SPU_REG_REV_VOL_R = 390,
    SPU_REG_KEY_ON_LO = 392,
    SPU_REG_KEY_ON_HI = 394,
    SPU_REG_KEY_OFF_LO = 396,
    SPU_REG_KEY_OFF_HI = 398,
    SPU_REG_CHAN_FM_LO = 400,
    SPU_REG_CHAN_FM_HI = 402,
    SPU_REG_NOISE_MODE_LO = 404,
    SPU_REG_NOISE_MODE_HI = 406,
    SPU_REG_REV_MODE_LO = 408,
    SPU_REG_REV_MODE_HI = 410,
    SPU_REG_CHAN_ON_LO = 412,
    SPU_REG_CHAN_ON_HI = 414,
    SPU_REG_REV_WORK_ADDR = 418,
    SPU_REG_IRQ_ADDR = 420,
    SPU_REG_TRANS_ADDR = 422,
    SPU_REG_TRANS_FIFO = 424,
    SPU_REG_SPUCNT = 426,
    SPU_REG_DATA_TRANS = 428,
    SPU_REG_SPUSTAT = 430,
    SPU_REG_CD_VOL_L = 432,
    SPU_REG_CD_VOL_R = 434,
    SPU_REG_EX_VOL_L = 436,
    SPU_REG_EX_VOL_R = 438,
    SPU_REG_REVERB_FIRST = 448,
};

/// Byte offset of register `reg` of voice `voice`.
constexpr std::uint32_t spu_voice_reg(int voice, std::uint32_t reg) { return 16u * static_cast<std::uint32_t>(voice) + reg; }

/// The console's SPU register block, 512 bytes, one field per console register.
struct SPU_RXX {
    struct Voice {
        std::uint16_t volume[2];
        std::uint16_t pitch;
        std::uint16_t addr;
        std::uint16_t adsr[2];
        std::uint16_t volumex;
        std::uint16_t loop_addr;
    } voice[RUZE_SPU_VOICES];
    std::uint16_t main_vol[2];
    std::uint16_t rev_vol[2];
    std::uint16_t key_on[2];
    std::uint16_t key_off[2];
    std::uint16_t chan_fm[2];
    std::uint16_t noise_mode[2];
    std::uint16_t rev_mode[2];
    std::uint16_t chan_on[2];
    std::uint16_t unk_1a0;
    std::uint16_t rev_work_addr;
    std::uint16_t irq_addr;
    std::uint16_t trans_addr;
    std::uint16_t trans_fifo;
    std::uint16_t spucnt;
    std::uint16_t data_trans;
    std::uint16_t spustat;
    std::uint16_t cd_vol[2];
    std::uint16_t ex_vol[2];
    std::uint16_t main_volx[2];
    std::uint16_t unk_vol[2];
    std::uint16_t reverb[32];
};
static_assert(sizeof(SPU_RXX) == 512, "the SPU register block is 512 bytes");
static_assert(offsetof(SPU_RXX, main_vol) == SPU_REG_MAIN_VOL_L);
static_assert(offsetof(SPU_RXX, chan_on) == SPU_REG_CHAN_ON_LO);
static_assert(offsetof(SPU_RXX, rev_work_addr) == SPU_REG_REV_WORK_ADDR);
static_assert(offsetof(SPU_RXX, spustat) == SPU_REG_SPUSTAT);
static_assert(offsetof(SPU_RXX, reverb) == SPU_REG_REVERB_FIRST);

/// The register block as the SPU library reads it.
extern SPU_RXX* const _spu_RXX;

enum AdsrState : std::uint8_t { ADSR_ATTACK = 0, ADSR_DECAY = 1, ADSR_SUSTAIN = 2, ADSR_RELEASE = 3, ADSR_OFF = 4 };

struct VoiceState {
    std::uint32_t cur_addr;
    std::uint32_t repeat_addr;
    std::int16_t hist1, hist2;
    std::int16_t samples[28];
    std::uint8_t block_flags;
    std::uint8_t sample_idx;
    std::uint32_t spos;
    std::int16_t gwin[4];
    std::uint8_t gpos;
    std::uint8_t active;
    std::uint8_t needs_decode;
    std::int32_t env_vol;
    std::uint32_t env_counter;
    AdsrState env_state;
    std::uint8_t key_off;
    std::uint8_t key_off_wait;
    std::uint8_t delay_ticks;
    std::uint8_t hold_ticks;
    std::uint16_t adsr_lo, adsr_hi;
};

/// Reverb state of one mix (the whole mix or one category).
struct NativeReverb {
    std::uint32_t cur;
    std::int32_t input[64][2];
    std::int16_t output[2][32];
    std::uint32_t ticks[2];
};

/// Emulation state of the whole run, apart from the register block and the categories.
struct SpuState {
    std::uint8_t ram[RUZE_SPU_RAM_SIZE];
    std::uint32_t transfer_addr;
    std::uint16_t capture_pos;
    std::uint32_t ticks;
    std::int32_t noise_timer;
    std::uint16_t noise_level;
    NativeReverb reverb;
    VoiceState voice[RUZE_SPU_VOICES];
    std::int16_t cd_ring[RUZE_SPU_CD_RING][2];
    std::uint32_t cd_ring_read, cd_ring_count;
    std::uint8_t initialized;
    /// A voice read the interrupt address while the interrupt was enabled; delivered after the frame.
    std::uint8_t irq_raised;
};

/// One output category (0 music, 1 sound effects): its own reverb over its own copy of sound RAM.
struct NativeAudioCategoryState {
    NativeReverb reverb;
    std::uint8_t ram[RUZE_SPU_RAM_SIZE];
};

/// Fills one stereo pair for the current output frame; non-zero when it supplies the music.
using SovSpuMusicSource = int (*)(std::int32_t pair[2]);
/// Fills one stereo pair and the 24-bit mask of voices it replaces; non-zero when active.
using SovSpuEffectSource = int (*)(std::int32_t pair[2], std::uint32_t* replaced_voices);

/// Everything the SPU unit owns, in one record.
struct SpuEmulation {
    SpuState spu;
    NativeAudioCategoryState category[2];
    SPU_RXX regs;
    std::uint32_t category_controls;
    std::uint32_t pending_sfx_mask;
    std::uint32_t sounding_sfx_mask;
    SovSpuMusicSource music_source;
    SovSpuEffectSource effect_source;
};

constexpr std::uint32_t RUZE_SPU_CATEGORY_DEFAULT = 0x6464;
constexpr std::uint32_t RUZE_SPU_CATEGORIES_IN_USE = 0x10000;

/// The unit's one state record.
SpuEmulation& ruze_spu(void);
/// Returns the unit to its state before the first `Ruze_SpuInit` (for tests).
void Ruze_SpuClearAll(void);

/// Starts the emulation once; later calls do nothing.
void Ruze_SpuInit(void);
/// Resets the emulation; a hot reset keeps sound RAM.
void Ruze_SpuReset(int hot);
/// The 512 KiB of sound RAM.
std::uint8_t* Ruze_SpuGetRam(void);
/// Sets the byte address of the next transfer.
void Ruze_SpuSetTransferAddr(std::uint32_t address);
/// Byte address of the next transfer.
std::uint32_t Ruze_SpuGetTransferAddr(void);
/// Writes one 16-bit word at the transfer address and advances it.
void Ruze_SpuFifoWrite(std::uint16_t word);
/// Copies bytes at the transfer address and advances it.
void Ruze_SpuFifoWriteBulk(const void* bytes, std::size_t size);
/// Copies bytes into sound RAM at an address (wrapping at 512 KiB).
void Ruze_SpuMemWrite(std::uint32_t address, const void* bytes, std::size_t size);
/// Copies bytes out of sound RAM at an address (wrapping at 512 KiB).
void Ruze_SpuMemRead(std::uint32_t address, void* destination, std::size_t size);
/// Writes one register by byte offset.
void Ruze_SpuWrite(std::uint32_t offset, std::uint16_t value);
/// Reads one register by byte offset.
std::uint16_t Ruze_SpuRead(std::uint32_t offset);
/// Mixes `count` 44,100 Hz stereo frames into `out` (interleaved signed 16-bit).
void Ruze_SpuPullSamples(std::int16_t* out, int count);

/// Music and effect category volumes 0 to 100; out-of-range values change nothing.
void sov_native_spu_set_category_volumes(unsigned music, unsigned effects);
/// Installs (or removes with nullptr) the replacement music source.
void sov_native_spu_set_music_source(SovSpuMusicSource source);
/// Installs (or removes with nullptr) the replacement sound-effect source.
void sov_native_spu_set_effect_source(SovSpuEffectSource source);
/// Voices keyed on from now on with their bit set count as sound effects.
void sov_native_spu_set_sfx_mask(std::uint32_t mask);
