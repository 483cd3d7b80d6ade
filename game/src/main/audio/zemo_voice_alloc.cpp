// Voice allocation: which song channel sounds on which of the 24 voices.
#include "main/audio/zemo_voices.h"

namespace {

/// Voice 24 on the channels of `channels` holding `voice`; with `song`, their note-on bits go too.
void clear_in_set(ZemoChannelState* channels, ZemoSongState* song, std::uint32_t voice) {
    for (int n = 0; n < ZEMO_SONG_CHANNELS; ++n) {
        // The scan goes on after a match, so every channel in the set that holds the voice loses
        // it.
        if (channels[n].voice != voice) continue;
        channels[n].voice = ZEMO_VOICE_NONE;
        if (song != nullptr) song->note_on_mask &= ~(1u << n);
    }
}

/// Clears `voice` from `channels` and, unless that is the secondary set itself, from the secondary song.
void clear_everywhere(ZemoChannelState* channels, std::uint32_t voice, bool note_on) {
    ZemoSongState* secondary = g_zemo_seq_channel1;
    // The note-on bits must come from the song that owns `channels`. The test also keeps the
    // secondary set from being scanned twice.
    const bool is_secondary_set = secondary != nullptr && channels == g_zemo_pending_channels;
    clear_in_set(channels, note_on ? (is_secondary_set ? secondary : &g_zemo_seq_master_state) : nullptr, voice);
    if (secondary != nullptr && !is_secondary_set && g_zemo_pending_channels != nullptr)
        clear_in_set(g_zemo_pending_channels, note_on ? secondary : nullptr, voice);
}

// Reads the current song's base, so `g_zemo_seq_channel0` must point at the song being allocated
// for. A nonzero argument opens the voices below that base.
std::uint32_t allocation_start(int ignore_voice_reserve) {
    return ignore_voice_reserve != 0 ? 0 : static_cast<std::uint32_t>(g_zemo_seq_channel0->voice_alloc_base);
}

}  // namespace

// Paused effects count as well, so their voices are not given away before they resume.
std::uint32_t zemo_reserved_voice_mask(void) {
    return g_zemo_sfx_control.active_mask | g_zemo_sfx_control.paused_mask |
           static_cast<std::uint32_t>(g_zemo_xa_tracker.voice_mask);
}

// Level 0 marks a free voice. The levels date from the last refresh, plus the reservations made at
// each key-on since.
std::uint32_t zemo_find_free_voice(int ignore_voice_reserve) {
    for (std::uint32_t v = allocation_start(ignore_voice_reserve); v < ZEMO_VOICE_NONE; ++v)
        if (g_zemo_voice_allocations[v].envelope_level == 0) return v;
    return ZEMO_VOICE_NONE;
}

std::uint32_t zemo_steal_quietest_voice(int ignore_voice_reserve) {
    std::uint32_t quietest = ZEMO_VOICE_NONE;
    std::int16_t lowest = ZEMO_VOICE_RESERVED_LEVEL;
    for (std::uint32_t v = allocation_start(ignore_voice_reserve); v < ZEMO_VOICE_NONE; ++v) {
        // The strict comparison never picks a reserved voice, and the lowest number wins a tie:
        // levels 0x7FFF, 300, 120, 120 give voice 2. If every candidate is reserved, the result is
        // ZEMO_VOICE_NONE.
        if (g_zemo_voice_allocations[v].envelope_level < lowest) {
            lowest = g_zemo_voice_allocations[v].envelope_level;
            quietest = v;
        }
    }
    // The former holder loses its voice but keeps its note-on bit, so its note goes on being
    // processed without register writes.
    if (quietest != ZEMO_VOICE_NONE) zemo_clear_voice_assignment(g_zemo_seq_channels_base, quietest);
    return quietest;
}

void zemo_refresh_voice_allocation_state(std::uint32_t reserved_voice_mask) {
    for (int v = 0; v < ZEMO_VOICE_COUNT; ++v) {
        if ((reserved_voice_mask >> v & 1u) != 0) {
            g_zemo_voice_allocations[v].envelope_level = ZEMO_VOICE_RESERVED_LEVEL;
            // Skipping here also leaves channels attached to a reserved voice, even if its
            // envelope has reached 0.
            continue;
        }
        const auto level = static_cast<std::int16_t>(zemo_spu_voice_registers(v)->envelope_level);
        g_zemo_voice_allocations[v].envelope_level = level;
        // An envelope at 0 means the note has died away, so the channel gives up both the voice
        // and its note-on bit.
        if (level == 0) zemo_unassign_voice(g_zemo_seq_channels_base, static_cast<std::uint32_t>(v));
    }
}

void zemo_clear_voice_assignment(ZemoChannelState* channels, std::uint32_t voice) { clear_everywhere(channels, voice, false); }

void zemo_unassign_voice(ZemoChannelState* channels, std::uint32_t voice) { clear_everywhere(channels, voice, true); }

std::uint32_t zemo_collect_voice_mask(const ZemoChannelState* channels, std::uint32_t channel_mask) {
    std::uint32_t voices = 0;
    // Bit n selects channel n. Channels on voice 24 add nothing: mask 0x5 with channel 0 on voice
    // 3 and channel 2 on voice 24 gives 0x8.
    for (int n = 0; channel_mask != 0; ++n, channel_mask >>= 1)
        if ((channel_mask & 1u) != 0 && channels[n].voice < ZEMO_VOICE_NONE) voices |= 1u << channels[n].voice;
    return voices;
}

// Adds to `*mask` instead of replacing it, so results from several channel sets can be gathered in
// one mask.
void zemo_collect_channel_voice_mask(const ZemoChannelState* channels, std::uint32_t* mask, std::uint32_t channel_mask,
                                     std::uint32_t keep_mask) {
    *mask |= zemo_collect_voice_mask(channels, channel_mask) & keep_mask;
}
