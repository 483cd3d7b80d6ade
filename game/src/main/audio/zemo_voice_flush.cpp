// The per-tick voice flush: allocation refresh, song and effect voices, driver-wide registers, key-on.
#include "main/audio/zemo_host.h"
#include "main/audio/zemo_voices.h"

namespace {

// Both pointers come from the same song; a null `song` stands for no secondary song, and its
// passes then do nothing.
struct SongSide {
    ZemoSongState* song;
    ZemoChannelState* channels;
};

SongSide secondary_side(void) {
    if (g_zemo_seq_channel1 == nullptr || g_zemo_pending_channels == nullptr) return {nullptr, nullptr};
    return {g_zemo_seq_channel1, g_zemo_pending_channels};
}

/// Runs one pass over a song's sounding channels in `mask`, with that song current.
void voice_pass(SongSide side, std::uint32_t mask, std::uint32_t* key_on_voices) {
    if (side.song == nullptr) return;
    // The allocator takes its base, and the voice update its key-on mask and flags, from the
    // current song, so this must be set before the call.
    g_zemo_seq_channel0 = side.song;
    zemo_process_sequence_voice_updates(side.channels, mask, side.song->masks.static_voice_mask, key_on_voices);
    // Cleared only after the pass, which tests these bits per channel. Key-ons of channels outside
    // `mask` stay pending.
    side.song->masks.key_on_mask &= ~mask;
}

void flush_song_voices(std::uint32_t reserved, std::uint32_t* key_on_voices) {
    const SongSide primary{&g_zemo_seq_master_state, g_zemo_seq_channels_base};
    const SongSide secondary = secondary_side();
    std::uint32_t sounding_s = 0;
    std::uint32_t low_s = 0;
    std::uint32_t secondary_static = 0;
    if (secondary.song != nullptr) {
        const ZemoSongState& s = *secondary.song;
        // Static channel n owns voice n, so a static channel whose voice is reserved keeps quiet.
        sounding_s = s.note_on_mask & s.masks.active_mask & ~(s.masks.static_voice_mask & reserved);
        low_s = s.masks.voice_alloc_low_mask;
        secondary_static = s.masks.static_voice_mask & s.masks.active_mask;
    }
    const ZemoSongState& p = *primary.song;
    // A static primary channel also gives way to an active static secondary channel of the same
    // number: if both songs use static channel 5, only the secondary one writes voice 5.
    const std::uint32_t sounding_p = p.note_on_mask & p.masks.active_mask &
                                     ~(p.masks.static_voice_mask & (reserved | secondary_static));
    const std::uint32_t low_p = p.masks.voice_alloc_low_mask;
    // The order sets who gets first pick of the free voices: channels in the low mask before the
    // rest, and the secondary song before the primary within each group. The two masks split each
    // song's channels, so none is handled twice.
    voice_pass(secondary, sounding_s & low_s, key_on_voices);
    voice_pass(primary, sounding_p & low_p, key_on_voices);
    voice_pass(secondary, sounding_s & ~low_s, key_on_voices);
    voice_pass(primary, sounding_p & ~low_p, key_on_voices);
    // The driver-wide registers written next take reverb depth and noise clock from the current
    // song, so the primary must be current again.
    g_zemo_seq_channel0 = primary.song;
}

void flush_effect_voices(std::uint32_t* key_on_voices) {
    SfxControl& sfx = g_zemo_sfx_control;
    const std::uint32_t sounding = sfx.note_on_mask & sfx.active_mask;
    for (int k = 0; k < ZEMO_SFX_CHANNELS; ++k) {
        // Effect channel k is tracked by bit 12 + k, so channel 2 is tested at bit 14.
        if ((sounding >> (ZEMO_SFX_FIRST_BIT + k) & 1u) == 0) continue;
        ZemoChannelState* channel = &g_sfx_channels[k];
        zemo_update_sfx_channel_voice(channel);
        spu_apply_voice_updates(static_cast<int>(channel->voice), zemo_channel_voice_params(channel));
    }
    *key_on_voices |= static_cast<std::uint32_t>(sfx.key_on_mask);
    sfx.key_on_mask = 0;
}

/// Voices of both songs' active channels in their effect masks (less the reserved ones) and the effects' own.
std::uint32_t effect_voice_mask(SongSide secondary, std::uint32_t secondary_effect_mask, std::uint32_t primary_effect_mask,
                                std::uint32_t sfx_effect_voices, std::uint32_t reserved) {
    std::uint32_t voices = 0;
    // Song masks hold channel bits, which have to be mapped through each channel's present voice.
    if (secondary.song != nullptr)
        voices |= zemo_collect_voice_mask(secondary.channels, secondary.song->masks.active_mask & secondary_effect_mask);
    voices |= zemo_collect_voice_mask(g_zemo_seq_channels_base, g_zemo_seq_master_state.masks.active_mask & primary_effect_mask);
    // Effect channel bits 12-23 are their own voices.
    return (voices & ~reserved) | sfx_effect_voices;
}

// Each mask is built from nothing, because the register writers replace the whole voice mask. A
// voice that left an effect is switched off by its absence.
void rebuild_effect_voice_masks(void) {
    const SongSide side = secondary_side();
    const ZemoSongState* secondary = side.song;
    const ZemoSongState& primary = g_zemo_seq_master_state;
    const SfxControl& sfx = g_zemo_sfx_control;
    const std::uint32_t reserved = zemo_reserved_voice_mask();
    std::uint32_t* masks = g_zemo_effect_voice_masks;
    masks[ZEMO_EFFECT_VOICES_NOISE] =
        effect_voice_mask(side, secondary ? secondary->noise_mask : 0, primary.noise_mask, sfx.noise_mask, reserved);
    masks[ZEMO_EFFECT_VOICES_REVERB] =
        effect_voice_mask(side, secondary ? secondary->reverb_mask : 0, primary.reverb_mask, sfx.reverb_mask, reserved);
    masks[ZEMO_EFFECT_VOICES_PITCH_MOD] = effect_voice_mask(side, secondary ? secondary->pitch_mod_mask : 0,
                                                            primary.pitch_mod_mask, sfx.pitch_mod_mask, reserved);
    spu_set_pitch_modulation_enable(masks[ZEMO_EFFECT_VOICES_PITCH_MOD]);
    spu_set_noise_enable(masks[ZEMO_EFFECT_VOICES_NOISE]);
    spu_set_reverb_enable(masks[ZEMO_EFFECT_VOICES_REVERB]);
}

void flush_driver_registers(void) {
    // Held by reference so that clearing a flag reaches the global; each register is then written
    // only in ticks that asked for it.
    std::uint16_t& flags = g_zemo_driver_flags.update_flags;
    if ((flags & ZEMO_DRIVER_REVERB_DEPTH) != 0) {
        // The depth is kept with 12 fraction bits: 0x3000000 becomes 0x3000, used for both sides.
        const auto depth = static_cast<std::int16_t>(g_zemo_seq_channel0->reverb_depth >> 12);
        sov_native_zemo_set_reverb_depth(depth, depth);
        flags &= static_cast<std::uint16_t>(~ZEMO_DRIVER_REVERB_DEPTH);
    }
    if ((flags & ZEMO_DRIVER_NOISE_CLOCK) != 0) {
        // There is one noise clock for all voices, and any active effect takes it over from the
        // song.
        const std::uint16_t clock =
            g_zemo_sfx_control.active_mask != 0 ? g_zemo_sfx_control.noise_freq : g_zemo_seq_channel0->noise_freq;
        sov_native_zemo_set_noise_clock(clock);
        flags &= static_cast<std::uint16_t>(~ZEMO_DRIVER_NOISE_CLOCK);
    }
    // Has to come after the song passes: a key-on there moves a channel to another voice and
    // raises this flag, and the masks depend on the final voices.
    if ((flags & ZEMO_DRIVER_EFFECT_VOICES) != 0) {
        rebuild_effect_voice_masks();
        flags &= static_cast<std::uint16_t>(~ZEMO_DRIVER_EFFECT_VOICES);
    }
}

}  // namespace

void zemo_flush_voice_updates(void) {
    const std::uint32_t reserved = zemo_reserved_voice_mask();
    const ZemoSongState& primary = g_zemo_seq_master_state;
    const ZemoSongState* secondary = secondary_side().song;
    const bool primary_keys = (primary.masks.active_mask & primary.masks.key_on_mask) != 0;
    const bool secondary_keys = secondary != nullptr && (secondary->masks.active_mask & secondary->masks.key_on_mask) != 0;
    // Allocation levels matter only when a note may need a voice, so ticks without a key-on skip
    // the refresh.
    if (primary_keys || secondary_keys) {
        // Voices of active static channels are held too, or a dynamic channel could be given one
        // of them.
        std::uint32_t held = reserved | (primary.masks.static_voice_mask & primary.masks.active_mask);
        if (secondary != nullptr) held |= secondary->masks.static_voice_mask & secondary->masks.active_mask;
        zemo_refresh_voice_allocation_state(held);
    }
    std::uint32_t key_on_voices = 0;
    flush_song_voices(reserved, &key_on_voices);
    flush_effect_voices(&key_on_voices);
    flush_driver_registers();
    // All key-ons of the tick go out in one write, since a second write would replace the first.
    if (key_on_voices != 0) spu_set_key_on(key_on_voices);
}

// `channels` must belong to the song in `g_zemo_seq_channel0`. Newly keyed voices are added to
// `*key_on_voice_mask`; the song's own key-on bits are left for the caller to clear.
void zemo_process_sequence_voice_updates(ZemoChannelState* channels, std::uint32_t channel_mask,
                                         std::uint32_t static_voice_mask, std::uint32_t* key_on_voice_mask) {
    ZemoSongState* song = g_zemo_seq_channel0;
    for (std::uint32_t n = 0; n < static_cast<std::uint32_t>(ZEMO_SONG_CHANNELS); ++n) {
        const std::uint32_t bit = 1u << n;
        if ((channel_mask & bit) == 0) continue;
        ZemoChannelState* channel = &channels[n];
        zemo_update_sequence_channel_voice(channel);
        if (channel->update_flags == 0) continue;
        // Muting only zeroes the volumes about to be written; the channel still takes a voice and
        // its note runs on.
        if ((g_zemo_muted_channel_mask & bit) != 0) channel->spu_volume_left = channel->spu_volume_right = 0;
        SpuVoiceParams* params = zemo_channel_voice_params(channel);
        // Without a key-on the channel stays on its voice and only flagged registers are written.
        // One that has lost its voice is skipped and keeps its flags.
        if ((song->masks.key_on_mask & bit) == 0) {
            if (channel->voice < ZEMO_VOICE_NONE) spu_apply_voice_updates(static_cast<int>(channel->voice), params);
            continue;
        }
        // A static channel uses the voice of its own number and never goes through the allocator.
        std::uint32_t voice = n;
        if ((static_voice_mask & bit) == 0) {
            const int from_zero = (song->masks.voice_alloc_low_mask & bit) != 0 ? 1 : 0;
            voice = zemo_find_free_voice(from_zero);
            if (voice == ZEMO_VOICE_NONE) {
                // The shortage is recorded even when stealing then succeeds; the second flag is
                // added only if no voice could be taken at all.
                song->flags |= ZEMO_SONG_VOICE_SHORTAGE;
                voice = zemo_steal_quietest_voice(from_zero);
                if (voice == ZEMO_VOICE_NONE) song->flags |= ZEMO_SONG_NO_VOICE;
            }
        }
        // Stored even when it is ZEMO_VOICE_NONE, so a channel that found no voice stops writing
        // to its previous one.
        channel->voice = voice;
        if (voice >= ZEMO_VOICE_NONE) continue;
        *key_on_voice_mask |= 1u << voice;
        // Keeps later channels in this flush from finding or stealing the voice just given out,
        // whose envelope has not started yet.
        g_zemo_voice_allocations[voice].envelope_level = ZEMO_VOICE_RESERVED_LEVEL;
        spu_write_voice_params(static_cast<int>(voice), params, channel->spu_volume_scale);
        // The full write covered every pending change, so nothing is left to apply next tick.
        channel->update_flags = 0;
        g_zemo_voice_owners[voice] = song;
        // Noise, reverb and pitch modulation are set per voice, so a new assignment makes their
        // masks stale.
        g_zemo_driver_flags.update_flags |= ZEMO_DRIVER_EFFECT_VOICES;
    }
}
