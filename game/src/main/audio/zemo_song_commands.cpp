// Command handlers of song control: play, play with fast-forward, start channels, switch, stop,
// suspend, mute and the condition value.
#include "main/audio/zemo_b_internal.h"
#include "main/audio/zemo_commands.h"
#include "main/audio/zemo_voices.h"

namespace {

// Unpacks command parameters and applies them to the master song, the suspended copy or the
// secondary song behind g_zemo_seq_channel1. Commands that start a song pass the data in slot 0
// and the id in slot 2, and store the id after zemo_seq_start_song, which does not set it.
// Suspending and switching both fill the same suspended slot, from which a reload with a matching
// id resumes.
const std::uint8_t* song_data(const ZemoCommandParam* params) { return static_cast<const std::uint8_t*>(params[0].data); }
std::uint16_t song_id(const ZemoCommandParam* params) { return static_cast<std::uint16_t>(params[2].value); }

/// Measures to fast-forward for a "measures" argument n: n - 1. A count below 1 fast-forwards
/// nothing (a negative one would run the song for billions of measures inside one tick).
std::int32_t measures_to_skip(std::int32_t measures) { return measures > 0 ? measures - 1 : 0; }

// Copies the state only: pointers inside it still refer to the same song data.
void copy_song(ZemoSongState* to_song, ZemoChannelState* to_channels, const ZemoSongState* song, const ZemoChannelState* channels) {
    *to_song = *song;
    for (int n = 0; n < ZEMO_SONG_CHANNELS; ++n) to_channels[n] = channels[n];
}

}  // namespace

void zemo_seq_reload_song(ZemoCommandParam* params) {
    const std::uint16_t id = song_id(params);
    // Id 0 marks an empty slot, so a request for id 0 starts from the top.
    if (g_zemo_suspended_song.song_id != 0 && g_zemo_suspended_song.song_id == id) {
        zemo_seq_resume_song(song_data(params));
        return;
    }
    // A mask of -1 has all bits set and lets every channel named by the song's descriptor start.
    zemo_seq_start_song(song_data(params), -1);
    g_zemo_seq_master_state.song_id = id;
}

void zemo_seq_reload_song_with_ticks(ZemoCommandParam* params) {
    zemo_seq_reload_song(params);
    // Applies to a resumed song as well as to a fresh start, since the reload may do either.
    g_zemo_seq_pending_ticks = measures_to_skip(params[4].value);
}

// Does not resume the suspended copy, even when the ids match. Slot 3 limits the channels: 3
// starts at most channels 0 and 1.
void zemo_seq_start_loaded_song(ZemoCommandParam* params) {
    zemo_seq_start_song(song_data(params), params[3].value);
    g_zemo_seq_master_state.song_id = song_id(params);
    g_zemo_seq_pending_ticks = measures_to_skip(params[4].value);
}

void zemo_seq_switch_song(ZemoCommandParam* params) {
    const ZemoSongState* secondary = g_zemo_seq_channel1;
    // A secondary song with an id is kept, and the master song is then simply replaced.
    if (g_zemo_seq_master_state.masks.active_mask != 0 && (secondary == nullptr || secondary->song_id == 0)) {
        // The playing song moves to the suspended slot and plays on there as the secondary song.
        copy_song(&g_zemo_suspended_song, g_zemo_suspended_channels, &g_zemo_seq_master_state, g_zemo_seq_channels_base);
        // Both pointers must be set before the new song starts, because the start spares the
        // voices of the secondary song's channels.
        g_zemo_seq_channel1 = &g_zemo_suspended_song;
        g_zemo_pending_channels = g_zemo_suspended_channels;
    }
    zemo_seq_start_song(song_data(params), -1);
    g_zemo_seq_master_state.song_id = song_id(params);
}

void zemo_seq_stop_song(ZemoSongState* song, ZemoChannelState* channels, std::int32_t key) {
    // Key 0 matches whatever song is in the slot.
    if (song->masks.active_mask == 0 || (key != 0 && key != song->song_id)) return;
    song->key_off_mask = 0xFFFFFFFFu;
    for (int n = 0; n < ZEMO_SONG_CHANNELS; ++n) {
        // The channels run out on the silent sequence by themselves.
        channels[n].note_ticks = 3;
        channels[n].gate_ticks = 1;
        channels[n].seq_cursor = g_zemo_silent_sequence;
    }
    // active_mask stays set while the channels run out, but the zero id already lets a switch
    // reuse the secondary slot.
    song->song_id = 0;
    song->masks.key_on_mask = 0;
    song->note_on_mask = 0;
    for (int v = 0; v < ZEMO_VOICE_COUNT; ++v) {
        if (g_zemo_voice_owners[v] != song) continue;
        g_zemo_voice_owners[v] = nullptr;
        spu_set_voice_release_mode(v, 5, 3);
    }
}

void zemo_seq_stop_song_by_key(ZemoCommandParam* params) {
    const std::int32_t key = params[0].value;
    zemo_seq_stop_song(&g_zemo_seq_master_state, g_zemo_seq_channels_base, key);
    ZemoSongState* secondary = g_zemo_seq_channel1;
    // Key 0 stops only the master song here; zemo_seq_stop_all_songs covers the others.
    if (key != 0 && secondary != nullptr && g_zemo_pending_channels != nullptr && secondary->song_id == key)
        zemo_seq_stop_song(secondary, g_zemo_pending_channels, key);
}

void zemo_seq_stop_all_songs(ZemoCommandParam*) {
    zemo_b::each_song([](ZemoSongState* song, ZemoChannelState* channels) { zemo_seq_stop_song(song, channels, 0); });
}

void zemo_seq_suspend_song(ZemoCommandParam*) {
    // An idle master leaves the earlier suspended copy untouched. Otherwise the song is copied
    // without being stopped.
    if (g_zemo_seq_master_state.masks.active_mask == 0) return;
    copy_song(&g_zemo_suspended_song, g_zemo_suspended_channels, &g_zemo_seq_master_state, g_zemo_seq_channels_base);
}

void zemo_seq_set_muted_channels(ZemoCommandParam* params) {
    // Flags all channels, so that those being unmuted refresh their volume as well as those being
    // muted.
    zemo_b::flag_channels(g_zemo_seq_channels_base, 0xFFFFFFFFu, ZEMO_UPDATE_VOLUME);
    g_zemo_muted_channel_mask = static_cast<std::uint32_t>(params[0].value);
}

void zemo_seq_set_condition(ZemoCommandParam* params) {
    g_zemo_seq_master_state.condition = static_cast<std::uint16_t>(params[0].value);
}
