#pragma once
// The sound driver's run-time records and every driver global. The disc tables and
// the console's driver state are rows of the resident image (data/units/slus.manifest); the host's
// own state is defined in zemo_globals.cpp.
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "core/ps1_memory.h"
#include "core/unit.h"
#include "main/audio/zemo_constants.h"
#include "main/audio/zemo_formats.h"

/// Pitch LFO depth: `raw` as set by the byte code, `scaled` to the note's pitch.
struct ZemoPitchLfoDepth {
    std::uint16_t scaled;
    std::uint16_t raw;
};

/// The register view of a channel, overlaying the tail of ZemoChannelState from `voice` on.
struct [[gnu::may_alias]] SpuVoiceParams {
    std::int32_t voice;
    std::int32_t update_flags;
    std::uint32_t sample_start_addr;
    std::uint32_t sample_repeat_addr;
    std::uint16_t pitch;
    std::uint16_t adsr_low;
    std::uint16_t adsr_high;
    std::uint16_t volume_scale;
    std::int16_t volume_left;
    std::int16_t volume_right;
};
static_assert(sizeof(SpuVoiceParams) == 28);

/// One sequencer channel (console record 280 bytes, native 320).
struct ZemoChannelState {
    const std::uint8_t* seq_cursor;  ///< below 0x200000: a console RAM offset
    const std::uint8_t* loop_cursor[4];
    const std::uint8_t* return_cursor;
    const ZemoKeyMapEntry* key_map;
    const ZemoLfoSample* pitch_lfo_cursor;
    const ZemoLfoSample* volume_lfo_cursor;
    const ZemoLfoSample* pan_lfo_cursor;
    std::uint32_t sfx_tag;
    std::int32_t pitch;
    std::int32_t pitch_slide_acc;  ///< 16.16
    std::int32_t flags;            ///< ZEMO_CHANNEL_*
    std::int32_t sfx_bank;
    std::uint32_t sfx_id;
    std::uint32_t sfx_pitch_bend;  ///< the factor is the high byte of the low half
    std::uint32_t sfx_pitch_bend_step;
    std::int32_t expression;  ///< value << 23
    std::int32_t expression_step;
    std::int32_t pitch_slide_step;
    std::int32_t detune_pitch_delta;
    std::int32_t sfx_age;
    std::int32_t expression_preset;
    std::int32_t expression_preset_step;
    std::uint16_t is_sfx_channel;
    std::uint16_t note_ticks;
    std::uint16_t gate_ticks;
    std::uint16_t articulation;
    std::uint16_t pan_bias;
    std::uint16_t pan_bias_fade_ticks;
    std::uint16_t opcode_count;
    std::uint16_t loop_count[4];
    std::uint16_t loop_opcode_count[4];
    std::uint16_t volume;  ///< high byte 0-127
    std::uint16_t volume_fade_ticks;
    std::uint16_t sfx_pitch_bend_fade_ticks;
    std::uint16_t expression_fade_ticks;
    std::uint16_t note_expression_ticks;
    std::uint16_t volume_scale_fade_ticks;
    std::uint16_t pan;  ///< high byte; 0x8000 centre
    std::uint16_t pan_fade_ticks;
    std::uint16_t pitch_slide_ticks;
    std::uint16_t octave;
    std::uint16_t pitch_slide_duration;
    std::uint16_t prev_key;
    std::uint16_t portamento_speed;
    std::uint16_t note_flags;  ///< ZEMO_NOTE_*
    std::uint16_t pitch_lfo_delay;
    std::uint16_t pitch_lfo_delay_ticks;
    std::uint16_t pitch_lfo_period;
    std::uint16_t pitch_lfo_restart;  ///< counts down to the next sample
    std::uint16_t pitch_lfo_waveform;
    ZemoPitchLfoDepth pitch_lfo_depth;
    std::uint16_t pitch_lfo_depth_fade_ticks;
    std::uint16_t pitch_lfo_depth_step;
    std::uint16_t volume_lfo_delay;
    std::uint16_t volume_lfo_delay_ticks;
    std::uint16_t volume_lfo_period;
    std::uint16_t volume_lfo_restart;
    std::uint16_t volume_lfo_waveform;
    std::uint16_t volume_lfo_depth;
    std::uint16_t volume_lfo_depth_fade_ticks;
    std::uint16_t volume_lfo_depth_step;
    std::uint16_t pan_lfo_period;
    std::uint16_t pan_lfo_restart;
    std::uint16_t pan_lfo_waveform;
    std::uint16_t pan_lfo_depth;
    std::uint16_t pan_lfo_depth_fade_ticks;
    std::uint16_t pan_lfo_depth_step;
    std::uint16_t noise_toggle_ticks;
    std::uint16_t pitch_mod_toggle_ticks;
    std::uint16_t loop_depth;
    std::uint16_t pitch_scale;
    std::int16_t note_duration;
    std::uint16_t note_duration_adjust;
    std::int16_t volume_step;
    std::int16_t pan_bias_step;
    std::uint16_t volume_scale;
    std::uint16_t volume_scale_step;
    std::int16_t pan_step;
    std::uint16_t transpose;
    std::int16_t detune;  ///< the low byte is the factor
    std::uint16_t note_key;
    std::uint16_t pitch_slide_delta;
    std::int16_t prev_transpose;
    std::int16_t pitch_lfo_value;
    std::int16_t volume_lfo_value;
    std::int16_t pan_lfo_value;
    // From here to spu_volume_right: the SpuVoiceParams view.
    std::uint32_t voice;  ///< 0-23, ZEMO_VOICE_NONE for none
    std::int32_t update_flags;  ///< ZEMO_UPDATE_*
    std::int32_t spu_sample_addr;
    std::int32_t spu_loop_addr;
    std::uint16_t spu_pitch;
    std::uint16_t spu_adsr_low;
    std::uint16_t spu_adsr_high;
    std::uint16_t spu_volume_scale;
    std::int16_t spu_volume_left;
    std::int16_t spu_volume_right;
    /// The console record's last eight bytes, which the driver never read: the host keeps in the
    /// first the declared sound data the channel's byte code may be read from (zemo_extents.h).
    std::uint32_t extent;
    std::uint32_t reserved;
};
static_assert(sizeof(ZemoChannelState) == 320);
static_assert(offsetof(ZemoChannelState, sfx_tag) == 80 && offsetof(ZemoChannelState, is_sfx_channel) == 140);
static_assert(offsetof(ZemoChannelState, spu_volume_right) - offsetof(ZemoChannelState, voice) ==
              offsetof(SpuVoiceParams, volume_right));
static_assert(offsetof(ZemoChannelState, spu_pitch) - offsetof(ZemoChannelState, voice) == offsetof(SpuVoiceParams, pitch));

/// The register view of a channel's tail.
inline SpuVoiceParams* zemo_channel_voice_params(ZemoChannelState* channel) {
    return reinterpret_cast<SpuVoiceParams*>(&channel->voice);
}

/// The masks a song keeps per channel bit.
struct ZemoSongMasks {
    std::uint32_t active_mask;
    std::uint32_t voice_alloc_low_mask;
    std::uint32_t static_voice_mask;
    std::uint32_t key_on_mask;  ///< channels to key on this tick
};

/// One playing song (console record 112 bytes, native 128).
struct ZemoSongState {
    std::uint32_t flags;  ///< ZEMO_SONG_*
    ZemoSongMasks masks;
    std::uint32_t note_on_mask;
    std::uint32_t key_off_mask;
    std::int32_t parked_mask;  ///< channels held while songs are paused
    std::uint32_t tempo;       ///< the high half counts
    std::int32_t tempo_step;
    std::uint32_t tempo_acc;
    const std::uint8_t* song_data;  ///< the ZemoSongDescriptor
    const std::uint8_t* key_map_base;
    const ZemoNoteArticulationSlot* note_table;
    std::int32_t voice_alloc_base;
    std::uint32_t noise_mask;
    std::uint32_t reverb_mask;
    std::uint32_t pitch_mod_mask;
    std::int32_t reverb_depth;  ///< bits 12 and up
    std::int32_t reverb_depth_step;
    std::int32_t volume;  ///< bits 16-22
    std::int32_t volume_step;
    std::uint16_t volume_fade_ticks;
    std::int16_t reverb_depth_fade_ticks;
    std::uint16_t tempo_fade_ticks;
    std::uint16_t song_id;  ///< also the song's handle
    std::uint16_t condition;
    std::uint16_t noise_freq;
    std::uint16_t beats_per_measure;
    std::uint16_t beat;
    std::uint16_t ticks_per_beat;
    std::uint16_t tick;
    std::uint16_t measure;
};
static_assert(sizeof(ZemoSongState) == 128);
static_assert(offsetof(ZemoSongState, song_data) == 48 && offsetof(ZemoSongState, volume_fade_ticks) == 104);

/// The effect channels' shared state (44 bytes on both sides).
struct SfxControl {
    std::uint32_t active_mask;  ///< bits 12-23
    std::int32_t key_on_mask;
    std::uint32_t note_on_mask;
    std::uint32_t key_off_mask;  ///< a voice mask
    std::uint32_t paused_mask;
    std::uint32_t tempo;  ///< 0x66A80000; the high half is added per tick
    std::uint32_t tempo_acc;
    std::uint32_t noise_mask;
    std::uint32_t reverb_mask;
    std::uint32_t pitch_mod_mask;
    std::uint16_t noise_freq;
};
static_assert(sizeof(SfxControl) == 44);
static_assert(offsetof(SfxControl, paused_mask) == 16 && offsetof(SfxControl, noise_freq) == 40);

/// Driver-wide flags, one console word.
struct ZemoDriverFlags {
    std::uint8_t upload_flags;   ///< ZEMO_UPLOAD_STREAMING
    std::uint8_t output_mode;    ///< ZEMO_OUTPUT_STEREO or ZEMO_OUTPUT_MONO
    std::uint16_t update_flags;  ///< ZEMO_DRIVER_*
};
static_assert(sizeof(ZemoDriverFlags) == 4);

/// One command argument: a signed 32-bit value or a data pointer (console 4 bytes, native 8).
union ZemoCommandParam {
    std::int32_t value;
    const void* data;
};
static_assert(sizeof(ZemoCommandParam) == 8);

/// One voice's allocation level: its envelope level, 0x7FFF while it must not be taken this tick.
struct ZemoVoiceAllocation {
    std::int16_t envelope_level;
};
static_assert(sizeof(ZemoVoiceAllocation) == 2);
constexpr std::int16_t ZEMO_VOICE_RESERVED_LEVEL = 0x7FFF;

/// One voice's eight registers in the register image; addresses are stored divided by 8.
struct [[gnu::may_alias]] SpuVoiceRegisters {
    std::uint16_t volume_left;
    std::uint16_t volume_right;
    std::uint16_t pitch;
    std::uint16_t start_addr;
    std::uint16_t adsr_low;
    std::uint16_t adsr_high;
    std::uint16_t envelope_level;
    std::uint16_t repeat_addr;
};
static_assert(sizeof(SpuVoiceRegisters) == ZEMO_SPU_VOICE_STRIDE);

/// Progress of a bank streamed chunk by chunk.
struct ZemoStreamingState {
    std::uint8_t* articulation_dst;  ///< into g_zemo_articulation_slots
    std::uint32_t spu_addr;          ///< 0 before the first chunk
    std::uint32_t sample_remaining;
    std::uint32_t articulation_remaining;  ///< bytes
};

/// The streamed-sample voice pair (console record 92 bytes, native 112).
struct ZemoXaTracker {
    const std::uint8_t* data_cursor;
    const std::uint8_t* loop_cursor;  ///< null when not looped
    std::uint32_t flags;              ///< ZEMO_XA_*
    std::int32_t voice_mask;          ///< 3 << first_voice, 0 when idle
    std::int32_t first_voice;
    std::uint32_t bytes_remaining;
    std::int32_t last_program_spu_addr;
    std::uint32_t loop_bytes;
    std::int32_t last_ring_block_key;
    std::int32_t filled_blocks;
    std::int32_t uploaded_blocks;
    const std::uint8_t* source;  ///< ring base, or a one-shot's sound-RAM base as an address
    std::uint32_t ring_size;
    std::uint32_t upload_block;
    std::uint32_t fill_block;
    std::uint32_t ring_block_count;
    std::int32_t volume;  ///< 7-bit value << 8
    std::int32_t volume_step;
    std::int32_t volume_fade_ticks;
    std::int32_t pan;  ///< high byte of the low half
    std::int32_t pitch;
    /// The console record's last eight bytes, which the driver never reads.
    std::uint32_t reserved[2];
};
static_assert(sizeof(ZemoXaTracker) == 112);

/// An opcode handler of the disc's tables: (channel, channel bit).
using ZemoOpcodeHandler = void (*)(ZemoChannelState* channel, std::uint32_t channel_bit);
/// A command handler of the disc's table: the dispatch parameter block.
using ZemoCommandHandler = void (*)(ZemoCommandParam* params);

/// The host side of the driver (not in the console image).
struct ZemoHostState {
    bool initialised;
    bool audio_started;
    std::uint32_t reverb_mode_type;  ///< as stored by SpuSetReverbModeType, with the clear flag 0x100
    std::uint32_t runaway_reports;
};

// Disc tables of the resident image.
extern SovUnitCode g_zemo_command_handlers[256];  ///< ZemoCommandHandler; null entries run nothing
extern SovUnitCode g_zemo_opcode_handlers[96];    ///< ZemoOpcodeHandler for bytes 0xA0-0xFF
extern SovUnitCode g_zemo_opcode_handlers_ext[32];
extern std::uint8_t g_zemo_opcode_len_table[96];  ///< opcode length with operands, 0 = special
extern std::uint8_t g_zemo_opcode_len_table_ext[32];
extern std::uint16_t g_zemo_note_duration_table[11];
extern std::uint32_t g_zemo_pitch_table[12];
extern std::uint8_t g_zemo_pitch_jitter_table[256];
extern std::int16_t g_zemo_pan_gain_table[256];  ///< entry 128 is the centre
extern std::int16_t* g_zemo_lfo_waveforms[16];
extern std::uint8_t g_zemo_silent_sequence[4];
extern std::uint8_t g_zemo_spu_zero_primer[64];

// Driver state of the resident image.
/// Word 1 is compared with a song descriptor's `match_value`.
extern std::uint32_t g_zemo_song_match_words[2];
extern ZemoChannelState* g_zemo_pending_channels;  ///< the secondary song's channels
extern ZemoSongState* g_zemo_seq_channel0;         ///< the song being worked on
extern ZemoSongState* g_zemo_seq_channel1;         ///< the secondary song, or null
extern ZemoChannelState* g_zemo_seq_channels_base;
extern std::uint8_t* g_zemo_bank_prog_base;  ///< registered effect set + 16: program table
extern std::uint8_t* g_zemo_bank_region_b;   ///< + 16 + 1536: bank-key table
extern std::uint8_t* g_zemo_bank_region_c;   ///< + 16 + 2304: sequences
extern std::uint8_t g_zemo_cdmix[4];
/// Accumulators keep their value in bits 16-23 (CD volume: the high half).
extern std::uint32_t g_zemo_cdvol_acc;
extern std::int32_t g_zemo_cdvol_fade_ticks;
extern std::int32_t g_zemo_cdvol_step;
/// A word of the image beside the CD volume fade that the driver's fades do not use.
extern std::int32_t g_zemo_cdvol_tick;
extern std::uint32_t g_zemo_mastervol_acc;
extern std::int32_t g_zemo_mastervol_fade_ticks;
extern std::int32_t g_zemo_mastervol_step;
extern std::uint32_t g_zemo_master_tempo_modifier_acc;
extern std::int32_t g_zemo_master_tempo_modifier_fade_ticks;
extern std::int32_t g_zemo_master_tempo_modifier_step;
extern std::uint32_t g_zemo_muted_channel_mask;
extern std::uint32_t g_zemo_driver_mode_flags;  ///< ZEMO_MODE_*
extern std::uint16_t g_zemo_irq_frame_counter;
/// The last four tick durations in root-counter units, oldest first, and their sum.
extern std::uint32_t g_zemo_irq_timing[4];
extern std::uint32_t g_zemo_irq_timing_total;
extern std::uint32_t g_zemo_rcnt2_event;
/// The measure-skip counter: measures the primary song still fast-forwards.
extern std::int32_t g_zemo_seq_pending_ticks;
/// 1 while a sound-RAM transfer is outstanding, 0 when done, -1 after a rejected slot upload.
extern std::int32_t g_zemo_spu_xfer_pending;
/// The 16,384-byte buffer the driver plays field songs from.
extern std::uint8_t g_resident_song_buffer[16384];

// Run-time state beyond the resident image.
extern ZemoChannelState g_zemo_seq_channels[32];
extern ZemoChannelState g_sfx_channels[12];
extern ZemoChannelState g_zemo_suspended_channels[32];
extern ZemoSongState g_zemo_seq_master_state;
extern ZemoSongState g_zemo_suspended_song;
extern ZemoCommandParam g_zemo_dispatch_params[6];
extern std::int32_t g_zemo_seq_sfx_params[ZEMO_SFX_PARAM_COUNT];
extern ZemoCommandParam g_zemo_cmd_params[8];
extern ZemoXaTracker g_zemo_xa_tracker;
extern ZemoSongState* g_zemo_voice_owners[24];
/// A staged streamed program's header and the 16 bytes after it.
extern std::uint8_t g_zemo_xa_program_staging[80];
extern ZemoVoiceAllocation g_zemo_voice_allocations[24];
extern ZemoArticulation g_zemo_articulation_slots[256];
extern std::uint8_t g_zemo_spu_malloc_table[264];
extern std::uint32_t g_zemo_bank_slot_keys[6];  ///< 0 = empty
extern ZemoBankHeader g_zemo_bank_staging;      ///< header of the bank being streamed
extern SfxControl g_zemo_sfx_control;
extern ZemoDriverFlags g_zemo_driver_flags;
extern std::uint32_t g_zemo_effect_voice_masks[3];  ///< ZemoEffectVoices

// Host state (zemo_globals.cpp).
extern ZemoStreamingState g_zemo_streaming_state;
/// Index into the pitch jitter table, advanced by every fade tick.
extern std::uint8_t g_zemo_jitter_index;
/// The driver's one-byte spin lock: set while the tick or a game-side entry runs the driver.
extern std::atomic<std::uint8_t> g_zemo_driver_lock;
/// Completed ticks.
extern std::atomic<std::uint32_t> g_zemo_tick_counter;
extern ZemoHostState g_zemo_host;

/// A word of the register image (the image is a byte block shared with the console address map).
using ZemoSpuWord = std::uint16_t __attribute__((may_alias));

/// The register image as 256 words (voice n at words 8n to 8n+7).
inline ZemoSpuWord* zemo_spu_register_image(void) { return reinterpret_cast<ZemoSpuWord*>(sov_native_spu_registers); }
/// The register word at byte offset `offset` (ZEMO_SPU_*).
inline ZemoSpuWord& zemo_spu_register(std::uint32_t offset) { return zemo_spu_register_image()[offset / 2]; }
/// Voice `voice`'s registers in the register image.
inline SpuVoiceRegisters* zemo_spu_voice_registers(int voice) {
    return reinterpret_cast<SpuVoiceRegisters*>(sov_native_spu_registers + ZEMO_SPU_VOICE_STRIDE * static_cast<std::uint32_t>(voice));
}
