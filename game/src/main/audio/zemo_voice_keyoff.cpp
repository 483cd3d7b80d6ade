// The per-tick key-off flush: voices of channels whose gate ended or whose song stopped.
#include "main/audio/zemo_voices.h"

void zemo_flush_voice_key_offs(void) {
    // Voices that effects or the streamed pair took are no longer the songs' to key off.
    const std::uint32_t keep = ~zemo_reserved_voice_mask();
    ZemoSongState* secondary = g_zemo_pending_channels != nullptr ? g_zemo_seq_channel1 : nullptr;
    ZemoSongState& primary = g_zemo_seq_master_state;
    std::uint32_t voices = 0;
    if (secondary != nullptr)
        zemo_collect_channel_voice_mask(g_zemo_pending_channels, &voices,
                                        secondary->masks.active_mask & secondary->key_off_mask, keep);
    zemo_collect_channel_voice_mask(g_zemo_seq_channels_base, &voices, primary.masks.active_mask & primary.key_off_mask,
                                    keep);
    if (secondary != nullptr)
        zemo_collect_channel_voice_mask(g_zemo_pending_channels, &voices,
                                        secondary->key_off_mask & ~secondary->masks.active_mask, keep);
    zemo_collect_channel_voice_mask(g_zemo_seq_channels_base, &voices, primary.key_off_mask & ~primary.masks.active_mask,
                                    keep);
    if (g_zemo_seq_channel1 != nullptr) g_zemo_seq_channel1->key_off_mask = 0;
    primary.key_off_mask = 0;
    voices |= g_zemo_sfx_control.key_off_mask;
    g_zemo_sfx_control.key_off_mask = 0;
    if (voices != 0) spu_set_key_off(voices);
}
