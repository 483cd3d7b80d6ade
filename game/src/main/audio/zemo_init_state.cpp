// The driver's state at start-up.
#include "libspu.h"
#include "main/audio/zemo_a_internal.h"
#include "main/audio/zemo_host.h"
#include "ruze/spu.h"

namespace {

constexpr std::uint32_t k_reverb_type = 4;
/// Control word: bit 0 CD audio on, bit 2 CD audio reverb off.
constexpr std::uint16_t k_control_cd_audio = 1 << 0;
constexpr std::uint16_t k_control_cd_reverb = 1 << 2;

// Resets these four fields only; everything else in a channel keeps its old contents until the
// channel is set up again.
void idle_song_channels(ZemoChannelState* channels) {
    for (int n = 0; n < ZEMO_SONG_CHANNELS; ++n) {
        ZemoChannelState& channel = channels[n];
        channel.flags = 0;
        channel.voice = ZEMO_VOICE_NONE;
        channel.is_sfx_channel = 0;
        channel.sfx_age = 0;
    }
}

void idle_song(ZemoSongState& song) {
    song.masks.active_mask = 0;
    song.song_id = 0;
}

}  // namespace

void zemo_driver_init_state(void) {
    // The tick reads the primary song through this pointer without a null check, so it has to be
    // set before the first tick runs.
    g_zemo_seq_channel0 = &g_zemo_seq_master_state;
    g_zemo_seq_channels_base = g_zemo_seq_channels;
    g_zemo_song_match_words[0] = g_zemo_song_match_words[1] = 0;
    for (std::uint32_t& key : g_zemo_bank_slot_keys) key = 0;
    for (std::uint32_t& mask : g_zemo_effect_voice_masks) mask = 0;
    g_zemo_driver_flags.upload_flags = 0;
    g_zemo_driver_flags.output_mode = ZEMO_OUTPUT_STEREO;
    // Adds to the flags instead of replacing them, so updates already waiting are kept. A nonzero
    // value is enough to make the next tick flush voice updates, even with no note pending.
    g_zemo_driver_flags.update_flags |= ZEMO_DRIVER_REVERB_DEPTH;

    ZemoSongState& primary = g_zemo_seq_master_state;
    idle_song(primary);
    idle_song(g_zemo_suspended_song);
    primary.masks.voice_alloc_low_mask = 0;
    primary.masks.key_on_mask = 0;
    primary.parked_mask = 0;
    primary.note_on_mask = 0;
    primary.key_off_mask = 0;
    // The volume sits at bits 16-23, as in the song volume commands, so this is 0x7F, the highest
    // value those commands can set.
    primary.volume = 0x7F0000;
    primary.reverb_depth = 0x3FFF000;
    primary.reverb_depth_step = 0;
    primary.reverb_depth_fade_ticks = 0;
    // A null secondary song makes the tick skip both promotion and the second sequencer pass, so
    // the null channel pointer below is not followed.
    g_zemo_seq_channel1 = nullptr;
    g_zemo_pending_channels = nullptr;

    // The CD volume occupies the upper 16 bits of its accumulator: 0x7FFF here matches the value
    // written to both CD volume registers further down.
    g_zemo_cdvol_acc = 0x7FFF0000;
    g_zemo_cdvol_fade_ticks = 0;
    g_zemo_mastervol_acc = 0;
    g_zemo_mastervol_fade_ticks = 0;
    g_zemo_master_tempo_modifier_acc = 0;
    g_zemo_master_tempo_modifier_fade_ticks = 0;

    // Effect channels and songs keep separate masks, so both sets have to be cleared before the
    // first tick looks for pending key offs and note ons.
    SfxControl& sfx = g_zemo_sfx_control;
    sfx.active_mask = sfx.paused_mask = sfx.note_on_mask = sfx.key_off_mask = 0;
    sfx.key_on_mask = 0;
    sfx.noise_mask = sfx.reverb_mask = sfx.pitch_mod_mask = 0;
    sfx.tempo = 0x66A80000;
    sfx.tempo_acc = 1;
    g_zemo_xa_tracker.volume = 0x7F00;
    g_zemo_xa_tracker.volume_fade_ticks = 0;
    g_zemo_muted_channel_mask = 0;
    g_zemo_seq_pending_ticks = 0;
    g_zemo_driver_mode_flags = 0;

    zemo_spu_register(ZEMO_SPU_MAIN_VOLUME_LEFT) = 0x3FFF;
    zemo_spu_register(ZEMO_SPU_MAIN_VOLUME_RIGHT) = 0x3FFF;
    zemo_spu_register(ZEMO_SPU_CD_VOLUME_LEFT) = 0x7FFF;
    zemo_spu_register(ZEMO_SPU_CD_VOLUME_RIGHT) = 0x7FFF;
    ZemoSpuWord& control = zemo_spu_register(ZEMO_SPU_CONTROL);
    // Clears both CD bits and then sets only CD audio, leaving CD reverb off and the rest of the
    // control word unchanged.
    control = static_cast<std::uint16_t>((control & ~(k_control_cd_audio | k_control_cd_reverb)) | k_control_cd_audio);

    idle_song_channels(g_zemo_seq_channels);
    idle_song_channels(g_zemo_suspended_channels);
    for (int k = 0; k < ZEMO_SFX_CHANNELS; ++k) {
        ZemoChannelState& channel = g_sfx_channels[k];
        channel.flags = 0;
        // An effect channel is tied to one voice for good, unlike a song channel, which starts
        // with none. The voice number equals the channel's bit number in the effect masks, so
        // channel 0 uses ZEMO_SFX_FIRST_BIT for both.
        channel.voice = static_cast<std::uint32_t>(ZEMO_SFX_FIRST_BIT + k);
        channel.is_sfx_channel = 1;
        channel.sfx_age = 0;
        channel.volume_scale = 0x7F00;
        channel.sfx_pitch_bend = 0;
        channel.sfx_pitch_bend_fade_ticks = 0;
        channel.expression_fade_ticks = 0;
        channel.volume_scale_fade_ticks = 0;
    }

    zemo_switch_reverb_mode_type(k_reverb_type);
}
