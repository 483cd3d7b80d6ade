// Register writers over the register image: every driver write to the sound processor lands here
// and reaches the emulated processor only at the batch's shadow commit.
#include "main/audio/zemo_voices.h"

namespace {

/// Voice `voice`'s registers, or null for a number outside 0-23 (24 is "no voice"; its registers
/// would be the main volume words).
SpuVoiceRegisters* voice_registers(int voice) {
    // A null result turns the voice setters into no-ops, so a caller may pass a channel's voice
    // without checking it first.
    if (voice < 0 || voice >= ZEMO_VOICE_COUNT) return nullptr;
    return zemo_spu_voice_registers(voice);
}

// Voices 0-15 go in the word at `offset`, voices 16 and up in the next one: 0x00801001 is stored
// as 0x1001, then 0x0080. Both words are replaced, so the mask must name every voice wanted; a
// second call does not add to the first.
void write_mask(std::uint32_t offset, std::uint32_t mask) {
    zemo_spu_register(offset) = static_cast<std::uint16_t>(mask);
    zemo_spu_register(offset + 2) = static_cast<std::uint16_t>(mask >> 16);
}

// The scale counts in 1/128 steps, and 0 means unscaled rather than silent: side 0x3000 gives
// 0x1800 at scale 64 and stays 0x3000 at 0 or 128. The mask keeps bit 15 clear, since on the
// console that bit switches the volume register to sweep mode.
std::uint16_t scaled_volume(std::int32_t side, std::uint32_t scale) {
    const std::int32_t v = scale != 0 ? (side * static_cast<std::int32_t>(scale)) >> 7 : side;
    return static_cast<std::uint16_t>(v & 0x7FFF);
}

}  // namespace

void spu_set_key_on(std::uint32_t voice_mask) { write_mask(ZEMO_SPU_KEY_ON_LOW, voice_mask); }
void spu_set_key_off(std::uint32_t voice_mask) { write_mask(ZEMO_SPU_KEY_OFF_LOW, voice_mask); }
void spu_set_reverb_enable(std::uint32_t voice_mask) { write_mask(ZEMO_SPU_REVERB_ENABLE_LOW, voice_mask); }
void spu_set_noise_enable(std::uint32_t voice_mask) { write_mask(ZEMO_SPU_NOISE_LOW, voice_mask); }
void spu_set_pitch_modulation_enable(std::uint32_t voice_mask) { write_mask(ZEMO_SPU_PITCH_MOD_LOW, voice_mask); }

void spu_set_voice_volume(int voice, std::int32_t left, std::int32_t right, std::uint32_t scale) {
    if (SpuVoiceRegisters* r = voice_registers(voice)) {
        r->volume_left = scaled_volume(left, scale);
        r->volume_right = scaled_volume(right, scale);
    }
}

void spu_set_voice_pitch(int voice, std::uint32_t pitch) {
    if (SpuVoiceRegisters* r = voice_registers(voice)) r->pitch = static_cast<std::uint16_t>(pitch);
}

// The register counts in 8-byte units, so 0x1010 is stored as 0x202. The low three address bits
// are lost, and 16 bits reach 512 KB of sound RAM.
void spu_set_voice_start_addr(int voice, std::uint32_t address) {
    if (SpuVoiceRegisters* r = voice_registers(voice)) r->start_addr = static_cast<std::uint16_t>(address >> 3);
}

void spu_set_voice_repeat_addr(int voice, std::uint32_t address) {
    if (SpuVoiceRegisters* r = voice_registers(voice)) r->repeat_addr = static_cast<std::uint16_t>(address >> 3);
}

void spu_set_voice_adsr_low(int voice, std::uint16_t adsr_low) {
    if (SpuVoiceRegisters* r = voice_registers(voice)) r->adsr_low = adsr_low;
}

void spu_set_voice_adsr_high(int voice, std::uint16_t adsr_high) {
    if (SpuVoiceRegisters* r = voice_registers(voice)) r->adsr_high = adsr_high;
}

// Attack fills the high byte of `adsr_low`: the rate in bits 8-14 and bit 2 of `mode` in bit 15.
// Rate 127 gives 0x7F there with mode 0 and 0xFF with mode 5. The low byte, decay and sustain
// level, is read back and kept.
void spu_set_voice_attack(int voice, std::uint32_t rate, std::uint32_t mode) {
    if (SpuVoiceRegisters* r = voice_registers(voice)) {
        const std::uint32_t high = (rate & 0x7F) | ((mode & 4) != 0 ? 0x80 : 0);
        r->adsr_low = static_cast<std::uint16_t>((r->adsr_low & 0x00FF) | high << 8);
    }
}

// Only bits 4-7 change, so a shift of 10 puts 0xA0 in the low byte beside the existing sustain
// level.
void spu_set_voice_decay_shift(int voice, std::uint32_t shift) {
    if (SpuVoiceRegisters* r = voice_registers(voice))
        r->adsr_low = static_cast<std::uint16_t>((r->adsr_low & 0xFF0F) | (shift & 0xF) << 4);
}

void spu_set_voice_sustain_level(int voice, std::uint32_t level) {
    if (SpuVoiceRegisters* r = voice_registers(voice))
        r->adsr_low = static_cast<std::uint16_t>((r->adsr_low & 0xFFF0) | (level & 0xF));
}

// Bits 1 and 2 of `mode` land in bits 14 and 15: mode 3 gives 0x4000, 5 gives 0x8000 and 7 gives
// 0xC000. Bit 0 is ignored. The rate takes bits 6-12, bit 13 is written as 0, and the six release
// bits survive.
void spu_set_voice_sustain_mode(int voice, std::uint32_t rate, std::uint32_t mode) {
    if (SpuVoiceRegisters* r = voice_registers(voice))
        r->adsr_high = static_cast<std::uint16_t>(((mode >> 1) & 3) << 14 | (rate & 0x7F) << 6 | (r->adsr_high & 0x3F));
}

// The shift takes bits 0-4 and bit 2 of `mode` goes to bit 5, so mode 7 sets 0x20 and mode 3 does
// not. The sustain bits above are kept.
void spu_set_voice_release_mode(int voice, std::uint32_t shift, std::uint32_t mode) {
    if (SpuVoiceRegisters* r = voice_registers(voice))
        r->adsr_high = static_cast<std::uint16_t>((r->adsr_high & 0xFFC0) | (shift & 0x1F) | ((mode >> 2) & 1) << 5);
}

// Writes the full set whatever `update_flags` says, as a newly keyed voice may still hold another
// channel's settings. The flags are left alone; the caller clears them.
void spu_write_voice_params(int voice, const SpuVoiceParams* params, std::uint32_t scale) {
    spu_set_voice_volume(voice, params->volume_left, params->volume_right, scale);
    spu_set_voice_pitch(voice, params->pitch);
    spu_set_voice_start_addr(voice, params->sample_start_addr);
    spu_set_voice_adsr_low(voice, params->adsr_low);
    spu_set_voice_adsr_high(voice, params->adsr_high);
    spu_set_voice_repeat_addr(voice, params->sample_repeat_addr);
}

void spu_apply_voice_updates(int voice, SpuVoiceParams* params) {
    const std::int32_t flags = params->update_flags;
    if ((flags & ZEMO_UPDATE_PITCH) != 0) spu_set_voice_pitch(voice, params->pitch);
    if ((flags & ZEMO_UPDATE_VOLUME) != 0)
        spu_set_voice_volume(voice, params->volume_left, params->volume_right, params->volume_scale);
    if ((flags & ZEMO_UPDATE_START_ADDR) != 0) spu_set_voice_start_addr(voice, params->sample_start_addr);
    if ((flags & ZEMO_UPDATE_REPEAT_ADDR) != 0) spu_set_voice_repeat_addr(voice, params->sample_repeat_addr);
    if ((flags & ZEMO_UPDATE_ADSR_HIGH) != 0) spu_set_voice_adsr_high(voice, params->adsr_high);
    if ((flags & ZEMO_UPDATE_ADSR_LOW) != 0) spu_set_voice_adsr_low(voice, params->adsr_low);
    // Cleared even when the voice number is out of range, so changes flagged for a channel without
    // a voice are dropped, not saved for later.
    params->update_flags = 0;
}

// Works by zero volume and pitch plus the longest attack and sustain rates; no key-off is written,
// and the decay, sustain level and release bits keep their values.
void zemo_silence_voice(int voice) {
    spu_set_voice_volume(voice, 0, 0, 0);
    spu_set_voice_pitch(voice, 0);
    spu_set_voice_attack(voice, 127, 0);
    // Sustain mode code 3: the 0x4000 mode bits.
    spu_set_voice_sustain_mode(voice, 127, 3);
}
