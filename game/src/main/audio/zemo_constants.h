#pragma once
// The sound driver's numbers: channel and voice counts, sound-RAM addresses, register offsets and
// the bits of its flag words.
#include <cstdint>

// Sizes and numbering.
constexpr int ZEMO_SONG_CHANNELS = 32;
constexpr int ZEMO_SFX_CHANNELS = 12;
/// Effect channel k has channel bit 12 + k and owns voice 12 + k.
constexpr int ZEMO_SFX_FIRST_BIT = 12;
constexpr std::uint32_t ZEMO_SFX_CHANNEL_BITS = 0xFFF000u;
constexpr int ZEMO_VOICE_COUNT = 24;
/// A channel's `voice` when it holds none.
constexpr std::uint32_t ZEMO_VOICE_NONE = 24;
constexpr std::uint32_t ZEMO_ALL_VOICES = 0xFFFFFFu;
constexpr int ZEMO_ARTICULATION_SLOTS = 256;
constexpr int ZEMO_BANK_SLOTS = 6;
/// Bank slot s holds articulation slots 128 + 16s to 143 + 16s.
constexpr int ZEMO_BANK_SLOT_FIRST_ARTICULATION = 128;
constexpr int ZEMO_BANK_SLOT_ARTICULATIONS = 16;
constexpr int ZEMO_LFO_WAVEFORMS = 16;
/// Walks over byte code that find no note stop after this many steps.
constexpr std::uint32_t ZEMO_WALK_LIMIT = 65536;
/// Runaway reports printed before the rest are only counted.
constexpr std::uint32_t ZEMO_RUNAWAY_PRINTED = 16;

// Sound-RAM byte addresses.
constexpr std::uint32_t ZEMO_SPU_PRIMER_ADDR = 0x1010;  ///< 64 silent bytes; idle voices start here
constexpr std::uint32_t ZEMO_SPU_PRIMER_BYTES = 64;
constexpr std::uint32_t ZEMO_SPU_STREAM_END_LOOP = 0x1030;
constexpr std::uint32_t ZEMO_SPU_STREAM_END_IRQ = 0x1038;
constexpr std::uint32_t ZEMO_SPU_XA_LEFT_A = 0x1100;
constexpr std::uint32_t ZEMO_SPU_XA_RIGHT_A = 0x1900;
constexpr std::uint32_t ZEMO_SPU_XA_LEFT_B = 0x2100;
constexpr std::uint32_t ZEMO_SPU_XA_RIGHT_B = 0x2900;
constexpr std::uint32_t ZEMO_SPU_BANK_SLOT_BASE = 0x43100;
constexpr std::uint32_t ZEMO_SPU_BANK_SLOT_STRIDE = 0x4800;
/// Largest single transfer the sound library performs.
constexpr std::uint32_t ZEMO_SPU_MAX_TRANSFER = 0x7EFF0;

// Byte offsets of the sound processor's registers in the register image (voice n at 16n).
constexpr std::uint32_t ZEMO_SPU_VOICE_STRIDE = 16;
constexpr std::uint32_t ZEMO_SPU_MAIN_VOLUME_LEFT = 0x180;
constexpr std::uint32_t ZEMO_SPU_MAIN_VOLUME_RIGHT = 0x182;
constexpr std::uint32_t ZEMO_SPU_REVERB_DEPTH_LEFT = 0x184;
constexpr std::uint32_t ZEMO_SPU_REVERB_DEPTH_RIGHT = 0x186;
constexpr std::uint32_t ZEMO_SPU_KEY_ON_LOW = 0x188;
constexpr std::uint32_t ZEMO_SPU_KEY_ON_HIGH = 0x18A;
constexpr std::uint32_t ZEMO_SPU_KEY_OFF_LOW = 0x18C;
constexpr std::uint32_t ZEMO_SPU_KEY_OFF_HIGH = 0x18E;
constexpr std::uint32_t ZEMO_SPU_PITCH_MOD_LOW = 0x190;
constexpr std::uint32_t ZEMO_SPU_NOISE_LOW = 0x194;
constexpr std::uint32_t ZEMO_SPU_REVERB_ENABLE_LOW = 0x198;
constexpr std::uint32_t ZEMO_SPU_IRQ_ADDR = 0x1A4;
constexpr std::uint32_t ZEMO_SPU_CONTROL = 0x1AA;
constexpr std::uint32_t ZEMO_SPU_CD_VOLUME_LEFT = 0x1B0;
constexpr std::uint32_t ZEMO_SPU_CD_VOLUME_RIGHT = 0x1B2;
constexpr int ZEMO_SPU_REGISTER_WORDS = 256;

// ZemoChannelState::flags.
constexpr std::int32_t ZEMO_CHANNEL_PITCH_LFO = 1 << 0;
constexpr std::int32_t ZEMO_CHANNEL_VOLUME_LFO = 1 << 1;
constexpr std::int32_t ZEMO_CHANNEL_PAN_LFO = 1 << 2;
constexpr std::int32_t ZEMO_CHANNEL_DRUM_MODE = 1 << 3;
constexpr std::int32_t ZEMO_CHANNEL_PITCH_SIDECHAIN = 1 << 4;
constexpr std::int32_t ZEMO_CHANNEL_VOLUME_SIDECHAIN = 1 << 5;
constexpr std::int32_t ZEMO_CHANNEL_FULL_GATE = 1 << 6;
constexpr std::int32_t ZEMO_CHANNEL_PAN_BIAS = 1 << 11;
constexpr std::int32_t ZEMO_CHANNEL_KEY_MAP = 1 << 12;
constexpr std::int32_t ZEMO_CHANNEL_PITCH_MOD_ALLOWED = 1 << 16;
constexpr std::int32_t ZEMO_CHANNEL_DEFERRED_STOP = 1 << 20;
constexpr std::int32_t ZEMO_CHANNEL_STOP_REQUESTED = 1 << 21;
constexpr std::int32_t ZEMO_CHANNEL_KEEP_ATTACK = 1 << 24;
constexpr std::int32_t ZEMO_CHANNEL_KEEP_SUSTAIN = 1 << 27;
constexpr std::int32_t ZEMO_CHANNEL_KEEP_RELEASE = 1 << 28;
/// Articulation changes keep only these flags (drum, key-map and keep bits cleared).
constexpr std::uint32_t ZEMO_CHANNEL_ARTICULATION_KEEP = 0xE6FFEFF7u;

// ZemoChannelState::note_flags.
constexpr std::uint16_t ZEMO_NOTE_TIE_ENABLED = 1 << 0;
constexpr std::uint16_t ZEMO_NOTE_TIED = 1 << 1;
constexpr std::uint16_t ZEMO_NOTE_SFX_FULL_GATE = 1 << 2;

// ZemoChannelState::update_flags: the register groups to rewrite.
constexpr std::int32_t ZEMO_UPDATE_VOLUME = 0x3;
constexpr std::int32_t ZEMO_UPDATE_PITCH = 1 << 4;
constexpr std::int32_t ZEMO_UPDATE_START_ADDR = 1 << 7;
constexpr std::int32_t ZEMO_UPDATE_ATTACK_MODE = 1 << 8;
constexpr std::int32_t ZEMO_UPDATE_SUSTAIN_MODE = 1 << 9;
constexpr std::int32_t ZEMO_UPDATE_RELEASE_MODE = 1 << 10;
constexpr std::int32_t ZEMO_UPDATE_ATTACK_RATE = 1 << 11;
constexpr std::int32_t ZEMO_UPDATE_DECAY = 1 << 12;
constexpr std::int32_t ZEMO_UPDATE_SUSTAIN_RATE = 1 << 13;
constexpr std::int32_t ZEMO_UPDATE_RELEASE_RATE = 1 << 14;
constexpr std::int32_t ZEMO_UPDATE_SUSTAIN_LEVEL = 1 << 15;
constexpr std::int32_t ZEMO_UPDATE_REPEAT_ADDR = 1 << 16;
/// Envelope word 1 (bits 8, 11, 12, 15) and word 2 (bits 9, 10, 13, 14).
constexpr std::int32_t ZEMO_UPDATE_ADSR_LOW = 0x9900;
constexpr std::int32_t ZEMO_UPDATE_ADSR_HIGH = 0x6600;
/// Bits 7 to 16: start address, both envelope words and repeat address (an articulation change).
constexpr std::int32_t ZEMO_UPDATE_ARTICULATION = 0x1FF80;
/// Volume, pitch, envelope and start address: what a resumed channel rewrites.
constexpr std::int32_t ZEMO_UPDATE_RESUME = 0x2B13;

// ZemoDriverFlags::update_flags.
constexpr std::uint16_t ZEMO_DRIVER_NOISE_CLOCK = 1 << 4;
constexpr std::uint16_t ZEMO_DRIVER_REVERB_DEPTH = 1 << 7;
constexpr std::uint16_t ZEMO_DRIVER_EFFECT_VOICES = 1 << 8;
// ZemoDriverFlags::upload_flags and output_mode.
constexpr std::uint8_t ZEMO_UPLOAD_STREAMING = 1 << 0;
constexpr std::uint8_t ZEMO_OUTPUT_STEREO = 1;
constexpr std::uint8_t ZEMO_OUTPUT_MONO = 2;

// g_zemo_driver_mode_flags.
constexpr std::uint32_t ZEMO_MODE_SONGS_PAUSED = 1 << 0;
constexpr std::uint32_t ZEMO_MODE_SFX_PAUSED = 1 << 1;
constexpr std::uint32_t ZEMO_MODE_STEP_EVERY_TICK = 1 << 2;

// ZemoSongState::flags.
constexpr std::uint32_t ZEMO_SONG_NO_VOICE = 1 << 0;
constexpr std::uint32_t ZEMO_SONG_VOICE_SHORTAGE = 1 << 1;
constexpr std::uint32_t ZEMO_SONG_MATCH_DIFFERS = 1 << 5;
constexpr std::uint32_t ZEMO_SONG_MATCHES = 1 << 6;

// Effect tags (ZemoChannelState::sfx_tag) and stop modes.
constexpr std::uint32_t ZEMO_SFX_TAG_MASK = 0xFFFFFFu;
constexpr std::uint32_t ZEMO_SFX_TAG_DEFAULT = 1u << 24;
/// System sounds: run through an effect pause, centred, unscaled, untouched by all-effect commands.
constexpr std::uint32_t ZEMO_SFX_TAG_SYSTEM = 1u << 25;
constexpr std::uint32_t ZEMO_SFX_STOP_OLDEST_UNTAGGED = 1u << 30;
constexpr std::uint32_t ZEMO_SFX_STOP_BY_CHANNEL = 1u << 31;

/// Indices of g_zemo_seq_sfx_params, the values of one effect play request.
enum ZemoSfxParam : int {
    ZEMO_SFX_PARAM_ID = 0,
    ZEMO_SFX_PARAM_TAG = 1,
    ZEMO_SFX_PARAM_PAN = 2,
    ZEMO_SFX_PARAM_VOLUME = 3,
    ZEMO_SFX_PARAM_BANK_SLOT = 4,
    ZEMO_SFX_PARAM_COUNT = 5,
};

/// Indices of g_zemo_effect_voice_masks.
enum ZemoEffectVoices : int {
    ZEMO_EFFECT_VOICES_NOISE = 0,
    ZEMO_EFFECT_VOICES_REVERB = 1,
    ZEMO_EFFECT_VOICES_PITCH_MOD = 2,
};
