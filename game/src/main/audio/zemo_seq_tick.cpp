// One song's tempo and channel stepping for a tick, with the primary song's fast-forward by measures.
#include "main/audio/zemo_sequencer.h"
#include "main/audio/zemo_voices.h"

namespace {

// The tempo step after the master tempo modifier: 128 and up scale by m/256, below by 1 + m/128.
std::uint32_t tempo_step(const ZemoSongState* song) {
    std::uint32_t step = song->tempo >> 16;
    const std::uint32_t modifier = (g_zemo_master_tempo_modifier_acc >> 16) & 0xFF;
    if (modifier >= 128)
        step = (modifier * step) >> 8;
    else if (modifier != 0)
        step += (modifier * step) >> 7;
    return step;
}

// Steps every active channel once; true when any of them ran byte code.
bool step_channels(ZemoSongState* song, ZemoChannelState* channels) {
    bool stepped = false;
    for (int n = 0; n < ZEMO_SONG_CHANNELS; ++n) {
        const std::uint32_t bit = 1u << n;
        if ((song->masks.active_mask & bit) == 0) continue;
        ZemoChannelState* channel = &channels[n];
        --channel->note_ticks;
        --channel->gate_ticks;
        if (channel->note_ticks == 0) {
            zemo_seq_step_opcode(channel, bit);
            stepped = true;
        } else if (channel->gate_ticks == 0) {
            song->key_off_mask |= bit;
        }
        zemo_tick_channel_effects(channel, bit, 0);
    }
    return stepped;
}

void advance_fades(ZemoSongState* song, ZemoSongRole role) {
    if (song->tempo_fade_ticks != 0) {
        song->tempo += static_cast<std::uint32_t>(song->tempo_step);
        --song->tempo_fade_ticks;
    }
    if (song->reverb_depth_fade_ticks > 0) {
        song->reverb_depth += song->reverb_depth_step;
        --song->reverb_depth_fade_ticks;
        if (role == ZEMO_SONG_PRIMARY) g_zemo_driver_flags.update_flags |= ZEMO_DRIVER_REVERB_DEPTH;
    }
}

void count_beats(ZemoSongState* song, ZemoSongRole role) {
    if (song->ticks_per_beat == 0) return;
    if (++song->tick < song->ticks_per_beat) return;
    song->tick = 0;
    if (++song->beat < song->beats_per_measure) return;
    song->beat = 0;
    ++song->measure;
    if (role == ZEMO_SONG_PRIMARY && g_zemo_seq_pending_ticks != 0) --g_zemo_seq_pending_ticks;
}

}  // namespace

void zemo_seq_tick_channels(ZemoSongState* song, ZemoChannelState* channels, ZemoSongRole role) {
    song->tempo_acc += tempo_step(song);
    if (song->tempo_acc <= 0xFFFF && (g_zemo_driver_mode_flags & ZEMO_MODE_STEP_EVERY_TICK) == 0) return;
    song->tempo_acc &= 0xFFFF;
    for (;;) {
        const bool stepped = step_channels(song, channels);
        advance_fades(song, role);
        count_beats(song, role);
        if (role != ZEMO_SONG_PRIMARY || g_zemo_seq_pending_ticks == 0) return;
        // The counter only falls at measure ends: a song whose first steps set no time signature, or
        // one with nothing left playing, would repeat forever, so its fast-forward ends here.
        if (song->masks.active_mask == 0 || (stepped && song->ticks_per_beat == 0)) {
            g_zemo_seq_pending_ticks = 0;
            return;
        }
    }
}
