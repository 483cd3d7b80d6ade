// Command handlers of the output mode and of song pause and resume; the CD-audio mix.
#include "libcd.h"
#include "main/audio/zemo_b_internal.h"
#include "main/audio/zemo_commands.h"
#include "main/audio/zemo_voices.h"

namespace {

void select_output(std::uint8_t mode) {
    g_zemo_driver_flags.output_mode = mode;
    zemo_b::each_song(zemo_seq_flag_song_volume);
    zemo_b::flag_channels(g_sfx_channels, g_zemo_sfx_control.active_mask >> ZEMO_SFX_FIRST_BIT, ZEMO_UPDATE_VOLUME);
}

}  // namespace

void zemo_select_stereo_output(ZemoCommandParam*) { select_output(ZEMO_OUTPUT_STEREO); }
void zemo_select_mono_output(ZemoCommandParam*) { select_output(ZEMO_OUTPUT_MONO); }

void zemo_seq_silence_unused_voices_and_pause(ZemoCommandParam*) {
    ZemoSongState& song = g_zemo_seq_master_state;
    if (song.masks.active_mask != 0) {
        const std::uint32_t reserved = zemo_reserved_voice_mask();
        for (int v = 0; v < ZEMO_VOICE_COUNT; ++v)
            if ((reserved >> v & 1u) == 0) zemo_silence_voice(v);
        song.parked_mask = static_cast<std::int32_t>(static_cast<std::uint32_t>(song.parked_mask) | song.masks.active_mask);
        song.masks.active_mask = 0;
    }
    g_zemo_driver_mode_flags |= ZEMO_MODE_SONGS_PAUSED;
}

void zemo_seq_resume_and_apply_pending_voices(ZemoCommandParam*) {
    ZemoSongState& song = g_zemo_seq_master_state;
    const auto parked = static_cast<std::uint32_t>(song.parked_mask);
    zemo_b::flag_channels(g_zemo_seq_channels_base, parked, ZEMO_UPDATE_RESUME);
    song.masks.active_mask |= parked;
    song.parked_mask = 0;
    g_zemo_driver_flags.update_flags |= ZEMO_DRIVER_EFFECT_VOICES;
    g_zemo_driver_mode_flags &= ~ZEMO_MODE_SONGS_PAUSED;
}

void zemo_set_cd_mix(std::int32_t volume) {
    std::uint8_t* mix = g_zemo_cdmix;
    if (g_zemo_driver_flags.output_mode == ZEMO_OUTPUT_MONO) {
        // 2903 / 8192 is about 1 / (2 x sqrt 2): both CD channels folded onto each side.
        const auto v = static_cast<std::uint8_t>((volume * 2903) >> 13);
        mix[0] = mix[1] = mix[2] = mix[3] = v;
    } else {
        mix[0] = mix[2] = static_cast<std::uint8_t>(volume);
        mix[1] = mix[3] = 0;
    }
    // The attenuator order: left to left, left to right, right to right, right to left.
    const CdlATV atv{mix[0], mix[1], mix[2], mix[3]};
    CdMix(&atv);
}
