// The fade tick (every fourth driver tick): CD volume, streamed samples, master values, song
// volumes and effect fades.
#include "main/audio/zemo_b_internal.h"
#include "main/audio/zemo_commands.h"
#include "main/audio/zemo_sfx.h"
#include "main/audio/zemo_xa.h"

namespace {

/// Adds a fade step while the fade's counter runs; true when it did.
bool fade(std::uint32_t& acc, std::int32_t step, std::int32_t& ticks) {
    if (ticks <= 0) return false;
    --ticks;
    acc += static_cast<std::uint32_t>(step);
    return true;
}

void song_volume_fade(ZemoSongState* song, ZemoChannelState* channels) {
    if (song->volume_fade_ticks == 0) return;
    --song->volume_fade_ticks;
    const std::int32_t old = song->volume;
    song->volume = static_cast<std::int32_t>(static_cast<std::uint32_t>(old) + static_cast<std::uint32_t>(song->volume_step));
    if (((old ^ song->volume) & 0x7F0000) != 0) zemo_seq_flag_song_volume(song, channels);
}

}  // namespace

void zemo_tick_fades(void) {
    ++g_zemo_jitter_index;
    if (fade(g_zemo_cdvol_acc, g_zemo_cdvol_step, g_zemo_cdvol_fade_ticks)) zemo_b::write_cd_volume();
    zemo_xa_tick_volume_fade();
    fade(g_zemo_master_tempo_modifier_acc, g_zemo_master_tempo_modifier_step, g_zemo_master_tempo_modifier_fade_ticks);
    const std::uint32_t old_master = g_zemo_mastervol_acc;
    if (fade(g_zemo_mastervol_acc, g_zemo_mastervol_step, g_zemo_mastervol_fade_ticks) &&
        ((old_master ^ g_zemo_mastervol_acc) & 0xFF0000u) != 0)
        zemo_b::flag_channels(g_zemo_seq_channels_base, 0xFFFFFFFFu, ZEMO_UPDATE_PITCH);
    zemo_b::each_song(song_volume_fade);
    zemo_sfx_tick_fades();
}
